/*
 * Sends commands to sway over its IPC socket and reports whether they all succeeded.
 * RunSwayCommands makes a new connection for each call, writes one message, reads the fixed header
 * and then the answer it announces, and lets SwayCommandsSucceeded judge the text.
 * SwayWindowCriteria builds the window selection that a command can begin with. Nothing is kept
 * between calls.
 */
#include "platform/posix/sway_ipc.h"

#include "platform/posix/write_all.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

const char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
const std::uint32_t kRunCommand = 0;
// 6 bytes of magic, without a terminating NUL, and two 4-byte numbers make 14.
const std::size_t kHeaderSize = sizeof kMagic + 2 * sizeof(std::uint32_t);
// sway answers a command in well under a millisecond; a sway that does not answer in this time hangs.
const int kAnswerTimeoutMs = 1000;

// Owns the descriptor and closes it on every way out of RunSwayCommands. Copying is ruled out
// because two owners would close it twice.
class Socket
{
public:
    explicit Socket(int descriptor) : m_descriptor(descriptor) {}
    ~Socket()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// A stream may deliver an answer in pieces, so this reads on until size bytes are there. A closed
// connection, an error or a timeout gives false.
bool ReadAll(int descriptor, char* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t got = ::recv(descriptor, data, size, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::size_t SkipBlanks(const std::string& text, std::size_t at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    return at;
}

} // namespace

std::string SwayWindowCriteria(long processId, const std::string& title, const std::string& further)
{
    // A backslash could also form \E, which would end the literal part of the expression early.
    if (title.find_first_of("\"\\") != std::string::npos)
        return std::string();
    // \Q…\E makes the regular expression match the title's characters as they stand.
    return "[pid=" + std::to_string(processId) + " title=\"^\\Q" + title + "\\E$\"" +
           (further.empty() ? "" : " " + further) + "]";
}

bool SwayCommandsSucceeded(const std::string& reply)
{
    // Looks for the key in the text instead of parsing the JSON.
    static const std::string key = "\"success\"";
    bool any = false;
    for (std::size_t at = reply.find(key); at != std::string::npos; at = reply.find(key, at + key.size()))
    {
        std::size_t value = SkipBlanks(reply, at + key.size());
        // Without a colon the match is a value, not a key, and says nothing about a command.
        if (value >= reply.size() || reply[value] != ':')
            continue;
        value = SkipBlanks(reply, value + 1);
        // [{"success":true},{"success":false}] passes the first match and fails at the second.
        if (reply.compare(value, 4, "true") != 0)
            return false;
        any = true;
    }
    // An answer without any such key counts as a failure.
    return any;
}

bool RunSwayCommands(const std::string& socketPath, const std::string& commands)
{
    sockaddr_un address{};
    // The path must fit together with its terminating NUL, which the copy below includes.
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.Get() < 0)
        return false;
    // 1000 ms becomes 1 s and 0 µs. The limits are set before connecting, so that no later step
    // can block for good.
    const timeval timeout{kAnswerTimeoutMs / 1000, (kAnswerTimeoutMs % 1000) * 1000};
    ::setsockopt(socket.Get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;

    // The length counts the commands alone: "floating enable" has 15 bytes and makes a message of
    // 29. Both numbers go out in the machine's own byte order, as the protocol expects.
    const std::uint32_t length = static_cast<std::uint32_t>(commands.size());
    std::string message(kMagic, sizeof kMagic);
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message.append(reinterpret_cast<const char*>(&kRunCommand), sizeof kRunCommand);
    message += commands;
    if (!WriteAll(socket.Get(), message))
        return false;

    char header[kHeaderSize];
    if (!ReadAll(socket.Get(), header, sizeof header) || std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return false;
    std::uint32_t replyLength = 0;
    std::uint32_t replyType = 0;
    // Copied because the number starts at byte 6, where it may not be aligned for direct access.
    std::memcpy(&replyLength, header + sizeof kMagic, sizeof replyLength);
    std::memcpy(&replyType, header + sizeof kMagic + sizeof replyLength, sizeof replyType);
    // An answer to a handful of commands is a few dozen bytes.
    if (replyType != kRunCommand || replyLength > 65536)
        return false;
    std::string reply(replyLength, '\0');
    // An empty answer is read without waiting and then counts as a failure.
    return ReadAll(socket.Get(), &reply[0], reply.size()) && SwayCommandsSucceeded(reply);
}
