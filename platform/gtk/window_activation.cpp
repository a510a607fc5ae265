#include "platform/window_activation.h"

#include <wx/window.h>

#include <gtk/gtk.h>
#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>

namespace
{
// 0 is X11's CurrentTime: no press seen yet.
std::uint32_t g_lastUserAction = 0;
std::string g_activationToken;
}

void NoteUserAction(std::uint32_t serverTime)
{
    g_lastUserAction = serverTime;
}

void SetActivationToken(const std::string& token)
{
    g_activationToken = token;
}

void ActivateWindow(wxWindow* frame, wxWindow* focus)
{
    frame->Raise();
    GtkWidget* widget = static_cast<GtkWidget*>(frame->GetHandle());
    if (widget && GTK_IS_WINDOW(widget))
    {
        if (!g_activationToken.empty())
        {
            GdkDisplay* display = gtk_widget_get_display(widget);
            if (GDK_IS_WAYLAND_DISPLAY(display))
                gdk_wayland_display_set_startup_notification_id(display, g_activationToken.c_str());
            else
                gtk_window_set_startup_id(GTK_WINDOW(widget), g_activationToken.c_str());
            g_activationToken.clear();
        }
        // Window managers hand over the focus only for a recent user action.
        GdkWindow* window = gtk_widget_get_window(widget);
        if (window && g_lastUserAction != 0 && GDK_IS_X11_WINDOW(window))
            gdk_x11_window_set_user_time(window, g_lastUserAction);
        gtk_window_present_with_time(GTK_WINDOW(widget), g_lastUserAction);
    }
    focus->SetFocus();
}
