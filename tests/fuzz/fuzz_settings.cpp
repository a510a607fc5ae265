// Any bytes as the settings file and, after a line holding only the record separator
// (0x1E), as the history file; without that line there is no history file, as before the
// history had a file of its own. Opened with the program's own stores: the start reads
// every setting and the history as the program does (from the history file, or from
// the settings' he<n>/hr<n> keys when there is none), the close writes them back, and
// the files that this writes must give back exactly what was written, without history
// keys left in the settings. The same holds for stores that start without files.
// Nothing may reach the log while the program closes: in the program that is a message
// box that keeps the ending program from ending.
#include "calc/calculation_history.h"
#include "calc/history_keys.h"
#include "calc/history_store.h"
#include "platform/settings_store.h"
#include "platform/state_folder.h"
#include "tests/fuzz/fuzz_support.h"

#include <wx/confbase.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <strings.h>
#include <string>
#include <vector>

namespace
{
struct Settings
{
    long saveHistory = 0;
    wxString outputFormat;
    wxString historyFormat;
    wxString dateTimeFormat;
    bool closeHide = false;
    bool runAtStartup = false;
    std::vector<HistoryEntry> history;
    long resultSelection = 0;
    wxMemoryBuffer unitFlags;
};

// A folder of the fuzzer's own, given to the store as the user's settings folder.
wxString g_settingsFolder;
wxString g_settingsFile;
wxString g_historyFile;
const std::string kHistorySeparator = "\n\x1e\n";

void RemoveSettingsFolder()
{
    wxFileName::Rmdir(g_settingsFolder, wxPATH_RMDIR_RECURSIVE);
}

// Counts what reaches the log while it lives.
class LogCounter : public wxLog
{
public:
    LogCounter() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCounter() override { wxLog::SetActiveTarget(m_previous); }

    wxString Messages() const { return m_messages; }

protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        m_messages += message + "\n";
    }

private:
    wxLog* m_previous;
    wxString m_messages;
};

void WriteFile(const wxString& path, const std::string& bytes)
{
    wxFile file(path, wxFile::write);
    if (!file.IsOpened() || file.Write(bytes.data(), bytes.size()) != bytes.size())
        FuzzFailure("a file for the input could not be written");
}

wxString SettingsFileText()
{
    wxFile file(g_settingsFile);
    std::vector<char> bytes(file.IsOpened() ? static_cast<std::size_t>(file.Length()) : 0);
    if (!bytes.empty() && file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        FuzzFailure("the written settings file could not be read");
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

// The reads of the start, in their order, with the program's defaults.
Settings Load(wxConfigBase& store, CalculationHistory& history)
{
    wxLogNull noLog;
    Settings settings;
    store.Read("savehistory", &settings.saveHistory, 0L);
    store.Read("resultfmt", &settings.outputFormat, "%.02f");
    store.Read("historyfmt", &settings.historyFormat, "%s = %s");
    store.Read("dtfmt", &settings.dateTimeFormat, "%d.%m.%Y %H:%M:%S");
    store.Read("closehide", &settings.closeHide, false);
    store.Read("runwin", &settings.runAtStartup, false);
    history.SetSaving(true);
    history.Load();
    settings.history = history.Entries().ToVector();
    store.Read("resultsel", &settings.resultSelection, 0L);
    settings.unitFlags.AppendByte(1);
    settings.unitFlags.AppendData("\0\0\0\0", 4);
    wxMemoryBuffer storedFlags;
    if (store.Read("dtitems", &storedFlags) && storedFlags.GetDataLen() > 0)
        settings.unitFlags = storedFlags;
    return settings;
}

// The settings as the store holds them, its texts as they are, not what the
// environment makes of them.
Settings Reread(wxConfigBase& store)
{
    store.SetExpandEnvVars(false);
    CalculationHistory history(OpenHistoryStore(store, StateFolder()), [] {});
    return Load(store, history);
}

// The writes of the close: the unit flags always as five bytes, the result
// selection only when it names a view.
void Save(wxConfigBase& store, CalculationHistory& history, Settings& settings)
{
    store.Write("resultfmt", settings.outputFormat);
    store.Write("historyfmt", settings.historyFormat);
    store.Write("dtfmt", settings.dateTimeFormat);
    if (settings.resultSelection >= 0 && settings.resultSelection <= 2)
        store.Write("resultsel", settings.resultSelection);
    wxMemoryBuffer flags;
    for (std::size_t index = 0; index < 5; ++index)
    {
        const bool checked = index < settings.unitFlags.GetDataLen() &&
                             static_cast<const unsigned char*>(settings.unitFlags.GetData())[index] != 0;
        flags.AppendByte(checked ? 1 : 0);
    }
    settings.unitFlags = flags;
    store.Write("dtitems", settings.unitFlags);
    store.Write("runwin", settings.runAtStartup);
    store.Write("closehide", settings.closeHide);
    store.Write("savehistory", true);
    history.Close();
}

// True when a name stands for two entries of the top group; which of them a read
// finds then depends on the order the toolkit keeps them in.
bool HasRepeatedEntries(wxConfigBase& store)
{
    std::set<wxString> names;
    wxString name;
    long index = 0;
    for (bool more = store.GetFirstEntry(name, index); more; more = store.GetNextEntry(name, index))
        if (!names.insert(name).second)
            return true;
    return false;
}

wxString HistoryText(const std::vector<HistoryEntry>& history)
{
    wxString text;
    for (const HistoryEntry& entry : history)
        text += entry.second + " => " + entry.first + "\n";
    return text;
}

bool SameBytes(const wxMemoryBuffer& a, const wxMemoryBuffer& b)
{
    return a.GetDataLen() == b.GetDataLen() && std::memcmp(a.GetData(), b.GetData(), a.GetDataLen()) == 0;
}

// What differs between the settings written and those read back; empty when nothing.
std::string Difference(const Settings& written, const Settings& back)
{
    if (back.outputFormat != written.outputFormat || back.historyFormat != written.historyFormat ||
        back.dateTimeFormat != written.dateTimeFormat)
        return "a format";
    if (back.closeHide != written.closeHide || back.runAtStartup != written.runAtStartup || back.saveHistory != 1)
        return "a switch";
    if (written.resultSelection >= 0 && written.resultSelection <= 2 &&
        back.resultSelection != written.resultSelection)
        return "the result selection";
    if (!SameBytes(back.unitFlags, written.unitFlags))
        return "the unit flags";
    if (back.history != written.history)
        return "the history";
    return {};
}

// The close: the writes, then the end of the store, which writes the file; nothing
// may be logged. Returns whether the store itself kept every write (a file that marks
// a key unchangeable with '!' refuses the write of that key).
bool Close(std::unique_ptr<wxConfigBase> store, std::unique_ptr<CalculationHistory> history, Settings& settings)
{
    LogCounter log;
    Save(*store, *history, settings);
    history.reset();
    const bool kept = Difference(settings, Reread(*store)).empty();
    store.reset();
    if (!log.Messages().empty())
        FuzzFailure("the close logged a message", {log.Messages()});
    return kept;
}

// How many lines of the text give a value to the name, marked unchangeable or not. The
// toolkit keeps one entry for a name given twice, and writes the other line back as it
// stands, wx 3.2.2: deleting the entry leaves that line, which only the next close deletes.
// Blanks before and after the name are what the toolkit skips (wxIsspace), a lone CR among them;
// names differing only in case are one name to it, and a backslash in a name stands for the character
// after it ("hr\1" names hr1).
size_t LinesNaming(const std::string& text, const wxString& name)
{
    const std::string key(name.utf8_str());
    const char* const blanks = " \t\r\v\f";
    size_t count = 0;
    for (const std::string& line : SplitFields(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                                               text.size() + 1))
    {
        size_t at = line.find_first_not_of(" \t\r\v\f!");
        std::string named;
        for (; at < line.size() && line[at] != '=' && !std::strchr(blanks, line[at]); ++at)
        {
            if (line[at] == '\\' && at + 1 < line.size())
                ++at;
            named += line[at];
        }
        if (named.size() != key.size() || strncasecmp(named.c_str(), key.c_str(), key.size()) != 0)
            continue;
        at = line.find_first_not_of(blanks, at);
        count += at != std::string::npos && line[at] == '=';
    }
    return count;
}

// Opens the files that the close wrote, as the next start would, and compares. Given is
// the settings file that the close started from.
void CheckWrittenComesBack(const Settings& written, const std::string& given)
{
    std::unique_ptr<wxConfigBase> reread(CreateSettingsStore());
    const wxString text = SettingsFileText();
    if (HasRepeatedEntries(*reread))
        FuzzFailure("the written file holds a key twice", {text});
    const Settings back = Reread(*reread);
    wxString name;
    long index = 0;
    for (bool more = reread->GetFirstEntry(name, index); more; more = reread->GetNextEntry(name, index))
        if (IsHistoryKeyName(name) && LinesNaming(given, name) < 2)
            FuzzFailure("a history key stayed in the settings", {name, text});
    const std::string difference = Difference(written, back);
    if (!difference.empty())
        FuzzFailure(difference + " did not come back from the written file",
                    {written.outputFormat, back.outputFormat, written.historyFormat, back.historyFormat,
                     written.dateTimeFormat, back.dateTimeFormat, HistoryText(written.history),
                     HistoryText(back.history), text});
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartToolkitForFuzzing();
    // A memory file system when there is one: every input is written and read twice.
    const wxString base = wxDirExists("/dev/shm") ? wxString("/dev/shm") : wxFileName::GetTempDir();
    std::string folder = (base + "/quelmar-fuzz-settings.XXXXXX").ToStdString();
    if (!mkdtemp(&folder[0]))
        FuzzFailure("no folder for the settings file");
    g_settingsFolder = folder;
    std::atexit(RemoveSettingsFolder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
    wxMkdir(folder + "/quelmar");
    wxMkdir(folder + "/state");
    wxMkdir(folder + "/state/quelmar");
    g_settingsFile = folder + "/quelmar/quelmar.conf";
    g_historyFile = folder + "/state/quelmar/history";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t separator = input.find(kHistorySeparator);
    WriteFile(g_settingsFile, input.substr(0, separator));
    if (wxFileExists(g_historyFile))
        wxRemoveFile(g_historyFile);
    if (separator != std::string::npos)
        WriteFile(g_historyFile, input.substr(separator + kHistorySeparator.size()));
    std::unique_ptr<wxConfigBase> store(CreateSettingsStore());
    auto history = std::make_unique<CalculationHistory>(OpenHistoryStore(*store, StateFolder()), [] {});
    Settings settings = Load(*store, *history);
    // The calculation of this run: any text, in any script, goes into the history.
    const wxString anyScript = wxString::FromUTF8("\xcf\x80 \xd0\x96 \xe8\xa8\x88");
    history->Add(anyScript, "nan");
    settings.history = history->Entries().ToVector();
    // A file with a key twice, or with a key that it marks unchangeable, can lose a
    // write; it must still not break anything.
    const bool repeated = HasRepeatedEntries(*store);
    if (Close(std::move(store), std::move(history), settings) && !repeated)
        CheckWrittenComesBack(settings, input.substr(0, separator));

    wxRemoveFile(g_settingsFile);
    if (wxFileExists(g_historyFile))
        wxRemoveFile(g_historyFile);
    store.reset(CreateSettingsStore());
    history = std::make_unique<CalculationHistory>(OpenHistoryStore(*store, StateFolder()), [] {});
    // This run's history, as the calculations and the clear that made it.
    history->SetSaving(true);
    history->Clear();
    for (auto entry = settings.history.rbegin(); entry != settings.history.rend(); ++entry)
        history->Add(entry->second, entry->first);
    if (!Close(std::move(store), std::move(history), settings))
        FuzzFailure("stores without files did not keep a write");
    CheckWrittenComesBack(settings, std::string());
    return 0;
}
