#pragma once
// The bytes of a file to save (the bulk archive) go as raw bodies posted to the app's own scheme,
// the way page images for OCR do, instead of as a list of numbers through the bridge:
//
//   1. { cmd: "dialog_save", … }                       → the path the user chose
//   2. { cmd: "save_upload", args: { path } }          → {"ok":true,"value":{"path":"/save/<64 hex digits>"}}
//        only for a path chosen in the save dialog; any other is refused here, before a byte is sent
//   3. fetch(uploadPath, { method: "POST", body: bytes }) → the reply text: {"ok":true,"value":null}
//        or {"ok":false,"error":"write <path>: …"}
//      A large file goes in pieces: each but the last is posted to `uploadPath + "/more"`, and its
//      reply names the path of the next piece, {"ok":true,"value":{"path":"/save/<…>"}}. WebKit holds
//      a posted body twice over in the host while handing it on, so pieces keep that to twice a piece.
//
// An upload path is good for one post, soon after it was issued, and writes to the path it was
// issued for and no other: the post carries no path of its own. The path is checked again, and the
// token spent, before the body is read; the body is then written as it is read. The first piece
// creates or truncates the file; the others add to it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lib/bridge/dispatcher.hpp"
#include "lib/core/single_use_tokens.hpp"
#include "lib/files/file_commands.hpp"
#include "platform/file.hpp"

namespace velmora_red_lib {

inline constexpr std::string_view save_upload_command = "save_upload";
/// Where the page posts the bytes; the token follows.
inline constexpr std::string_view save_upload_prefix = "/save/";
/// The page posts right after asking; a path left unused soon lapses.
inline constexpr std::chrono::minutes save_upload_lifetime{2};

/// What a save token lets the page do: write one file at `path`, or its next piece into `file`.
struct SaveGrant {
  std::string path;
  std::shared_ptr<platform::OpenFile> file;  // none for the first piece
};

using SaveUploads = SingleUseTokens<SaveGrant>;

/// `save_upload`: a path to post the bytes for `path` to; refused for a path not chosen in the save dialog.
CommandReply issue_save_upload(SaveUploads& uploads, const PickedPaths& picked, const nlohmann::json& args);

/// The answer to a post: its HTTP status, reason phrase and reply text.
struct SaveAnswer {
  int status;
  const char* reason;
  std::string reply;
};

/// One request under the save prefix, from method to answer; `rest` is the request's path after the
/// prefix (the token, and "/more" when more pieces follow). `body` is read only once the method, the
/// token and its path are known good.
SaveAnswer receive_posted_save(SaveUploads& uploads, const PickedPaths& picked, bool is_post, std::string_view rest,
                               const ByteSource& body);

}  // namespace velmora_red_lib
