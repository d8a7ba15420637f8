/*
 * Fills a HostEnvironment from the platform calls and leaves pin at its default; the development
 * folder is set only when its macro is defined at build time.
 */
#include "lib/core/host_environment.hpp"

#include "platform/system.hpp"

namespace velmora_red_lib {

HostEnvironment HostEnvironment::of_process() {
  HostEnvironment env;
  env.roaming = platform::roaming_data_folder();
  env.executable = platform::executable_path();
  env.engine_override = platform::environment_variable("VELMO_LLAMA_SERVER");
#ifdef VELMO_DEVELOPMENT_ENGINE_FOLDER
  env.development_engine_folder = std::filesystem::path(VELMO_DEVELOPMENT_ENGINE_FOLDER);
#endif
  return env;
}

}  // namespace velmora_red_lib
