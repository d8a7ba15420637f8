// The bridge as the page sees it:
//
//   const text = await window.webkit.messageHandlers.velmora.postMessage({ cmd, args });
//   const reply = JSON.parse(text);   // {"ok":true,"value":…} or {"ok":false,"error":…}
//
// `cmd` is one of the host's commands (model_check, engine_locations, server_start, server_status,
// server_stop, complete_local, read_text_file, write_text_file, write_binary_file, model_import)
// and `args` an object of its camel-case arguments. Commands run one at a time, in the order they
// were posted, on the host's command thread; the window stays live meanwhile. Page images for OCR
// are posted to the app's scheme instead, under a path that { cmd: "ocr_upload" } issues, and read
// on the OCR thread (lib/bridge/ocr_upload.hpp), so pages read and commands answer side by side.
// `error` is a one-line string, or for server_start a record tagged by `kind`.
//
// One more message is answered on the window's own thread: the save dialog,
//   { cmd: "dialog_save", args: { defaultPath, title } }  →  {"ok":true,"value": "/absolute/path" | null}
// (null when the user cancels). Only a path chosen there may be read or written by the file
// commands afterwards. Messages added with add_local_command (the drop's "drop_take", "ocr_upload",
// "save_upload") are also answered on the window's thread. The bytes of a file to save go as a raw
// post to the app's scheme, under a path "save_upload" issues for a chosen path (lib/bridge/save_upload.hpp).
//
// Bringing a model in: { cmd: "dialog_open_model" } opens the native open dialog and answers the
// chosen path or null; model_import (on the command thread) takes only such a path; and
// { cmd: "model_import_progress" } answers {phase, done, total} at once, while the import runs.
//
// Messages from any page but the app's own are refused.

#include "bridge.hpp"

#include "app_context.hpp"
#include "lib/bridge/page_message.hpp"
#include "lib/bridge/records.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

namespace velmora_red_lib::platform {

namespace {

// A reply owed to the page. It is created and settled on the GTK thread; in between it may
// travel to the command thread and back.
class PendingReply {
public:
  PendingReply(JSCValue* message, WebKitScriptMessageReply* reply)
      : context_(JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))),
        reply_(webkit_script_message_reply_ref(reply)) {}
  ~PendingReply() {
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  void send(const std::string& text) {
    JSCValue* value = jsc_value_new_string(context_, text.c_str());
    webkit_script_message_reply_return_value(reply_, value);
    g_object_unref(value);
  }

private:
  JSCContext* context_;
  WebKitScriptMessageReply* reply_;
};

struct Delivery {
  std::unique_ptr<PendingReply> pending;
  std::string text;
};

// From the command thread: the reply is returned on the GTK thread, where WebKit wants it.
void deliver_on_gtk_thread(std::unique_ptr<PendingReply> pending, std::string text) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto* d = static_cast<Delivery*>(data);
        d->pending->send(d->text);
        return G_SOURCE_REMOVE;
      },
      new Delivery{std::move(pending), std::move(text)}, [](gpointer data) { delete static_cast<Delivery*>(data); });
}

std::string error_reply(std::string message) { return to_reply_json(CommandReply{false, std::move(message)}); }

// An optional string argument of the dialog; a present one of another type is an error.
std::optional<std::string> dialog_text(const nlohmann::json& args, const char* name, std::string& error) {
  const auto it = args.find(name);
  if (it == args.end() || it->is_null()) return std::string();
  if (!it->is_string()) {
    error = std::string("dialog_save: argument ") + name + " must be a string";
    return std::nullopt;
  }
  return it->get<std::string>();
}

// A native dialog the page waits on; the path the user picks is remembered as one the file commands
// may use, and answered (null when cancelled).
struct PickDialog {
  std::unique_ptr<PendingReply> pending;
  PickedPaths* picked;
};

void on_pick_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<PickDialog> state(static_cast<PickDialog*>(data));
  nlohmann::ordered_json chosen = nullptr;
  if (response == GTK_RESPONSE_ACCEPT) {
    if (char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)); name != nullptr) {
      chosen = std::string(name);
      state->picked->remember(name);
      g_free(name);
    }
  }
  state->pending->send(to_reply_json(CommandReply{true, std::move(chosen)}));
  g_object_unref(dialog);
}

void show_pick_dialog(GtkFileChooserNative* dialog, PickedPaths& picked, std::unique_ptr<PendingReply> pending) {
  auto* state = new PickDialog{std::move(pending), &picked};
  g_signal_connect(dialog, "response", G_CALLBACK(on_pick_response), state);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void open_save_dialog(GtkWindow* parent, PickedPaths& picked, const nlohmann::json& args,
                      std::unique_ptr<PendingReply> pending) {
  std::string error;
  const std::optional<std::string> default_path = dialog_text(args, "defaultPath", error);
  const std::optional<std::string> title = default_path ? dialog_text(args, "title", error) : std::nullopt;
  if (!default_path || !title) return pending->send(error_reply(error));

  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(title->empty() ? "Save" : title->c_str(), parent,
                                                             GTK_FILE_CHOOSER_ACTION_SAVE, "_Save", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  const std::filesystem::path proposed(*default_path);
  std::error_code ec;
  if (proposed.has_parent_path() && std::filesystem::is_directory(proposed.parent_path(), ec))
    gtk_file_chooser_set_current_folder(chooser, proposed.parent_path().c_str());
  if (proposed.has_filename()) gtk_file_chooser_set_current_name(chooser, proposed.filename().c_str());

  show_pick_dialog(dialog, picked, std::move(pending));
}

// The native open dialog for the model file; the path it answers is the only kind model_import takes.
void open_model_dialog(GtkWindow* parent, ModelImports& imports, std::unique_ptr<PendingReply> pending) {
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new("Choose the model file", parent,
                                                             GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  GtkFileFilter* models = gtk_file_filter_new();
  gtk_file_filter_set_name(models, "GGUF model files");
  gtk_file_filter_add_pattern(models, "*.gguf");
  gtk_file_chooser_add_filter(chooser, models);  // takes the filter
  GtkFileFilter* all = gtk_file_filter_new();
  gtk_file_filter_set_name(all, "All files");
  gtk_file_filter_add_pattern(all, "*");
  gtk_file_chooser_add_filter(chooser, all);

  show_pick_dialog(dialog, imports.picked, std::move(pending));
}

}  // namespace

Bridge::Bridge(WebKitWebView* view, GtkWindow* parent, CommandRouter& router, PickedPaths& picked,
               std::string app_origin)
    : view_(view),
      parent_(parent),
      router_(router),
      picked_(picked),
      app_origin_(std::move(app_origin)) {
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view_);
  g_signal_connect(content, (std::string("script-message-with-reply-received::") + bridge_handler_name).c_str(),
                   G_CALLBACK(on_message), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, bridge_handler_name, nullptr);
  // Before the page's own scripts: a message too deep for WebKit to carry is answered in the page.
  const std::string guard = page_message_guard_script(bridge_handler_name);
  WebKitUserScript* script = webkit_user_script_new(guard.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

void Bridge::add_local_command(std::string name, LocalCommand answer) {
  local_commands_.insert_or_assign(std::move(name), std::move(answer));
}

bool Bridge::from_app_origin() const {
  // The view can show only the app's origin (see the navigation policy), so the page it shows
  // now is the page that posted.
  const char* uri = webkit_web_view_get_uri(view_);
  return uri != nullptr && origin_of(uri) == app_origin_;
}

gboolean Bridge::on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                            gpointer data) {
  auto* self = static_cast<Bridge*>(data);
  auto pending = std::make_unique<PendingReply>(value, reply);
  if (!self->from_app_origin()) {
    pending->send(error_reply("bridge: messages are answered only from the app's own page"));
    return TRUE;
  }

  // A value JSON cannot hold (a cycle, a function alone) has no text and is malformed like any other.
  char* text = jsc_value_is_object(value) ? jsc_value_to_json(value, 0) : nullptr;
  Result<PageMessage> message = read_page_message(text != nullptr ? std::string_view(text) : std::string_view("null"));
  g_free(text);
  if (!message) {
    pending->send(error_reply(message.error()));
    return TRUE;
  }
  std::string command = std::move(message.value().command);
  nlohmann::json args = std::move(message.value().args);

  if (command == "dialog_save") {
    open_save_dialog(self->parent_, self->picked_, args, std::move(pending));
    return TRUE;
  }
  if (const auto local = self->local_commands_.find(command); local != self->local_commands_.end()) {
    std::shared_ptr<PendingReply> owed(std::move(pending));
    local->second(args, [owed](const std::string& text) { owed->send(text); });
    return TRUE;
  }
  if (command == "dialog_open_model") {
    open_model_dialog(self->parent_, self->router_.model_imports(), std::move(pending));
    return TRUE;
  }
  // Answered here, not behind the running import on the command thread.
  if (command == "model_import_progress") {
    pending->send(to_reply_json(CommandReply{true, to_json(self->router_.model_imports().progress.snapshot())}));
    return TRUE;
  }

  // std::function needs a copyable callable; the pending reply rides along as a shared pointer
  // that is handed back whole to the GTK thread.
  auto shared = std::make_shared<std::unique_ptr<PendingReply>>(std::move(pending));
  self->router_.route(std::move(command), std::move(args), [shared](CommandReply reply) {
    std::string text;
    try {
      text = to_reply_json(reply);
    } catch (const std::exception& e) {
      text = error_reply(std::string("bridge: ") + e.what());
    }
    deliver_on_gtk_thread(std::move(*shared), std::move(text));
  });
  return TRUE;
}

}  // namespace velmora_red_lib::platform
