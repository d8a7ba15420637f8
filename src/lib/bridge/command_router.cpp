#include "lib/bridge/command_router.hpp"

#include <memory>
#include <utility>

#include "lib/bridge/ocr_command.hpp"

namespace velmora_red_lib {

CommandRouter::CommandRouter(Dispatcher& dispatcher, OcrService& ocr, std::function<void(Job)> enqueue)
    : dispatcher_(dispatcher), ocr_(ocr), enqueue_(std::move(enqueue)) {}

void CommandRouter::route(std::string command, nlohmann::json args, std::function<void(CommandReply)> reply) {
  if (command == ocr_page_command) return dispatch_ocr_page(ocr_, args, std::move(reply));
  enqueue_([this, command = std::move(command), args = std::move(args), reply = std::move(reply)] {
    reply(dispatcher_.dispatch(command, args));
  });
}

}  // namespace velmora_red_lib
