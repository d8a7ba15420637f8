/*
 * Serves the interface files held in one blob of separate Brotli streams, described by a table of
 * entries. Opening checks the whole table before any object exists, so lookup and unpacking can
 * use an entry's range without testing it again. A path is first searched for in the table, and
 * the entry found is then unpacked into a new string. Two free functions stand beside this: one
 * turns a bare address into the page's path, the other picks a content type from the extension.
 */
#include "embedded_assets.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace velmora_red_lib::platform {

std::optional<EmbeddedAssets> EmbeddedAssets::open(EmbeddedTable table, std::string& error) {
  bool has_page = false;
  for (std::size_t i = 0; i < table.count; ++i) {
    const EmbeddedEntry& e = table.entries[i];
    // The first test keeps the subtraction from going below zero, and no sum is formed that could
    // overflow. With a blob of 100 bytes, offset 90 passes with packed size 10 and fails with 11.
    if (e.offset > table.blob_size || e.packed_size > table.blob_size - e.offset) {
      error = std::string("embedded file ") + e.path + " lies outside the packed data";
      return std::nullopt;
    }
    if (std::string_view(e.path) == "/index.html") has_page = true;
  }
  if (!has_page) {
    error = "the embedded interface has no /index.html";
    return std::nullopt;
  }
  return EmbeddedAssets(table);
}

const EmbeddedEntry* EmbeddedAssets::find(std::string_view path) const {
  // The packer writes entries sorted by path.
  const EmbeddedEntry* begin = table_.entries;
  const EmbeddedEntry* end = table_.entries + table_.count;
  // The search gives the first path not less than the one asked for, which may be another file,
  // hence the equality test after it.
  const EmbeddedEntry* it = std::lower_bound(
      begin, end, path, [](const EmbeddedEntry& e, std::string_view p) { return std::string_view(e.path) < p; });
  return it != end && std::string_view(it->path) == path ? it : nullptr;
}

std::optional<std::string> EmbeddedAssets::decode(const EmbeddedEntry& entry) const {
  std::string out(entry.size, '\0');
  // Goes in as the room available and comes back as the bytes written. A stream longer than the
  // recorded size fails for lack of room; a shorter one is caught by the comparison.
  std::size_t decoded = out.size();
  const BrotliDecoderResult result =
      BrotliDecoderDecompress(entry.packed_size, table_.blob + entry.offset, &decoded,
                              reinterpret_cast<std::uint8_t*>(out.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.size) return std::nullopt;
  return out;
}

std::string_view mime_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> types{{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".pfb", "application/x-font-type1"},
      {".bcmap", "application/octet-stream"},
      {".wasm", "application/wasm"},
      {".txt", "text/plain"},
  }};
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: in "/assets.d/README" the dot is at 7 and the
  // slash at 9, so there is no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return "application/octet-stream";
  std::string ext(path.substr(dot));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [suffix, type] : types)
    if (ext == suffix) return type;
  return "application/octet-stream";
}

std::string_view normalised_request_path(std::string_view path) {
  if (path.empty() || path == "/") return "/index.html";
  return path;
}

}  // namespace velmora_red_lib::platform
