#include "platform/termination.h"

#include <wx/app.h>

#include <glib-unix.h>

#include <csignal>
#include <utility>

namespace
{

std::function<void()> g_onTerminate;
bool g_terminating = false;
bool g_installed = false;

// GLib turns the signal into a call from the main loop, so the callback may
// use the toolkit freely.
gboolean OnTerminationSignal(gpointer)
{
    // A repeated signal finds the window already closing and changes nothing.
    if (!g_terminating && g_onTerminate)
    {
        g_terminating = true;
        const std::function<void()> onTerminate = g_onTerminate;
        onTerminate();
        // A hidden window's destruction waits for the next idle time, which
        // nothing else would bring about.
        wxWakeUpIdle();
    }
    return G_SOURCE_CONTINUE;
}

} // namespace

void InstallTerminationHandler(std::function<void()> onTerminate)
{
    g_onTerminate = std::move(onTerminate);
    g_terminating = false;
    if (g_installed)
        return;
    g_installed = true;
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT})
        g_unix_signal_add(signalNumber, OnTerminationSignal, nullptr);
}
