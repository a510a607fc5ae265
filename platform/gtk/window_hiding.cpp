#include "platform/window_hiding.h"

#include "platform/posix/sway_ipc.h"

#include <wx/toplevel.h>

#include <gdk/gdkwayland.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include <unistd.h>

struct WindowHiding::State
{
    wxTopLevelWindow* window;
    // The window waits in sway's scratchpad: the toolkit still counts it as shown.
    bool inScratchpad = false;
    // sway makes a window in its scratchpad float; one that was tiled goes back into the tiling.
    bool tiledBeforeHiding = false;
    gulong activeHandler = 0;
};

namespace
{

GtkWidget* Widget(wxTopLevelWindow* window)
{
    GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle());
    return widget && GTK_IS_WINDOW(widget) ? widget : nullptr;
}

// sway's IPC socket when the window is on sway's Wayland display; empty elsewhere.
std::string SwaySocket(wxTopLevelWindow* window)
{
    GtkWidget* widget = Widget(window);
    const char* socket = std::getenv("SWAYSOCK");
    if (!widget || !socket || !GDK_IS_WAYLAND_DISPLAY(gtk_widget_get_display(widget)))
        return std::string();
    return socket;
}

// Runs the commands through sway's socket on the window, when it also meets the further criteria.
bool RunOnWindow(const std::string& socket, wxTopLevelWindow* window, const std::string& commands,
                 const std::string& furtherCriteria = "")
{
    const std::string criteria =
        SwayWindowCriteria(::getpid(), std::string(window->GetTitle().utf8_str()), furtherCriteria);
    return !socket.empty() && !criteria.empty() && RunSwayCommands(socket, criteria + " " + commands);
}

// A window that has the keyboard is on screen, whoever brought it back: sway's own scratchpad key too.
void ActiveChanged(GObject* widget, GParamSpec*, gpointer data)
{
    if (gtk_window_is_active(GTK_WINDOW(widget)))
        static_cast<WindowHiding::State*>(data)->inScratchpad = false;
}

} // namespace

WindowHiding::WindowHiding(wxTopLevelWindow* window) : m_state(new State{window})
{
    if (GtkWidget* widget = Widget(window))
        m_state->activeHandler =
            g_signal_connect(widget, "notify::is-active", G_CALLBACK(ActiveChanged), m_state.get());
}

WindowHiding::~WindowHiding()
{
    if (GtkWidget* widget = Widget(m_state->window))
        if (m_state->activeHandler)
            g_signal_handler_disconnect(widget, m_state->activeHandler);
}

void WindowHiding::Hide()
{
    if (IsHidden())
        return;
    wxTopLevelWindow* window = m_state->window;
    const std::string socket = SwaySocket(window);
    if (window->IsShownOnScreen() && !socket.empty())
    {
        // sway answers "nop" with a failure when the criteria pick no window: a floating one here.
        m_state->tiledBeforeHiding = RunOnWindow(socket, window, "nop", "tiling");
        if (RunOnWindow(socket, window, "move scratchpad"))
        {
            m_state->inScratchpad = true;
            return;
        }
    }
    window->Show(false);
}

void WindowHiding::Show()
{
    if (!m_state->inScratchpad)
    {
        m_state->window->Show(true);
        return;
    }
    m_state->inScratchpad = false;
    const char* commands = m_state->tiledBeforeHiding ? "scratchpad show, floating disable" : "scratchpad show";
    if (RunOnWindow(SwaySocket(m_state->window), m_state->window, commands))
        return;
    // sway lost the window (it was restarted, say): a new surface puts it back.
    m_state->window->Show(false);
    m_state->window->Show(true);
}

bool WindowHiding::IsHidden() const
{
    return m_state->inScratchpad || !m_state->window->IsShown();
}
