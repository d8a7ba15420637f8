/*
 * Builds page images in memory for the OCR and PDF tests: readable text pages drawn and encoded
 * through Leptonica, and images whose declared size is large. The drawing functions share one
 * path, in which a page is drawn, encoded into a buffer that Leptonica allocates, and then copied
 * into a vector by a helper that frees the buffer. The large PNG is instead written chunk by chunk
 * with zlib, and the size changer edits header bytes of a finished image. An encoder that reports
 * failure leads to a std::runtime_error, so a test does not go on with a half-made picture.
 */
#include "ocr_fixtures.hpp"

#include <leptonica/allheaders.h>

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace velmora_test {

namespace {

// A white 8-bit page with each line drawn below the one before, stated as 300 dpi.
Pix* draw_page(const std::vector<std::string>& lines, int width, int height) {
  L_BMF* font = bmfCreate(nullptr, 20);  // compiled-in glyphs: no font file read
  Pix* page = pixCreate(width, height, 8);
  // Sets every bit, which at 8 bits per pixel is 255, white; the text is then drawn in 0, black.
  pixSetAll(page);
  // Lines sit at y = 100, 180, 260 and so on, so a page of 600 pixels has room for the seventh at
  // 580.
  int y = 100;
  for (const auto& line : lines) {
    l_int32 overflow = 0;
    pixSetTextline(page, font, line.c_str(), 0x00000000, 60, y, nullptr, &overflow);
    y += 80;
  }
  pixSetResolution(page, 300, 300);
  bmfDestroy(&font);
  return page;
}

// Takes ownership of `data`: the bytes are copied and the buffer goes back to Leptonica's own
// allocator, so the caller must not touch it afterwards.
std::vector<std::uint8_t> take(l_uint8* data, size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  lept_free(data);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> page_image(const std::vector<std::string>& lines, ImageFormat format, int width,
                                     int height) {
  Pix* page = draw_page(lines, width, height);
  const l_int32 type = format == ImageFormat::png    ? IFF_PNG
                       : format == ImageFormat::jpeg ? IFF_JFIF_JPEG
                                                     : IFF_TIFF_ZIP;
  l_uint8* data = nullptr;
  size_t size = 0;
  const int failed = pixWriteMem(&data, &size, page, type);
  // Released before the result is examined, so the throwing path does not leak the page.
  pixDestroy(&page);
  if (failed != 0) throw std::runtime_error("the test page could not be encoded");
  return take(data, size);
}

std::vector<std::uint8_t> multipage_tiff(const std::vector<std::vector<std::string>>& pages) {
  Pixa* pixa = pixaCreate(0);
  for (const auto& lines : pages) {
    Pix* gray = draw_page(lines, 1400, 400);
    // L_INSERT hands the one-bit copy to the array, which frees it in pixaDestroy. The grey
    // original stays ours and is destroyed here.
    pixaAddPix(pixa, pixThresholdToBinary(gray, 128), L_INSERT);  // fax-like: one bit per pixel
    pixDestroy(&gray);
  }
  l_uint8* data = nullptr;
  size_t size = 0;
  const int failed = pixaWriteMemMultipageTiff(&data, &size, pixa);
  pixaDestroy(&pixa);
  if (failed != 0) throw std::runtime_error("the test TIFF could not be encoded");
  return take(data, size);
}

namespace {

// Most significant byte first, as PNG stores its integers: 20,000 is 0x4E20 and becomes 00 00 4E
// 20.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
  put_u32(png, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because a chunk's CRC covers its type and data but not its
  // length.
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  const uLong crc = crc32(0, png.data() + start, static_cast<uInt>(png.size() - start));
  put_u32(png, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> blank_bitonal_png(int width, int height) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put_u32(header, static_cast<std::uint32_t>(width));
  put_u32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {1, 0, 0, 0, 0});  // one bit, gray, deflate, no filter, not interlaced
  put_chunk(png, "IHDR", header);

  // Row by row, so the test never holds the decoded page itself.
  const std::vector<std::uint8_t> row(1 + (static_cast<std::size_t>(width) + 7) / 8, 0);  // filter byte, then bits
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_RLE) != Z_OK) throw std::runtime_error("deflate set-up failed");
  std::vector<std::uint8_t> compressed;
  std::vector<std::uint8_t> out(1 << 16);
  // Runs one pass more than there are rows: the extra pass supplies no input and tells zlib to
  // finish the stream.
  for (int y = 0; y <= height; ++y) {
    const bool last = y == height;
    z.next_in = last ? nullptr : const_cast<Bytef*>(row.data());
    z.avail_in = last ? 0 : static_cast<uInt>(row.size());
    int status = Z_OK;
    // A completely filled buffer means zlib may hold more output, so deflate is called again with
    // the same input state. The last pass also repeats until Z_STREAM_END, without which the
    // stream would lack its end.
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      compressed.insert(compressed.end(), out.data(), out.data() + (out.size() - z.avail_out));
    } while (z.avail_out == 0 || (last && status != Z_STREAM_END));
  }
  deflateEnd(&z);
  put_chunk(png, "IDAT", compressed);
  put_chunk(png, "IEND", {});
  return png;
}

std::vector<std::uint8_t> declaring_size(std::vector<std::uint8_t> image, int width, int height) {
  const auto be16 = [&](std::size_t at, int v) {
    image[at] = static_cast<std::uint8_t>(v >> 8);
    image[at + 1] = static_cast<std::uint8_t>(v);
  };
  // The 33 bytes are the 8-byte signature and the 25-byte IHDR chunk.
  if (image.size() > 33 && image[0] == 0x89) {  // PNG: IHDR's width and height, then its CRC again
    for (int i = 0; i < 4; ++i) {
      image[16 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
      image[20 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
    }
    // The CRC covers the 4 type bytes and 13 data bytes from offset 12 and is stored at 29. Left
    // stale, it would have the header rejected as corrupt before its size counted.
    const uLong crc = crc32(0, image.data() + 12, 17);
    for (int i = 0; i < 4; ++i) image[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return image;
  }
  // JPEG: the first start-of-frame marker holds precision, height, width.
  for (std::size_t i = 2; i + 9 < image.size(); ++i) {
    // Markers C0 to C2 start baseline, extended and progressive frames. After the marker come two
    // length bytes and the precision, which puts height at i + 5 and width at i + 7, 16 bits each:
    // 40,000 is written 9C 40.
    if (image[i] == 0xFF && image[i + 1] >= 0xC0 && image[i + 1] <= 0xC2) {
      be16(i + 5, height);
      be16(i + 7, width);
      return image;
    }
  }
  throw std::runtime_error("no image header to change");
}

std::vector<std::uint8_t> tiff_with_large_second_page(int width, int height) {
  Pixa* pixa = pixaCreate(0);
  Pix* gray = draw_page({"A small first page"}, 800, 200);
  pixaAddPix(pixa, pixThresholdToBinary(gray, 128), L_INSERT);
  pixDestroy(&gray);
  // pixCreate zeroes the pixels, and at one bit per pixel 0 is white, so no fill is needed.
  pixaAddPix(pixa, pixCreate(width, height, 1), L_INSERT);  // white, compresses to almost nothing
  l_uint8* data = nullptr;
  size_t size = 0;
  const int failed = pixaWriteMemMultipageTiff(&data, &size, pixa);
  pixaDestroy(&pixa);
  if (failed != 0) throw std::runtime_error("the test TIFF could not be encoded");
  return take(data, size);
}

}  // namespace velmora_test
