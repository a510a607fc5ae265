#include "platform/display_loss.h"

#include <X11/Xlib.h>

#include <utility>

namespace
{
std::function<void()> g_store;
XIOErrorHandler g_toolkitHandler = nullptr;
bool g_installed = false;

// Xlib calls this when the connection is gone; the toolkit's handler, called last, ends
// the process at once (GDK 3.24 calls _exit).
int OnConnectionLost(Display* display)
{
    if (g_store)
    {
        const std::function<void()> store = std::move(g_store);
        store();
    }
    return g_toolkitHandler ? g_toolkitHandler(display) : 0;
}
}

void StoreOnDisplayLoss(std::function<void()> store)
{
    g_store = std::move(store);
    if (g_installed || !g_store)
        return;
    g_installed = true;
    g_toolkitHandler = XSetIOErrorHandler(OnConnectionLost);
}
