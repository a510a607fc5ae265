#include "platform/settings_store.h"

// The toolkit's config header brings what the registry classes need before them.
#include <wx/config.h>
#include <wx/msw/regconf.h>

wxConfigBase* CreateSettingsStore()
{
    // HKCU\Software\quelmar, with HKLM\Software\quelmar as the read-only fallback.
    return new wxRegConfig("quelmar", wxEmptyString, wxEmptyString, wxEmptyString, wxCONFIG_USE_GLOBAL_FILE);
}

// The registry keeps its layout and is written at the real end, which the end of the session also brings.
bool SettingsStoredAsTheyChange()
{
    return false;
}
