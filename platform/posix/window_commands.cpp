/*
 * Carries a window command from a later start of the program to the running copy over the D-Bus
 * session bus. The running copy connects asynchronously, exports an object with three methods and
 * then queues for the bus name; the later start calls one of those methods on the name's owner and
 * turns the reply or error into a CommandDelivery. The shared State is held by reference count:
 * the pending connection and the exported object each hold a heap-allocated shared_ptr to it, so a
 * callback that comes after the service's destructor still finds it, with its handler cleared.
 */
#include "platform/window_commands.h"

#include <gio/gio.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace
{

// The application id of the desktop entry, and the object path made of it.
const char kBusName[] = QUELMAR_APP_ID;
const char kObjectPath[] = QUELMAR_APP_OBJECT_PATH;
const char kInterfaceName[] = QUELMAR_APP_ID ".Window";
const char kInterfaceXml[] = "<node>"
                             "  <interface name='" QUELMAR_APP_ID ".Window'>"
                             "    <method name='Toggle'><arg type='s' name='activation_token' direction='in'/></method>"
                             "    <method name='Show'><arg type='s' name='activation_token' direction='in'/></method>"
                             "    <method name='Hide'/>"
                             "  </interface>"
                             "</node>";
const int kCallTimeoutMs = 5000;
const int kAttempts = 5;

struct Unref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
using ConnectionPtr = std::unique_ptr<GDBusConnection, Unref>;

struct FreeText
{
    void operator()(gchar* text) const { g_free(text); }
};
using TextPtr = std::unique_ptr<gchar, FreeText>;

struct ErrorPtr
{
    GError* error = nullptr;
    ~ErrorPtr() { g_clear_error(&error); }
};

GDBusInterfaceInfo* InterfaceInfo()
{
    // Parsed once and never released: the interface returned belongs to this node.
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterfaceXml, nullptr);
    return node->interfaces[0];
}

// The service and the command alike make a connection of their own, so that the name goes with the copy
// that owned it and nothing else of the process shares its fate.
const GDBusConnectionFlags kConnectionFlags = static_cast<GDBusConnectionFlags>(
    G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);

TextPtr SessionBusAddress(GError** error)
{
    return TextPtr(g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, error));
}

ConnectionPtr ConnectSync(GError** error)
{
    const TextPtr address = SessionBusAddress(error);
    if (!address)
        return nullptr;
    return ConnectionPtr(
        g_dbus_connection_new_for_address_sync(address.get(), kConnectionFlags, nullptr, nullptr, error));
}

// Answers that mean the copy that held the name went away while the command was on its way.
bool CopyEnded(const GError* error)
{
    // UNKNOWN_OBJECT is also what HandleMethodCall answers once the handler is cleared. A call
    // that times out gives G_IO_ERROR_TIMED_OUT, which is not listed, so a hanging copy is not
    // asked again.
    return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_DISCONNECTED) ||
           g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CLOSED);
}

bool NoOwner(const GError* error)
{
    return g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
           g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER);
}

} // namespace

struct WindowCommandService::State
{
    WindowCommandService::Handler onCommand;
    GCancellable* cancellable = g_cancellable_new();
    GDBusConnection* connection = nullptr;
    guint ownerId = 0;
    guint objectId = 0;
};

namespace
{
using State = WindowCommandService::State;

void HandleMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
{
    // Calls already queued when the copy ends find no handler any more.
    const std::shared_ptr<State> state = *static_cast<std::shared_ptr<State>*>(data);
    if (!state->onCommand)
    {
        g_dbus_method_invocation_return_error_literal(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT,
                                                      "the window is closing");
        return;
    }
    // Copied, like the token below, before the reply is sent: replying gives the invocation away,
    // and these strings may go with it.
    const std::string name = method;
    // GDBus checks the method and its arguments against the registered XML before calling here, so
    // what is neither Toggle nor Show is Hide, which has no token.
    WindowCommand command = WindowCommand::Hide;
    std::string token;
    if (name == "Toggle" || name == "Show")
    {
        command = name == "Toggle" ? WindowCommand::Toggle : WindowCommand::Show;
        const gchar* text = nullptr;
        g_variant_get(parameters, "(&s)", &text);
        token = text;
    }
    // The caller ends at once; the window may take its time.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    // Called through a copy, since the handler may destroy the service, whose destructor clears
    // the stored one while it would still be running.
    const WindowCommandService::Handler onCommand = state->onCommand;
    onCommand(command, token);
}

void FreeStateRef(gpointer data)
{
    delete static_cast<std::shared_ptr<State>*>(data);
}

void Connected(GObject*, GAsyncResult* result, gpointer data)
{
    // Takes over the reference allocated by the constructor, so that it is freed on the failing
    // paths too.
    std::unique_ptr<std::shared_ptr<State>> ref(static_cast<std::shared_ptr<State>*>(data));
    ErrorPtr error;
    GDBusConnection* connection = g_dbus_connection_new_for_address_finish(result, &error.error);
    if (!connection)
        return;
    State& state = **ref;
    // Cancelled means that the destructor has run and found no connection to close, so this one
    // must be closed and released here.
    if (g_cancellable_is_cancelled(state.cancellable))
    {
        g_dbus_connection_close(connection, nullptr, nullptr, nullptr);
        g_object_unref(connection);
        return;
    }
    state.connection = connection;
    static const GDBusInterfaceVTable vtable = {HandleMethodCall, nullptr, nullptr, {}};
    // Registered before the name is requested, so that a caller who finds the name finds the
    // object as well. The object gets its own reference to the state, which FreeStateRef deletes.
    state.objectId = g_dbus_connection_register_object(connection, kObjectPath, InterfaceInfo(), &vtable,
                                                       new std::shared_ptr<State>(*ref), FreeStateRef, nullptr);
    // Without flags the bus queues this connection behind a present owner and gives it the name
    // when that owner leaves.
    state.ownerId = g_bus_own_name_on_connection(connection, kBusName, G_BUS_NAME_OWNER_FLAGS_NONE, nullptr,
                                                 nullptr, nullptr, nullptr);
}

} // namespace

WindowCommandService::WindowCommandService(wxWindow*, Handler onCommand) : m_state(std::make_shared<State>())
{
    m_state->onCommand = std::move(onCommand);
    const TextPtr address = SessionBusAddress(nullptr);
    if (!address)
        return;
    // Connected runs later from the main loop, on failure and cancellation too, and frees the
    // reference passed here.
    g_dbus_connection_new_for_address(address.get(), kConnectionFlags, nullptr, m_state->cancellable, Connected,
                                      new std::shared_ptr<State>(m_state));
}

WindowCommandService::~WindowCommandService()
{
    // Cleared first, so that a call still queued is answered with UNKNOWN_OBJECT, which makes the
    // sender try again.
    m_state->onCommand = nullptr;
    g_cancellable_cancel(m_state->cancellable);
    g_object_unref(m_state->cancellable);
    // Still null when connecting failed or has not finished; in the latter case the cancellation
    // above ends it.
    if (GDBusConnection* connection = m_state->connection)
    {
        g_bus_unown_name(m_state->ownerId);
        g_dbus_connection_unregister_object(connection, m_state->objectId);
        // Closed at once, so that a copy waiting in line gets the name before this process is gone.
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
    }
}

CommandDelivery SendWindowCommand(WindowCommand command, const std::string& activationToken)
{
    ErrorPtr connectError;
    const ConnectionPtr connection = ConnectSync(&connectError.error);
    if (!connection)
        return CommandDelivery::NoRunningCopy;
    const char* method = command == WindowCommand::Toggle ? "Toggle" : command == WindowCommand::Show ? "Show" : "Hide";
    // Only an answer that a copy ended leads to another try. Five such answers, each followed by
    // 100 ms of sleep, add about half a second before the result is Failed.
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        // Built anew for each attempt, because the call consumes the floating reference that
        // g_variant_new returns.
        GVariant* parameters =
            command == WindowCommand::Hide ? nullptr : g_variant_new("(s)", activationToken.c_str());
        // One per attempt, as GLib expects the error to be null when a call begins.
        ErrorPtr error;
        GVariant* reply = g_dbus_connection_call_sync(connection.get(), kBusName, kObjectPath, kInterfaceName, method,
                                                      parameters, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                                                      kCallTimeoutMs, nullptr, &error.error);
        if (reply)
        {
            g_variant_unref(reply);
            return CommandDelivery::Delivered;
        }
        if (NoOwner(error.error))
            return CommandDelivery::NoRunningCopy;
        if (!CopyEnded(error.error))
            return CommandDelivery::Failed;
        // The bus hands the name to the next copy in line a moment after the last one left.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return CommandDelivery::Failed;
}

std::string StartupActivationToken()
{
    // The first variable that is set wins, even when its value is empty.
    for (const char* name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"})
        if (const char* value = std::getenv(name))
            return value;
    return std::string();
}
