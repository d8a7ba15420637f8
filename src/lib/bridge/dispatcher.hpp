#pragma once
// The bridge's single entry: a command name and its JSON arguments in, a reply out.
// JSON stops here; the command bodies behind it take and give native types.

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lib/model/model_import.hpp"

namespace velmora_red_lib {

class ServerState;
class ModelGate;

/// The answer of one command: `value` is the result when `ok`, else the error value
/// (a one-line string, or the `StartError` record of `server_start`).
struct CommandReply {
  bool ok;
  nlohmann::ordered_json value;
};

/// `{"ok":true,"value":…}` or `{"ok":false,"error":…}`; never throws (invalid UTF-8 becomes U+FFFD).
std::string to_reply_json(const CommandReply& reply);

/// Absolute paths the user chose in the save dialog during this run (thread-safe).
/// The file commands reached through the bridge touch no other path.
class PickedPaths {
public:
  void remember(std::string path);
  bool allows(std::string_view path) const;

private:
  mutable std::mutex mutex_;
  std::set<std::string, std::less<>> paths_;
};

/// A model import in the making: the files the user picked in the open-model dialog during this
/// run (the only ones `model_import` takes), and how far the running import is (thread-safe).
struct ModelImports {
  PickedPaths picked;
  ImportProgress progress;
};

/// Parses a command's arguments into native types and runs its body.
/// Safe to call from any one thread at a time other than the GUI thread; commands block
/// (a model hash, a completion of up to 120 s).
class Dispatcher {
public:
  Dispatcher(ServerState& server, ModelGate& gate, PickedPaths& picked);
  CommandReply dispatch(std::string_view command, const nlohmann::json& args);

  /// What the open-model dialog records and the progress question reads, on the GUI thread.
  ModelImports& model_imports() { return imports_; }

private:
  ModelImports imports_;
  ServerState& server_;
  ModelGate& gate_;
  PickedPaths& picked_;
};

}  // namespace velmora_red_lib
