# The services of Linux that need no display: files, folders, the clock, the session bus, signals. Those that
# need the toolkit's base library alone go into the logic; the others, which link GLib or GIO, into the
# window's library.
set(QUELMAR_PLATFORM_LOGIC_SOURCES
  platform/posix/settings_store.cpp
  platform/posix/state_folder.cpp
  platform/posix/durable_file.cpp
  platform/posix/write_all.cpp
  platform/posix/xdg_folders.cpp
  platform/posix/local_time.cpp)
set(QUELMAR_PLATFORM_WINDOW_SOURCES
  platform/posix/window_commands.cpp
  platform/posix/sway_ipc.cpp
  platform/posix/desktop_shortcut.cpp
  platform/posix/autostart.cpp
  platform/posix/freed_memory.cpp
  platform/posix/termination.cpp
  platform/posix/user_locale.cpp)
