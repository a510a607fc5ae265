#include "app/QUELMARApp.h"

#include "frame/QUELMARFrame.h"
#include "frame/message_box.h"
#include "platform/termination.h"
#include "platform/theme_images.h"
#include "platform/translations.h"
#include "platform/user_locale.h"

#include <wx/cmdline.h>
#include <wx/filesys.h>
#include <wx/fs_inet.h>
#include <wx/image.h>

void QUELMARApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    parser.SetSwitchChars("-");
    parser.AddSwitch("s", "silent", _("does not show window"), wxCMD_LINE_PARAM_MULTIPLE);
}

bool QUELMARApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    m_silent = parser.Found("s");
    return true;
}

wxLayoutDirection QUELMARApp::GetLayoutDirection() const
{
    return UserLayoutDirection();
}

bool QUELMARApp::OnInit()
{
    // A rejected command line has been reported by the toolkit; start-up goes on regardless.
    wxApp::OnInit();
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
            if (wxWindow* top = GetTopWindow())
                top->Close(true);
        });
    });
    return true;
}
