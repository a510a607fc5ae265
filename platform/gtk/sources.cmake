# The services of Linux that need the display (GTK, X11, Wayland), and the icons and catalogue linked in.
list(APPEND QUELMAR_PLATFORM_WINDOW_SOURCES
  platform/gtk/hotkey.cpp
  platform/gtk/window_activation.cpp
  platform/gtk/window_hiding.cpp
  platform/gtk/translations.cpp
  platform/gtk/app_icon.cpp
  platform/gtk/theme_images.cpp
  platform/gtk/history_list.cpp
  platform/gtk/display_loss.cpp
  platform/gtk/program_font.cpp
  platform/gtk/natural_size.cpp
  platform/gtk/accessibility.cpp)
