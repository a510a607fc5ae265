// The program file that a user and a desktop start as "quelmar". It links GLib alone, so that a command for
// the running copy's window costs no more than the session-bus call itself; everything else is done by the
// calculator proper, which it replaces by exec with the same arguments and environment.

#include "app/command_line.h"
#include "platform/window_commands.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

// Where the calculator lies, relative to the folder of this file; set by the build.
const char kProgramFromLauncher[] = QUELMAR_PROGRAM_FROM_LAUNCHER;

std::string ProgramPath()
{
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return std::string();
    const std::string launcher(self, static_cast<std::string::size_type>(length));
    return launcher.substr(0, launcher.rfind('/') + 1) + kProgramFromLauncher;
}

// True when the running copy took the command, or when there is nothing to do.
bool CommandDone(const CommandLine& line)
{
    if (line.request != StartRequest::Window || !line.command)
        return false;
    switch (FollowUpOfDelivery(*line.command, SendWindowCommand(*line.command, StartupActivationToken())))
    {
    case CommandFollowUp::Done:
        return true;
    case CommandFollowUp::StartShown:
        return false;
    case CommandFollowUp::Unanswered:
        // The calculator says so in the user's language.
        ::setenv(kCommandUnansweredVariable, "1", 1);
        return false;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (CommandDone(ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc))))
        return 0;
    const std::string program = ProgramPath();
    ::execv(program.c_str(), argv);
    std::fprintf(stderr, "quelmar: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return 127;
}
