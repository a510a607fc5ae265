/*
 * Lets tests drive the frame in two ways: through the X server with xdotool, which needs a shown
 * window, and by events or GTK signals sent straight to a control. Frames are opened and ended
 * here too, with the event loop run afterwards so that the effects have settled. Settings and
 * history are files below XDG_CONFIG_HOME and XDG_STATE_HOME, looked up at each call, so both
 * variables must be set before a test starts. FrameTest joins the parts: it empties those folders
 * and records message boxes before a frame opens, and destroys the frame before the recorder.
 */
#include "gui_support.h"

#include "frame/QUELMARFrame.h"
#include "frame/message_box.h"
#include "platform/history_list.h"
#include "platform/settings_store.h"
#include "platform/translations.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dataview.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>

void ProcessPendingEvents()
{
    // Handlers and idle work can queue further events, so one pass may leave some behind; a fixed
    // three rounds still ends when idle work keeps asking for more.
    for (int round = 0; round < 3; ++round)
    {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }
}

bool WaitFor(const std::function<bool()>& condition, int seconds)
{
    // The steady clock keeps a change of the system time from shortening or stretching the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;)
    {
        ProcessPendingEvents();
        // Tested before the deadline, so the condition gets at least one try even with 0 seconds,
        // and a last one after the final sleep.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        wxMilliSleep(20);
    }
}

bool PressKeys(const char* keys)
{
    // This returns when xdotool ends, not when the frame has handled the keys, so callers wait for
    // the effect with WaitFor. The text goes through a shell and holds xdotool key names such as
    // "Tab".
    return system(wxString::Format("xdotool key --delay 30 %s", keys).c_str()) == 0;
}

bool ClickInto(wxWindow* control)
{
    if (!WaitFor([control] { return control->IsShownOnScreen(); }))
        return false;
    // A control of a page just built may still move while GTK places it: a click that missed it goes again
    // to where it is now, as a person clicks again.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        // Ten pixels in from the top left corner: a control at (200, 100) is clicked at (210,
        // 110).
        const wxPoint point = control->GetScreenPosition() + wxPoint(10, 10);
        if (system(wxString::Format("xdotool mousemove %d %d click 1", point.x, point.y).c_str()) != 0)
            return false;
        // Only the focus proves that the click arrived, so a control that takes none ends in false
        // after five tries of two seconds.
        if (WaitFor([control] { return control->HasFocus(); }, 2))
            return true;
    }
    return false;
}

void ShowPage(wxWindow* frame, int page)
{
    FindControl<wxNotebook>(frame, "ID_NOTEBOOK1")->SetSelection(page);
    ProcessPendingEvents();
}

void SendCommand(wxWindow* control, wxEventType type)
{
    // Only the id and the object are filled in, so a handler has to read the new state from the
    // control. ProcessEvent runs the handler before it returns.
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

void Tick(wxCheckBox* box, bool ticked)
{
    // SetValue sends no event of its own; without the next line the program would not learn of the
    // tick.
    box->SetValue(ticked);
    SendCommand(box, wxEVT_CHECKBOX);
}

void ClickChoice(wxRadioButton* choice)
{
    choice->SetValue(true);
    SendCommand(choice, wxEVT_RADIOBUTTON);
}

namespace
{
GtkTreeView* TreeViewOf(HistoryList* list)
{
    // Works only while the history list's window is a wxDataViewCtrl; the native view still
    // belongs to that control.
    return GTK_TREE_VIEW(dynamic_cast<wxDataViewCtrl*>(list->GetWindow())->GtkGetTreeView());
}
}

void ActivateHistoryRow(HistoryList* list, int row)
{
    GtkTreeView* tree = TreeViewOf(list);
    // The -1 ends the list of indices. The path is the caller's and must be freed.
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    gtk_tree_view_set_cursor(tree, path, nullptr, FALSE);
    gtk_tree_view_row_activated(tree, path, gtk_tree_view_get_column(tree, 0));
    gtk_tree_path_free(path);
    ProcessPendingEvents();
}

wxPoint HistoryRowOnScreen(HistoryList* list, int row)
{
    GtkTreeView* tree = TreeViewOf(list);
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    GdkRectangle cell;
    // The cell area is in the coordinates of the view's inner window, which leaves out column
    // headers, hence the two conversions below: first to the tree widget, then to the list's own
    // widget.
    gtk_tree_view_get_cell_area(tree, path, gtk_tree_view_get_column(tree, 0), &cell);
    gtk_tree_path_free(path);
    int treeX = 0;
    int treeY = 0;
    gtk_tree_view_convert_bin_window_to_widget_coords(tree, cell.x + 10, cell.y + cell.height / 2, &treeX, &treeY);
    int x = 0;
    int y = 0;
    gtk_widget_translate_coordinates(GTK_WIDGET(tree), static_cast<GtkWidget*>(list->GetWindow()->GetHandle()), treeX,
                                     treeY, &x, &y);
    return list->GetWindow()->GetScreenPosition() + wxPoint(x, y);
}

MessageBoxRecorder::MessageBoxRecorder()
{
    // The function holds this object's address, so the destructor has to replace it. Answering
    // wxOK lets the program go on as if the box had been confirmed.
    SetMessageBoxFunction([this](const wxString& message, const wxString& caption, long style, wxWindow*) {
        boxes.push_back({message, caption, style});
        return wxOK;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxFunction(MessageBoxFunction());
}

wxString TestConfigHome()
{
    wxString home;
    wxGetEnv("XDG_CONFIG_HOME", &home);
    return home;
}

wxString TestHistoryFile()
{
    wxString home;
    wxGetEnv("XDG_STATE_HOME", &home);
    return home + "/quelmar/history";
}

void ClearStoredSettings()
{
    wxFileName::Rmdir(TestConfigHome() + "/quelmar", wxPATH_RMDIR_RECURSIVE);
    wxFileName::Rmdir(wxFileName(TestHistoryFile()).GetPath(), wxPATH_RMDIR_RECURSIVE);
}

namespace
{
wxString TestSettingsFile()
{
    return TestConfigHome() + "/quelmar/quelmar.conf";
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    // ClearStoredSettings removes these folders, so they are made again before the file is opened.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}
}

void WriteStoredSettings(const wxString& contents)
{
    WriteStoredSettingsBytes(contents.utf8_string());
}

void WriteStoredSettingsBytes(const std::string& bytes)
{
    WriteBytes(TestSettingsFile(), bytes);
}

wxString ReadStoredSettings()
{
    wxString contents;
    const wxString path = TestSettingsFile();
    if (wxFileExists(path))
    {
        wxFFile file(path, "rb");
        file.ReadAll(&contents, wxConvUTF8);
    }
    return contents;
}

void WriteStoredHistory(const std::string& bytes)
{
    WriteBytes(TestHistoryFile(), bytes);
}

std::string ReadStoredHistory()
{
    std::string bytes;
    wxFFile file(TestHistoryFile(), "rb");
    char chunk[4096];
    size_t count;
    // The count is appended, not a C string, so NUL bytes survive: 10000 bytes arrive as 4096,
    // 4096 and 1808.
    while (file.IsOpened() && (count = file.Read(chunk, sizeof chunk)) > 0)
        bytes.append(chunk, count);
    return bytes;
}

QUELMARFrame* CreateFrame()
{
    QUELMARFrame* frame = new QUELMARFrame(nullptr, wxID_ANY);
    ProcessPendingEvents();
    return frame;
}

void CloseFrame(QUELMARFrame* frame)
{
    // True tells the close handler that it cannot veto. The window is deleted later, in idle time,
    // which is why events are handled next.
    frame->Close(true);
    ProcessPendingEvents();
}

void DestroyFrame(QUELMARFrame* frame)
{
    frame->Destroy();
    ProcessPendingEvents();
}

ProgramLanguage::ProgramLanguage(int language) : m_locale(std::make_unique<wxLocale>())
{
    // The loader must be in place before AddCatalog looks for the translations.
    InstallTranslationsLoader();
    m_ok = m_locale->Init(language, wxLOCALE_LOAD_DEFAULT);
    m_locale->AddCatalog("CALCULATOR");
}

ProgramLanguage::~ProgramLanguage()
{
    // The next language starts afresh, without this one's translations.
    m_locale.reset();
    wxTranslations::Set(nullptr);
}

void FrameTest::SetUp()
{
    ClearStoredSettings();
    boxes = new MessageBoxRecorder;
}

void FrameTest::TearDown()
{
    // A test that closed its frame itself must set the pointer to null, or the frame would be
    // destroyed twice. The recorder goes last, so it still catches boxes shown during the
    // destruction.
    if (frame)
        DestroyFrame(frame);
    delete boxes;
}

void FrameTest::Calculate(const wxString& text)
{
    // ChangeValue sends no text event; the calculation starts with the button event alone.
    FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL1")->ChangeValue(text);
    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON1"), wxEVT_BUTTON);
}
