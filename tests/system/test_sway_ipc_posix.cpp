/*
 * Checks the client side of sway's IPC without a running sway: the text that selects a window, the
 * reading of a reply, and the round trip over a Unix socket. The fixture listens on a socket in a
 * temporary folder and serves one connection per Answer call on its own thread, keeping the bytes
 * that came in. A test calls Answer, then RunSwayCommands, and may then call Received, which joins
 * the thread before the bytes are read. The text functions are tested without a socket.
 */
#include "platform/posix/sway_ipc.h"
#include "tests/unit/unit_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

TEST(SwayWindowCriteria, PicksTheProcessAndTheWholeTitleLiterally)
{
    EXPECT_EQ(SwayWindowCriteria(4242, "Korbeq Simple Calculator"),
              "[pid=4242 title=\"^\\QKorbeq Simple Calculator\\E$\"]");
    // Signs that a regular expression would read as its own stay plain characters inside \Q…\E.
    EXPECT_EQ(SwayWindowCriteria(7, "a.b* (c) [d] $1"), "[pid=7 title=\"^\\Qa.b* (c) [d] $1\\E$\"]");
    // The bytes are three Cyrillic letters in UTF-8, two bytes each, and must pass through
    // unescaped.
    EXPECT_EQ(SwayWindowCriteria(7, "\xd0\x9a\xd0\xb0\xd0\xbb"), "[pid=7 title=\"^\\Q\xd0\x9a\xd0\xb0\xd0\xbb\\E$\"]");
    // The third argument goes after the title, inside the brackets and set off by a space.
    EXPECT_EQ(SwayWindowCriteria(7, "Calc", "tiling"), "[pid=7 title=\"^\\QCalc\\E$\" tiling]");
}

TEST(SwayWindowCriteria, TitlesThatCannotBeQuotedPickNothing)
{
    // The title stands between double quotes, so a quote inside it would end the string early.
    EXPECT_EQ(SwayWindowCriteria(7, "say \"hi\""), "");
    // The title holds \E, which would close the literal stretch opened by \Q and let "b" be read
    // as pattern text.
    EXPECT_EQ(SwayWindowCriteria(7, "a\\Eb"), "");
}

TEST(SwayCommandsSucceeded, EveryCommandMustHaveSucceeded)
{
    struct Case
    {
        const char* reply;
        bool succeeded;
    };
    const Case cases[] = {
        {"[ { \"success\": true } ]", true},
        {"[{\"success\":true},{\"success\":true}]", true},
        {"[ { \"success\": true }, { \"success\": false, \"parse_error\": false, \"error\": \"No matching node.\" } ]",
         false},
        {"[ { \"success\": false, \"error\": \"No matching node.\" } ]", false},
        // The word inside an error text is not an answer.
        {"[ { \"success\": false, \"error\": \"\\\"success\\\": true\" } ]", false},
        {"[ ]", false},
        {"", false},
        {"[ { \"success\": tru", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwayCommandsSucceeded(c.reply), c.succeeded) << c.reply;
}

// A stand-in for sway's socket: takes one message and gives back the answer it was handed.
class FakeSway : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = (m_folder.Path() / "sway-ipc.sock").string();
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The folder's path must be short enough for the whole socket path and its ending zero to
        // fit sun_path.
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Listening here, before a client starts, lets the kernel queue a connection even if the
        // server thread has not reached accept yet.
        ASSERT_EQ(::listen(m_listener, 1), 0);
    }
    void TearDown() override
    {
        // The thread accepts on m_listener, so it has to end before the descriptor is closed.
        Finish();
        ::close(m_listener);
    }

    // Answers the next message with header and payload as given; answers nothing when silent.
    void Answer(const std::string& header, const std::string& payload, bool silent = false)
    {
        // Assigning to a std::thread that is still joinable ends the process, so an earlier answer
        // is finished first.
        Finish();
        // The strings are captured by copy, because the caller's temporaries are gone by the time
        // the thread sends them.
        m_server = std::thread([this, header, payload, silent]() {
            const int client = ::accept(m_listener, nullptr, nullptr);
            char head[14];
            // A header is 14 bytes: six of magic, four of length, four of type. MSG_WAITALL is
            // needed since a stream may deliver them in pieces.
            if (::recv(client, head, sizeof head, MSG_WAITALL) == sizeof head)
            {
                m_received.assign(head, sizeof head);
                std::uint32_t length = 0;
                // The length starts at offset 6, which is not aligned for a 32-bit read, hence the
                // copy.
                std::memcpy(&length, head + 6, sizeof length);
                std::string body(length, '\0');
                ::recv(client, &body[0], length, MSG_WAITALL);
                m_received += body;
            }
            if (silent)
            {
                // This receive returns when the client closes or sends more, so the connection
                // stays open and unanswered until the client gives up.
                char rest;
                ::recv(client, &rest, 1, 0);
            }
            else
            {
                // Header and payload leave in one send. MSG_NOSIGNAL turns a client that has
                // already closed into an error instead of a SIGPIPE that would end the test
                // process.
                const std::string answer = header + payload;
                ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            ::close(client);
        });
    }

    static std::string Header(const char* magic, std::uint32_t length, std::uint32_t type)
    {
        // Takes exactly six bytes without the ending zero, so magic must hold at least six
        // characters.
        std::string header(magic, 6);
        header.append(reinterpret_cast<const char*>(&length), sizeof length);
        header.append(reinterpret_cast<const char*>(&type), sizeof type);
        return header;
    }

    // What the last message held, once it has been answered.
    const std::string& Received()
    {
        Finish();
        return m_received;
    }

    std::string path;

private:
    // Waits for the client's connection if accept is still blocked, so each Answer must be
    // followed by a call that connects.
    void Finish()
    {
        if (m_server.joinable())
            m_server.join();
    }

    TemporaryFolder m_folder;
    std::string m_received;
    int m_listener = -1;
    std::thread m_server;
};

TEST_F(FakeSway, SendsTheCommandsAsOneRunCommandMessage)
{
    const std::string answer = "[ { \"success\": true }, { \"success\": true } ]";
    Answer(Header("i3-ipc", static_cast<std::uint32_t>(answer.size()), 0), answer);
    const std::string commands = "[pid=1] move scratchpad; [pid=1] scratchpad show";
    EXPECT_TRUE(RunSwayCommands(path, commands));
    EXPECT_EQ(Received(), Header("i3-ipc", static_cast<std::uint32_t>(commands.size()), 0) + commands);
}

TEST_F(FakeSway, AFailedCommandOrAStrangeAnswerIsAFailure)
{
    const std::string failed = "[ { \"success\": false, \"error\": \"No matching node.\" } ]";
    Answer(Header("i3-ipc", static_cast<std::uint32_t>(failed.size()), 0), failed);
    EXPECT_FALSE(RunSwayCommands(path, "[pid=1] scratchpad show"));

    const std::string fine = "[ { \"success\": true } ]";
    // Length and payload are right and one letter of the magic differs, so the magic alone must
    // cause the failure.
    Answer(Header("i3-ipx", static_cast<std::uint32_t>(fine.size()), 0), fine);
    EXPECT_FALSE(RunSwayCommands(path, "[pid=1] scratchpad show"));

    // An answer that claims more than it sends ends with the connection, not with a wait.
    Answer(Header("i3-ipc", 1000, 0), fine);
    // The header promises 1000 bytes, 23 follow, and the server then closes the connection.
    EXPECT_FALSE(RunSwayCommands(path, "[pid=1] scratchpad show"));
}

TEST_F(FakeSway, ASwayThatDoesNotAnswerIsLeftAfterASecond)
{
    // The server waits for the client here, so the test can end only because RunSwayCommands stops
    // waiting by itself.
    Answer("", "", true);
    EXPECT_FALSE(RunSwayCommands(path, "[pid=1] move scratchpad"));
}

TEST(RunSwayCommands, NoSocketIsAFailure)
{
    EXPECT_FALSE(RunSwayCommands("", "nop"));
    EXPECT_FALSE(RunSwayCommands("/nonexistent/sway-ipc.sock", "nop"));
    // A path of 200 characters does not fit sun_path, which holds 108 bytes on Linux.
    EXPECT_FALSE(RunSwayCommands(std::string(200, 'x'), "nop"));
}

} // namespace
