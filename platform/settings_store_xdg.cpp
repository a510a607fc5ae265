#include "platform/settings_store.h"

#include "platform/durable_file.h"
#include "platform/xdg_folders.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>

#include <algorithm>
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
// the rename and flushes nothing to disk, wx 3.2.2.
class XdgFileConfig : public wxFileConfig
{
public:
    XdgFileConfig(const wxString& localFile, const wxString& globalFile)
        : wxFileConfig("quelmar", wxEmptyString, localFile, globalFile,
                       wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE),
          m_localFile(localFile)
    {
    }

    // ~wxFileConfig writes a changed file again and logs when that fails, wx 3.2.2; saving
    // the text here marks it written, so no log box keeps the ending program open.
    ~XdgFileConfig() override { Flush(); }

    bool Flush(bool = false) override
    {
        wxLogNull noLog;
        wxMemoryOutputStream stream;
        if (!wxFileConfig::Save(stream, Utf8LineUpToNul()))
            return false;
        std::string text(stream.GetLength(), '\0');
        stream.CopyTo(&text[0], text.size());
        std::string onDisk;
        const FileReading reading = ReadWholeFile(m_localFile, &onDisk);
        if (reading == FileReading::Missing ? text.empty() : reading == FileReading::Read && onDisk == text)
            return true;
        return ReplaceFileDurably(m_localFile, text);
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
    // the program ignores it without a box.
    bool DoWriteString(const wxString& key, const wxString& value) override
    {
        wxLogNull noLog;
        return wxFileConfig::DoWriteString(key, value);
    }

private:
    wxString m_localFile;
};
}

wxConfigBase* CreateSettingsStore()
{
    // A damaged file yields the defaults for what cannot be read, without messages;
    // wxFileConfig's constructor asserts on some malformed lines, wx 3.2.2, which must not
    // stop the start.
    wxLogNull noLog;
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    const wxString localFile = XdgConfigHome() + "/quelmar/quelmar.conf";
    wxConfigBase* store = new XdgFileConfig(localFile, kGlobalFile);
    wxSetAssertHandler(assertHandler);
    return store;
}
