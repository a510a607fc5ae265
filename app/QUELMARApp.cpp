#include "app/QUELMARApp.h"

#include "frame/QUELMARFrame.h"
#include "frame/message_box.h"
#include "platform/termination.h"
#include "platform/theme_images.h"
#include "platform/translations.h"
#include "platform/user_locale.h"
#include "platform/window_commands.h"

#include <wx/cmdline.h>
#include <wx/filesys.h>
#include <wx/fs_inet.h>
#include <wx/image.h>

#include <cstdio>

void QUELMARApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    parser.SetSwitchChars("-");
    parser.AddSwitch("s", "silent", _("does not show window"), wxCMD_LINE_PARAM_MULTIPLE);
    parser.AddLongSwitch("toggle", _("shows or hides the window of the running copy"), wxCMD_LINE_PARAM_MULTIPLE);
    parser.AddLongSwitch("show", _("shows the window of the running copy"), wxCMD_LINE_PARAM_MULTIPLE);
    parser.AddLongSwitch("hide", _("hides the window of the running copy"), wxCMD_LINE_PARAM_MULTIPLE);
}

bool QUELMARApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    m_silent = parser.Found("s");
    if (parser.Found("toggle"))
        m_command = WindowCommand::Toggle;
    else if (parser.Found("show"))
        m_command = WindowCommand::Show;
    else if (parser.Found("hide"))
        m_command = WindowCommand::Hide;
    return true;
}

bool QUELMARApp::Initialize(int& argc, wxChar** argv)
{
    // The toolkit takes the token out of the environment as it starts.
    m_activationToken = StartupActivationToken();
    return wxApp::Initialize(argc, argv);
}

bool QUELMARApp::PassCommandOn()
{
    switch (SendWindowCommand(*m_command, m_activationToken))
    {
    case CommandDelivery::Delivered:
        m_endCode = 0;
        return true;
    case CommandDelivery::Failed:
        std::fprintf(stderr, "quelmar: %s\n", static_cast<const char*>(_("the running copy does not answer").utf8_str()));
        m_endCode = 1;
        return true;
    case CommandDelivery::NoRunningCopy:
        break;
    }
    // With no copy running there is nothing to hide; the other commands start one, shown.
    if (*m_command == WindowCommand::Hide)
    {
        m_endCode = 0;
        return true;
    }
    m_silent = false;
    return false;
}

int QUELMARApp::OnRun()
{
    return m_endCode >= 0 ? m_endCode : wxApp::OnRun();
}

wxLayoutDirection QUELMARApp::GetLayoutDirection() const
{
    return UserLayoutDirection();
}

bool QUELMARApp::OnInit()
{
    // A rejected command line has been reported by the toolkit; start-up goes on regardless.
    wxApp::OnInit();
    if (m_command && PassCommandOn())
        return true;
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
