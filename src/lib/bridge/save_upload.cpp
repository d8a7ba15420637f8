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

SaveAnswer receive_posted_save(SaveUploads& uploads, const PickedPaths& picked, bool is_post, std::string_view token,
                               const ByteSource& body) {
  if (!is_post) return refusal(405, "Method Not Allowed", "save: the bytes to save are sent with POST");
  const std::optional<SaveGrant> grant = uploads.redeem(token);
  if (!grant) return refusal(403, "Forbidden", "save: this upload path is unknown, used or expired");
  if (!picked.allows(grant->path)) return refusal(403, "Forbidden", not_picked(grant->path));
  const Result<Done> written = write_streamed_file(grant->path, body);
  return {200, "OK", to_reply_json(written ? CommandReply{true, nullptr} : CommandReply{false, written.error()})};
}

}  // namespace velmora_red_lib
