/*
 * Gathers what the window starts from: the opened embedded files, a start address, its origin and
 * the storage paths. build_app_context gives up at the first step that fails and only composes the
 * folder names, without creating them.
 */
#include "app_context.hpp"

#include <cstdlib>

namespace velmora_red_lib::platform {

namespace {

// XDG base directories, as GLib resolves them: the variable when absolute, else under HOME.
std::string xdg_dir(const char* variable, const char* fallback_under_home) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  // With HOME unset the path starts at the root, as in /.local/share.
  return std::string(home != nullptr ? home : "") + "/" + fallback_under_home;
}

}  // namespace

std::string origin_of(std::string_view uri) {
  const std::size_t sep = uri.find("://");
  if (sep == std::string_view::npos || sep == 0) return "";
  const std::size_t end = uri.find_first_of("/?#", sep + 3);
  return std::string(uri.substr(0, end));
}

std::optional<AppContext> build_app_context(EmbeddedTable files, std::string_view dev_url, std::string& error) {
  std::optional<EmbeddedAssets> assets = EmbeddedAssets::open(files, error);
  if (!assets) return std::nullopt;
  const std::string start_url(dev_url.empty() ? embedded_start_url : dev_url);
  std::string origin = origin_of(start_url);
  if (origin.empty()) {
    error = "the development address " + start_url + " is not an absolute URL";
    return std::nullopt;
  }
  const std::string data_dir = xdg_dir("XDG_DATA_HOME", ".local/share") + "/" + std::string(app_identifier);
  return AppContext{*std::move(assets), start_url, std::move(origin), data_dir, data_dir + "/localstorage"};
}

}  // namespace velmora_red_lib::platform
