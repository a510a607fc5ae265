#include "platform/settings_store.h"

#include <wx/filefn.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace
{
// The user's settings folder by the XDG base directory rules.
wxString ConfigHome()
{
    wxString home;
    if (wxGetEnv("XDG_CONFIG_HOME", &home) && wxIsAbsolutePath(home))
        return home;
    return wxGetHomeDir() + "/.config";
}

// A file config that creates its folder when it first writes; the toolkit already
// writes through a temporary file that replaces the old one only when complete.
class XdgFileConfig : public wxFileConfig
{
public:
    XdgFileConfig(const wxString& localFile, const wxString& globalFile)
        : wxFileConfig("quelmar", wxEmptyString, localFile, globalFile,
                       wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE),
          m_folder(wxFileName(localFile).GetPath())
    {
    }

    ~XdgFileConfig() override
    {
        Flush();
    }

    bool Flush(bool currentOnly = false) override
    {
        wxLogNull noLog;
        if (!wxDirExists(m_folder))
            wxFileName::Mkdir(m_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return wxFileConfig::Flush(currentOnly);
    }

private:
    wxString m_folder;
};
}

wxConfigBase* CreateSettingsStore()
{
    // A damaged file yields the defaults for what cannot be read, without messages;
    // the toolkit asserts on some malformed lines, which must not stop the start.
    wxLogNull noLog;
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    wxConfigBase* store = new XdgFileConfig(ConfigHome() + "/quelmar/quelmar.conf", "/etc/xdg/quelmar/quelmar.conf");
    wxSetAssertHandler(assertHandler);
    return store;
}
