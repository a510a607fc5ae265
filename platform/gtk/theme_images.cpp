#include "platform/theme_images.h"

#include <gtk/gtk.h>

#include <cstring>

namespace
{
// The toolkit's built-in theme names an SVG image and, as its fallback, a PNG copy that
// draws the same pixels at the normal scale; reading SVG loads librsvg, libxml2 and ICU.
const char kBitmapIndicators[] =
    "check:checked { -gtk-icon-source: -gtk-recolor(url("
    "\"resource:///org/gtk/libgtk/theme/Adwaita/assets/check-symbolic.symbolic.png\")); }"
    "check:indeterminate { -gtk-icon-source: -gtk-recolor(url("
    "\"resource:///org/gtk/libgtk/theme/Adwaita/assets/dash-symbolic.symbolic.png\")); }"
    "treeview.view radio:checked:selected, radio:checked { -gtk-icon-source: -gtk-recolor(url("
    "\"resource:///org/gtk/libgtk/theme/Adwaita/assets/bullet-symbolic.symbolic.png\")); }"
    "treeview.view radio:indeterminate:selected, radio:indeterminate { -gtk-icon-source: -gtk-recolor(url("
    "\"resource:///org/gtk/libgtk/theme/Adwaita/assets/dash-symbolic.symbolic.png\")); }";
}

void PreferBitmapThemeImages()
{
    GdkScreen* screen = gdk_screen_get_default();
    GtkSettings* settings = gtk_settings_get_default();
    if (!screen || !settings)
        return;
    // Other themes draw their indicators their own way, which stays untouched.
    gchar* theme = nullptr;
    g_object_get(settings, "gtk-theme-name", &theme, nullptr);
    const bool builtIn = theme && (std::strcmp(theme, "Adwaita") == 0 || std::strcmp(theme, "Adwaita-dark") == 0);
    g_free(theme);
    if (!builtIn)
        return;
    // Above the theme, which the toolkit adds at the settings priority, and below the user's own style sheet.
    GtkCssProvider* provider = gtk_css_provider_new();
    if (gtk_css_provider_load_from_data(provider, kBitmapIndicators, -1, nullptr))
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_SETTINGS + 1);
    g_object_unref(provider);
}
