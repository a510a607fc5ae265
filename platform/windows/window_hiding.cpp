/*
 * Hiding and showing both come down to the toolkit's visibility flag of one window, so the hidden
 * state is read back, not stored.
 */
#include "platform/window_hiding.h"

#include <wx/toplevel.h>

struct WindowHiding::State
{
    wxTopLevelWindow* window;
};

WindowHiding::WindowHiding(wxTopLevelWindow* window) : m_state(new State{window})
{
}

WindowHiding::~WindowHiding() = default;

void WindowHiding::Hide()
{
    m_state->window->Show(false);
}

void WindowHiding::Show()
{
    m_state->window->Show(true);
}

bool WindowHiding::IsHidden() const
{
    return !m_state->window->IsShown();
}
