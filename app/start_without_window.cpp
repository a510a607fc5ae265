#include "app/start_without_window.h"

#include "app/command_line.h"
#include "frame/QUELMARFrame.h"
#include "frame/revision.h"
#include "platform/translations.h"
#include "platform/user_locale.h"
#include "platform/window_commands.h"

#include <wx/intl.h>
#include <wx/utils.h>

#include <cstdio>

namespace
{

// Exit statuses besides 0: the running copy did not take the command, or the output could not be written;
// an argument was not understood.
const int kFailure = 1;
const int kCommandLineMistake = 2;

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

StartChoice End(int status)
{
    return StartChoice{status, false};
}

StartChoice BuildWindow(bool silent)
{
    return StartChoice{std::nullopt, silent};
}

} // namespace

StartChoice StartWithoutWindow(const std::vector<std::string>& arguments)
{
    const CommandLine line = ParseCommandLine(arguments);
    switch (line.request)
    {
    case StartRequest::Help:
    {
        const UserLanguage language;
        std::fputs(UsageText(UserLanguage::Translate).c_str(), stdout);
        return End(std::fflush(stdout) == 0 ? 0 : kFailure);
    }
    case StartRequest::Version:
        std::fputs(VersionText(RevisionNumber(g_revision).utf8_string()).c_str(), stdout);
        return End(std::fflush(stdout) == 0 ? 0 : kFailure);
    case StartRequest::Mistake:
    {
        const UserLanguage language;
        Complain(MistakeText(line, UserLanguage::Translate), kCommandLineMistake);
        std::fputs(UsageText(UserLanguage::Translate).c_str(), stderr);
        return End(kCommandLineMistake);
    }
    case StartRequest::Window:
        break;
    }
    if (!line.command)
        return BuildWindow(line.silent);
    const CommandDelivery delivery =
        CommandUnanswered() ? CommandDelivery::Failed : SendWindowCommand(*line.command, StartupActivationToken());
    switch (FollowUpOfDelivery(*line.command, delivery))
    {
    case CommandFollowUp::Done:
        return End(0);
    case CommandFollowUp::StartShown:
        return BuildWindow(false);
    case CommandFollowUp::Unanswered:
        break;
    }
    const UserLanguage language;
    return End(Complain(UserLanguage::Translate("the running copy does not answer"), kFailure));
}
