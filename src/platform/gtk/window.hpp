#pragma once
// The one window "main": a GTK window filled by a WebKit view that shows the interface from the
// embedded files (or the development server) and never anything else.

#include <filesystem>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app_context.hpp"
#include "lib/bridge/ocr_upload.hpp"
#include "lib/bridge/save_upload.hpp"
#include "lib/drop/drop_tokens.hpp"
#include "lib/pdfout/pdf_upload.hpp"

namespace velmora_red_lib {
class OcrService;
}

namespace velmora_red_lib::platform {

class MainWindow {
public:
  /// `automation`: a test build started by WebDriver; the view is then handed to the session.
  /// `throwaway`: where WebKit may keep what must not outlive the run (see off_disk.hpp).
  MainWindow(const AppContext& context, bool automation, const std::filesystem::path& throwaway);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  GtkWindow* window() const { return window_; }
  WebKitWebView* view() const { return view_; }

  /// Loads the start page and shows the window; closing it ends the GTK main loop.
  void open();
  /// Destroys the window and its view, if the user has not closed it already.
  void close();
  /// Whether the window is still there (nobody has closed it yet).
  bool is_open() const { return window_ != nullptr; }

  /// Dropped files are served to the page under the tokens issued here (see drop_scheme.hpp).
  void serve_drops(drop::DropTokens& tokens) { drop_tokens_ = &tokens; }
  drop::DropTokens* drop_tokens() const { return drop_tokens_; }
  /// Page images posted under the paths issued here are read by `ocr` (see ocr_scheme.hpp).
  void serve_ocr_uploads(OcrUploads& uploads, OcrService& ocr) {
    ocr_uploads_ = &uploads;
    ocr_ = &ocr;
  }
  OcrUploads* ocr_uploads() const { return ocr_uploads_; }
  /// Bytes posted under the paths issued here are written to the path each was issued for (see save_scheme.hpp).
  void serve_save_uploads(SaveUploads& uploads, const PickedPaths& picked) {
    save_uploads_ = &uploads;
    picked_ = &picked;
  }
  SaveUploads* save_uploads() const { return save_uploads_; }
  const PickedPaths* picked() const { return picked_; }
  PagesInFlight& pages_in_flight() { return pages_in_flight_; }
  OcrService* ocr() const { return ocr_; }
  /// Pictures of a redacted PDF posted under the paths issued here are written by `writer` (see pdfout_scheme.hpp).
  void serve_pdf_uploads(pdfout::PdfUploads& uploads, pdfout::PdfOutService& writer) {
    pdf_uploads_ = &uploads;
    pdf_writer_ = &writer;
  }
  pdfout::PdfUploads* pdf_uploads() const { return pdf_uploads_; }
  pdfout::PdfOutService* pdf_writer() const { return pdf_writer_; }
  const AppContext& context() const { return context_; }

private:
  const AppContext& context_;
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  drop::DropTokens* drop_tokens_ = nullptr;
  OcrUploads* ocr_uploads_ = nullptr;
  OcrService* ocr_ = nullptr;
  PagesInFlight pages_in_flight_;
  SaveUploads* save_uploads_ = nullptr;
  const PickedPaths* picked_ = nullptr;
  pdfout::PdfUploads* pdf_uploads_ = nullptr;
  pdfout::PdfOutService* pdf_writer_ = nullptr;
};

}  // namespace velmora_red_lib::platform
