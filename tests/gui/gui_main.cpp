#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
class GuiTestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
    // A failed toolkit assertion fails the running test instead of showing a dialog.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override
    {
        ADD_FAILURE_AT(wxString(file).utf8_str(), line)
            << "wx assertion in " << wxString(func) << ": " << wxString(cond) << " " << wxString(msg);
    }
};
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    // Settings of the tests live in a folder of their own, never in the user's.
    char folder[] = "/tmp/quelmar-gui-XXXXXX";
    if (!mkdtemp(folder))
        return 2;
    setenv("XDG_CONFIG_HOME", folder, 1);
    setenv("XDG_STATE_HOME", (std::string(folder) + "/state").c_str(), 1);
    setenv("HOME", folder, 1);

    wxApp::SetInstance(new GuiTestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 2;
    wxLog::SetActiveTarget(new wxLogStderr);

    // The tests drive the toolkit's events themselves through this loop.
    int result = 0;
    {
        wxEventLoop loop;
        wxEventLoopActivator activator(&loop);
        result = RUN_ALL_TESTS();
    }

    wxTheApp->OnExit();
    wxEntryCleanup();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return result;
}
