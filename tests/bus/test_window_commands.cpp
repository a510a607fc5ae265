#include "platform/window_commands.h"

#include <gio/gio.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{

const char kBusName[] = QUELMAR_APP_ID;

// Polls, because bus traffic and the copies' thread proceed on their own time. The condition is
// tested before the deadline, so one that already holds returns at once without sleeping; after
// ten seconds by default the result is false.
bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The copies' GUI thread: a main loop of its own, as the commands are sent from the test's thread and
// wait for the answer.
class CopiesThread
{
public:
    CopiesThread() : m_context(g_main_context_new()), m_loop(g_main_loop_new(m_context, FALSE))
    {
        m_thread = g_thread_new(
            "copies",
            [](gpointer data) -> gpointer {
                CopiesThread& self = *static_cast<CopiesThread*>(data);
                // GDBus delivers callbacks to the thread-default context of the thread that
                // registers them, so jobs that set up bus objects here get their calls from this
                // loop.
                g_main_context_push_thread_default(self.m_context);
                g_main_loop_run(self.m_loop);
                g_main_context_pop_thread_default(self.m_context);
                return nullptr;
            },
            this);
    }
    ~CopiesThread()
    {
        // Quitting goes through the loop as a job, since a quit issued before g_main_loop_run has
        // started would be lost and the join would then wait forever.
        Run([this]() { g_main_loop_quit(m_loop); });
        g_thread_join(m_thread);
        g_main_loop_unref(m_loop);
        g_main_context_unref(m_context);
    }

    // Runs the work on the copies' thread and returns when it is done.
    void Run(std::function<void()> work)
    {
        // The job lives on the caller's stack and is passed by address, which holds only because
        // Run does not return before finished is set. For the same reason callers may capture
        // their locals by reference.
        struct Job
        {
            std::function<void()> work;
            std::mutex mutex;
            std::condition_variable done;
            bool finished = false;
        } job{std::move(work), {}, {}, false};
        g_main_context_invoke(
            m_context,
            [](gpointer data) -> gboolean {
                Job& job = *static_cast<Job*>(data);
                job.work();
                // Notifying with the lock held keeps the waiter from returning and destroying the
                // condition variable while notify_one still uses it.
                std::lock_guard<std::mutex> lock(job.mutex);
                job.finished = true;
                job.done.notify_one();
                // One run only: a repeated call would use a job that is already gone.
                return G_SOURCE_REMOVE;
            },
            &job);
        std::unique_lock<std::mutex> lock(job.mutex);
        // The predicate covers a job that finished before the wait began, as well as spurious
        // wakeups.
        job.done.wait(lock, [&job]() { return job.finished; });
    }

private:
    GMainContext* m_context;
    GMainLoop* m_loop;
    GThread* m_thread;
};

struct Received
{
    WindowCommand command;
    std::string token;
    bool operator==(const Received& other) const { return command == other.command && token == other.token; }
};

// A running copy as the bus sees it, with the commands its window was given.
class Copy
{
public:
    explicit Copy(CopiesThread& thread) : m_thread(thread)
    {
        m_thread.Run([this]() {
            m_service = std::make_unique<WindowCommandService>(nullptr, [this](WindowCommand command,
                                                                               const std::string& token) {
                // The test's thread reads the list in Commands() while commands may still come in
                // on the copies' thread.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_received.push_back({command, token});
            });
        });
    }
    ~Copy() { End(); }

    // Takes the service off the bus but keeps the recorded commands readable. A second call, such
    // as the destructor's after a test has ended the copy itself, resets an empty pointer and does
    // nothing.
    void End()
    {
        m_thread.Run([this]() { m_service.reset(); });
    }

    std::vector<Received> Commands()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

private:
    CopiesThread& m_thread;
    std::unique_ptr<WindowCommandService> m_service;
    std::mutex m_mutex;
    std::vector<Received> m_received;
};

class WindowCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_bus = g_test_dbus_new(G_TEST_DBUS_NONE);
        // Starting the test bus also points DBUS_SESSION_BUS_ADDRESS at it, so code that looks up
        // the session bus finds this one and not the user's.
        g_test_dbus_up(m_bus);
        m_observer = g_dbus_connection_new_for_address_sync(
            g_test_dbus_get_bus_address(m_bus),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        ASSERT_NE(m_observer, nullptr);
    }

    void TearDown() override
    {
        // The copies' thread is joined while the bus is still up. The copies are locals of the
        // test bodies and so are already gone by now.
        m_copies.reset();
        if (m_observer)
            g_object_unref(m_observer);
        g_test_dbus_down(m_bus);
        g_object_unref(m_bus);
    }

    // How many connections own the name or wait in line for it.
    int OwnersInLine()
    {
        GVariant* reply = g_dbus_connection_call_sync(m_observer, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "ListQueuedOwners",
                                                      g_variant_new("(s)", kBusName), G_VARIANT_TYPE("(as)"),
                                                      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
        // The bus answers with an error when nobody owns the name, which counts as zero. Otherwise
        // the reply is a tuple around one array, with the owner first: an owner and one waiting
        // copy give 2.
        if (!reply)
            return 0;
        GVariant* names = g_variant_get_child_value(reply, 0);
        const int count = static_cast<int>(g_variant_n_children(names));
        g_variant_unref(names);
        g_variant_unref(reply);
        return count;
    }

    std::unique_ptr<Copy> StartCopy()
    {
        const int before = OwnersInLine();
        auto copy = std::make_unique<Copy>(*m_copies);
        // Returning only once the line has grown by one fixes the order of the copies: the second
        // call starts from 1 and waits for 2, so its copy stands behind the first.
        EXPECT_TRUE(WaitFor([&]() { return OwnersInLine() == before + 1; })) << "the copy never reached the bus";
        return copy;
    }

    GTestDBus* m_bus = nullptr;
    GDBusConnection* m_observer = nullptr;
    std::unique_ptr<CopiesThread> m_copies = std::make_unique<CopiesThread>();
};

TEST_F(WindowCommandsTest, EachCommandReachesTheWindowWithTheCallersToken)
{
    const struct
    {
        WindowCommand command;
        std::string token;
        Received expected;
    } cases[] = {
        {WindowCommand::Toggle, "sway-1234", {WindowCommand::Toggle, "sway-1234"}},
        {WindowCommand::Toggle, "", {WindowCommand::Toggle, ""}},
        {WindowCommand::Show, "_TIME42", {WindowCommand::Show, "_TIME42"}},
        // Hiding needs no focus: the token is not passed on.
        {WindowCommand::Hide, "unused", {WindowCommand::Hide, ""}},
    };
    const auto copy = StartCopy();
    std::vector<Received> expected;
    for (const auto& c : cases)
    {
        EXPECT_EQ(SendWindowCommand(c.command, c.token), CommandDelivery::Delivered);
        expected.push_back(c.expected);
        // The expected list has already grown, so this waits for 1 command after the first case
        // and for 4 after the last, before the next is sent.
        EXPECT_TRUE(WaitFor([&]() { return copy->Commands().size() == expected.size(); }));
    }
    EXPECT_EQ(copy->Commands(), expected);
}

TEST_F(WindowCommandsTest, WithoutACopyNothingIsDelivered)
{
    EXPECT_EQ(SendWindowCommand(WindowCommand::Toggle, ""), CommandDelivery::NoRunningCopy);
    const auto copy = StartCopy();
    copy->End();
    // The name has to be free first, or the next command could still find the ended copy as its
    // owner.
    EXPECT_TRUE(WaitFor([&]() { return OwnersInLine() == 0; }));
    EXPECT_EQ(SendWindowCommand(WindowCommand::Show, ""), CommandDelivery::NoRunningCopy);
}

TEST_F(WindowCommandsTest, WithoutASessionBusNothingIsDelivered)
{
    // Copied into a string because g_setenv may invalidate the pointer from g_getenv. The variable
    // belongs to the whole process, so it is put back at the end.
    const std::string address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
    g_setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quelmar-test-bus", TRUE);
    EXPECT_EQ(SendWindowCommand(WindowCommand::Toggle, ""), CommandDelivery::NoRunningCopy);
    g_setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), TRUE);
}

TEST_F(WindowCommandsTest, TheFirstCopyTakesTheCommandsAndTheSecondWhenTheFirstEnds)
{
    const auto first = StartCopy();
    const auto second = StartCopy();
    ASSERT_EQ(SendWindowCommand(WindowCommand::Toggle, "a"), CommandDelivery::Delivered);
    EXPECT_TRUE(WaitFor([&]() { return first->Commands().size() == 1; }));

    first->End();
    ASSERT_EQ(SendWindowCommand(WindowCommand::Show, "b"), CommandDelivery::Delivered);
    EXPECT_TRUE(WaitFor([&]() { return second->Commands().size() == 1; }));
    EXPECT_EQ(first->Commands(), (std::vector<Received>{{WindowCommand::Toggle, "a"}}));
    EXPECT_EQ(second->Commands(), (std::vector<Received>{{WindowCommand::Show, "b"}}));
}

// A copy that holds the name and ends, or hangs, as the command arrives, without answering it.
class FailingCopy
{
public:
    enum class Fault
    {
        Ends,
        Hangs
    };

    // Opens a connection of its own, so that closing it affects no other copy. The object is
    // registered before the name is requested, so a command that finds the name owned also finds
    // the object. With flags 0 the request queues behind an existing owner.
    FailingCopy(CopiesThread& thread, const char* address, Fault fault) : m_thread(thread), m_fault(fault)
    {
        m_thread.Run([&]() {
            m_connection = g_dbus_connection_new_for_address_sync(
                address,
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, nullptr);
            static const GDBusInterfaceVTable vtable = {
                [](GDBusConnection* connection, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                   GDBusMethodInvocation* invocation, gpointer data) {
                    FailingCopy& self = *static_cast<FailingCopy*>(data);
                    // The handler owns the invocation; keeping it unanswered leaves the caller
                    // waiting.
                    self.m_calls.push_back(invocation);
                    if (self.m_fault == Fault::Ends)
                        g_dbus_connection_close_sync(connection, nullptr, nullptr);
                },
                nullptr, nullptr, {}};
            // Only Toggle is declared, so tests using this copy must send that command.
            GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
                "<node><interface name='" QUELMAR_APP_ID ".Window'>"
                "<method name='Toggle'><arg type='s' direction='in'/></method></interface></node>",
                nullptr);
            g_dbus_connection_register_object(m_connection, QUELMAR_APP_OBJECT_PATH, node->interfaces[0], &vtable,
                                              this, nullptr, nullptr);
            // The registration keeps its own reference to the interface description.
            g_dbus_node_info_unref(node);
            GVariant* reply = g_dbus_connection_call_sync(
                m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "RequestName", g_variant_new("(su)", kBusName, 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                nullptr);
            if (reply)
                g_variant_unref(reply);
        });
    }

    ~FailingCopy()
    {
        m_thread.Run([this]() {
            // Answering gives up the reference held on each invocation, so the calls are released
            // even where the connection is already closed.
            for (GDBusMethodInvocation* call : m_calls)
                g_dbus_method_invocation_return_dbus_error(call, QUELMAR_APP_ID ".Test.Late", "late");
            g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
            g_object_unref(m_connection);
        });
    }

private:
    CopiesThread& m_thread;
    Fault m_fault;
    GDBusConnection* m_connection = nullptr;
    std::vector<GDBusMethodInvocation*> m_calls;
};

TEST_F(WindowCommandsTest, ACopyThatEndsDuringTheCallHandsTheCommandToTheNextCopy)
{
    const FailingCopy ending(*m_copies, g_test_dbus_get_bus_address(m_bus), FailingCopy::Fault::Ends);
    // The failing copy must own the name before the next one starts; otherwise the command could
    // go straight to the healthy copy.
    ASSERT_TRUE(WaitFor([&]() { return OwnersInLine() == 1; }));
    const auto next = StartCopy();
    EXPECT_EQ(SendWindowCommand(WindowCommand::Toggle, "t"), CommandDelivery::Delivered);
    EXPECT_TRUE(WaitFor([&]() { return next->Commands().size() == 1; }));
    EXPECT_EQ(next->Commands(), (std::vector<Received>{{WindowCommand::Toggle, "t"}}));
}

TEST_F(WindowCommandsTest, ACopyThatEndsDuringTheCallWithNoOtherLeavesNoCopy)
{
    const FailingCopy ending(*m_copies, g_test_dbus_get_bus_address(m_bus), FailingCopy::Fault::Ends);
    ASSERT_TRUE(WaitFor([&]() { return OwnersInLine() == 1; }));
    EXPECT_EQ(SendWindowCommand(WindowCommand::Toggle, ""), CommandDelivery::NoRunningCopy);
}

// The connection stays open and the name stays owned, so nothing on the bus ends the call and the
// sender has to give up by itself. That gives Failed, unlike the vanished copy's NoRunningCopy.
TEST_F(WindowCommandsTest, ACopyThatDoesNotAnswerFailsTheCommandInsteadOfHanging)
{
    const FailingCopy hanging(*m_copies, g_test_dbus_get_bus_address(m_bus), FailingCopy::Fault::Hangs);
    ASSERT_TRUE(WaitFor([&]() { return OwnersInLine() == 1; }));
    EXPECT_EQ(SendWindowCommand(WindowCommand::Toggle, ""), CommandDelivery::Failed);
}

} // namespace
