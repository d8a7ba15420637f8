#pragma once
// Hands every page message to the serial command thread, behind the messages before it. Page images
// for OCR do not come this way: they are posted to the app's scheme and read on the OCR thread
// (lib/bridge/ocr_upload.hpp), so neither waits for the other.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "lib/bridge/dispatcher.hpp"

namespace velmora_red_lib {

class CommandRouter {
public:
  using Job = std::function<void()>;
  /// `enqueue` hands a job to the command thread, behind the jobs handed to it before.
  CommandRouter(Dispatcher& dispatcher, std::function<void(Job)> enqueue);

  /// Runs `command` on the command thread; `reply` is called once with the answer, on that thread.
  void route(std::string command, nlohmann::json args, std::function<void(CommandReply)> reply);

  /// The open-model dialog's picks and the running import's progress, for the GUI thread.
  ModelImports& model_imports() { return dispatcher_.model_imports(); }

private:
  Dispatcher& dispatcher_;
  std::function<void(Job)> enqueue_;
};

}  // namespace velmora_red_lib
