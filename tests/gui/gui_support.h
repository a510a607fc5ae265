#pragma once

#include <wx/app.h>
#include <wx/string.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class HistoryList;
class QUELMARFrame;
class wxCheckBox;
class wxRadioButton;
class wxLocale;

// Finds a control of the frame by its window name and checks its class.
template <typename T>
T* FindControl(wxWindow* frame, const char* name)
{
    wxWindow* window = wxWindow::FindWindowByName(name, frame);
    T* control = dynamic_cast<T*>(window);
    EXPECT_NE(control, nullptr) << "no control " << name;
    return control;
}

// Handles what is waiting in the event loop.
void ProcessPendingEvents();

// Handles events until the condition holds or the seconds pass; false when they passed.
bool WaitFor(const std::function<bool()>& condition, int seconds = 10);

// Sends keys through the X server with xdotool, as a person types them; false when it failed.
bool PressKeys(const char* keys);
// Clicks into the control with the mouse, which also gives its window the keyboard.
bool ClickInto(wxWindow* control);

// Opens a page of the frame's notebook, as a click on its tab would.
void ShowPage(wxWindow* frame, int page);

// Opens a page of the frame's notebook, which builds it when it is opened the first time,
// and finds a control on it by its window name.
template <typename T>
T* FindOnPage(wxWindow* frame, int page, const char* name)
{
    ShowPage(frame, page);
    return FindControl<T>(frame, name);
}

// Sends a command event of the given type from the control, as a click would.
void SendCommand(wxWindow* control, wxEventType type);

// Ticks or unticks the check box, and chooses the radio button, as a click does: the state, then the event.
void Tick(wxCheckBox* box, bool ticked = true);
void ClickChoice(wxRadioButton* choice);

// Selects a row of the history list and activates it through the list view's own signals, as a
// double-click on the row does.
void ActivateHistoryRow(HistoryList* list, int row);
// The middle of a row of the history list, on the screen.
wxPoint HistoryRowOnScreen(HistoryList* list, int row);

// A message box as the program asked for it.
struct RecordedBox
{
    wxString message;
    wxString caption;
    long style;
};

// Records every message box instead of showing it, for the lifetime of the object.
class MessageBoxRecorder
{
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    std::vector<RecordedBox> boxes;
};

// The folder that holds the settings of the tests ($XDG_CONFIG_HOME); emptied between tests.
wxString TestConfigHome();
void ClearStoredSettings();
// Writes the settings file that the next frame reads, as UTF-8 or byte for byte.
void WriteStoredSettings(const wxString& contents);
void WriteStoredSettingsBytes(const std::string& bytes);
// The settings file as the last closed frame left it; empty when none exists.
wxString ReadStoredSettings();
// The history file ($XDG_STATE_HOME/quelmar/history), emptied between tests with the settings.
wxString TestHistoryFile();
void WriteStoredHistory(const std::string& bytes);
// The history file's bytes; empty when none exists.
std::string ReadStoredHistory();

// Creates the frame as the program does, hidden.
QUELMARFrame* CreateFrame();
// Closes the frame for real (settings written) and destroys it.
void CloseFrame(QUELMARFrame* frame);
// Destroys the frame without writing settings.
void DestroyFrame(QUELMARFrame* frame);

// The user's language set up as the application sets it up, for the lifetime of the object.
class ProgramLanguage
{
public:
    explicit ProgramLanguage(int language);
    ~ProgramLanguage();
    // False when the system lacks the locale.
    bool IsOk() const { return m_ok; }

private:
    std::unique_ptr<wxLocale> m_locale;
    bool m_ok;
};

// Base fixture: a clean settings folder and a recorder of message boxes.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Types the text into the expression field and clicks "Calc".
    void Calculate(const wxString& text);
    QUELMARFrame* frame = nullptr;
    MessageBoxRecorder* boxes = nullptr;
};

// Shows wxString values as text in test failures.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}
