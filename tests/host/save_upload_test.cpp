// Saving posted bytes: a path issued only for a file chosen in the save dialog, good for one post,
// writing to that file and no other, and nothing of the body taken before the path is known good.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

#include "lib/bridge/save_upload.hpp"
#include "test_support.hpp"

namespace velmora_red_lib {
namespace {

using nlohmann::json;
using velmora_test::slurp;

// A predictable source of bytes. The counter is static, so it carries on from call to call and
// successive tokens differ; it wraps after 256 bytes.
bool counting_random(std::span<std::uint8_t> out) {
  static std::uint8_t next = 1;
  for (auto& b : out) b = next++;
  return true;
}

// Bytes made as they are asked for, a piece of at most `piece` at a time; counts what was taken.
struct Source {
  std::size_t total;
  // Caps what one call hands out, whatever the buffer size: a body of 5,000,000 bytes needs at
  // least 72 calls that return data.
  std::size_t piece = 70'000;
  std::size_t taken = 0;
  int calls = 0;
  // Checked before a piece is made, so the source fails on the first call after this many bytes
  // have been taken, not in the middle of a piece.
  std::optional<std::size_t> fail_after;  // bytes

  // The product alone repeats every 256 bytes. The shifted term changes every 512, so byte 0 is 0
  // while byte 512 is 1, and a lost or swapped block shows in the comparison.
  static std::uint8_t byte_at(std::size_t i) { return static_cast<std::uint8_t>((i * 131) ^ (i >> 9)); }
  ByteSource source() {
    // The returned function keeps a pointer to this Source, which must outlive it. It returns 0
    // once everything is taken, meaning the end, and nullopt for a failed read.
    return [this](std::uint8_t* buffer, std::size_t size) -> std::optional<std::size_t> {
      ++calls;
      if (fail_after && taken >= *fail_after) return std::nullopt;
      const std::size_t n = std::min({size, piece, total - taken});
      for (std::size_t i = 0; i < n; ++i) buffer[i] = byte_at(taken + i);
      taken += n;
      return n;
    };
  }
  std::string expected() const {
    std::string out(total, '\0');
    for (std::size_t i = 0; i < total; ++i) out[i] = static_cast<char>(byte_at(i));
    return out;
  }
};

class SaveUpload : public ::testing::Test {
protected:
  // Plays the part of the save dialog: the path is remembered as picked, but no file is created,
  // so a test can later tell an unwritten file from an empty one.
  std::string chosen(const std::string& name) {
    const std::string path = (dir / name).string();
    picked.remember(path);
    return path;
  }
  std::string token_for(const std::string& path) {
    const CommandReply reply = issue_save_upload(uploads, picked, json{{"path", path}});
    EXPECT_TRUE(reply.ok) << reply.value.dump();
    // The ASSERT macros cannot be used in a function that returns a value, so a refusal is
    // recorded as a failure and an empty token is handed back.
    if (!reply.ok) return "";
    const std::string upload = reply.value.at("path").get<std::string>();
    EXPECT_TRUE(std::regex_match(upload, std::regex("/save/[0-9a-f]{64}"))) << upload;
    return upload.substr(save_upload_prefix.size());
  }
  // The body is taken by reference so that the caller can read its call count afterwards and see
  // whether anything was taken from it.
  SaveAnswer post(const std::string& token, Source& body, bool is_post = true) {
    return receive_posted_save(uploads, picked, is_post, token, body.source());
  }

  velmora_test::TempDir dir;
  PickedPaths picked;
  // The clock that `uploads` reads. It moves only when a test adds to it, so expiry needs no
  // waiting.
  std::chrono::steady_clock::time_point now{};
  SaveUploads uploads{counting_random, [this] { return now; }, save_upload_lifetime};
};

TEST_F(SaveUpload, WritesThePostedBytesToTheChosenFileAsTheyCome) {
  const std::string path = chosen("bundle.zip");
  Source body{5'000'000};
  const SaveAnswer answer = post(token_for(path), body);
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(json::parse(answer.reply), (json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(slurp(path), body.expected());
  EXPECT_GT(body.calls, 5) << "read a piece at a time";

  // An empty body is still a valid save: the file must exist with no content, whereas slurp gives
  // no value for a file that was never written.
  Source empty{0};
  const std::string none = chosen("empty.zip");
  EXPECT_EQ(post(token_for(none), empty).status, 200);
  EXPECT_EQ(slurp(none), "");
}

// A large file in pieces: each piece but the last names the path of the next, which goes on writing
// the same file; a spent piece's path and a piece path for another file write nothing.
TEST_F(SaveUpload, PiecesPostedInTurnMakeOneFile) {
  const std::string path = chosen("pieces.zip");
  const std::string other = chosen("other.zip");
  Source whole{250'000};
  const std::string all = whole.expected();
  std::string token = token_for(path);
  std::vector<std::string> spent;
  // 250,000 bytes go out as pieces starting at 0, 100,000 and 200,000. The third holds the
  // remaining 50,000 and is the last, since 200,000 + 100,000 reaches the end.
  for (std::size_t at = 0; at < all.size(); at += 100'000) {
    const bool last = at + 100'000 >= all.size();
    std::size_t offset = 0;
    const std::string piece = all.substr(at, 100'000);
    const ByteSource body = [&](std::uint8_t* buffer, std::size_t size) -> std::optional<std::size_t> {
      const std::size_t n = std::min(size, piece.size() - offset);
      std::copy_n(piece.data() + offset, n, buffer);
      offset += n;
      return n;
    };
    // The "/more" suffix says that further pieces follow, and the reply then carries the next
    // path. The last piece is posted on the bare token, which ends the file, and its reply value
    // is null.
    const SaveAnswer answer = receive_posted_save(uploads, picked, true, last ? token : token + "/more", body);
    ASSERT_EQ(answer.status, 200);
    const json reply = json::parse(answer.reply);
    ASSERT_TRUE(reply["ok"].get<bool>()) << answer.reply;
    spent.push_back(token);
    if (last) {
      EXPECT_EQ(reply["value"], nullptr);
      break;
    }
    const std::string next = reply["value"]["path"].get<std::string>();
    ASSERT_TRUE(std::regex_match(next, std::regex("/save/[0-9a-f]{64}"))) << next;
    token = next.substr(save_upload_prefix.size());
  }
  EXPECT_EQ(spent.size(), 3u);
  EXPECT_EQ(slurp(path), all);
  EXPECT_FALSE(slurp(other));
  // The list includes the token of the last piece, so a finished file cannot be extended either.
  // Each attempt is refused before its body is read.
  for (const std::string& used : spent) {
    Source more{10};
    EXPECT_EQ(post(used + "/more", more).status, 403);
    EXPECT_EQ(more.calls, 0);
  }
  EXPECT_EQ(slurp(path), all);
}

TEST_F(SaveUpload, APathNotChosenInTheDialogGetsNoUploadPath) {
  for (const json& args : {json{{"path", (dir / "elsewhere.zip").string()}}, json{{"path", "/etc/passwd"}}}) {
    const CommandReply reply = issue_save_upload(uploads, picked, args);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.value, "write " + args["path"].get<std::string>() + ": not a path chosen in the save dialog");
  }
  // No path at all, a path of the wrong type, and arguments that are not even an object all get
  // the same answer.
  for (const json& args : {json::object(), json{{"path", 5}}, json::array()}) {
    const CommandReply reply = issue_save_upload(uploads, picked, args);
    EXPECT_EQ(reply.value, "invalid args `path` for command `save_upload`: expected a string") << args.dump();
  }
  // Neither kind of refusal may leave a token behind that could be posted to later.
  EXPECT_EQ(uploads.outstanding(), 0u);
}

TEST_F(SaveUpload, ATokenWritesOnceAndOnlyToItsOwnPath) {
  const std::string first = chosen("first.zip"), second = chosen("second.zip");
  const std::string for_first = token_for(first);
  // Issued and left unused, so that two uploads are outstanding when the first token is spent and
  // a mix-up between them would show.
  token_for(second);
  Source body{1000};
  ASSERT_EQ(post(for_first, body).status, 200);
  EXPECT_EQ(slurp(first), body.expected());
  EXPECT_FALSE(slurp(second)) << "a token writes the path it was issued for, no other";

  // Twice as long as the first body, so any write by the replay would change the file's content.
  Source again{2000};
  const SaveAnswer replay = post(for_first, again);
  EXPECT_EQ(replay.status, 403);
  EXPECT_EQ(json::parse(replay.reply), (json{{"ok", false}, {"error", "save: this upload path is unknown, used or expired"}}));
  EXPECT_EQ(again.calls, 0);
  EXPECT_EQ(slurp(first), body.expected()) << "a spent token writes nothing more";
}

TEST_F(SaveUpload, ARefusedPostTakesNoByteOfItsBody) {
  const std::string path = chosen("a.zip");
  const std::string good = token_for(path);
  const std::string lapsed = token_for(path);
  // Moves the clock by exactly the lifetime: a token of that age already counts as expired.
  // `fresh` is issued after the move and is still valid.
  now += save_upload_lifetime;
  const std::string fresh = token_for(path);
  struct Case {
    const char* name;
    std::string token;
    bool is_post;
    int status;
    std::string error;
  };
  for (const Case& c : {
           // The token is valid here, so the 405 can only come from the method.
           Case{"a GET", fresh, false, 405, "save: the bytes to save are sent with POST"},
           Case{"a token never issued", std::string(64, 'e'), true, 403, "save: this upload path is unknown, used or expired"},
           Case{"no token", "", true, 403, "save: this upload path is unknown, used or expired"},
           Case{"a lapsed token", lapsed, true, 403, "save: this upload path is unknown, used or expired"},
           Case{"a token cut short", good.substr(0, 63), true, 403, "save: this upload path is unknown, used or expired"},
       }) {
    SCOPED_TRACE(c.name);
    Source body{4096};
    const SaveAnswer answer = post(c.token, body, c.is_post);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(json::parse(answer.reply), (json{{"ok", false}, {"error", c.error}}));
    // Zero calls shows that the refusal came before the body was even asked for, not after some
    // bytes had been read and dropped.
    EXPECT_EQ(body.calls, 0);
  }
  EXPECT_FALSE(slurp(path)) << "nothing was written";
}

TEST_F(SaveUpload, AFailedWriteOrBodyIsAnsweredWithTheReason) {
  // The path was picked, so a token is issued even though the folder does not exist; the failure
  // appears only when the post tries to write.
  const std::string missing_folder = chosen("no/such/folder/a.zip");
  Source body{10};
  EXPECT_EQ(json::parse(post(token_for(missing_folder), body).reply),
            (json{{"ok", false}, {"error", "write " + missing_folder + ": No such file or directory"}}));

  const std::string cut = chosen("cut.zip");
  Source failing{1'000'000};
  // Bytes have already been handed over when the source fails, so this covers a body that breaks
  // off midway, not one that never starts.
  failing.fail_after = 200'000;
  EXPECT_EQ(json::parse(post(token_for(cut), failing).reply),
            (json{{"ok", false}, {"error", "write " + cut + ": the bytes to save could not be read"}}));
}

// 100 MiB go through without the host ever holding them: the peak rises by a piece, not the file.
TEST_F(SaveUpload, ALargeSaveIsNeverHeldWholeInMemory) {
  const std::string path = chosen("large.zip");
  const std::string token = token_for(path);
  // 104,857,600 bytes, generated piece by piece, so the test itself does not hold the body in
  // memory and disturb the measurement.
  Source body{std::size_t{100} << 20};
  body.piece = std::size_t{1} << 20;
  // The peak only ever rises, so it must be reset before the baseline is read; otherwise an
  // earlier, higher peak could hide what this save uses.
  const bool measured = velmora_test::reset_peak_resident();
  const auto before = velmora_test::peak_resident_bytes();
  ASSERT_EQ(post(token, body).status, 200);
  const auto peak = velmora_test::peak_resident_bytes();
  EXPECT_EQ(std::filesystem::file_size(path), body.total);
  ASSERT_TRUE(measured && before && peak) << "the kernel keeps no peak to read back";
  // The allowed rise is 16 MiB, well above the 1 MiB piece but far below the 100 MiB that holding
  // the whole body would need.
  EXPECT_LT(*peak - *before, std::int64_t{16} << 20);
}

}  // namespace
}  // namespace velmora_red_lib
