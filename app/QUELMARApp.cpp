#include "app/QUELMARApp.h"

#include "app/command_line.h"
#include "frame/QUELMARFrame.h"
#include "frame/message_box.h"
#include "platform/termination.h"
#include "platform/theme_images.h"
#include "platform/translations.h"
#include "platform/user_locale.h"
#include "platform/window_commands.h"

#include <wx/filesys.h>
#include <wx/fs_inet.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <cstdio>

namespace
{

// Exit statuses besides 0: the running copy did not take the command, or the output could not be written;
// an argument was not understood.
const int kFailure = 1;
const int kCommandLineMistake = 2;

// Read by the application object that the toolkit creates after StartWithoutWindow.
bool g_startSilent = false;

// Prints texts in the user's language: the catalogue is in force for as long as the object lives.
class UserLanguage
{
public:
    UserLanguage()
    {
        InstallTranslationsLoader();
        UseUserLocale(m_locale);
    }

    static std::string Translate(const char* english)
    {
        return std::string(wxGetTranslation(wxString::FromUTF8(english)).utf8_str());
    }

private:
    wxLocale m_locale;
};

// True when the launcher that started this process asked the running copy already, in vain.
bool CommandUnanswered()
{
    const bool unanswered = wxGetEnv(kCommandUnansweredVariable, nullptr);
    wxUnsetEnv(kCommandUnansweredVariable);
    return unanswered;
}

int Complain(const std::string& text, int status)
{
    std::fprintf(stderr, "quelmar: %s\n", text.c_str());
    return status;
}

} // namespace

std::optional<int> StartWithoutWindow(const std::vector<std::string>& arguments)
{
    const CommandLine line = ParseCommandLine(arguments);
    switch (line.request)
    {
    case StartRequest::Help:
    {
        const UserLanguage language;
        std::fputs(UsageText(UserLanguage::Translate).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : kFailure;
    }
    case StartRequest::Version:
        std::fputs(VersionText(std::string(g_revision.utf8_str())).c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : kFailure;
    case StartRequest::Mistake:
    {
        const UserLanguage language;
        Complain(MistakeText(line, UserLanguage::Translate), kCommandLineMistake);
        std::fputs(UsageText(UserLanguage::Translate).c_str(), stderr);
        return kCommandLineMistake;
    }
    case StartRequest::Window:
        break;
    }
    g_startSilent = line.silent;
    if (!line.command)
        return std::nullopt;
    switch (CommandUnanswered() ? CommandDelivery::Failed : SendWindowCommand(*line.command, StartupActivationToken()))
    {
    case CommandDelivery::Delivered:
        return 0;
    case CommandDelivery::Failed:
    {
        const UserLanguage language;
        return Complain(UserLanguage::Translate("the running copy does not answer"), kFailure);
    }
    case CommandDelivery::NoRunningCopy:
        break;
    }
    // With no copy running there is nothing to hide; the other commands start one, shown.
    if (*line.command == WindowCommand::Hide)
        return 0;
    g_startSilent = false;
    return std::nullopt;
}

QUELMARApp::QUELMARApp() : m_silent(g_startSilent)
{
}

wxLayoutDirection QUELMARApp::GetLayoutDirection() const
{
    return UserLayoutDirection();
}

bool QUELMARApp::OnInit()
{
    // The command line was read before the toolkit started, by StartWithoutWindow.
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
