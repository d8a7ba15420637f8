/*
 * Answers questions about folders, the program's own path and the environment, with none for what
 * cannot be found.
 */
#include "platform/system.hpp"

#include <cstdlib>
#include <system_error>

namespace velmora_red_lib::platform {

const std::string_view engine_program_name = "llama-server";

std::optional<std::filesystem::path> roaming_data_folder() {
  // XDG: an unset, empty or relative XDG_DATA_HOME is ignored.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
    return std::filesystem::path(data);
  }
  // HOME=/home/ada gives /home/ada/.local/share, the XDG default.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return std::filesystem::path(home) / ".local" / "share";
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> executable_path() {
  std::error_code error;
  // Linux keeps this link to the running program; with the error argument a failed read does not
  // throw.
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || path.empty()) return std::nullopt;
  return path;
}

std::optional<std::string> environment_variable(std::string_view name) {
  // The copy supplies the terminating null that getenv needs and a view may lack.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace velmora_red_lib::platform
