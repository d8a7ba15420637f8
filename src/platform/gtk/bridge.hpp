#pragma once
// The page's way into the host: the script message handler "velmora". See bridge.cpp.

#include <functional>
#include <map>
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "lib/bridge/command_router.hpp"
#include "lib/bridge/dispatcher.hpp"

namespace velmora_red_lib::platform {

inline constexpr const char* bridge_handler_name = "velmora";

class Bridge {
public:
  /// Registers the handler on the view's content manager; do it before the page loads, since
  /// the page decides at load whether it runs inside the host.
  Bridge(WebKitWebView* view, GtkWindow* parent, CommandRouter& router, PickedPaths& picked,
         std::string app_origin);
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  /// A message answered on the window's thread rather than the command thread: `answer` gets the
  /// message's arguments and settles it by calling `reply` (on the window's thread) with a reply text.
  using Reply = std::function<void(const std::string&)>;
  using LocalCommand = std::function<void(const nlohmann::json& args, Reply reply)>;
  void add_local_command(std::string name, LocalCommand answer);

private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer self);
  bool from_app_origin() const;

  WebKitWebView* view_;
  GtkWindow* parent_;
  CommandRouter& router_;
  PickedPaths& picked_;
  std::string app_origin_;
  std::map<std::string, LocalCommand, std::less<>> local_commands_;
};

}  // namespace velmora_red_lib::platform
