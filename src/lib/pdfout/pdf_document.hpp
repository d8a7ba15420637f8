#pragma once
// A new PDF written from nothing but page pictures and, on request, their invisible text layers:
// one revision, one cross-reference table, fixed document information, and no metadata stream,
// outline, attachment, script, form or annotation, since nothing here can write one.

#include <cstdint>
#include <string>
#include <vector>

#include "lib/pdfout/page_image.hpp"

namespace velmora_red_lib::pdfout {

/// One page of the file: its picture filling the page, and the text layer's operators (may be empty).
struct PdfPageContent {
  EncodedPage image;
  std::string text_operators;
};

/// The document information every redacted PDF carries, whatever the original said.
inline constexpr const char* pdf_producer = "Velmora Redact";
inline constexpr const char* pdf_title = "Redacted document";

/// The bytes of the whole file. Each page is as large as its picture at the picture's resolution.
std::vector<std::uint8_t> write_pdf(const std::vector<PdfPageContent>& pages);

}  // namespace velmora_red_lib::pdfout
