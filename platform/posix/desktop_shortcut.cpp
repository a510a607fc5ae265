/*
 * Asks the desktop's GlobalShortcuts portal over D-Bus to report a shortcut, for sessions where
 * the program cannot grab a hot key itself. The work is a chain of asynchronous steps: bus
 * connection, CreateSession, ListShortcuts and, if the shortcut is not there yet, BindShortcuts.
 * ListShortcuts and BindShortcuts start from the Response signal to the step before, not from the
 * reply to its method call. From then on Activated signals lead to the caller's callback. The
 * steps share one connection, the session path and the subscription ids, which the destructor
 * gives back.
 */
#include "platform/desktop_shortcut.h"

#include "platform/hotkey.h"
#include "platform/window_activation.h"

#include <wx/intl.h>

#include <gio/gio.h>

#include <string>

namespace
{

const char kPortalName[] = "org.freedesktop.portal.Desktop";
const char kPortalPath[] = "/org/freedesktop/portal/desktop";
const char kShortcutsInterface[] = "org.freedesktop.portal.GlobalShortcuts";
// The application id of the desktop entry.
const char kAppId[] = QUELMAR_APP_ID;
const char kShortcutId[] = "toggle-window";
// The tokens differ so that each request has a path of its own and its Response reaches only the
// callback subscribed for it.
const char kSessionToken[] = "quelmar_shortcut";
const char kCreateToken[] = "quelmar_create";
const char kListToken[] = "quelmar_list";
const char kBindToken[] = "quelmar_bind";

// The portal's answers arrive as Response signals on a request object whose path it derives from
// the caller's bus name and the token the caller chose.
std::string RequestPath(GDBusConnection* connection, const char* token)
{
    // A unique name such as ":1.42" loses its colon and turns into "1_42", so the create token
    // gives /org/freedesktop/portal/desktop/request/1_42/quelmar_create.
    std::string sender = g_dbus_connection_get_unique_name(connection);
    sender.erase(0, 1);
    for (char& c : sender)
        if (c == '.')
            c = '_';
    return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

// Returns a floating variant that the message it is put into takes over, so each call that needs
// the list builds a new one.
GVariant* Shortcuts()
{
    GVariantBuilder details;
    g_variant_builder_init(&details, G_VARIANT_TYPE_VARDICT);
    // The translated text lives only until the end of this statement, which is enough because
    // g_variant_new_string copies it.
    g_variant_builder_add(&details, "{sv}", "description",
                          g_variant_new_string(wxGetTranslation("show or hide the calculator").utf8_str()));
    // This is only a preference: the desktop may bind another trigger, so nothing here relies on
    // the keys.
    g_variant_builder_add(&details, "{sv}", "preferred_trigger", g_variant_new_string("ALT+Num_Lock"));
    GVariantBuilder list;
    g_variant_builder_init(&list, G_VARIANT_TYPE("a(sa{sv})"));
    g_variant_builder_add(&list, "(sa{sv})", kShortcutId, &details);
    return g_variant_builder_end(&list);
}

class PortalShortcut : public DesktopShortcut
{
public:
    explicit PortalShortcut(std::function<void()> onActivated)
        : m_onActivated(std::move(onActivated)), m_cancellable(g_cancellable_new())
    {
        // Returns at once. The connection stays null until the main loop runs GotBus, so the
        // object may be destroyed before it ever has one.
        g_bus_get(G_BUS_TYPE_SESSION, m_cancellable, GotBus, this);
    }

    ~PortalShortcut() override
    {
        // Comes first so that a pending g_bus_get ends with an error and GotBus returns without
        // touching the destroyed object.
        g_cancellable_cancel(m_cancellable);
        g_object_unref(m_cancellable);
        // Without a connection nothing was subscribed and no session was made.
        if (!m_connection)
            return;
        // The subscriptions hold a bare pointer to this object and must end before it does. An id
        // of 0 marks a step that was never reached.
        for (guint id : {m_createResponseId, m_listResponseId, m_activatedId})
            if (id)
                g_dbus_connection_signal_unsubscribe(m_connection, id);
        // The session path is known only after a successful CreateResponse. Nobody waits for the
        // reply, since the object is going away.
        if (!m_session.empty())
            g_dbus_connection_call(m_connection, kPortalName, m_session.c_str(), "org.freedesktop.portal.Session",
                                   "Close", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
        // The Close call is only queued so far. Flushing sends it even when the program ends right
        // afterwards.
        g_dbus_connection_flush_sync(m_connection, nullptr, nullptr);
        g_object_unref(m_connection);
    }

private:
    // A cancelled call finishes after the object is gone: the callbacks look at the result first.
    static void GotBus(GObject*, GAsyncResult* result, gpointer data)
    {
        GDBusConnection* connection = g_bus_get_finish(result, nullptr);
        if (!connection)
            return;
        static_cast<PortalShortcut*>(data)->CreateSession(connection);
    }

    void CreateSession(GDBusConnection* connection)
    {
        // Takes over the reference that g_bus_get_finish returned; the destructor releases it.
        m_connection = connection;
        // Portals from 1.21 on know a program that is not sandboxed only once it has said its name;
        // older ones do not know the call, which does no harm.
        g_dbus_connection_call(m_connection, kPortalName, kPortalPath, "org.freedesktop.host.portal.Registry",
                               "Register", g_variant_new("(sa{sv})", kAppId, nullptr), nullptr,
                               G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, nullptr, nullptr);
        // Subscribes before the call is sent, because the Response may come before the call's own
        // reply and would otherwise be missed.
        m_createResponseId = SubscribeResponse(kCreateToken, CreateResponse);
        GVariantBuilder options;
        g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
        // Must be the token given to SubscribeResponse, or the portal answers on a path nobody
        // listens to.
        g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(kCreateToken));
        g_variant_builder_add(&options, "{sv}", "session_handle_token", g_variant_new_string(kSessionToken));
        // Backends built on the service's draft bind only what the session was created with.
        g_variant_builder_add(&options, "{sv}", "shortcuts", Shortcuts());
        g_dbus_connection_call(m_connection, kPortalName, kPortalPath, kShortcutsInterface, "CreateSession",
                               g_variant_new("(a{sv})", &options), G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE,
                               -1, m_cancellable, CallFinished, nullptr);
    }

    // Listens on the path the request will have, so it can be called before the request exists.
    // The returned id has to be kept for the destructor, as the callback receives this object as a
    // bare pointer.
    guint SubscribeResponse(const char* token, GDBusSignalCallback callback)
    {
        return g_dbus_connection_signal_subscribe(m_connection, kPortalName, "org.freedesktop.portal.Request",
                                                  "Response", RequestPath(m_connection, token).c_str(), nullptr,
                                                  G_DBUS_SIGNAL_FLAGS_NONE, callback, this, nullptr);
    }

    // Errors need no answer: a desktop without the service leaves the program without the shortcut.
    static void CallFinished(GObject* source, GAsyncResult* result, gpointer)
    {
        // The reply carries only the request's path, which RequestPath has already worked out, so
        // it is just released. The object is not used here, which lets a cancelled call finish
        // after its destruction.
        if (GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr))
            g_variant_unref(reply);
    }

    static void CreateResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                               GVariant* parameters, gpointer data)
    {
        guint32 response = 0;
        GVariant* results = nullptr;
        // The "@" format hands over a new reference to the results, released at the end. The
        // session string found below points into them, so it is used before that.
        g_variant_get(parameters, "(u@a{sv})", &response, &results);
        const gchar* session = nullptr;
        // Response 0 means success. A lookup fails when the type differs, so the handle is tried
        // both as a string and as an object path.
        if (response == 0 && (g_variant_lookup(results, "session_handle", "&s", &session) ||
                              g_variant_lookup(results, "session_handle", "&o", &session)))
            static_cast<PortalShortcut*>(data)->ListShortcuts(session);
        g_variant_unref(results);
    }

    // A desktop that asks the user before it binds a shortcut asks only once: what the session already
    // has is not bound again.
    void ListShortcuts(const char* session)
    {
        // Keeps a copy, because the text passed in goes away with the results of CreateResponse.
        m_session = session;
        // Subscribed before the list is asked for, so that one subscription serves both a shortcut
        // the session already has and one bound later.
        m_activatedId = g_dbus_connection_signal_subscribe(m_connection, kPortalName, kShortcutsInterface,
                                                           "Activated", kPortalPath, nullptr,
                                                           G_DBUS_SIGNAL_FLAGS_NONE, Activated, this, nullptr);
        m_listResponseId = SubscribeResponse(kListToken, ListResponse);
        GVariantBuilder options;
        g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(kListToken));
        g_dbus_connection_call(m_connection, kPortalName, kPortalPath, kShortcutsInterface, "ListShortcuts",
                               g_variant_new("(oa{sv})", session, &options), G_VARIANT_TYPE("(o)"),
                               G_DBUS_CALL_FLAGS_NONE, -1, m_cancellable, CallFinished, nullptr);
    }

    static void ListResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                             GVariant* parameters, gpointer data)
    {
        guint32 response = 0;
        GVariant* results = nullptr;
        g_variant_get(parameters, "(u@a{sv})", &response, &results);
        // Null when the entry is missing or has another type. The loop then finds nothing, and the
        // shortcut counts as not bound.
        GVariant* shortcuts = g_variant_lookup_value(results, "shortcuts", G_VARIANT_TYPE("a(sa{sv})"));
        bool bound = false;
        for (gsize i = 0; shortcuts && i < g_variant_n_children(shortcuts) && !bound; ++i)
        {
            const gchar* id = nullptr;
            // The id points into the list's data and is compared before the list is released. The
            // null pointer skips the shortcut's details.
            g_variant_get_child(shortcuts, i, "(&s@a{sv})", &id, nullptr);
            bound = std::string(id) == kShortcutId;
        }
        if (shortcuts)
            g_variant_unref(shortcuts);
        g_variant_unref(results);
        // A list that holds "toggle-window" ends the chain here, and an empty one leads to
        // BindShortcuts. A failed request also ends it, since it does not tell what is bound.
        if (response == 0 && !bound)
            static_cast<PortalShortcut*>(data)->BindShortcuts();
    }

    // Needs m_session, so it can run only after ListShortcuts has stored it. No Response is
    // subscribed for this request: a successful binding shows itself through the Activated
    // signals.
    void BindShortcuts()
    {
        GVariantBuilder options;
        g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(kBindToken));
        g_dbus_connection_call(m_connection, kPortalName, kPortalPath, kShortcutsInterface, "BindShortcuts",
                               g_variant_new("(o@a(sa{sv})sa{sv})", m_session.c_str(), Shortcuts(), "", &options),
                               G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, m_cancellable, CallFinished,
                               nullptr);
    }

    static void Activated(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                          GVariant* parameters, gpointer data)
    {
        PortalShortcut& self = *static_cast<PortalShortcut*>(data);
        const gchar* session = nullptr;
        const gchar* shortcut = nullptr;
        GVariant* options = nullptr;
        // The session and shortcut strings point into the parameters and need no release, the
        // timestamp is skipped, and the options are a reference of their own.
        g_variant_get(parameters, "(&o&st@a{sv})", &session, &shortcut, nullptr, &options);
        // The bus matches only string arguments, not object paths: the session is checked here.
        const bool ours = self.m_session == session && std::string(shortcut) == kShortcutId;
        // The token points into the options, so it is handed on before they are released. It is
        // also set before the callback runs, so that it is in place for whatever the callback does
        // with the window.
        const gchar* token = nullptr;
        if (ours && g_variant_lookup(options, "activation_token", "&s", &token))
            SetActivationToken(token);
        g_variant_unref(options);
        if (ours)
            self.m_onActivated();
    }

    std::function<void()> m_onActivated;
    GCancellable* m_cancellable;
    // Null until GotBus succeeds; afterwards a reference this object owns.
    GDBusConnection* m_connection = nullptr;
    // The session's object path, empty until the portal has created the session.
    std::string m_session;
    // Subscription ids, 0 until the step that makes each of them.
    guint m_createResponseId = 0;
    guint m_listResponseId = 0;
    guint m_activatedId = 0;
};

} // namespace

// Gives null when the program can grab the hot key itself, so the caller must expect that.
// Otherwise the shortcut works only as long as the returned object lives, and a failure to reach
// the portal is not reported.
std::unique_ptr<DesktopShortcut> BindDesktopShortcut(std::function<void()> onActivated)
{
    if (CanGrabGlobalHotKey())
        return nullptr;
    return std::make_unique<PortalShortcut>(std::move(onActivated));
}
