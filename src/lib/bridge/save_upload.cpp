/*
 * Issues one-post paths for saving a file and writes the posted bytes, in one piece or several.
 * The open file travels inside the grant: the first post opens it, and each "/more" post passes it
 * on under a fresh token. The post without that suffix closes the file and ends the chain.
 */
#include "lib/bridge/save_upload.hpp"

#include <optional>
#include <utility>

namespace velmora_red_lib {
namespace {

SaveAnswer refusal(int status, const char* reason, std::string message) {
  return {status, reason, to_reply_json(CommandReply{false, std::move(message)})};
}

std::string not_picked(const std::string& path) { return "write " + path + ": not a path chosen in the save dialog"; }

}  // namespace

CommandReply issue_save_upload(SaveUploads& uploads, const PickedPaths& picked, const nlohmann::json& args) {
  const auto path = args.is_object() ? args.find("path") : args.end();
  if (!args.is_object() || path == args.end() || !path->is_string()) {
    return {false, "invalid args `path` for command `" + std::string(save_upload_command) + "`: expected a string"};
  }
  std::string chosen = path->get<std::string>();
  if (!picked.allows(chosen)) return {false, not_picked(chosen)};
  const std::optional<std::string> token = uploads.issue(SaveGrant{std::move(chosen)});
  if (!token) return {false, "save: no random bytes for an upload path could be had"};
  return {true, nlohmann::ordered_json{{"path", std::string(save_upload_prefix) + *token}}};
}

SaveAnswer receive_posted_save(SaveUploads& uploads, const PickedPaths& picked, bool is_post, std::string_view rest,
                               const ByteSource& body) {
  if (!is_post) return refusal(405, "Method Not Allowed", "save: the bytes to save are sent with POST");
  constexpr std::string_view more_suffix = "/more";
  const bool more = rest.ends_with(more_suffix);
  // "abc/more" leaves "abc", the bare token that `redeem` looks up.
  if (more) rest.remove_suffix(more_suffix.size());
  std::optional<SaveGrant> grant = uploads.redeem(rest);
  if (!grant) return refusal(403, "Forbidden", "save: this upload path is unknown, used or expired");
  if (!picked.allows(grant->path)) return refusal(403, "Forbidden", not_picked(grant->path));
  // A failed write still answers 200: the request was accepted, and the error travels in the reply
  // text.
  const auto failed = [&](const std::string& reason) {
    return SaveAnswer{200, "OK", to_reply_json(CommandReply{false, "write " + grant->path + ": " + reason})};
  };

  // Only a first piece has no file yet; opening again for a later one would truncate what is
  // already written.
  if (!grant->file) {
    auto opened = platform::open_for_writing(grant->path);
    if (!opened) return failed(opened.error().message());
    grant->file = std::make_shared<platform::OpenFile>(std::move(opened).value());
  }
  if (const Result<Done> written = append_from(*grant->file, body); !written) return failed(written.error());
  if (!more) {
    // Success is reported only after the close, since a write error may surface there.
    if (const auto closed = grant->file->close(); !closed) return failed(closed.error().message());
    return {200, "OK", to_reply_json(CommandReply{true, nullptr})};
  }
  // The new grant shares the same open file, so the next piece continues where this one stopped.
  // After a failure no token is issued, so the page has to start again with `save_upload`.
  const std::optional<std::string> next = uploads.issue(SaveGrant{grant->path, grant->file});
  if (!next) return failed("no random bytes for the next upload path could be had");
  return {200, "OK", to_reply_json(CommandReply{true, nlohmann::ordered_json{{"path", std::string(save_upload_prefix) + *next}}})};
}

}  // namespace velmora_red_lib
