#include "platform/settings_store.h"

#include "calc/history_store.h"

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/strconv.h>
#include <wx/stream.h>
#include <wx/utils.h>
#include <wx/wxcrt.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
const char* const kGlobalFile = "/etc/xdg/quelmar/quelmar.conf";

// The user's settings folder by the XDG base directory rules.
wxString ConfigHome()
{
    wxString home;
    if (wxGetEnv("XDG_CONFIG_HOME", &home) && wxIsAbsolutePath(home))
        return home;
    return wxGetHomeDir() + "/.config";
}

// Writes the file beside the old one, with the old one's permissions, and renames it
// into place: a crash or a full disk leaves the old file or the new one, never a part.
bool ReplaceFile(const wxString& path, const std::string& bytes)
{
    wxFile file;
    const wxString temporary = wxFileName::CreateTempFileName(path, &file);
    if (temporary.empty())
        return false;
    struct stat original;
    mode_t mode = 0;
    if (stat(path.fn_str(), &original) == 0)
    {
        mode = original.st_mode & 07777;
    }
    else
    {
        mode = umask(0);
        umask(mode);
        mode = 0666 & ~mode;
    }
    const bool written = chmod(temporary.fn_str(), mode) == 0 && file.Write(bytes.data(), bytes.size()) == bytes.size();
    if (file.Close() && written && rename(temporary.fn_str(), path.fn_str()) == 0)
        return true;
    wxRemoveFile(temporary);
    return false;
}

// The whole file as it is on disk; false when it cannot be read.
bool ReadWholeFile(const wxString& path, std::string* bytes)
{
    wxFFile file(path, "rb");
    char chunk[65536];
    size_t count;
    while (file.IsOpened() && (count = file.Read(chunk, sizeof chunk)) > 0)
        bytes->append(chunk, count);
    return file.IsOpened() && !file.Error();
}

// True for what UTF-8 cannot encode: a surrogate or a number beyond the last character,
// which the toolkit's lenient reading of a damaged file may give.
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

// True when the bytes encode a surrogate or a number beyond the last character, which
// the toolkit's UTF-8 decoder accepts all the same.
bool EncodesUnencodable(const std::string& bytes)
{
    for (size_t at = bytes.find_first_of("\xED\xF4\xF5\xF6\xF7"); at != std::string::npos;
         at = bytes.find_first_of("\xED\xF4\xF5\xF6\xF7", at + 1))
    {
        const unsigned char lead = static_cast<unsigned char>(bytes[at]);
        const unsigned char next = at + 1 < bytes.size() ? static_cast<unsigned char>(bytes[at + 1]) : 0;
        if ((lead == 0xED && next >= 0xA0) || (lead == 0xF4 && next >= 0x90) || lead > 0xF4)
            return true;
    }
    return false;
}

// UTF-8 that writes a line only up to its first NUL character, which only a damaged file
// holds, as the toolkit read it: the toolkit itself would end the line there and join
// the next line to it, losing that setting. What UTF-8 cannot encode becomes U+FFFD.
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

// The toolkit's file config for the files that HistoryFileConfig does not serve. It
// writes them back as UTF-8, whatever encoding they were read in (the toolkit would keep
// its guess and lose what that encoding cannot hold), through ReplaceFile (the toolkit
// removes the old file before it renames the new one into place), and creates the folder.
class XdgFileConfig : public wxFileConfig
{
public:
    XdgFileConfig(const wxString& localFile, const wxString& globalFile)
        : wxFileConfig("quelmar", wxEmptyString, localFile, globalFile,
                       wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE),
          m_localFile(localFile)
    {
    }

    // Saving the text marks it written for the base class, which therefore neither
    // writes it again nor logs a failed write, whose box would keep the program open.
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
        if (wxFileExists(m_localFile) ? ReadWholeFile(m_localFile, &onDisk) && onDisk == text : text.empty())
            return true;
        const wxString folder = wxFileName(m_localFile).GetPath();
        if (!wxDirExists(folder))
            wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return ReplaceFile(m_localFile, text);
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

    // Numbers, switches and bytes are written as text too. A key that the file marks
    // unchangeable with '!' refuses the write, which the program ignores without a box.
    bool DoWriteString(const wxString& key, const wxString& value) override
    {
        wxLogNull noLog;
        return wxFileConfig::DoWriteString(key, value);
    }

private:
    wxString m_localFile;
};

// The history keys he<n> and hr<n> (n written without leading zeros), compared
// without regard to case as the toolkit compares names.
struct HistoryKey
{
    bool result;
    size_t index;
};

template <typename Text>
bool ParseHistoryKey(const Text& name, size_t length, HistoryKey* key)
{
    if (length < 3 || length > 9 || (name[0] != 'h' && name[0] != 'H'))
        return false;
    const bool result = name[1] == 'r' || name[1] == 'R';
    if ((!result && name[1] != 'e' && name[1] != 'E') || (name[2] == '0' && length > 3))
        return false;
    size_t index = 0;
    for (size_t i = 2; i < length; ++i)
    {
        if (name[i] < '0' || name[i] > '9')
            return false;
        index = index * 10 + static_cast<size_t>(name[i] - '0');
    }
    key->result = result;
    key->index = index;
    return true;
}

bool ParseHistoryKey(const wxString& name, HistoryKey* key)
{
    return ParseHistoryKey(name, name.length(), key);
}

// The value text of a line as the toolkit reads it: quotes and backslash escapes undone.
wxString FilterInValue(const wxString& text)
{
    wxString value;
    if (text.empty())
        return value;
    value.reserve(text.length());
    wxString::const_iterator i = text.begin();
    const wxString::const_iterator end = text.end();
    const bool quoted = *i == '"';
    if (quoted)
        ++i;
    for (; i != end; ++i)
    {
        if (*i == '\\')
        {
            if (++i == end)
                break;
            switch ((*i).GetValue())
            {
            case 'n':
                value += '\n';
                break;
            case 'r':
                value += '\r';
                break;
            case 't':
                value += '\t';
                break;
            case '\\':
                value += '\\';
                break;
            case '"':
                value += '"';
                break;
            }
        }
        else if (*i != '"' || !quoted)
        {
            value += *i;
        }
    }
    return value;
}

// The value as the toolkit writes it: quoted when it starts with a blank or a quote.
wxString FilterOutValue(const wxString& value)
{
    if (value.empty())
        return value;
    wxString text;
    text.reserve(value.length() + 2);
    const bool quoted = wxIsspace(value[0]) || value[0] == '"';
    if (quoted)
        text += '"';
    for (const wxUniChar c : value)
    {
        switch (c.GetValue())
        {
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\t':
            text += "\\t";
            break;
        case '\\':
            text += "\\\\";
            break;
        case '"':
            text += quoted ? "\\\"" : "\"";
            break;
        default:
            text += c;
        }
    }
    if (quoted)
        text += '"';
    return text;
}

// The name as the toolkit writes it: letters, digits and a few signs stay as they are.
wxString FilterOutName(const wxString& name)
{
    wxString text;
    for (const wxUniChar c : name)
    {
        if (!wxIsalnum(c) && !wxStrchr(wxT("@_/-!.*%()"), c))
            text += '\\';
        text += c;
    }
    return text;
}

// The history keeps tens of thousands of entries, which the toolkit's file config
// stores in a sorted array: reading the file then takes time quadratic in their
// number, and every entry costs a few hundred bytes for as long as the program runs.
// This store keeps the history lines itself, as UTF-8 text, and hands the toolkit only
// the other settings, with one place-holder entry standing where each run of history
// lines goes; the file it writes is the one the toolkit would write. It serves files as
// this program writes them: UTF-8 without groups, the history lines in one run after
// the other settings. Any other file is left to XdgFileConfig.
class HistoryFileConfig : public wxFileConfig
{
public:
    static HistoryFileConfig* Open(const wxString& localFile)
    {
        if (wxFileExists(kGlobalFile))
            return nullptr;
        std::string bytes;
        if (wxFileExists(localFile) && !ReadBytes(localFile, &bytes))
            return nullptr;

        std::vector<std::string> history;
        wxString settings;
        bool historyEnded = false;
        for (std::string& line : SplitLines(bytes))
        {
            if (IsHistoryLine(line))
            {
                if (historyEnded)
                    return nullptr;
                if (history.empty())
                    settings << PlaceHolderName(0) << "=\n";
                history.push_back(std::move(line));
                continue;
            }
            historyEnded = !history.empty();
            const wxString text = wxString::FromUTF8(line.data(), line.size());
            wxString::const_iterator start = text.begin();
            while (start != text.end() && wxIsspace(*start))
                ++start;
            if (start == text.end())
            {
                // The toolkit's stream reader drops empty lines; a marker keeps their place.
                settings << (text.empty() ? wxString(kEmptyLineMarker) : text) << '\n';
                continue;
            }
            if (text.StartsWith(kEmptyLineMarker))
                return nullptr;
            // The last history line must stay the last entry, which is where new entries go.
            if (*start != '#' && *start != ';' &&
                (historyEnded || *start == '[' || MayNameHistory(wxString(start, text.end()))))
                return nullptr;
            settings << text << '\n';
        }

        wxStringInputStream stream(settings);
        HistoryFileConfig* store = new HistoryFileConfig(stream, localFile);
        if (!history.empty() && !store->AdoptRun(std::move(history)))
        {
            delete store;
            return nullptr;
        }
        return store;
    }

    ~HistoryFileConfig() override
    {
        Flush();
    }

    bool Flush(bool = false) override
    {
        wxLogNull noLog;
        if (!m_dirty)
            return true;
        const wxString folder = wxFileName(m_localFile).GetPath();
        if (!wxDirExists(folder))
            wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        if (!ReplaceFile(m_localFile, Text()))
            return false;
        m_dirty = false;
        return true;
    }

    bool Save(wxOutputStream& stream, const wxMBConv& conv = wxConvAuto()) override
    {
        const std::string text = Text();
        const wxCharBuffer bytes = wxString::FromUTF8(text.data(), text.size()).mb_str(conv);
        return stream.WriteAll(bytes.data(), bytes.length());
    }

    bool HasEntry(const wxString& name) const override
    {
        HistoryKey key;
        if (IsHistoryName(name, &key))
            return LineOf(key) != kAbsent;
        return wxFileConfig::HasEntry(name);
    }

    size_t GetNumberOfEntries(bool recursive = false) const override
    {
        // The toolkit counts the groups below by calling this again on each of them.
        if (m_counting || !GetPath().empty())
            return wxFileConfig::GetNumberOfEntries(recursive);
        m_counting = true;
        const size_t count = wxFileConfig::GetNumberOfEntries(recursive) + m_present - m_runs.size();
        m_counting = false;
        return count;
    }

    bool GetFirstEntry(wxString& name, long& index) const override
    {
        if (!GetPath().empty())
            return wxFileConfig::GetFirstEntry(name, index);
        // The toolkit lists the names of a group sorted without regard to case.
        m_listed.clear();
        wxString baseName;
        long baseIndex = 0;
        while (wxFileConfig::GetNextEntry(baseName, baseIndex))
            if (!baseName.Lower().StartsWith(kPlaceHolderPrefix))
                m_listed.push_back(baseName);
        for (const Line& line : m_lines)
            if (line.present)
                m_listed.push_back(NameOf(line));
        std::sort(m_listed.begin(), m_listed.end(),
                  [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; });
        index = 0;
        return GetNextEntry(name, index);
    }

    bool GetNextEntry(wxString& name, long& index) const override
    {
        if (!GetPath().empty())
            return wxFileConfig::GetNextEntry(name, index);
        if (index < 0 || static_cast<size_t>(index) >= m_listed.size())
            return false;
        name = m_listed[index++];
        return true;
    }

    // Entries are renamed within the top of the file, by plain names, as the toolkit does.
    bool RenameEntry(const wxString& oldName, const wxString& newName) override
    {
        HistoryKey key;
        if (!IsHistoryName(oldName, &key) && !IsHistoryName(newName, &key))
            return Changed(wxFileConfig::RenameEntry(oldName, newName));
        wxString value;
        if (!HasEntry(oldName) || HasEntry(newName) || !DoReadString(oldName, &value))
            return false;
        return DeleteEntry(oldName, false) && DoWriteString(newName, value);
    }

    bool DeleteEntry(const wxString& name, bool groupIfEmptyAlso = true) override
    {
        HistoryKey key;
        if (!IsHistoryName(name, &key))
            return Changed(wxFileConfig::DeleteEntry(name, groupIfEmptyAlso));
        const size_t line = LineOf(key);
        if (line == kAbsent)
            return false;
        m_lines[line].present = false;
        SetLineOf(key, kAbsent);
        --m_present;
        return Changed(true);
    }

    bool RenameGroup(const wxString& oldName, const wxString& newName) override
    {
        return Changed(wxFileConfig::RenameGroup(oldName, newName));
    }

    bool DeleteGroup(const wxString& name) override
    {
        return Changed(wxFileConfig::DeleteGroup(name));
    }

    bool DeleteAll() override
    {
        for (std::vector<size_t>& lines : m_byIndex)
            lines.clear();
        m_farIndex.clear();
        m_names.clear();
        m_lines.clear();
        m_runs.clear();
        m_present = 0;
        m_historyIsLast = false;
        wxFileConfig::DeleteAll();
        m_dirty = false;
        return !wxFileExists(m_localFile) || wxRemoveFile(m_localFile);
    }

protected:
    bool DoReadString(const wxString& name, wxString* value) const override
    {
        HistoryKey key;
        if (!IsHistoryName(name, &key))
            return wxFileConfig::DoReadString(name, value);
        const size_t line = LineOf(key);
        if (line == kAbsent)
            return false;
        *value = ValueOf(m_lines[line]);
        return true;
    }

    bool DoWriteString(const wxString& name, const wxString& value) override
    {
        wxLogNull noLog;
        HistoryKey key;
        if (!IsHistoryName(name, &key))
            return Changed(wxFileConfig::DoWriteString(name, value));
        m_dirty = true;
        const size_t existing = LineOf(key);
        if (existing != kAbsent)
        {
            // As the toolkit does, an unchanged value keeps its line as it is.
            Line& line = m_lines[existing];
            if (HoldsValue(line, value))
                return true;
            std::string text(line.text, 0, line.text.find('=') + 1);
            AppendValueText(value, &text);
            line.text = std::move(text);
            return true;
        }
        // A new entry follows the last line written: at the end of the current run of
        // history lines, or in a new run placed where the toolkit puts its next entry.
        if (!m_historyIsLast)
        {
            wxFileConfig::DoWriteString(PlaceHolderName(m_runs.size()), wxString());
            m_runs.push_back(std::vector<size_t>());
            m_historyIsLast = true;
        }
        Line line;
        line.key = key;
        const wxString given = name.AfterLast('/');
        if (given != CanonicalName(key))
            m_names[m_lines.size()] = given;
        line.text = ToUtf8(FilterOutName(given)) + "=";
        AppendValueText(value, &line.text);
        SetLineOf(key, m_lines.size());
        m_runs.back().push_back(m_lines.size());
        m_lines.push_back(std::move(line));
        ++m_present;
        return true;
    }

private:
    struct Line
    {
        std::string text;
        HistoryKey key{false, 0};
        bool present = true;
    };

    static constexpr size_t kAbsent = static_cast<size_t>(-1);
    static constexpr const char* kEmptyLineMarker = "#\x01";
    static constexpr const char* kPlaceHolderPrefix = "%quelmar-history-";

    HistoryFileConfig(wxInputStream& settings, const wxString& localFile)
        : wxFileConfig(settings, wxConvUTF8), m_localFile(localFile)
    {
    }

    // Takes the history lines read from the file, as the first run; false on a key read twice.
    bool AdoptRun(std::vector<std::string> texts)
    {
        m_runs.push_back(std::vector<size_t>());
        m_runs.back().reserve(texts.size());
        m_lines.reserve(texts.size());
        for (std::string& text : texts)
        {
            Line line;
            ParseHistoryKey(text.data(), text.find('='), &line.key);
            if (LineOf(line.key) != kAbsent)
                return false;
            line.text = std::move(text);
            SetLineOf(line.key, m_lines.size());
            m_runs.back().push_back(m_lines.size());
            m_lines.push_back(std::move(line));
        }
        m_present = m_lines.size();
        m_historyIsLast = true;
        return true;
    }

    static bool ReadBytes(const wxString& path, std::string* bytes)
    {
        if (!ReadWholeFile(path, bytes))
            return false;
        // A byte order mark, NUL bytes, other encodings and what UTF-8 cannot hold are read by
        // the toolkit's own rules.
        if (bytes->compare(0, 3, "\xEF\xBB\xBF") == 0 || bytes->find('\0') != std::string::npos ||
            EncodesUnencodable(*bytes))
            return false;
        return bytes->empty() || wxConvUTF8.ToWChar(nullptr, 0, bytes->data(), bytes->size()) != wxCONV_FAILED;
    }

    // Lines ended by LF, CR LF or CR, as the toolkit's text file reads them.
    static std::vector<std::string> SplitLines(const std::string& text)
    {
        std::vector<std::string> lines;
        lines.reserve(std::count(text.begin(), text.end(), '\n') + 1);
        size_t start = 0;
        for (size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] != '\n' && text[i] != '\r')
                continue;
            lines.emplace_back(text, start, i - start);
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        if (start < text.size())
            lines.emplace_back(text, start, std::string::npos);
        return lines;
    }

    // A line "he<n>=..." or "hr<n>=..." exactly as this program writes it.
    static bool IsHistoryLine(const std::string& line)
    {
        if (line.size() < 4 || line[0] != 'h' || (line[1] != 'e' && line[1] != 'r'))
            return false;
        const size_t equals = line.find('=');
        HistoryKey key;
        return equals != std::string::npos && ParseHistoryKey(line.data(), equals, &key);
    }

    // True for a line whose name might stand for a history entry or a place-holder
    // in a way this store does not keep apart from the other settings.
    static bool MayNameHistory(const wxString& line)
    {
        wxString name = line.BeforeFirst('=');
        if (name.find('\\') != wxString::npos)
            return true;
        name.Trim(true).Trim(false);
        if (name.StartsWith("!"))
            name.erase(0, 1);
        name.MakeLower();
        if (name.StartsWith(kPlaceHolderPrefix))
            return true;
        return name.length() >= 3 && name[0] == 'h' && (name[1] == 'e' || name[1] == 'r') && name[2] >= '0' &&
               name[2] <= '9';
    }

    static wxString PlaceHolderName(size_t run)
    {
        return kPlaceHolderPrefix + wxString::Format("%zu", run);
    }

    static wxString CanonicalName(const HistoryKey& key)
    {
        return HistoryKeyName(key.result, key.index);
    }

    static std::string ToUtf8(const wxString& text)
    {
        const wxString encodable = ReplaceUnencodable(text);
        const wxScopedCharBuffer bytes = encodable.utf8_str();
        return std::string(bytes.data(), bytes.length());
    }

    // The value text of a line that reads as it stands: plain ASCII that starts with no
    // blank and holds no quote or backslash, the usual value. False for any other.
    static bool PlainValueText(const Line& line, const char** begin, size_t* length)
    {
        const size_t equals = line.text.find('=');
        *begin = line.text.data() + equals + 1;
        *length = line.text.size() - equals - 1;
        bool plain = *length == 0 || !strchr(" \t\v\f\"", (*begin)[0]);
        for (size_t i = 0; plain && i < *length; ++i)
            plain = static_cast<unsigned char>((*begin)[i]) < 0x80 && (*begin)[i] != '\\' && (*begin)[i] != '"';
        return plain;
    }

    // Appends the value as the toolkit writes it, in UTF-8; plain ASCII goes in as it stands.
    // The characters are read straight from the string: iterating a wxString converts each.
    static void AppendValueText(const wxString& value, std::string* text)
    {
        const wchar_t* const chars = value.wc_str();
        const size_t length = value.length();
        bool plain = length == 0 || !(wxIsspace(chars[0]) || chars[0] == L'"');
        for (size_t i = 0; plain && i < length; ++i)
        {
            const wchar_t c = chars[i];
            plain = c < 0x80 && c != L'\n' && c != L'\r' && c != L'\t' && c != L'\\' && c != L'"';
        }
        if (!plain)
        {
            *text += ToUtf8(FilterOutValue(value));
            return;
        }
        text->append(chars, chars + length);
    }

    // True when the line's value reads as the given one.
    static bool HoldsValue(const Line& line, const wxString& value)
    {
        const char* begin;
        size_t length;
        if (!PlainValueText(line, &begin, &length))
            return ValueOf(line) == value;
        if (value.length() != length)
            return false;
        const wchar_t* const chars = value.wc_str();
        for (size_t at = 0; at < length; ++at)
            if (chars[at] != static_cast<wchar_t>(static_cast<unsigned char>(begin[at])))
                return false;
        return true;
    }

    static wxString ValueOf(const Line& line)
    {
        const char* begin;
        size_t length;
        if (PlainValueText(line, &begin, &length))
            return wxString(std::wstring(begin, begin + length));
        const wxString text = wxString::FromUTF8(begin, length);
        wxString::const_iterator start = text.begin();
        while (start != text.end() && wxIsspace(*start))
            ++start;
        return FilterInValue(wxString(start, text.end()));
    }

    wxString NameOf(const Line& line) const
    {
        const auto given = m_names.find(static_cast<size_t>(&line - m_lines.data()));
        return given == m_names.end() ? CanonicalName(line.key) : given->second;
    }

    // A history name this store keeps: one at the top of the file.
    bool IsHistoryName(const wxString& name, HistoryKey* key) const
    {
        // Compared by character: a narrow text would go through the locale's conversion.
        if (!name.empty() && name[0] == '/')
            return name.find('/', 1) == wxString::npos && ParseHistoryKey(name.substr(1), key);
        return GetPath().empty() && ParseHistoryKey(name, key);
    }

    // Where the lines of the numbers in use are found; far-off numbers go to a map.
    size_t LineOf(const HistoryKey& key) const
    {
        const std::vector<size_t>& lines = m_byIndex[key.result];
        if (key.index < lines.size())
            return lines[key.index];
        const auto found = m_farIndex.find(std::make_pair(key.result, key.index));
        return found == m_farIndex.end() ? kAbsent : found->second;
    }

    void SetLineOf(const HistoryKey& key, size_t line)
    {
        std::vector<size_t>& lines = m_byIndex[key.result];
        if (key.index >= lines.size() && key.index < lines.size() + 4096)
            lines.resize(key.index + 1, kAbsent);
        if (key.index < lines.size())
            lines[key.index] = line;
        else if (line == kAbsent)
            m_farIndex.erase(std::make_pair(key.result, key.index));
        else
            m_farIndex[std::make_pair(key.result, key.index)] = line;
    }

    // Notes a change made through the toolkit's part, after which its next new entry
    // comes after the last line it wrote.
    bool Changed(bool changed)
    {
        m_dirty = m_dirty || changed;
        m_historyIsLast = m_historyIsLast && !changed;
        return changed;
    }

    // The whole file: the toolkit's lines with each place-holder replaced by its run.
    std::string Text()
    {
        wxStringOutputStream stream(nullptr, wxConvUTF8);
        wxFileConfig::Save(stream, wxConvUTF8);
        const std::string settings = ToUtf8(stream.GetString());
        const std::string prefix = kPlaceHolderPrefix;
        std::string text;
        text.reserve(settings.size() + m_lines.size() * 24);
        size_t start = 0;
        while (start < settings.size())
        {
            size_t end = settings.find('\n', start);
            if (end == std::string::npos)
                end = settings.size();
            const std::string line = settings.substr(start, end - start);
            start = end + 1;
            if (line == kEmptyLineMarker)
            {
                text += '\n';
                continue;
            }
            size_t run = m_runs.size();
            if (line.compare(0, prefix.size(), prefix) == 0 && line.back() == '=')
                run = std::strtoul(line.c_str() + prefix.size(), nullptr, 10);
            if (run >= m_runs.size())
            {
                text += line + '\n';
                continue;
            }
            for (size_t index : m_runs[run])
            {
                if (!m_lines[index].present)
                    continue;
                text += m_lines[index].text;
                text += '\n';
            }
        }
        return text;
    }

    wxString m_localFile;
    std::vector<Line> m_lines;
    // The line of each number in use, for expressions ([0]) and results ([1]).
    std::vector<size_t> m_byIndex[2];
    std::map<std::pair<bool, size_t>, size_t> m_farIndex;
    // Names written in another case than the usual one, by line.
    std::map<size_t, wxString> m_names;
    // The lines of each run of history lines, in the order of the file.
    std::vector<std::vector<size_t>> m_runs;
    size_t m_present = 0;
    bool m_historyIsLast = false;
    bool m_dirty = false;
    mutable bool m_counting = false;
    mutable std::vector<wxString> m_listed;
};
}

wxConfigBase* CreateSettingsStore()
{
    // A damaged file yields the defaults for what cannot be read, without messages;
    // the toolkit asserts on some malformed lines, which must not stop the start.
    wxLogNull noLog;
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    const wxString localFile = ConfigHome() + "/quelmar/quelmar.conf";
    wxConfigBase* store = HistoryFileConfig::Open(localFile);
    if (!store)
        store = new XdgFileConfig(localFile, kGlobalFile);
    wxSetAssertHandler(assertHandler);
    return store;
}
