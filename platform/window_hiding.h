#pragma once

#include <memory>

class wxTopLevelWindow;

// Hides and shows the program's main window for the hotkey, the window commands and "Hide on close".
// Under sway the hidden window waits in sway's scratchpad, still mapped and drawn, so that it comes back
// in sway's next frame: a window that the toolkit unmaps needs a new surface and a first drawing, which
// take longer than a frame. Elsewhere, and whenever sway does not take the command, it is simply hidden.
class WindowHiding
{
public:
    explicit WindowHiding(wxTopLevelWindow* window);
    ~WindowHiding();
    WindowHiding(const WindowHiding&) = delete;
    WindowHiding& operator=(const WindowHiding&) = delete;

    void Hide();
    // Shows the window where the user is; the caller then gives it the keyboard.
    void Show();
    bool IsHidden() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};
