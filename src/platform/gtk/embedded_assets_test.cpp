/*
 * Tests the packed interface files, their content types, the origin taken from an address, and the
 * choice between the embedded page and a development address. The table tests share a small packer
 * that compresses given files into one blob and hands out a table pointing into itself. Damage is
 * simulated by changing a packed entry before the table is opened. The other tests run lists of
 * inputs and expected results, printing the input when one fails.
 */
#include "app_context.hpp"
#include "embedded_assets.hpp"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace velmora_red_lib::platform;

namespace {

std::string brotli(const std::string& in) {
  // The encoder takes the buffer's size as its limit and writes back the length used, so the
  // string is cut to that length afterwards.
  std::string out(BrotliEncoderMaxCompressedSize(in.size()) + 16, '\0');
  std::size_t size = out.size();
  EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, in.size(),
                                    reinterpret_cast<const uint8_t*>(in.data()), &size,
                                    reinterpret_cast<uint8_t*>(out.data())));
  out.resize(size);
  return out;
}

// A packed table built the way the packer builds one: sorted paths, one stream each.
struct Packed {
  std::string blob;
  // Owns the path text that the entries point at, so it must not change once entries exist.
  std::vector<std::string> paths;
  std::vector<EmbeddedEntry> entries;

  Packed(std::initializer_list<std::pair<std::string, std::string>> list) {
    const std::vector<std::pair<std::string, std::string>> files(list);
    // All paths go in before the first c_str() is taken. Growing the vector later would move its
    // strings, and short ones keep their text inside the object, so earlier pointers would dangle.
    for (const auto& [path, content] : files) paths.push_back(path);
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string packed = brotli(files[i].second);
      // The offset is the blob's length before this stream is appended: 0 for the first file, then
      // the sum of the packed sizes so far.
      entries.push_back({paths[i].c_str(), blob.size(), packed.size(), files[i].second.size()});
      blob += packed;
    }
  }
  // The result only points into this object, so the object must outlive any assets opened from it.
  // Changes made to the entries beforehand are seen through it.
  EmbeddedTable table() const {
    return {reinterpret_cast<const unsigned char*>(blob.data()), blob.size(), entries.data(), entries.size()};
  }
};

const std::string page = "<!doctype html><title>x</title>";
// Long and repetitive, so its packed and unpacked sizes differ widely and a mix-up of the two
// would show.
const std::string script(70000, 'a');

}  // namespace

TEST(EmbeddedAssets, FindsAndDecodesEveryPackedFile) {
  Packed packed({{"/assets/index-1a2b.js", script}, {"/favicon.svg", "<svg/>"}, {"/index.html", page}});
  std::string error;
  auto assets = EmbeddedAssets::open(packed.table(), error);
  ASSERT_TRUE(assets) << error;
  const struct {
    const char* path;
    const std::string& content;
  } cases[] = {{"/index.html", page}, {"/assets/index-1a2b.js", script}};
  for (const auto& c : cases) {
    const EmbeddedEntry* e = assets->find(c.path);
    ASSERT_NE(e, nullptr) << c.path;
    EXPECT_EQ(assets->decode(*e), c.content) << c.path;
  }
  // These miss in different ways: "/index.htm" lands on its longer neighbour "/index.html",
  // "/assets" lands on the script's path, and "index.html" and "/zzz" sort after every entry,
  // which reaches the end check.
  for (const char* missing : {"/index.htm", "/assets", "index.html", "/zzz"}) EXPECT_EQ(assets->find(missing), nullptr);
}

TEST(EmbeddedAssets, RefusesDamagedOrIncompleteTables) {
  std::string error;
  Packed no_page({{"/app.js", "x"}});
  EXPECT_FALSE(EmbeddedAssets::open(no_page.table(), error));
  EXPECT_NE(error.find("index.html"), std::string::npos);

  Packed overrun({{"/index.html", page}});
  // The only stream fills the blob exactly, so one more byte already runs past its end.
  overrun.entries[0].packed_size += 1;
  EXPECT_FALSE(EmbeddedAssets::open(overrun.table(), error));

  Packed corrupt({{"/index.html", page}});
  corrupt.entries[0].size += 3;  // the stream decodes to fewer bytes than recorded
  // Opening still succeeds, because it checks where the packed bytes lie and not what they unpack
  // to. The wrong size shows only when the entry is decoded.
  auto assets = EmbeddedAssets::open(corrupt.table(), error);
  ASSERT_TRUE(assets);
  EXPECT_FALSE(assets->decode(*assets->find("/index.html")));
}

TEST(EmbeddedAssets, ServesEachKindWithItsType) {
  const struct {
    const char* path;
    const char* type;
  } cases[] = {
      {"/index.html", "text/html"},
      {"/assets/pdf.worker-9f.mjs", "text/javascript"},
      {"/assets/index-1a.js", "text/javascript"},
      {"/assets/INDEX.CSS", "text/css"},
      {"/favicon.svg", "image/svg+xml"},
      {"/assets/plex-sans-latin-400.woff2", "font/woff2"},
      {"/pdfjs/cmaps/UniJIS-UCS2-H.bcmap", "application/octet-stream"},
      {"/pdfjs/standard_fonts/FoxitSerif.pfb", "application/x-font-type1"},
      {"/pdfjs/standard_fonts/LiberationSans-Regular.ttf", "font/ttf"},
      {"/data/rules.json", "application/json"},
      {"/assets.d/README", "application/octet-stream"},
  };
  // The list includes an extension in capitals, and a dot that belongs to a folder and must not
  // count as one.
  for (const auto& c : cases) EXPECT_EQ(mime_type_for(c.path), c.type) << c.path;
  EXPECT_EQ(normalised_request_path("/"), "/index.html");
  EXPECT_EQ(normalised_request_path(""), "/index.html");
  EXPECT_EQ(normalised_request_path("/a.js"), "/a.js");
}

TEST(AppOrigin, IsSchemeAndAuthorityOnly) {
  const struct {
    const char* uri;
    const char* origin;
  } cases[] = {
      {"velmora://app/index.html?sample=review", "velmora://app"},
      {"velmora://app", "velmora://app"},
      {"http://127.0.0.1:1431/", "http://127.0.0.1:1431"},
      {"http://127.0.0.1:49331/health", "http://127.0.0.1:49331"},
      {"velmora://app.evil/index.html", "velmora://app.evil"},
      {"file:///home/user/report.pdf", "file://"},
      {"about:blank", ""},
      {"data:text/html,<p>x</p>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(origin_of(c.uri), c.origin) << c.uri;
}

TEST(AppContext, DevelopmentAddressReplacesTheEmbeddedPage) {
  Packed packed({{"/index.html", page}});
  std::string error;
  auto embedded = build_app_context(packed.table(), "", error);
  ASSERT_TRUE(embedded) << error;
  EXPECT_EQ(embedded->start_url, "velmora://app/index.html");
  EXPECT_EQ(embedded->app_origin, "velmora://app");
  EXPECT_NE(embedded->data_dir.find("/red.velmora.app"), std::string::npos);

  // An address that is given takes the place of the embedded page, and its trailing slash is not
  // part of the origin. Text that is no address makes the build fail.
  auto dev = build_app_context(packed.table(), "http://127.0.0.1:1431/", error);
  ASSERT_TRUE(dev) << error;
  EXPECT_EQ(dev->app_origin, "http://127.0.0.1:1431");
  EXPECT_FALSE(build_app_context(packed.table(), "not a url", error));
}
