#pragma once
// Everything the window is built from, gathered before any GUI exists: the fixed window and page
// settings, the embedded interface files (checked), and where the page keeps its storage.

#include <optional>
#include <string>
#include <string_view>

#include "embedded_assets.hpp"

namespace velmora_red_lib::platform {

inline constexpr std::string_view app_identifier = "red.velmora.app";
inline constexpr std::string_view product_name = "Velmora Redact";
inline constexpr std::string_view window_label = "main";
inline constexpr std::string_view window_title = "Velmora Redact — local document redaction";
inline constexpr int window_width = 1480;
inline constexpr int window_height = 940;
inline constexpr int window_min_width = 960;
inline constexpr int window_min_height = 600;

/// The scheme the embedded files are served under; the page's origin is "velmora://app".
inline constexpr std::string_view app_scheme = "velmora";
inline constexpr std::string_view embedded_start_url = "velmora://app/index.html";

/// Sent with every served file. The bridge is a message handler, not a URL, so 'self' is the
/// only place the page may connect to: even the engine port is reached through the host.
inline constexpr std::string_view content_security_policy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
    "font-src 'self' data:; connect-src 'self'";

struct AppContext {
  EmbeddedAssets assets;
  std::string start_url;   // the embedded page, or the development server's address
  std::string app_origin;  // the only origin the view may show and the bridge answers
  std::string data_dir;           // the app's data folder, keyed by the application identifier
  std::string local_storage_dir;  // where the page's local storage persists: the only page storage that does
};

/// Builds the context over the packed files; on failure returns nullopt with a reason in `error`.
/// `dev_url` empty means the embedded files are served.
std::optional<AppContext> build_app_context(EmbeddedTable files, std::string_view dev_url, std::string& error);

/// "scheme://host[:port]" of an absolute URI, or "" when it has none (about:blank, data:…).
std::string origin_of(std::string_view uri);

}  // namespace velmora_red_lib::platform
