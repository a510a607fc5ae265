#include "app/QUELMARApp.h"

// The entry point is the platform's (program_entry_*.cpp): it reads the command line before the toolkit
// starts, and wxEntry then runs the application object made here instead of making one.
void CreateApplication(bool silent)
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "quelmar");
    wxApp::SetInstance(new QUELMARApp(silent));
}
