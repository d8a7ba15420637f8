/*
 * Builds the app's single window and answers what its page asks for. The constructor sets up a
 * WebKit context whose own scheme leads to serve_embedded, places a view on it inside a GTK
 * window, and connects the signals that limit where the view may go. serve_embedded receives the
 * MainWindow as its data and looks up the installed services afresh on every request. Loading
 * starts only in open(), so services installed before that call are there for the page's first
 * request. Destroying the window resets window_ to null, which is what is_open() reports.
 */
#include "window.hpp"

#include "drop_scheme.hpp"
#include "ocr_scheme.hpp"
#include "save_scheme.hpp"
#include "pdfout_scheme.hpp"
#include "scheme_response.hpp"
#include "window_size.hpp"

#include <string>
#include <utility>

namespace velmora_red_lib::platform {

namespace {

void serve_embedded(WebKitURISchemeRequest* request, gpointer data) {
  auto* window = static_cast<MainWindow*>(data);
  const auto& assets = window->context().assets;
  const char* raw_path = webkit_uri_scheme_request_get_path(request);
  // A null path counts as an empty one, since a string_view must not be built from a null pointer.
  const std::string_view path = normalised_request_path(raw_path != nullptr ? raw_path : "");
  // True from one of these serve_ functions means the request has been taken over, and nothing
  // further may answer it. The first to claim a path wins, so the embedded files are looked up
  // last.
  if (window->drop_tokens() != nullptr && serve_drop_request(request, path, *window->drop_tokens())) return;
  // A service that was not installed leaves its pointers null; its step is skipped and the path
  // moves on to the next one. pages_in_flight() needs no such test because it is a member of the
  // window itself.
  if (window->ocr_uploads() != nullptr && window->ocr() != nullptr &&
      serve_ocr_upload(request, path, *window->ocr_uploads(), window->pages_in_flight(), *window->ocr()))
    return;
  if (window->save_uploads() != nullptr && window->picked() != nullptr &&
      serve_save_upload(request, path, *window->save_uploads(), *window->picked()))
    return;
  if (window->pdf_uploads() != nullptr && window->pdf_writer() != nullptr &&
      serve_pdf_upload(request, path, *window->pdf_uploads(), *window->pdf_writer()))
    return;
  const EmbeddedEntry* entry = assets.find(path);
  if (entry == nullptr) return respond(request, 404, "Not Found", std::string(), "text/plain", Caching::allowed);
  // An entry that is listed but cannot be decoded gets a 500, which tells it apart from a path
  // that is not embedded at all.
  std::optional<std::string> body = assets.decode(*entry);
  if (!body) return respond(request, 500, "Internal Server Error", std::string(), "text/plain", Caching::allowed);
  respond(request, 200, "OK", *std::move(body), mime_type_for(path), Caching::allowed);
}

// The view shows the app's own origin and nothing else: links, dropped files and scripted
// navigations elsewhere are refused, and no second window is ever opened.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  const auto* context = static_cast<const AppContext*>(data);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      // The whole origin must be equal, so an address that merely begins with the same text does
      // not pass. A missing address is refused too.
      if (uri != nullptr && origin_of(uri) == context->app_origin)
        webkit_policy_decision_use(decision);
      else
        webkit_policy_decision_ignore(decision);
      // TRUE tells WebKit that the decision was made here. The FALSE returned further down leaves
      // it to WebKit's default handling.
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      // What the view cannot show would become a download, which the app never makes.
      if (!webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// With no view returned, WebKit opens nothing. This backs up the refusal of new windows in
// on_decide_policy.
GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// Stops a download as soon as it begins, including one that did not come from a response
// on_decide_policy turned away.
void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) { webkit_download_cancel(download); }

// Runs when the page closes itself from script. Destroying the window emits its destroy signal, so
// the main loop ends just as it does when the user closes the window.
void on_close(WebKitWebView*, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }

// Hands the session the existing view instead of making another. WebKit expects such a view to
// have been built with is-controlled-by-automation set, which the constructor does in an
// automation run.
WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer self) {
  return static_cast<MainWindow*>(self)->view();
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "velmora-red");
  webkit_application_info_set_version(info, 0, 1, 0);
  webkit_automation_session_set_application_info(session, info);
  // The session keeps what it needs of the info, so the reference made here is given up.
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), self);
}

}  // namespace

// The context is held by reference and this is handed to WebKit callbacks, so the AppContext must
// outlive the window and the MainWindow must stay at one address. The deleted copy operations also
// rule out moving it.
MainWindow::MainWindow(const AppContext& context, bool automation, const std::filesystem::path& throwaway)
    : context_(context) {
  // Only the page's local storage (the protected terms) persists, in the app's data folder. All
  // else WebKit keeps (caches, the HSTS list, storage and media-key salts) goes to a folder that
  // is removed when the window closes.
  const std::string base_data = (throwaway / "data").string(), base_cache = (throwaway / "cache").string();
  WebKitWebsiteDataManager* data_manager = webkit_website_data_manager_new(
      "base-data-directory", base_data.c_str(), "base-cache-directory", base_cache.c_str(),
      "local-storage-directory", context.local_storage_dir.c_str(), nullptr);
  webkit_website_data_manager_set_persistent_credential_storage_enabled(data_manager, FALSE);
  WebKitWebContext* web_context = webkit_web_context_new_with_website_data_manager(data_manager);
  // The web context now holds its own reference. The user content manager and the web context are
  // released below in the same way, once the view holds them.
  g_object_unref(data_manager);
  // Documents pass through memory only: no disk cache of what the view loads.
  webkit_web_context_set_cache_model(web_context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);

  const std::string scheme(app_scheme);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context);
  // Secure and CORS-enabled so module workers, fetch and localStorage behave as on https.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  webkit_web_context_register_uri_scheme(web_context, scheme.c_str(), serve_embedded, this, nullptr);
  g_signal_connect(web_context, "download-started", G_CALLBACK(on_download_started), nullptr);

  // Unless automation is allowed on the context, WebKit starts no session, so an ordinary run
  // never reaches on_automation_started.
  if (automation) {
    webkit_web_context_set_automation_allowed(web_context, TRUE);
    g_signal_connect(web_context, "automation-started", G_CALLBACK(on_automation_started), this);
  }

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // These properties can be set only while the view is being constructed, hence g_object_new with
  // a property list rather than setters afterwards.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context, "user-content-manager",
                                       content, "is-controlled-by-automation", automation ? TRUE : FALSE, nullptr));
  g_object_unref(content);
  g_object_unref(web_context);

  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
  webkit_settings_set_enable_developer_extras(settings, FALSE);

  // Signal data is a non-const pointer, so const is cast away here; on_decide_policy puts it back
  // and only reads.
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), const_cast<AppContext*>(&context_));
  g_signal_connect(view_, "create", G_CALLBACK(on_create), nullptr);

  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  const std::string label(window_label), title(window_title);
  gtk_widget_set_name(GTK_WIDGET(window_), label.c_str());
  gtk_window_set_role(window_, label.c_str());
  gtk_window_set_title(window_, title.c_str());
  // A screen smaller than the default (a 1440 × 900 laptop with a panel) gets a window that fits it.
  GdkRectangle area{};
  // The area stays 0 × 0 when no display or monitor is found, and fit_to_work_area then keeps the
  // default size. With a wanted height of 1000, an area 900 high and a minimum of 600, the result
  // is 900.
  if (GdkDisplay* display = gdk_display_get_default()) {
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    // A display may name no primary monitor, as is usual on Wayland; the first monitor then stands
    // in for it.
    if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
    if (monitor != nullptr) gdk_monitor_get_workarea(monitor, &area);
  }
  const WindowSize size = fit_to_work_area({window_width, window_height}, {area.width, area.height},
                                           {window_min_width, window_min_height});
  gtk_window_set_default_size(window_, size.width, size.height);
  GdkGeometry geometry{};
  geometry.min_width = window_min_width;
  geometry.min_height = window_min_height;
  // GTK reads only the fields that the hint flag names, so the rest of the geometry may stay zero.
  gtk_window_set_geometry_hints(window_, nullptr, &geometry, GDK_HINT_MIN_SIZE);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

  g_signal_connect(view_, "close", G_CALLBACK(on_close), window_);
  // When the user or the page closes the window, both handlers run: this one ends the main loop,
  // the next sets window_ to null through its address.
  g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect(window_, "destroy", G_CALLBACK(gtk_widget_destroyed), &window_);
}

void MainWindow::close() {
  if (window_ == nullptr) return;
  // A close from code must not end the main loop, so that handler goes first. The match is on
  // function and data together, so the null here has to equal the data used when connecting. The
  // handler that resets window_ stays, which makes a second close() return at once.
  g_signal_handlers_disconnect_by_func(window_, reinterpret_cast<gpointer>(gtk_main_quit), nullptr);
  gtk_widget_destroy(GTK_WIDGET(window_));
}

void MainWindow::open() {
  webkit_web_view_load_uri(view_, context_.start_url.c_str());
  gtk_widget_show_all(GTK_WIDGET(window_));
  // Focus is asked for after showing, so that typing reaches the page without a click first.
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

}  // namespace velmora_red_lib::platform
