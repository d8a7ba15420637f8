#include "drop_capture.hpp"

#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "lib/bridge/dispatcher.hpp"
#include "lib/bridge/drop_reply.hpp"
#include "lib/drop/drop_manifest.hpp"
#include "lib/drop/uri_list.hpp"

namespace velmora_red_lib::platform {

namespace {

std::string manifest_reply(const drop::DropManifest& manifest) {
  return to_reply_json(CommandReply{true, drop_manifest_json(manifest)});
}

// A listing made off the window's thread; its reply is sent back on it.
struct Listing {
  std::vector<std::string> paths;
  drop::DropTokens* tokens;
  std::function<void(const std::string&)> reply;
  std::string text;
  drop::DropTokens::SetId set = 0;
};

gboolean send_listing(gpointer data) {
  std::unique_ptr<Listing> listing(static_cast<Listing*>(data));
  // The page has the manifest from here on: only now does its tokens' lifetime begin.
  listing->tokens->hand_over(listing->set);
  listing->reply(listing->text);
  return G_SOURCE_REMOVE;
}

GtkWidget* widget_of(const GValue* values) { return GTK_WIDGET(g_value_get_object(&values[0])); }
GdkDragContext* context_of(const GValue* values) { return GDK_DRAG_CONTEXT(g_value_get_object(&values[1])); }

guint signal_id(const char* name) { return g_signal_lookup(name, GTK_TYPE_WIDGET); }

}  // namespace

DropCapture::DropCapture(WebKitWebView* view, drop::DropTokens& tokens) : view_(view), tokens_(tokens) {
  // Emission hooks run before any handler of the signal, WebKit's included, which ends the
  // emission of drag-drop itself.
  motion_hook_ = g_signal_add_emission_hook(signal_id("drag-motion"), 0, on_motion_hook, this, nullptr);
  drop_hook_ = g_signal_add_emission_hook(signal_id("drag-drop"), 0, on_drop_hook, this, nullptr);
  g_signal_connect(view_, "drag-data-received", G_CALLBACK(on_data_received), this);
}

DropCapture::~DropCapture() {
  g_signal_remove_emission_hook(signal_id("drag-motion"), motion_hook_);
  g_signal_remove_emission_hook(signal_id("drag-drop"), drop_hook_);
  if (drag_ != nullptr) g_object_unref(drag_);
}

void DropCapture::follow(GdkDragContext* context) {
  if (context == drag_) return;
  // A new drag: nothing an earlier one offered or dropped may ride along with it.
  if (drag_ != nullptr) g_object_unref(drag_);
  drag_ = GDK_DRAG_CONTEXT(g_object_ref(context));
  offered_.clear();
  dropped_ = Dropped::nothing;
  dropped_paths_.clear();
  awaiting_data_ = false;
}

gboolean DropCapture::on_motion_hook(GSignalInvocationHint*, guint count, const GValue* values, gpointer data) {
  auto* self = static_cast<DropCapture*>(data);
  if (count >= 2 && widget_of(values) == GTK_WIDGET(self->view_)) self->follow(context_of(values));
  return TRUE;  // stay connected
}

void DropCapture::on_data_received(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint,
                                   guint, gpointer user) {
  auto* self = static_cast<DropCapture*>(user);
  // WebKit asks for a drag's data while following its motion, so the drag is already known; data
  // of any other (an earlier, finished drag) would only disturb the current one.
  if (data == nullptr || context != self->drag_) return;
  gchar* target = gdk_atom_name(gtk_selection_data_get_target(data));
  const bool uri_list = target != nullptr && std::string_view(target) == "text/uri-list";
  g_free(target);
  if (!uri_list) return;
  gint length = 0;
  const guchar* bytes = gtk_selection_data_get_data_with_length(data, &length);
  if (bytes == nullptr || length <= 0) return;
  self->offered_ = drop::local_paths_from_uri_list(std::string_view(reinterpret_cast<const char*>(bytes), length));
  if (self->awaiting_data_) {
    self->awaiting_data_ = false;
    self->dropped_paths_ = std::exchange(self->offered_, {});
  }
}

gboolean DropCapture::on_drop_hook(GSignalInvocationHint*, guint count, const GValue* values, gpointer data) {
  auto* self = static_cast<DropCapture*>(data);
  if (count < 2 || widget_of(values) != GTK_WIDGET(self->view_)) return TRUE;
  GdkDragContext* context = context_of(values);
  self->follow(context);
  // A drag that began in this process began in the page, which could put any file:// URI in it:
  // only drags from other programs hand over files.
  if (gtk_drag_get_source_widget(context) != nullptr) {
    self->dropped_ = Dropped::refused;
    self->dropped_paths_.clear();
  } else {
    self->dropped_ = Dropped::accepted;
    self->dropped_paths_ = self->offered_;
    self->awaiting_data_ = self->offered_.empty();
  }
  self->offered_.clear();
  return TRUE;
}

void DropCapture::take(std::function<void(const std::string&)> reply) {
  const Dropped dropped = std::exchange(dropped_, Dropped::nothing);
  std::vector<std::string> paths = std::exchange(dropped_paths_, {});
  awaiting_data_ = false;
  if (dropped != Dropped::accepted || paths.empty()) {
    drop::DropManifest none;
    none.refused = dropped == Dropped::refused;
    return reply(manifest_reply(none));
  }
  // Listing a large folder takes a while: not on the window's thread, and not behind a command.
  auto* listing = new Listing{std::move(paths), &tokens_, std::move(reply), {}};
  try {
    std::thread([listing] {
      const drop::DropManifest manifest = drop::make_drop_manifest(listing->paths, *listing->tokens);
      listing->set = manifest.set;
      listing->text = manifest_reply(manifest);
      g_idle_add(send_listing, listing);
    }).detach();
  } catch (const std::system_error& e) {
    std::unique_ptr<Listing> unsent(listing);
    unsent->reply(to_reply_json(CommandReply{false, std::string("drop: ") + e.what()}));
  }
}

}  // namespace velmora_red_lib::platform
