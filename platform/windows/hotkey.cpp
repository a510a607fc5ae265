#include "platform/hotkey.h"

#include <wx/timer.h>
#include <wx/window.h>
#include <wx/msw/wrapwin.h>

#include <map>
#include <memory>
#include <utility>

namespace
{

const int kVirtualKeyNumLock = VK_NUMLOCK;

// Windows turns Num Lock with every press of the key, the hotkey's included, and the keypad then
// types arrows instead of digits. Once Alt and Num Lock are both up the keeper presses Num Lock once
// more: sent while Alt is still down, that press would be the hotkey again.
class NumLockKeeper : public wxTimer
{
public:
    explicit NumLockKeeper(wxWindow* owner, int hotkeyId) : m_owner(owner), m_hotkeyId(hotkeyId)
    {
        m_owner->Connect(m_hotkeyId, wxEVT_HOTKEY, wxKeyEventHandler(NumLockKeeper::OnHotKey), nullptr, this);
    }

    ~NumLockKeeper() override
    {
        m_owner->Disconnect(m_hotkeyId, wxEVT_HOTKEY, wxKeyEventHandler(NumLockKeeper::OnHotKey), nullptr, this);
    }

    void Notify() override
    {
        if (KeyDown(VK_MENU) || KeyDown(VK_NUMLOCK))
        {
            // A key held for good leaves the lock to the user.
            if (++m_ticks >= kMaxTicks)
                Stop();
            return;
        }
        Stop();
        INPUT press[2] = {};
        for (int i = 0; i < 2; ++i)
        {
            press[i].type = INPUT_KEYBOARD;
            press[i].ki.wVk = VK_NUMLOCK;
            press[i].ki.wScan = 0x45;
            press[i].ki.dwFlags = KEYEVENTF_EXTENDEDKEY | (i == 1 ? KEYEVENTF_KEYUP : 0);
        }
        ::SendInput(2, press, sizeof press[0]);
    }

private:
    static const int kPollMilliseconds = 15;
    static const int kMaxTicks = 60000 / kPollMilliseconds;

    static bool KeyDown(int virtualKey) { return (::GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

    // Passed on to the owner's own handler, which shows or hides the window at once.
    void OnHotKey(wxKeyEvent& event)
    {
        m_ticks = 0;
        Start(kPollMilliseconds);
        event.Skip();
    }

    wxWindow* m_owner;
    int m_hotkeyId;
    int m_ticks = 0;
};

std::map<std::pair<wxWindow*, int>, std::unique_ptr<NumLockKeeper>> g_keepers;

} // namespace

const wxEventTypeTag<wxKeyEvent>& kGlobalHotKeyEvent = wxEVT_HOTKEY;

void RegisterGlobalHotKey(wxWindow* owner, int hotkeyId, int modifiers, int keyCode)
{
    // The toolkit sends the press as wxEVT_HOTKEY to the owner; a key taken by another program leaves the
    // owner without a hotkey.
    if (owner->RegisterHotKey(hotkeyId, modifiers, keyCode) && keyCode == kVirtualKeyNumLock)
        g_keepers[std::make_pair(owner, hotkeyId)] = std::make_unique<NumLockKeeper>(owner, hotkeyId);
}

void UnregisterGlobalHotKey(wxWindow* owner, int hotkeyId)
{
    g_keepers.erase(std::make_pair(owner, hotkeyId));
    owner->UnregisterHotKey(hotkeyId);
}

bool CanGrabGlobalHotKey()
{
    return true;
}
