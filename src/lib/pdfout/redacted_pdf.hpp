#pragma once
// The redacted PDF from the interface's page pictures: each picture compressed as its look calls for,
// read by OCR for the searchable layer when asked (the redacted picture is all that is read, never
// the original's text), and written into a new file.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "lib/core/result.hpp"
#include "lib/ocr/ocr_page.hpp"
#include "lib/pdfout/page_image.hpp"

namespace velmora_red_lib::pdfout {

/// Reads the words of one encoded page picture.
using ReadWords = std::function<Result<OcrPage>(std::span<const std::uint8_t>)>;

struct RedactedPdf {
  std::vector<std::uint8_t> bytes;
  /// How each page was stored, in page order.
  std::vector<PageEncoding> encodings;
};

/// Writes the file. With `read_words` the pages get an invisible text layer of what it reads on each
/// picture; without it the file holds pictures only. Fails with one line of text naming the page.
Result<RedactedPdf> write_redacted_pdf(const std::vector<PageImage>& pages, const ReadWords& read_words);

}  // namespace velmora_red_lib::pdfout
