#include "off_disk.hpp"

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <system_error>

#include <glib.h>
#include <gtk/gtk.h>

namespace velmora_red_lib::platform {

void keep_libraries_off_disk() {
  // The file chooser saves its state (folder, size, sort order) through GSettings; in memory it
  // lasts for the run and reaches no settings database.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  // Mesa (current and older spellings) and NVIDIA's driver cache compiled shaders in the user's
  // cache folder; WebKit's compositor and web processes would fill it.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);
  setenv("__GL_SHADER_DISK_CACHE", "0", 1);
}

void turn_off_recent_files() {
  // Set by the application, so it outranks a desktop's XSETTINGS value.
  g_object_set(gtk_settings_get_default(), "gtk-recent-files-enabled", FALSE, nullptr);
}

namespace {

// The folder an XDG variable names, as GLib resolves it: the variable when absolute, else under HOME.
std::filesystem::path xdg_folder(const char* variable, const char* under_home) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "/") / under_home;
}

// A folder in `throwaway` whose named entries are links to the same entries of `real`.
std::filesystem::path linked_folder(const std::filesystem::path& throwaway, const char* name,
                                    const std::filesystem::path& real, std::initializer_list<const char*> entries) {
  const std::filesystem::path folder = throwaway / name;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  for (const char* entry : entries) {
    if (std::filesystem::exists(real / entry, ignored)) std::filesystem::create_directory_symlink(real / entry, folder / entry, ignored);
  }
  return folder;
}

// Sets `variable` to `value` just long enough for GLib to read and keep it.
void resolve_once_with(const char* variable, const std::filesystem::path& value, const char* (*resolve)()) {
  const char* old = std::getenv(variable);
  const std::optional<std::string> kept = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
  setenv(variable, value.c_str(), 1);
  resolve();
  if (kept) setenv(variable, kept->c_str(), 1);
  else unsetenv(variable);
}

}  // namespace

void keep_gtk_user_folders_in(const std::filesystem::path& throwaway) {
  const auto data = linked_folder(throwaway, "data-home", xdg_folder("XDG_DATA_HOME", ".local/share"),
                                  {"icons", "themes", "fonts", "mime"});
  const auto config = linked_folder(throwaway, "config-home", xdg_folder("XDG_CONFIG_HOME", ".config"),
                                    {"gtk-3.0", "fontconfig"});
  // GLib reads each folder once and keeps it for the life of the process.
  resolve_once_with("XDG_DATA_HOME", data, [] { return g_get_user_data_dir(); });
  resolve_once_with("XDG_CONFIG_HOME", config, [] { return g_get_user_config_dir(); });
}

}  // namespace velmora_red_lib::platform
