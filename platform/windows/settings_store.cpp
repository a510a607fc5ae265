#include "platform/settings_store.h"

// The toolkit's config header brings what the registry classes need before them.
#include <wx/config.h>
#include <wx/msw/regconf.h>
#include <wx/msw/wrapwin.h>

namespace
{
const wchar_t kSettingsKey[] = L"Software\\quelmar";

// The registry takes each write at once, so that another running copy reads it; a flush puts what
// was written since on disk (wxRegConfig::Flush does nothing, wx 3.2.2).
class FlushedRegConfig : public wxRegConfig
{
public:
    explicit FlushedRegConfig(long style) : wxRegConfig("quelmar", wxEmptyString, wxEmptyString, wxEmptyString, style)
    {
    }

    // What the real end wrote is on disk too.
    ~FlushedRegConfig() override { Flush(); }

    bool Flush(bool = false) override
    {
        if (!m_written)
            return true;
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return false;
        const bool flushed = ::RegFlushKey(key) == ERROR_SUCCESS;
        ::RegCloseKey(key);
        m_written = !flushed;
        return flushed;
    }

protected:
    bool DoWriteString(const wxString& key, const wxString& value) override
    {
        return Written(wxRegConfig::DoWriteString(key, value));
    }

    bool DoWriteLong(const wxString& key, long value) override
    {
        return Written(wxRegConfig::DoWriteLong(key, value));
    }

    bool DoWriteBinary(const wxString& key, const wxMemoryBuffer& value) override
    {
        return Written(wxRegConfig::DoWriteBinary(key, value));
    }

private:
    bool Written(bool written)
    {
        m_written = m_written || written;
        return written;
    }

    bool m_written = false;
};
}

wxConfigBase* CreateSettingsStore()
{
    // HKCU\Software\quelmar, with HKLM\Software\quelmar as the read-only fallback.
    return new FlushedRegConfig(wxCONFIG_USE_GLOBAL_FILE);
}

wxConfigBase* CreateUserSettingsReader()
{
    return new FlushedRegConfig(wxCONFIG_USE_LOCAL_FILE);
}

// Removing the two values of each entry costs about as much as reading them, one round trip to the registry
// each, and a log-off may cut the close short; left in place, they show an older version the history as it
// was at the upgrade.
bool OlderHistoryKeysRemoved()
{
    return false;
}
