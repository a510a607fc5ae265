// Any bytes as the settings file, opened with the program's own settings store: the
// start reads every setting and the history as the program does, the close writes
// them back into the same store, and the file that this writes must give back exactly
// what was written. The same holds for a store that starts without a file. Nothing
// may reach the log while the program closes: in the program that is a message box
// that keeps the ending program from ending.
#include "calc/history_store.h"
#include "platform/settings_store.h"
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

void WriteSettingsFile(const void* data, std::size_t size)
{
    wxFile file(g_settingsFile, wxFile::write);
    if (!file.IsOpened() || file.Write(data, size) != size)
        FuzzFailure("the settings file for the input could not be written");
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
Settings Load(wxConfigBase& store)
{
    wxLogNull noLog;
    Settings settings;
    store.Read("savehistory", &settings.saveHistory, 0L);
    store.Read("resultfmt", &settings.outputFormat, "%.02f");
    store.Read("historyfmt", &settings.historyFormat, "%s = %s");
    store.Read("dtfmt", &settings.dateTimeFormat, "%d.%m.%Y %H:%M:%S");
    store.Read("closehide", &settings.closeHide, false);
    store.Read("runwin", &settings.runAtStartup, false);
    settings.history = ReadHistory(store);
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
    return Load(store);
}

// The writes of the close: the unit flags always as five bytes, the result
// selection only when it names a view.
void Save(wxConfigBase& store, Settings& settings)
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
    WriteHistory(store, settings.history);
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
    std::vector<HistoryEntry> expected = written.history;
    for (HistoryEntry& entry : expected)
        if (entry.second.empty())
            entry.second = " ";
    if (back.history != expected)
        return "the history";
    return {};
}

// The close: the writes, then the end of the store, which writes the file; nothing
// may be logged. Returns whether the store itself kept every write (a file that marks
// a key unchangeable with '!' refuses the write of that key).
bool Close(std::unique_ptr<wxConfigBase> store, Settings& settings)
{
    LogCounter log;
    Save(*store, settings);
    const bool kept = Difference(settings, Reread(*store)).empty();
    store.reset();
    if (!log.Messages().empty())
        FuzzFailure("the close logged a message", {log.Messages()});
    return kept;
}

// Opens the file that the close wrote, as the next start would, and compares.
void CheckWrittenComesBack(const Settings& written)
{
    std::unique_ptr<wxConfigBase> reread(CreateSettingsStore());
    const wxString text = SettingsFileText();
    if (HasRepeatedEntries(*reread))
        FuzzFailure("the written file holds a key twice", {text});
    const Settings back = Reread(*reread);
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
    wxMkdir(folder + "/quelmar");
    g_settingsFile = folder + "/quelmar/quelmar.conf";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteSettingsFile(data, size);
    std::unique_ptr<wxConfigBase> store(CreateSettingsStore());
    Settings settings = Load(*store);
    // The calculation of this run: any text, in any script, goes into the history.
    const wxString anyScript = wxString::FromUTF8("\xcf\x80 \xd0\x96 \xe8\xa8\x88");
    settings.history.insert(settings.history.begin(), HistoryEntry("nan", anyScript));
    // A file with a key twice, or with a key that it marks unchangeable, can lose a
    // write; it must still not break anything.
    const bool repeated = HasRepeatedEntries(*store);
    if (Close(std::move(store), settings) && !repeated)
        CheckWrittenComesBack(settings);

    wxRemoveFile(g_settingsFile);
    if (!Close(std::unique_ptr<wxConfigBase>(CreateSettingsStore()), settings))
        FuzzFailure("a store without a file did not keep a write");
    CheckWrittenComesBack(settings);
    return 0;
}
