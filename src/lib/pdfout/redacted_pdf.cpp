/*
 * Takes page pictures through compression, optional word reading and PDF writing, in page order.
 * The first page that fails ends the whole job with its number, counted from 1, and no partial
 * file is returned.
 */
#include "lib/pdfout/redacted_pdf.hpp"

#include "lib/pdfout/image_encoding.hpp"
#include "lib/pdfout/pdf_document.hpp"
#include "lib/pdfout/text_layer.hpp"

namespace velmora_red_lib::pdfout {

Result<RedactedPdf> write_redacted_pdf(const std::vector<PageImage>& pages, const ReadWords& read_words) {
  if (pages.empty()) return fail(std::string("pdf: there is no page to write"));
  std::vector<PdfPageContent> contents;
  RedactedPdf out;
  contents.reserve(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string which = "pdf: page " + std::to_string(i + 1) + ": ";
    // Compression comes first, so a picture that cannot be decoded fails before time is spent
    // reading it.
    Result<EncodedPage> image = encode_page(pages[i].encoded, pages[i].dpi);
    if (!image) return fail(which + image.error());
    PdfPageContent content{std::move(image).value(), {}};
    if (read_words) {
      Result<OcrPage> words = read_words(pages[i].encoded);
      if (!words) return fail(which + words.error());
      content.text_operators = text_layer_operators(words.value(), pages[i].dpi);
    }
    // The encoding is noted before content is moved away.
    out.encodings.push_back(content.image.encoding);
    contents.push_back(std::move(content));
  }
  out.bytes = write_pdf(contents);
  return out;
}

}  // namespace velmora_red_lib::pdfout
