#pragma once
// Which thread serves a page message: page reading goes to the OCR thread, every other command
// to the serial command thread. Neither waits for the other.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "lib/bridge/dispatcher.hpp"

namespace velmora_red_lib {

class OcrService;

class CommandRouter {
public:
  using Job = std::function<void()>;
  /// `enqueue` hands a job to the command thread, behind the jobs handed to it before.
  CommandRouter(Dispatcher& dispatcher, OcrService& ocr, std::function<void(Job)> enqueue);

  /// Runs `command` on its thread; `reply` is called once with the answer, on that thread.
  void route(std::string command, nlohmann::json args, std::function<void(CommandReply)> reply);

  /// The open-model dialog's picks and the running import's progress, for the GUI thread.
  ModelImports& model_imports() { return dispatcher_.model_imports(); }

private:
  Dispatcher& dispatcher_;
  OcrService& ocr_;
  std::function<void(Job)> enqueue_;
};

}  // namespace velmora_red_lib
