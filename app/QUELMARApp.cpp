#include "app/QUELMARApp.h"

#include "frame/QUELMARFrame.h"
#include "frame/message_box.h"
#include "platform/termination.h"
#include "platform/theme_images.h"
#include "platform/translations.h"
#include "platform/user_locale.h"

#include <wx/filesys.h>
#include <wx/fs_inet.h>
#include <wx/image.h>

// The entry point is the system's (program_entry_*.cpp): it reads the command line before the toolkit
// starts, and wxEntry then runs the application object made here instead of making one.
void CreateApplication(bool silent)
{
    wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "quelmar");
    wxApp::SetInstance(new QUELMARApp(silent));
}

QUELMARApp::QUELMARApp(bool silent) : m_silent(silent)
{
}

wxLayoutDirection QUELMARApp::GetLayoutDirection() const
{
    return UserLayoutDirection();
}

bool QUELMARApp::OnInit()
{
    PreferBitmapThemeImages();

    wxFileSystem::AddHandler(new wxInternetFSHandler);
    InstallTranslationsLoader();
    UseUserLocale(m_locale);
    wxInitAllImageHandlers();

    QUELMARFrame* frame = new QUELMARFrame(nullptr, wxID_ANY);
    if (!m_silent)
        frame->Show(true);
    SetTopWindow(frame);

    InstallTerminationHandler([this]() {
        RunWhenNoMessageBoxIsOpen([this]() {
            // Asked for when the close runs, not captured, since no window may be left by then.
            if (wxWindow* top = GetTopWindow())
                top->Close(true);
        });
    });
    return true;
}
