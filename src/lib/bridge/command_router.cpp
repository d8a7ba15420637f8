/*
 * Turns each call into a queued job that owns its command, arguments and reply; the job points at
 * the router, which must outlive it.
 */
#include "lib/bridge/command_router.hpp"

#include <utility>

namespace velmora_red_lib {

CommandRouter::CommandRouter(Dispatcher& dispatcher, std::function<void(Job)> enqueue)
    : dispatcher_(dispatcher), enqueue_(std::move(enqueue)) {}

void CommandRouter::route(std::string command, nlohmann::json args, std::function<void(CommandReply)> reply) {
  enqueue_([this, command = std::move(command), args = std::move(args), reply = std::move(reply)] {
    reply(dispatcher_.dispatch(command, args));
  });
}

}  // namespace velmora_red_lib
