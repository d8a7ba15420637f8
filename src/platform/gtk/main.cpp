// velmora-red: the host process. Start-up, in order: the process-wide states (each type once),
// the command dispatcher, the application context (built on its own thread with a large stack),
// then the window and its main loop. Closing the window ends the process; an engine the host
// started keeps running, and the next run adopts it.

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glib-unix.h>
#include <gtk/gtk.h>

#include "app_context.hpp"
#include "bridge.hpp"
#include "command_queue.hpp"
#include "lib/bridge/command_router.hpp"
#include "drop_capture.hpp"
#include "lib/bridge/dispatcher.hpp"
#include "lib/core/state_registry.hpp"
#include "lib/engine/server_manager.hpp"
#include "lib/model/model_gate.hpp"
#include "off_disk.hpp"
#include "lib/bridge/ocr_upload.hpp"
#include "lib/bridge/save_upload.hpp"
#include "lib/ocr/ocr_service.hpp"
#include "platform/process.hpp"
#include "lib/pdfout/pdf_upload.hpp"
#include "platform/random.hpp"
#include "window.hpp"

#ifndef VELMO_DEV_URL
#define VELMO_DEV_URL ""
#endif

namespace {

using namespace velmora_red_lib;
using namespace velmora_red_lib::platform;

constexpr std::size_t context_stack_size = std::size_t{8} << 20;

[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(EXIT_FAILURE);
}

struct ContextJob {
  std::optional<AppContext> context;
  std::string error;
};

void* build_context_thread(void* data) {
  auto* job = static_cast<ContextJob*>(data);
  pthread_setname_np(pthread_self(), "app-context");
  job->context = build_app_context(embedded_table(), VELMO_DEV_URL, job->error);
  return nullptr;
}

AppContext build_context_on_large_stack() {
  ContextJob job;
  pthread_attr_t attr;
  pthread_t thread;
  const bool created = pthread_attr_init(&attr) == 0 && pthread_attr_setstacksize(&attr, context_stack_size) == 0 &&
                       pthread_create(&thread, &attr, build_context_thread, &job) == 0;
  pthread_attr_destroy(&attr);
  if (!created) die("unable to create thread with 8MiB stack");
  pthread_join(thread, nullptr);
  if (!job.context) die("failed to build the application context: " + job.error);
  return *std::move(job.context);
}

// Only a test build answers WebDriver, and only when started for it.
bool started_for_automation(int argc, char** argv) {
#ifdef VELMO_ALLOW_AUTOMATION
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--automation") == 0) return true;
#else
  (void)argc;
  (void)argv;
#endif
  return false;
}

// How long a drop's read tokens stay good. A test build started for automation may be given a
// shorter life, so the tests can see a token expire.
std::chrono::steady_clock::duration drop_token_lifetime(bool automation) {
#ifdef VELMO_ALLOW_AUTOMATION
  if (const char* ms = std::getenv("VELMO_TEST_DROP_TOKEN_MS"); automation && ms != nullptr && std::atoi(ms) > 0)
    return std::chrono::milliseconds(std::atoi(ms));
#else
  (void)automation;
#endif
  return drop::DropTokens::default_lifetime;
}

// The run's throwaway folder. Static, so that std::exit (every failed start) removes it too.
std::optional<ThrowawayFolder> g_throwaway;

// Set when an ending signal came before the window's main loop began: it then never begins.
bool g_quit_before_start = false;

// SIGTERM, SIGINT and SIGHUP end the app the way closing the window does, instead of killing it
// with its throwaway folder left behind. Handled from the main loop, so nothing runs in a handler.
gboolean on_ending_signal(gpointer) {
  if (gtk_main_level() == 0) g_quit_before_start = true;
  else gtk_main_quit();
  return G_SOURCE_CONTINUE;
}

// The window is closed and the page gone: WebKit's processes end once they see it. One still
// starting could otherwise make its folders again in the throwaway after it was removed.
void wait_for_webkit_helpers() {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!running_children_named("WebKit").empty() && std::chrono::steady_clock::now() < limit) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(10'000);
  }
}

void make_throwaway_folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  auto parent = choose_runtime_parent(runtime != nullptr ? std::optional<std::string>(runtime) : std::nullopt);
  if (!parent) die("error while running velmora-red: no private folder for the window: " + parent.error());
  if (parent.value().notice) std::fprintf(stderr, "velmora-red: %s\n", parent.value().notice->c_str());
  // Runs killed before they could clean up (SIGKILL, a crash) left their folders: they go now.
  remove_stale_throwaways(parent.value().path);
  auto made = ThrowawayFolder::create(parent.value().path);
  if (!made) die("error while running velmora-red: cannot create a private folder for the window: " + made.error());
  g_throwaway.emplace(std::move(made.value()));
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread or library starts: the environment is read once, and inherited.
  keep_libraries_off_disk();
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(signal, on_ending_signal, nullptr);
  make_throwaway_folder();
  std::optional<ThrowawayFolder>& throwaway = g_throwaway;
  keep_gtk_user_folders_in(throwaway->path());
  const bool automation = started_for_automation(argc, argv);

  static StateRegistry states;
  ServerState& server = states.manage(std::make_unique<ServerState>());
  ModelGate& gate = states.manage(std::make_unique<ModelGate>());
  static PickedPaths picked;
  static Dispatcher dispatcher(server, gate, picked);

  static const AppContext context = build_context_on_large_stack();

  if (!gtk_init_check(&argc, &argv)) die("error while running velmora-red: cannot open the display");
  g_set_prgname("velmora-red");
  g_set_application_name(std::string(product_name).c_str());
  turn_off_recent_files();

  auto* queue = new CommandQueue();  // outlives main when a command is still running at exit
  auto* ocr = new OcrService();      // likewise when a page is being read at exit
  static CommandRouter router(dispatcher, [queue](CommandRouter::Job job) { queue->push(std::move(job)); });
  MainWindow window(context, automation, throwaway->path());
  Bridge bridge(window.view(), window.window(), router, picked, context.app_origin);
  // A drop's listing may still run when the window closes: the tokens it issues outlive main.
  auto* drop_tokens =
      new drop::DropTokens(fill_random, std::chrono::steady_clock::now, drop_token_lifetime(automation));
  window.serve_drops(*drop_tokens);
  DropCapture drops(window.view(), *drop_tokens);
  bridge.add_local_command("drop_take", [&drops](const nlohmann::json&, Bridge::Reply reply) { drops.take(std::move(reply)); });
  // Page images for OCR are posted to the app's scheme, each under a path issued here for it alone.
  auto* ocr_uploads = new OcrUploads(fill_random, std::chrono::steady_clock::now, ocr_upload_lifetime);  // a post may still be read when the window closes
  window.serve_ocr_uploads(*ocr_uploads, *ocr);
  bridge.add_local_command(std::string(ocr_upload_command), [ocr_uploads](const nlohmann::json& args, Bridge::Reply reply) {
    reply(to_reply_json(issue_ocr_upload(*ocr_uploads, args)));
  });
  // The bytes of a file to save are posted to the app's scheme too, under a path issued for the file
  // the user chose in the save dialog.
  auto* save_uploads = new SaveUploads(fill_random, std::chrono::steady_clock::now, save_upload_lifetime);
  window.serve_save_uploads(*save_uploads, picked);
  bridge.add_local_command(std::string(save_upload_command), [save_uploads](const nlohmann::json& args, Bridge::Reply reply) {
    reply(to_reply_json(issue_save_upload(*save_uploads, picked, args)));
  });
  // Pictures of a redacted PDF likewise; the file is written on a thread of its own.
  auto* pdf_writer = new pdfout::PdfOutService();  // like the OCR service, when a file is being written at exit
  auto* pdf_uploads = new pdfout::PdfUploads(fill_random, std::chrono::steady_clock::now, pdfout::pdfout_upload_lifetime);
  window.serve_pdf_uploads(*pdf_uploads, *pdf_writer);
  bridge.add_local_command(std::string(pdfout::pdfout_upload_command), [pdf_uploads](const nlohmann::json& args, Bridge::Reply reply) {
    reply(to_reply_json(pdfout::issue_pdf_upload(*pdf_uploads, args)));
  });
  window.open();
  if (!g_quit_before_start) gtk_main();
  // A window the WebDriver closed (a test build ending its session) leaves the automation session's
  // answer queued, and WebKit crashes sending it for a view already gone if the main loop runs again;
  // the helpers are not waited for then. The user's close and an ending signal wait for them.
  const bool closed_by_driver = automation && !window.is_open();
  window.close();
  if (!closed_by_driver) wait_for_webkit_helpers();
  throwaway->remove();

  // The window is gone. A command still running (a hash, a completion) is not waited for:
  // its answer has no page left to go to, and the engine is never stopped here.
  const bool command_running = queue->stop();
  const bool page_being_read = ocr->stop();
  const bool file_being_written = pdf_writer->stop();
  if (command_running || page_being_read || file_being_written) std::_Exit(EXIT_SUCCESS);
  delete pdf_writer;
  delete ocr;
  delete queue;
  return EXIT_SUCCESS;
}
