#include "gui_support.h"

#include "frame/QUELMARFrame.h"
#include "frame/message_box.h"
#include "platform/settings_store.h"

#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/notebook.h>

void ProcessPendingEvents()
{
    for (int round = 0; round < 3; ++round)
    {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }
}

void ShowPage(wxWindow* frame, int page)
{
    FindControl<wxNotebook>(frame, "ID_NOTEBOOK1")->SetSelection(page);
    ProcessPendingEvents();
}

void SendCommand(wxWindow* control, wxEventType type)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

MessageBoxRecorder::MessageBoxRecorder()
{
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

void ClearStoredSettings()
{
    wxFileName::Rmdir(TestConfigHome() + "/quelmar", wxPATH_RMDIR_RECURSIVE);
}

void WriteStoredSettings(const wxString& contents)
{
    wxFileName::Mkdir(TestConfigHome() + "/quelmar", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile file(TestConfigHome() + "/quelmar/quelmar.conf", "wb");
    file.Write(contents, wxConvUTF8);
}

wxString ReadStoredSettings()
{
    wxString contents;
    const wxString path = TestConfigHome() + "/quelmar/quelmar.conf";
    if (wxFileExists(path))
    {
        wxFFile file(path, "rb");
        file.ReadAll(&contents, wxConvUTF8);
    }
    return contents;
}

QUELMARFrame* CreateFrame()
{
    QUELMARFrame* frame = new QUELMARFrame(nullptr, wxID_ANY);
    ProcessPendingEvents();
    return frame;
}

void CloseFrame(QUELMARFrame* frame)
{
    frame->Close(true);
    ProcessPendingEvents();
}

void DestroyFrame(QUELMARFrame* frame)
{
    frame->Destroy();
    ProcessPendingEvents();
}

void FrameTest::SetUp()
{
    ClearStoredSettings();
    boxes = new MessageBoxRecorder;
}

void FrameTest::TearDown()
{
    if (frame)
        DestroyFrame(frame);
    delete boxes;
}
