/*
 * Builds the whole PDF in one memory buffer. Objects are appended one after another while their
 * starting offsets are noted, and the cross-reference table is written from those offsets at the
 * end. Numbers are reserved ahead, so the shared font and the pages can go out first and the page
 * tree, catalog and information last, when the list of pages is complete. Each reserved number
 * must be written before the file is finished.
 */
#include "lib/pdfout/pdf_document.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "lib/pdfout/image_encoding.hpp"
#include "lib/pdfout/text_layer.hpp"

namespace velmora_red_lib::pdfout {
namespace {

// Holds the growing file and the offset of each object. An offset counts from the first byte of
// the buffer, so nothing may be inserted before bytes already written.
class ObjectWriter {
public:
  // The comment line of bytes above 127 marks the file as binary for tools that would otherwise
  // treat it as text. The header is 15 bytes, so the first object starts at offset 15.
  ObjectWriter() { put("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n"); }

  /// Object numbers are handed out before the objects are written, so pages can name their parts.
  int reserve() { return ++last_; }

  void object(int number, std::string_view body) {
    // The offset is taken before anything is put, because the table must point at the object's own
    // number.
    at(number);
    put(std::to_string(number) + " 0 obj\n");
    put(body);
    put("\nendobj\n");
  }

  /// `entries`: the stream dictionary's entries but its length, which is added here.
  void stream(int number, std::string_view entries, std::string_view data) {
    at(number);
    put(std::to_string(number) + " 0 obj\n<< ");
    put(entries);
    if (!entries.empty()) put(" ");
    put("/Length ");
    // The length covers the data alone; the line breaks after "stream" and before "endstream" are
    // not part of it.
    put(std::to_string(data.size()));
    put(" >>");
    put("\nstream\n");
    put(data);
    put("\nendstream\nendobj\n");
  }

  // Ends the file and moves the buffer out, so the writer is not to be used afterwards. Entry 0 is
  // the head of the free list that the format demands, which is why the count is one more than the
  // objects: seven objects give "0 8".
  std::vector<std::uint8_t> finish(int root, int info) {
    const std::size_t xref = out_.size();
    const std::size_t count = written_.size() + 1;
    put("xref\n0 " + std::to_string(count) + "\n0000000000 65535 f \n");
    char line[24];
    for (std::size_t n = 1; n < count; ++n) {
      // Readers find entries by position, so each must be exactly 20 bytes: ten digits, a space,
      // five digits, a space, the letter, a space and a newline.
      std::snprintf(line, sizeof line, "%010zu 00000 n \n", written_[n - 1]);
      put(line);
    }
    put("trailer\n<< /Size " + std::to_string(count) + " /Root " + std::to_string(root) + " 0 R /Info " +
        std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
    return std::move(out_);
  }

private:
  // Objects may arrive in any order. Writing number 4 first grows the list to four entries and
  // leaves 0 for 1 to 3 until those are written.
  void at(int number) {
    if (written_.size() < static_cast<std::size_t>(number)) written_.resize(number);
    written_[number - 1] = out_.size();
  }
  void put(std::string_view s) { out_.insert(out_.end(), s.begin(), s.end()); }

  std::vector<std::uint8_t> out_;
  int last_ = 0;
  // Offset of object n at index n - 1.
  std::vector<std::size_t> written_;
};

// Fixed notation, because PDF numbers have no exponent form.
std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", v);
  return buffer;
}

std::string ref(int n) { return std::to_string(n) + " 0 R"; }

// JPEG bytes go into the file as they are, with the colour space matching their channels. For G4,
// /K -1 selects the two-dimensional scheme, and /Columns must be given because its default is
// 1728, not the image's width.
std::string image_entries(const EncodedPage& image) {
  const std::string size = " /Width " + std::to_string(image.width) + " /Height " + std::to_string(image.height);
  switch (image.encoding) {
    case PageEncoding::bilevel_g4:
      return "/Type /XObject /Subtype /Image" + size +
             " /ColorSpace /DeviceGray /BitsPerComponent 1 /Filter /CCITTFaxDecode /DecodeParms << /K -1 /Columns " +
             std::to_string(image.width) + " /Rows " + std::to_string(image.height) +
             (image.black_is_1 ? " /BlackIs1 true" : "") + " >>";
    case PageEncoding::jpeg_gray:
      return "/Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /DCTDecode";
    case PageEncoding::jpeg_color:
      return "/Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode";
  }
  return "";
}

// Character codes are UTF-16 code units and stand for themselves; the surrogate block is left out
// (a range must not run across a change of its first byte, so there is one range per first byte).
std::string identity_to_unicode() {
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // 256 first bytes less the 8 surrogate ones leave 248.
  std::vector<int> firsts;
  for (int hi = 0; hi < 256; ++hi)
    if (hi < 0xD8 || hi > 0xDF) firsts.push_back(hi);
  char line[32];
  // A CMap block may hold at most 100 ranges, so the 248 go out as 100, 100 and 48.
  for (std::size_t at = 0; at < firsts.size(); at += 100) {
    const std::size_t n = std::min<std::size_t>(100, firsts.size() - at);
    cmap += std::to_string(n) + " beginbfrange\n";
    for (std::size_t k = 0; k < n; ++k) {
      const int hi = firsts[at + k];
      // For first byte 41 this gives <4100> <41FF> <4100>: each code maps to itself.
      std::snprintf(line, sizeof line, "<%02X00> <%02XFF> <%02X00>\n", hi, hi, hi);
      cmap += line;
    }
    cmap += "endbfrange\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
  return cmap;
}

}  // namespace

// The catalog, tree and information are numbers 1 to 3. The font takes 4 to 7 if a page has text,
// and each page then takes three numbers: page, contents, image.
std::vector<std::uint8_t> write_pdf(const std::vector<PdfPageContent>& pages) {
  ObjectWriter pdf;
  const int catalog = pdf.reserve();
  const int tree = pdf.reserve();
  const int info = pdf.reserve();
  bool any_text = false;
  for (const auto& page : pages) any_text = any_text || !page.text_operators.empty();
  int font = 0;
  // One font serves all pages; a file of pictures only gets none.
  if (any_text) {
    font = pdf.reserve();
    const int descendant = pdf.reserve();
    const int descriptor = pdf.reserve();
    const int to_unicode = pdf.reserve();
    pdf.object(font, "<< /Type /Font /Subtype /Type0 /BaseFont /VelmoraTextLayer /Encoding /Identity-H /DescendantFonts [" +
                         ref(descendant) + "] /ToUnicode " + ref(to_unicode) + " >>");
    // There is no /W array, so each glyph is /DW wide: 500 thousandths, half the font size.
    pdf.object(descendant,
               "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /VelmoraTextLayer /CIDSystemInfo << /Registry (Adobe) "
               "/Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                   ref(descriptor) + " /DW 500 /CIDToGIDMap /Identity >>");
    pdf.object(descriptor,
               "<< /Type /FontDescriptor /FontName /VelmoraTextLayer /Flags 5 /FontBBox [0 -200 500 800] /ItalicAngle 0 "
               "/Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 >>");
    pdf.stream(to_unicode, "", identity_to_unicode());
  }
  std::string kids;
  for (const auto& page : pages) {
    const int page_object = pdf.reserve();
    const int contents = pdf.reserve();
    const int image = pdf.reserve();
    if (!kids.empty()) kids += ' ';
    kids += ref(page_object);
    // A resolution of 0 or less falls back to one point per pixel, which also avoids dividing by
    // zero. Otherwise 1700 by 2200 pixels at 200 dpi become 612.000 by 792.000 points.
    const double dpi = page.image.dpi > 0 ? page.image.dpi : 72;
    const std::string width = number(page.image.width * 72.0 / dpi);
    const std::string height = number(page.image.height * 72.0 / dpi);
    std::string resources = "<< /XObject << /Im0 " + ref(image) + " >>";
    if (!page.text_operators.empty()) resources += " /Font << " + std::string(text_layer_font) + " " + ref(font) + " >>";
    resources += " >>";
    pdf.object(page_object, "<< /Type /Page /Parent " + ref(tree) + " /MediaBox [0 0 " + width + " " + height +
                                "] /Resources " + resources + " /Contents " + ref(contents) + " >>");
    // An image is drawn in a unit square, so the matrix stretches it to the page size. Q undoes
    // that scaling before the text operators, which therefore work in points.
    const std::string operators = "q " + width + " 0 0 " + height + " 0 0 cm /Im0 Do Q\n" + page.text_operators;
    // A text layer is tens of kilobytes a page as written; deflated it is a few.
    const std::optional<std::vector<std::uint8_t>> packed = page.text_operators.empty() ? std::nullopt : flate_compress(operators);
    if (packed)
      pdf.stream(contents, "/Filter /FlateDecode", std::string_view(reinterpret_cast<const char*>(packed->data()), packed->size()));
    else
      pdf.stream(contents, "", operators);
    pdf.stream(image, image_entries(page.image),
               std::string_view(reinterpret_cast<const char*>(page.image.data.data()), page.image.data.size()));
  }
  // Only now does kids name every page.
  pdf.object(tree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  pdf.object(catalog, "<< /Type /Catalog /Pages " + ref(tree) + " >>");
  pdf.object(info, std::string("<< /Producer (") + pdf_producer + ") /Title (" + pdf_title + ") >>");
  return pdf.finish(catalog, info);
}

}  // namespace velmora_red_lib::pdfout
