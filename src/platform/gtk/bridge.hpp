#pragma once
// The page's way into the host: the script message handler "velmora". See bridge.cpp.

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

private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer self);
  bool from_app_origin() const;

  WebKitWebView* view_;
  GtkWindow* parent_;
  CommandRouter& router_;
  PickedPaths& picked_;
  std::string app_origin_;
};

}  // namespace velmora_red_lib::platform
