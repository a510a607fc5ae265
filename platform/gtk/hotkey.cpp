#include "platform/hotkey.h"

#include "platform/window_activation.h"

#include <wx/defs.h>
#include <wx/window.h>

#include <gtk/gtk.h>
#include <gdk/gdkwayland.h>
// The X11 headers define macros (None, Status, Bool...) that clash with the
// toolkit's headers, so they come last.
#include <gdk/gdkx.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

// The toolkit has no hotkey event on GTK: one of the same kind, sent as the toolkit sends its own on Windows.
wxDEFINE_EVENT(kGtkHotKeyEvent, wxKeyEvent);
const wxEventTypeTag<wxKeyEvent>& kGlobalHotKeyEvent = kGtkHotKeyEvent;

namespace
{

// The key code that Windows knows as VK_NUMLOCK; the frame passes Windows key codes.
const int VirtualKeyNumLock = 144;

struct GrabbedKey
{
    GdkDisplay* display;
    KeyCode keyCode;
    unsigned int modifiers;
    std::vector<unsigned int> grabbedMasks;
    wxWindow* owner;
    int hotkeyId;
    // The key is Num Lock itself, whose lock the server turns with every press.
    bool turnsNumLock;
};

std::map<std::pair<wxWindow*, int>, GrabbedKey> g_grabs;
unsigned int g_ignoredMasks = LockMask;
unsigned int g_numLockMask = 0;

// A hotkey press of Num Lock whose release is still to come, and the lock as it stood before the press.
struct NumLockToKeep
{
    bool pending = false;
    KeyCode keyCode = 0;
    bool wasOn = false;
};
NumLockToKeep g_numLockToKeep;

GdkDisplay* X11Display()
{
    GdkDisplay* display = gdk_display_get_default();
    return display && GDK_IS_X11_DISPLAY(display) ? display : nullptr;
}

unsigned int ToX11Modifiers(int modifiers)
{
    unsigned int mask = 0;
    if (modifiers & wxMOD_ALT)
        mask |= Mod1Mask;
    if (modifiers & wxMOD_CONTROL)
        mask |= ControlMask;
    if (modifiers & wxMOD_SHIFT)
        mask |= ShiftMask;
    if (modifiers & wxMOD_META)
        mask |= Mod4Mask;
    return mask;
}

// Only the key the program uses is known; any other leaves the owner without a hotkey.
KeySym ToKeySym(int keyCode)
{
    return keyCode == VirtualKeyNumLock || keyCode == WXK_NUMLOCK ? XK_Num_Lock : NoSymbol;
}

// The modifier bit that Num Lock sets, so that the hotkey works whichever way
// the lock stands.
unsigned int NumLockMask(Display* display)
{
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap* map = XGetModifierMapping(display);
    unsigned int mask = 0;
    for (int modifier = 0; map && numLock && modifier < 8 && !mask; ++modifier)
        for (int k = 0; k < map->max_keypermod; ++k)
            if (map->modifiermap[modifier * map->max_keypermod + k] == numLock)
                mask = 1u << modifier;
    if (map)
        XFreeModifiermap(map);
    return mask;
}

// The hotkey must leave the keypad as it was: the server has turned the lock by the time the key is up
// (XKB locks on the press and unlocks on the release), so it is put back then. Setting a lock sends no key
// event, so nothing presses the hotkey again.
void PutNumLockBack(Display* display)
{
    if (g_numLockMask)
        XkbLockModifiers(display, XkbUseCoreKbd, g_numLockMask, g_numLockToKeep.wasOn ? g_numLockMask : 0);
    XFlush(display);
    g_numLockToKeep.pending = false;
}

GdkFilterReturn FilterHotKey(GdkXEvent* gdkEvent, GdkEvent*, gpointer)
{
    const XEvent* event = static_cast<const XEvent*>(gdkEvent);
    if (event->type != KeyPress && event->type != KeyRelease)
        return GDK_FILTER_CONTINUE;
    // Matched by the key alone: Alt may have been let go first, and the grab still hands the release to us.
    if (event->type == KeyRelease && g_numLockToKeep.pending && event->xkey.keycode == g_numLockToKeep.keyCode)
    {
        PutNumLockBack(event->xkey.display);
        return GDK_FILTER_REMOVE;
    }
    const unsigned int state = event->xkey.state & ~g_ignoredMasks;
    for (const auto& grab : g_grabs)
    {
        if (grab.second.keyCode != event->xkey.keycode || grab.second.modifiers != state)
            continue;
        if (event->type == KeyPress)
        {
            NoteUserAction(static_cast<std::uint32_t>(event->xkey.time));
            // The state of an event is the one before it: the lock as the user had it.
            if (grab.second.turnsNumLock)
                g_numLockToKeep = {true, grab.second.keyCode, (event->xkey.state & g_numLockMask) != 0};
            // Handled at once, as the press arrives: queueing it would cost the user a turn of the event loop.
            // The grab is not read again, as the handler may release the key.
            wxWindow* owner = grab.second.owner;
            wxKeyEvent press(kGlobalHotKeyEvent);
            press.SetId(grab.second.hotkeyId);
            press.SetEventObject(owner);
            owner->HandleWindowEvent(press);
        }
        return GDK_FILTER_REMOVE;
    }
    return GDK_FILTER_CONTINUE;
}

} // namespace

void RegisterGlobalHotKey(wxWindow* owner, int hotkeyId, int modifiers, int keyCode)
{
    GdkDisplay* gdkDisplay = X11Display();
    if (!owner || !CanGrabGlobalHotKey())
        return;
    UnregisterGlobalHotKey(owner, hotkeyId);
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    const KeySym keySym = ToKeySym(keyCode);
    const KeyCode x11KeyCode = keySym == NoSymbol ? 0 : XKeysymToKeycode(display, keySym);
    if (!x11KeyCode)
        return;

    const unsigned int numLockMask = NumLockMask(display);
    g_ignoredMasks = LockMask | numLockMask;
    g_numLockMask = numLockMask;
    GrabbedKey grab{gdkDisplay, x11KeyCode, ToX11Modifiers(modifiers), {}, owner, hotkeyId, keySym == XK_Num_Lock};
    const Window root = GDK_WINDOW_XID(gdk_get_default_root_window());
    for (unsigned int locks : {0u, static_cast<unsigned int>(LockMask), numLockMask,
                               LockMask | numLockMask})
    {
        const unsigned int mask = grab.modifiers | locks;
        bool alreadyGrabbed = false;
        for (unsigned int grabbed : grab.grabbedMasks)
            alreadyGrabbed = alreadyGrabbed || grabbed == mask;
        if (alreadyGrabbed)
            continue;
        // Another program or copy holding the key makes the server answer BadAccess;
        // trapped, that error only leaves this combination out.
        gdk_x11_display_error_trap_push(gdkDisplay);
        XGrabKey(display, x11KeyCode, mask, root, False, GrabModeAsync, GrabModeAsync);
        if (gdk_x11_display_error_trap_pop(gdkDisplay) == 0)
            grab.grabbedMasks.push_back(mask);
    }
    if (grab.grabbedMasks.empty())
        return;
    if (g_grabs.empty())
        gdk_window_add_filter(gdk_get_default_root_window(), FilterHotKey, nullptr);
    g_grabs[std::make_pair(owner, hotkeyId)] = std::move(grab);
}

void UnregisterGlobalHotKey(wxWindow* owner, int hotkeyId)
{
    const auto found = g_grabs.find(std::make_pair(owner, hotkeyId));
    if (found == g_grabs.end())
        return;
    const GrabbedKey& grab = found->second;
    const Window root = GDK_WINDOW_XID(gdk_get_default_root_window());
    gdk_x11_display_error_trap_push(grab.display);
    for (unsigned int mask : grab.grabbedMasks)
        XUngrabKey(GDK_DISPLAY_XDISPLAY(grab.display), grab.keyCode, mask, root);
    gdk_x11_display_error_trap_pop_ignored(grab.display);
    g_grabs.erase(found);
    if (g_grabs.empty())
        gdk_window_remove_filter(gdk_get_default_root_window(), FilterHotKey, nullptr);
}

bool CanGrabGlobalHotKey()
{
    // For tests only: leaves the key to the desktop's shortcut service on an X server.
    return X11Display() && !std::getenv("QUELMAR_TEST_NO_KEY_GRAB");
}
