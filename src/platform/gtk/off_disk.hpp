#pragma once
// The app writes no file but those the user saves and the page storage of the protected terms.
// The libraries under the window would write more on their own: GTK's recent-files list (with the
// full path of every saved file), GSettings through dconf (the file chooser's last state), the GL
// driver's shader cache, and WebKit's caches, HSTS list and storage salts. These switch that off
// for this process, or send it where nothing outlives the run.

#include <filesystem>

#include "platform/runtime_folder.hpp"  // the throwaway folder these point the libraries at

namespace velmora_red_lib::platform {

/// Sets the process environment so that GSettings keeps its values in memory and the GL drivers
/// keep no shader cache on disk. Call first thing in main, before any thread, GTK, GL or WebKit
/// starts: the web processes WebKit spawns inherit it.
void keep_libraries_off_disk();

/// Turns GTK's recent-files list off for this process (after GTK is initialised): the save
/// dialog then records nothing.
void turn_off_recent_files();

/// Points GLib's user data and configuration folders, for this process's libraries only, at
/// `throwaway`, which links back to the user's own icons, themes, fonts, MIME types and GTK
/// settings. GTK's file chooser rewrites the recent-files list (and wipes it when recent files are
/// off) and creates its bookmarks folder in those folders; it now does so in the throwaway. The
/// environment itself is left as it was, so the app and the programs it starts see the user's
/// folders. Call before GTK starts and before any other thread.
void keep_gtk_user_folders_in(const std::filesystem::path& throwaway);

}  // namespace velmora_red_lib::platform
