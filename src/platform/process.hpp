#pragma once
// Starting, polling and ending a child process, behind one seam per platform.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/core/result.hpp"

namespace velmora_red_lib::platform {

/// A started child. Dropping it neither stops nor waits for the process: the child outlives the host.
struct ChildProcess {
  std::int64_t id = 0;  // the platform's process id
};

/// Starts `program` with `args` (one string per argument, passed unchanged), output to the null
/// device, input inherited, working folder and environment inherited, detached from the host's
/// session so that it is not ended with the host. No other descriptor of the host reaches the
/// child, except `handed_over` when given: the child holds that open file as its own, and reaches
/// it under `handed_over_path()`. Answers the system's failure text on error.
Result<ChildProcess> spawn_detached(const std::filesystem::path& program, const std::vector<std::string>& args,
                                    std::optional<int> handed_over = std::nullopt);

/// The name under which a child started by `spawn_detached` opens the file handed over to it.
/// Opening it opens that very file, whatever has been renamed or linked since.
std::filesystem::path handed_over_path();

/// Checks for exit without waiting: true when the child has ended (it is then reaped).
Result<bool> has_exited(ChildProcess& child);

/// The running children of this process whose program name begins with `prefix`.
std::vector<std::int64_t> running_children_named(std::string_view prefix);

/// Ends the child and waits for it without a time limit; failures are ignored.
void terminate_and_wait(ChildProcess& child);

}  // namespace velmora_red_lib::platform
