#pragma once
// Drops of files through the host. WebKitGTK keeps file data from the page's drop events, so the
// window learns the dropped paths itself while WebKit goes on handling the drag (the page keeps
// its drag events and drop-zone highlight). When the page sees a drop it sends "drop_take" and
// receives the manifest of what was dropped: relative names, sizes and single-use read tokens.
//
//   drag-motion (a new drag)     → forget whatever an earlier drag offered or dropped
//   drag-data-received           → keep this drag's text/uri-list as local paths
//   drag-drop (emission hook,    → a drag from inside this process (the page's own) is refused;
//     before WebKit's handler)     otherwise the kept paths become the drop (or, when the drop
//                                  came before the drag's data, the data once it arrives: WebKit
//                                  too waits for it before the page sees the drop)
//   drop_take                    → the drop is handed over once, listed off the window's thread
//
// All of it runs on the window's thread but the listing.

#include <functional>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "lib/drop/drop_tokens.hpp"

namespace velmora_red_lib::platform {

class DropCapture {
public:
  DropCapture(WebKitWebView* view, drop::DropTokens& tokens);
  ~DropCapture();
  DropCapture(const DropCapture&) = delete;
  DropCapture& operator=(const DropCapture&) = delete;

  /// Answers the latest drop on the view (once) through `reply`, a bridge reply text, on the
  /// window's thread: its manifest, a refusal, or an empty manifest when there is none.
  void take(std::function<void(const std::string&)> reply);

private:
  enum class Dropped { nothing, accepted, refused };

  static gboolean on_motion_hook(GSignalInvocationHint*, guint count, const GValue* values, gpointer self);
  static gboolean on_drop_hook(GSignalInvocationHint*, guint count, const GValue* values, gpointer self);
  static void on_data_received(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
                               guint, gpointer self);
  void follow(GdkDragContext* context);

  WebKitWebView* view_;
  drop::DropTokens& tokens_;
  GdkDragContext* drag_ = nullptr;  // the drag the offered paths belong to (a reference is held)
  std::vector<std::string> offered_;
  Dropped dropped_ = Dropped::nothing;
  std::vector<std::string> dropped_paths_;
  bool awaiting_data_ = false;  // accepted before its URI list arrived
  gulong motion_hook_ = 0;
  gulong drop_hook_ = 0;
};

}  // namespace velmora_red_lib::platform
