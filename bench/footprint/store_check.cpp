// Checks the program's settings store against the toolkit's own file config: the same
// files, then the same random reads, writes, renames, deletions and listings, must give
// the same answers and leave byte-identical files. Covers the files the store handles
// itself (a long history) and those it leaves to the toolkit.
//
//   store_check [CASES] [SEED]      exit status 0 when every case agrees

#include "calc/history_store.h"
#include "platform/settings_store.h"

#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// The one source of chance: a seed fixes every case, and a draw added or removed anywhere changes
// all that follow it.
std::mt19937 g_random;

// Gives 0 to count - 1, both included. The count must be at least 1, as 0 would wrap round to the
// largest size.
size_t Pick(size_t count)
{
    return std::uniform_int_distribution<size_t>(0, count - 1)(g_random);
}

template <typename T>
const T& PickFrom(const std::vector<T>& items)
{
    return items[Pick(items.size())];
}

// Texts that strain quoting and escaping: blanks at either end, quotes, backslashes, line ends,
// variable references, comment and group signs, non-ASCII letters, and the empty text.
const std::vector<std::string> kValues = {
    "", "3+4", "7.00", " leading blank", "trailing blank ", "\"quoted\"", "back\\slash", "tab\there", "new\nline",
    "carriage\rreturn", "$HOME/x", "${USER}", "\xc3\xbc" "n" "\xc3\xaf" "c" "\xc3\xb6" "de", "=equals", "#hash", ";semicolon", "[group]",
    "a = b", "\\", "\"", " ", "%s = %s", "%.02f", "AQAAAAA=", "0", "1", "nan"};

// Numbers run from 0 to 11, few enough that steps often meet an entry that exists.
std::string HistoryName(bool upper)
{
    std::string name = Pick(2) ? "he" : "hr";
    if (upper)
        name = Pick(2) ? "HE" : "Hr";
    return name + std::to_string(Pick(12));
}

std::string RandomKey()
{
    static const std::vector<std::string> others = {
        "resultfmt", "historyfmt", "dtfmt", "resultsel", "dtitems", "runwin", "closehide", "savehistory",
        "newkey", "he03", "he", "h1", "hex", "/resultfmt", "!he1", "grp/key", "RESULTFMT"};
    // Half the draws give a plain history name. One in six gives a name with capitals or, in a
    // quarter of those, a leading slash; the remaining third comes from the list above.
    switch (Pick(6))
    {
    case 0:
    case 1:
    case 2:
        return HistoryName(false);
    case 3:
        return Pick(4) ? HistoryName(true) : "/" + HistoryName(false);
    default:
        return PickFrom(others);
    }
}

// A settings file: mostly as the program writes it, with a share of odd layouts.
std::string RandomFile()
{
    // Seven files in eight use "\n"; "\r\n" and "\r" share the rest evenly.
    const std::string eol = Pick(8) ? "\n" : (Pick(2) ? "\r\n" : "\r");
    std::vector<std::string> settings = {"resultfmt=%.02f", "historyfmt=%s = %s", "dtfmt=%d.%m.%Y %H:%M:%S",
                                         "resultsel=0",     "dtitems=AQAAAAA=",   "runwin=0",
                                         "closehide=0",     "savehistory=1"};
    std::vector<std::string> lines;
    // Each setting is left out one time in five, so missing entries are covered too.
    for (const std::string& line : settings)
        if (Pick(5))
            lines.push_back(line);
    // One file in fifty gets a long history of 500 to 2499 entries. Of the others, two thirds get
    // 0 to 8 and the rest none.
    const size_t entries = Pick(50) == 0 ? 500 + Pick(2000) : Pick(3) ? Pick(9) : 0;
    std::vector<std::string> history;
    for (size_t i = 0; i < entries; ++i)
    {
        history.push_back("he" + std::to_string(i) + "=" + PickFrom(kValues));
        history.push_back("hr" + std::to_string(i) + "=" + PickFrom(kValues));
    }
    // An empty "he" line follows the last pair, so three entries, he0 to he2, are followed by
    // "he3=". A third of the files also carry a leftover "hr" line of that number.
    history.push_back("he" + std::to_string(entries) + "=");
    if (Pick(3) == 0)
        history.push_back("hr" + std::to_string(entries) + "=stale");
    for (const std::string& line : history)
        lines.push_back(line);
    // Odd layouts: each is rare, so most files stay regular.
    const std::vector<std::string> odd = {
        "",           "# comment", "; comment",  "  ",          "he2 = spaced", "HE1=upper",  "he1=duplicate",
        "[group]",    "key=1",     "!he1=fixed", "he01=zero",   "h\\e1=escaped", "no equals", "#\x01",
        "  he3=x",    "x=\"q\"",   "[g]\nhe1=in group",         "%quelmar-history-0=", "\xff\xfe", std::string("a\0b", 3)};
    // One file in four gets one or two odd items. The item with a NUL byte is given its length, as
    // it would otherwise stop at "a".
    const size_t odds = Pick(4) ? 0 : 1 + Pick(2);
    // The extra 1 lets an item land after the last line as well as before any other.
    for (size_t i = 0; i < odds; ++i)
        lines.insert(lines.begin() + Pick(lines.size() + 1), PickFrom(odd));
    if (Pick(10) == 0)
        lines.push_back("");
    std::string text;
    if (Pick(30) == 0)
        text = "\xEF\xBB\xBF";
    // Every line but the last gets its line end; the last lacks it one time in six, to cover files
    // that stop in mid-line.
    for (size_t i = 0; i < lines.size(); ++i)
        text += lines[i] + (i + 1 < lines.size() || Pick(6) ? eol : "");
    return text;
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    // Binary mode keeps the line ends as generated, which a comparison byte by byte depends on.
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

std::string ReadBytes(const wxString& path)
{
    // The marker tells an absent file from an empty one, which would otherwise both read as no
    // bytes.
    if (!wxFileExists(path))
        return "<missing>";
    wxFFile file(path, "rb");
    std::string bytes;
    char chunk[4096];
    size_t count;
    while ((count = file.Read(chunk, sizeof chunk)) > 0)
        bytes.append(chunk, count);
    return bytes;
}

std::vector<std::string> Listing(wxConfigBase& config)
{
    std::vector<std::string> names;
    wxString name;
    long index;
    for (bool more = config.GetFirstEntry(name, index); more; more = config.GetNextEntry(name, index))
        names.push_back(name.utf8_string());
    // Both counts join the names, without and with subgroups, so one comparison of listings covers
    // the enumeration and the counting.
    names.push_back("count " + std::to_string(config.GetNumberOfEntries()));
    names.push_back("all " + std::to_string(config.GetNumberOfEntries(true)));
    return names;
}

std::string Shown(const std::string& text)
{
    std::string shown;
    // A line end is shown as a visible "\n" and then really breaks the line, so that the report
    // stays readable.
    for (char c : text)
        shown += c == '\n' ? std::string("\\n\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
    return shown;
}

// A name of a history entry: he<n> or hr<n> in any case, with or without a leading '/'.
bool NamesHistory(std::string name)
{
    if (!name.empty() && name[0] == '/')
        name.erase(0, 1);
    // A digit must follow the two letters: "he03" and "/HR5" count, "he" and "hex" do not.
    return name.size() > 2 && tolower(name[0]) == 'h' && (tolower(name[1]) == 'e' || tolower(name[1]) == 'r') &&
           isdigit(static_cast<unsigned char>(name[2]));
}

// The paths, log and verdict of one random case. Steps add to the log as they go, so a failure can
// be printed with all that led up to it.
struct Case
{
    wxString home;
    wxString storePath;
    wxString referencePath;
    std::string log;
    bool failed = false;
    // After a history entry is deleted or renamed the two files hold the same entries,
    // but where the toolkit puts later new entries depends on lines the store does not
    // keep: the files are then compared by what they read back.
    bool historyRemoved = false;

    void Compare(const std::string& what, const std::string& mine, const std::string& reference)
    {
        // The step is logged even when the answers agree. Only the first disagreement is written
        // out, since later ones may merely follow from it.
        log += what + "\n";
        if (mine == reference || failed)
            return;
        failed = true;
        log += "  store:     " + mine + "\n  reference: " + reference + "\n";
    }
};

std::unique_ptr<wxConfigBase> OpenReference(const wxString& path)
{
    wxLogNull noLog;
    // With no handler set the toolkit's assertions stay quiet, so odd input shows as a differing
    // answer and not as a dialog or a stop. The former handler is put back before the return.
    const wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
    std::unique_ptr<wxConfigBase> config = std::make_unique<wxFileConfig>(
        "quelmar", wxEmptyString, path, "/etc/xdg/quelmar/quelmar.conf",
        wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    wxSetAssertHandler(handler);
    return config;
}

std::string HistoryText(const std::vector<HistoryEntry>& history)
{
    std::string text;
    // The pair holds the result first and the expression second, so the order is turned round here
    // to read as "[1+1 -> 2]".
    for (const HistoryEntry& entry : history)
        text += "[" + entry.second.utf8_string() + " -> " + entry.first.utf8_string() + "]";
    return text;
}

// One operation on both stores; false when their answers differ.
void Step(Case& check, wxConfigBase& store, wxConfigBase& reference)
{
    wxLogNull noLog;
    const wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
    // Drawn before the operation is chosen; the listing and history operations leave it unused.
    const std::string key = RandomKey();
    const wxString name = wxString::FromUTF8(key);
    // Of 13 equal chances, reads and writes have three each and the other seven operations one
    // each.
    switch (Pick(13))
    {
    case 0:
    case 1:
    case 2:
    {
        wxString mine, theirs;
        const bool a = store.Read(name, &mine);
        const bool b = reference.Read(name, &theirs);
        // The success flag stands before the value, so an absent entry ("0") differs from an entry
        // that is present but empty ("1").
        check.Compare("read " + key, std::to_string(a) + mine.utf8_string(), std::to_string(b) + theirs.utf8_string());
        break;
    }
    case 3:
    case 4:
    case 5:
    {
        const wxString value = wxString::FromUTF8(PickFrom(kValues));
        const bool a = store.Write(name, value);
        const bool b = reference.Write(name, value);
        check.Compare("write " + key + "=" + value.utf8_string(), std::to_string(a), std::to_string(b));
        break;
    }
    case 6:
        check.Compare("has " + key, std::to_string(store.HasEntry(name)), std::to_string(reference.HasEntry(name)));
        break;
    case 7:
    {
        // Renames take plain names: the toolkit renames within the current group only,
        // and keeps an entry renamed to a name marked unchangeable ('!') without writing it.
        std::string target = RandomKey();
        // The target is drawn before this test, and a step skipped here leaves no trace in the
        // log.
        if (key.find_first_of("/!") != std::string::npos || target.find_first_of("/!") != std::string::npos)
            break;
        const bool a = store.RenameEntry(name, wxString::FromUTF8(target));
        const bool b = reference.RenameEntry(name, wxString::FromUTF8(target));
        // Set only when the reference did rename and the old name was a history entry; after that
        // the files are no longer compared byte by byte.
        check.historyRemoved = check.historyRemoved || (b && NamesHistory(key));
        check.Compare("rename " + key + " " + target, std::to_string(a), std::to_string(b));
        break;
    }
    case 8:
    {
        const bool a = store.DeleteEntry(name, false);
        const bool b = reference.DeleteEntry(name, false);
        check.historyRemoved = check.historyRemoved || (b && NamesHistory(key));
        check.Compare("delete " + key, std::to_string(a), std::to_string(b));
        break;
    }
    case 9:
    {
        std::vector<std::string> a = Listing(store), b = Listing(reference);
        std::string mine, theirs;
        for (const std::string& n : a)
            mine += n + ",";
        for (const std::string& n : b)
            theirs += n + ",";
        check.Compare("list", mine, theirs);
        break;
    }
    case 10:
        check.Compare("read history", HistoryText(ReadHistory(store)), HistoryText(ReadHistory(reference)));
        break;
    case 11:
    {
        // A close after one more calculation: every entry moves one place down.
        std::vector<HistoryEntry> history = ReadHistory(reference);
        // The history read from the reference gets a new first entry and goes to both stores, so
        // three entries become four and the former first moves to second place.
        history.insert(history.begin(), HistoryEntry(wxString::FromUTF8(PickFrom(kValues)), "1+1"));
        WriteHistory(store, history);
        WriteHistory(reference, history);
        // Equal empty texts only put the step in the log; what the writes did shows in later reads
        // and in the files.
        check.Compare("close with " + std::to_string(history.size()), "", "");
        break;
    }
    default:
    {
        std::vector<HistoryEntry> history;
        // From 0 to 13 entries, so emptying the history and shortening it are covered as well as
        // growth. Expressions may be empty texts too.
        const size_t count = Pick(14);
        for (size_t i = 0; i < count; ++i)
            history.emplace_back(wxString::FromUTF8(PickFrom(kValues)), wxString::FromUTF8(PickFrom(kValues)));
        WriteHistory(store, history);
        WriteHistory(reference, history);
        check.Compare("write history of " + std::to_string(count), "", "");
        break;
    }
    }
    wxSetAssertHandler(handler);
}

// Plays one case in a folder of its own: the same file for both stores, the same steps, then a
// comparison of the files and of what they read back. Returns true on agreement, and adds to
// handled when the history store opened the file.
bool RunCase(size_t number, const wxString& root, size_t* handled)
{
    Case check;
    check.home = root + wxString::Format("/case%zu", number);
    wxFileName::Mkdir(check.home + "/quelmar", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Must come before CreateSettingsStore, which takes no path: the variable leads it to this
    // case's file.
    wxSetEnv("XDG_CONFIG_HOME", check.home);
    check.storePath = check.home + "/quelmar/quelmar.conf";
    check.referencePath = check.home + "/reference.conf";
    // One case in twelve starts without files. The text is generated all the same, and a failure
    // report marks it as absent.
    const bool exists = Pick(12) != 0;
    const std::string initial = RandomFile();
    if (exists)
    {
        WriteBytes(check.storePath, initial);
        WriteBytes(check.referencePath, initial);
    }
    {
        // Both objects live in this block only: their end writes out pending changes, so the files
        // are complete when they are compared below.
        std::unique_ptr<wxConfigBase> store(CreateSettingsStore());
        std::unique_ptr<wxConfigBase> reference = OpenReference(check.referencePath);
        // The name from typeid may be mangled but contains the class name, so a search finds it
        // where an equality test would not.
        if (std::string(typeid(*store).name()).find("HistoryFileConfig") != std::string::npos)
            ++*handled;
        const size_t steps = 1 + Pick(40);
        for (size_t i = 0; i < steps && !check.failed; ++i)
            Step(check, *store, *reference);
    }
    if (!check.historyRemoved)
        check.Compare("file after closing", Shown(ReadBytes(check.storePath)), Shown(ReadBytes(check.referencePath)));
    if (!check.failed)
    {
        // Read back: both files open to the same settings and history.
        std::unique_ptr<wxConfigBase> store(CreateSettingsStore());
        // Opened afresh, so the answers come from the files and not from what the first pair of
        // objects held in memory.
        std::unique_ptr<wxConfigBase> reference = OpenReference(check.referencePath);
        check.Compare("history read back", HistoryText(ReadHistory(*store)), HistoryText(ReadHistory(*reference)));
        std::string mine, theirs;
        for (const std::string& name : Listing(*reference))
        {
            // An entry that cannot be read leaves its text empty, and the list then shows it as
            // "name=;".
            wxString a, b;
            store->Read(wxString::FromUTF8(name), &a);
            reference->Read(wxString::FromUTF8(name), &b);
            mine += name + "=" + a.utf8_string() + ";";
            theirs += name + "=" + b.utf8_string() + ";";
        }
        check.Compare("entries read back", mine, theirs);
    }
    if (check.failed)
    {
        std::printf("case %zu failed; initial file%s:\n%s\n--- steps:\n%s\n", number, exists ? "" : " (absent)",
                    Shown(initial).c_str(), check.log.c_str());
        // Returns before the folder is removed, so a failed case leaves its files for inspection.
        return false;
    }
    wxFileName::Rmdir(check.home, wxPATH_RMDIR_RECURSIVE);
    return true;
}
}

int main(int argc, char** argv)
{
    // Starts the toolkit without an application object and shuts it down when main returns; the
    // file and config calls below rely on it.
    wxInitializer initializer;
    const size_t cases = argc > 1 ? std::stoul(argv[1]) : 3000;
    // Without a second argument the seed is 1, so plain runs repeat the same cases.
    g_random.seed(argc > 2 ? std::stoul(argv[2]) : 1);
    wxString root = wxFileName::CreateTempFileName("store-check");
    // CreateTempFileName leaves an empty file under the name it returns; it has to go before a
    // folder can take that name.
    wxRemoveFile(root);
    wxFileName::Mkdir(root, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    size_t handled = 0, failed = 0;
    // The third failure ends the run early, which keeps the report short when something basic is
    // broken.
    for (size_t number = 0; number < cases && failed < 3; ++number)
        failed += RunCase(number, root, &handled) ? 0 : 1;
    std::printf("%zu cases, %zu opened by the history store, %zu failed\n", cases, handled, failed);
    // After a failure the folder stays, with the files of the failed cases in it.
    if (!failed)
        wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE);
    return failed ? 1 : 0;
}
