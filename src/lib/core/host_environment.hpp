#pragma once
// What the commands read from the machine, gathered in one value so tests can set it.

#include <filesystem>
#include <optional>
#include <string>

#include "lib/version.hpp"

namespace velmora_red_lib {

struct HostEnvironment {
  std::optional<std::filesystem::path> roaming;     // roaming application-data folder
  std::optional<std::filesystem::path> executable;  // the running executable
  std::optional<std::string> engine_override;       // raw value of VELMO_LLAMA_SERVER
  std::string pin = std::string(model_pin);         // the accepted model's SHA-256
  // A build made in a development tree looks for the engine in that tree's "binaries" folder
  // too; none for a packaged build.
  std::optional<std::filesystem::path> development_engine_folder;

  /// The running process's view: platform folders, its own path, its environment, the build's pin.
  static HostEnvironment of_process();
};

}  // namespace velmora_red_lib
