#pragma once

#include <wx/timer.h>

#include <functional>

// Stores the changes of a running program a moment after the first of them, on the GUI
// thread: what was changed is on disk within a second, and a calculation never waits for
// the disk. When the display goes away the store runs at once, before the program ends.
class PendingSave : private wxTimer
{
public:
    explicit PendingSave(std::function<void()> store);
    ~PendingSave() override;

    // Asks for a store; later changes before it runs go with it.
    void Schedule();

private:
    void Notify() override;

    std::function<void()> m_store;
};
