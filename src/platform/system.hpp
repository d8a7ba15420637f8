#pragma once
// Where the host meets the operating system for folders, its own path and the environment.
// One implementation per platform (platform/linux/, later platform/windows/).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora_red_lib::platform {

/// File name of the engine program on this platform ("llama-server", "llama-server.exe" on Windows).
extern const std::string_view engine_program_name;

/// The user's roaming application-data folder, or none when it cannot be resolved.
std::optional<std::filesystem::path> roaming_data_folder();

/// Full path of the running executable, or none.
std::optional<std::filesystem::path> executable_path();

/// The raw value of an environment variable, or none when unset.
std::optional<std::string> environment_variable(std::string_view name);

}  // namespace velmora_red_lib::platform
