// The floor of the footprint benchmark: the least a wxGTK program needs to hold the
// calculator's kind of window (a frame with a notebook of three pages, a calendar
// control and an HTML window) and to toggle it with a global Alt+NumLock grab.
// "-s" starts it hidden, as the calculator's switch does.

#include <wx/wx.h>
#include <wx/calctrl.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>

#include <gtk/gtk.h>
// The X11 headers define macros (None, Status, Bool...) that clash with the toolkit's headers.
#include <gdk/gdkx.h>
#include <X11/keysym.h>

namespace
{

wxFrame* g_frame = nullptr;
KeyCode g_numLock = 0;
unsigned int g_ignoredMasks = LockMask;

// The modifier bit that Num Lock sets, so that the key works whichever way the lock stands.
unsigned int NumLockMask(Display* display)
{
    XModifierKeymap* map = XGetModifierMapping(display);
    unsigned int mask = 0;
    for (int modifier = 0; map && modifier < 8 && !mask; ++modifier)
        for (int k = 0; k < map->max_keypermod; ++k)
            if (g_numLock && map->modifiermap[modifier * map->max_keypermod + k] == g_numLock)
                mask = 1u << modifier;
    if (map)
        XFreeModifiermap(map);
    return mask;
}

// Shows or hides the frame at once, as most hotkey libraries call their handlers.
GdkFilterReturn OnRootEvent(GdkXEvent* gdkEvent, GdkEvent*, gpointer)
{
    const XEvent* event = static_cast<const XEvent*>(gdkEvent);
    if ((event->type != KeyPress && event->type != KeyRelease) || event->xkey.keycode != g_numLock ||
        (event->xkey.state & ~g_ignoredMasks) != Mod1Mask)
        return GDK_FILTER_CONTINUE;
    if (event->type == KeyPress)
    {
        if (g_frame->IsShown())
        {
            g_frame->Show(false);
        }
        else
        {
            g_frame->Show(true);
            gtk_window_present_with_time(GTK_WINDOW(g_frame->GetHandle()), event->xkey.time);
        }
    }
    return GDK_FILTER_REMOVE;
}

void GrabHotKey()
{
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    if (!gdkDisplay || !GDK_IS_X11_DISPLAY(gdkDisplay))
        return;
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    g_numLock = XKeysymToKeycode(display, XK_Num_Lock);
    const unsigned int numLockMask = NumLockMask(display);
    g_ignoredMasks = LockMask | numLockMask;
    const Window root = GDK_WINDOW_XID(gdk_get_default_root_window());
    gdk_x11_display_error_trap_push(gdkDisplay);
    for (unsigned int locks : {0u, static_cast<unsigned int>(LockMask), numLockMask, LockMask | numLockMask})
        XGrabKey(display, g_numLock, Mod1Mask | locks, root, False, GrabModeAsync, GrabModeAsync);
    gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
    gdk_window_add_filter(gdk_get_default_root_window(), OnRootEvent, nullptr);
}

} // namespace

class FloorApp : public wxApp
{
public:
    bool OnInit() override
    {
        bool silent = false;
        for (int i = 1; i < argc; ++i)
            silent = silent || argv[i] == "-s";

        g_frame = new wxFrame(nullptr, wxID_ANY, "Footprint Floor");
        wxNotebook* notebook = new wxNotebook(g_frame, wxID_ANY);
        wxPanel* first = new wxPanel(notebook);
        wxPanel* second = new wxPanel(notebook);
        wxPanel* third = new wxPanel(notebook);
        wxBoxSizer* secondSizer = new wxBoxSizer(wxVERTICAL);
        secondSizer->Add(new wxCalendarCtrl(second, wxID_ANY), 0, wxALL, 5);
        second->SetSizer(secondSizer);
        wxBoxSizer* thirdSizer = new wxBoxSizer(wxVERTICAL);
        thirdSizer->Add(new wxHtmlWindow(third, wxID_ANY, wxDefaultPosition, wxSize(474, 162)), 1,
                        wxALL | wxEXPAND, 5);
        third->SetSizer(thirdSizer);
        notebook->AddPage(first, "First");
        notebook->AddPage(second, "Second");
        notebook->AddPage(third, "Third");
        g_frame->SetClientSize(677, 498);

        GrabHotKey();
        if (!silent)
            g_frame->Show(true);
        SetTopWindow(g_frame);
        return true;
    }
};

wxIMPLEMENT_APP(FloorApp);
