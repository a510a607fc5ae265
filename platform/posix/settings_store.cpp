#include "platform/settings_store.h"

#include "platform/durable_file.h"
#include "platform/posix/xdg_folders.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <string>

namespace
{
const char* const kGlobalFile = "/etc/xdg/quelmar/quelmar.conf";

// True for what UTF-8 cannot encode: a surrogate or a number beyond the last character,
// which wxFileConfig's lenient reading of a damaged file (wxConvAuto, wx 3.2.2) may give.
bool IsUnencodable(wchar_t c)
{
    return (c >= 0xD800 && c <= 0xDFFF) || static_cast<unsigned long>(c) > 0x10FFFF;
}

const wchar_t kReplacementCharacter = 0xFFFD;

wxString ReplaceUnencodable(wxString text)
{
    for (wxString::iterator c = text.begin(); c != text.end(); ++c)
        if (IsUnencodable(static_cast<wchar_t>((*c).GetValue())))
            *c = kReplacementCharacter;
    return text;
}

// UTF-8 that writes a line only up to its first NUL character, which only a damaged file
// holds, as it was read: wxFileConfig::Save would write it up to that NUL but without its
// line end, wx 3.2.2, joining the next line to it and losing that setting. What UTF-8 cannot encode becomes U+FFFD.
class Utf8LineUpToNul : public wxMBConvStrictUTF8
{
public:
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen = wxNO_LEN) const override
    {
        if (srcLen == wxNO_LEN)
            return wxMBConvStrictUTF8::FromWChar(dst, dstLen, src, srcLen);
        // One line with its line end, perhaps followed by the terminating NUL.
        std::wstring line(src, srcLen);
        const bool terminated = !line.empty() && line.back() == L'\0';
        if (terminated)
            line.pop_back();
        const size_t nul = line.find(L'\0');
        if (nul != std::wstring::npos)
            line.erase(nul, line.find_last_not_of(L"\r\n") + 1 - nul);
        std::replace_if(line.begin(), line.end(), IsUnencodable, kReplacementCharacter);
        if (terminated)
            line.push_back(L'\0');
        return wxMBConvStrictUTF8::FromWChar(dst, dstLen, line.data(), line.size());
    }

    wxMBConv* Clone() const override { return new Utf8LineUpToNul; }
};

// The toolkit's file config, writing the file back as UTF-8 whatever encoding it was read
// in (wxFileConfig::Flush keeps its guess, wx 3.2.2, and loses what that encoding cannot
// hold), and through ReplaceFileDurably: wxFileConfig::Flush removes the old file before
// the rename and flushes nothing to disk, wx 3.2.2. Only the keys this copy changed are
// written, into the file as it is on disk then, so that what another running copy has
// stored meanwhile stays.
class XdgFileConfig : public wxFileConfig
{
public:
    // Without a global file, the user's own file alone.
    XdgFileConfig(const wxString& localFile, const wxString& globalFile)
        : wxFileConfig("quelmar", wxEmptyString, localFile, globalFile,
                       wxCONFIG_USE_LOCAL_FILE | (globalFile.empty() ? 0 : wxCONFIG_USE_GLOBAL_FILE)),
          m_localFile(localFile)
    {
    }

    // ~wxFileConfig writes a changed file again and logs when that fails, wx 3.2.2; saving
    // the text here marks it written, so no log box keeps the ending program open.
    ~XdgFileConfig() override { Flush(); }

    bool Flush(bool = false) override
    {
        wxLogNull noLog;
        if (m_changes.empty())
        {
            SavedText();
            return true;
        }
        // Two copies take turns, so that neither writes over what the other has just stored.
        FolderLock lock(m_localFile.BeforeLast('/'));
        std::unique_ptr<XdgFileConfig> onDisk(OpenSettingsFile(m_localFile));
        // wxFileConfig asserts when it changes the tree of some malformed files, wx 3.2.2.
        const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
        for (const Change& change : m_changes)
        {
            if (change.second)
                onDisk->wxFileConfig::DoWriteString(change.first, *change.second);
            else
                onDisk->wxFileConfig::DeleteEntry(change.first, false);
        }
        const std::string text = onDisk->SavedText();
        wxSetAssertHandler(assertHandler);
        // Marks this copy's own text written: the file on disk is the one that counts.
        SavedText();
        std::string stored;
        const FileReading reading = ReadWholeFile(m_localFile, &stored);
        const bool written = reading == FileReading::Missing ? text.empty()
                                                             : reading == FileReading::Read && stored == text;
        if (!written && !ReplaceFileDurably(m_localFile, text))
            return false;
        m_changes.clear();
        return true;
    }

    bool DeleteEntry(const wxString& key, bool deleteGroupIfEmpty = true) override
    {
        if (!wxFileConfig::DeleteEntry(key, deleteGroupIfEmpty))
            return false;
        m_changes.emplace_back(key, std::nullopt);
        return true;
    }

    // Opens the file as it is on disk now. A damaged file yields the defaults for what
    // cannot be read, without messages; wxFileConfig's constructor asserts on some
    // malformed lines, wx 3.2.2, which must not stop the start.
    static XdgFileConfig* OpenSettingsFile(const wxString& localFile, const wxString& globalFile = kGlobalFile)
    {
        wxLogNull noLog;
        const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
        XdgFileConfig* store = new XdgFileConfig(localFile, globalFile);
        wxSetAssertHandler(assertHandler);
        return store;
    }

protected:
    // A value is read as it will be written back.
    bool DoReadString(const wxString& key, wxString* value) const override
    {
        if (!wxFileConfig::DoReadString(key, value))
            return false;
        *value = ReplaceUnencodable(*value);
        return true;
    }

    // Numbers, switches and bytes are written as text too. wxFileConfig::DoWriteString
    // logs the refused write of a key that the file marks unchangeable with '!', wx 3.2.2;
    // the program ignores it without a box. A value written as it was read is no change.
    bool DoWriteString(const wxString& key, const wxString& value) override
    {
        wxLogNull noLog;
        wxString previous;
        const bool existed = wxFileConfig::DoReadString(key, &previous);
        if (!wxFileConfig::DoWriteString(key, value))
            return false;
        if (!existed || previous != value)
            m_changes.emplace_back(key, value);
        return true;
    }

private:
    // A key as the program wrote it, at the root where all its keys are, and its new
    // value; none for a deleted key.
    using Change = std::pair<wxString, std::optional<wxString>>;

    // The text the file would hold, which marks it written for wxFileConfig.
    std::string SavedText()
    {
        wxMemoryOutputStream stream;
        if (!wxFileConfig::Save(stream, Utf8LineUpToNul()))
            return std::string();
        std::string text(stream.GetLength(), '\0');
        stream.CopyTo(&text[0], text.size());
        return text;
    }

    wxString m_localFile;
    // In the order made, so that a later change of a key wins.
    std::vector<Change> m_changes;
};
}

namespace
{
wxString LocalSettingsFile()
{
    // wxStandardPaths asserts without an application object, wx 3.2.2; the store works all the same.
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    const wxString localFile = XdgConfigHome() + "/quelmar/quelmar.conf";
    wxSetAssertHandler(assertHandler);
    return localFile;
}
}

wxConfigBase* CreateSettingsStore()
{
    return XdgFileConfig::OpenSettingsFile(LocalSettingsFile());
}

wxConfigBase* CreateUserSettingsReader()
{
    return XdgFileConfig::OpenSettingsFile(LocalSettingsFile(), wxString());
}

// The settings file is rewritten at each change anyway: the keys go with the next write.
bool OlderHistoryKeysRemoved()
{
    return true;
}
