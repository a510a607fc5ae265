/*
 * Repeats partial writes until the whole string is out, choosing between send and write once, by
 * the descriptor's type.
 */
#include "platform/posix/write_all.h"

#include <cerrno>
#include <cstddef>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

bool WriteAll(int descriptor, const std::string& bytes)
{
    // send() alone can keep SIGPIPE away, and it takes sockets alone.
    struct stat info;
    const bool isSocket = ::fstat(descriptor, &info) == 0 && S_ISSOCK(info.st_mode);
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const char* data = bytes.data() + done;
        const std::size_t size = bytes.size() - done;
        const ssize_t written =
            isSocket ? ::send(descriptor, data, size, MSG_NOSIGNAL) : ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure, since repeating a write that takes nothing could go on forever.
        // An empty string never gets here and succeeds.
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}
