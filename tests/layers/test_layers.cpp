// The layers of the program's folders, read from every #include of their files: the system's services at the
// bottom, the window's code above the logic, and the logic, which a test calls without a window, free of the
// window and of every GUI library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Each folder of the program, and the folders whose files its files may include. Below platform/ lies a folder
// a system: platform/ holds the interfaces and the portable pieces, and includes none of them.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"platform", {"platform", "resources"}},
    {"platform/posix", {"platform", "platform/posix", "resources"}},
    {"platform/gtk", {"platform", "platform/posix", "platform/gtk", "resources"}},
    {"platform/windows", {"platform", "platform/windows", "resources"}},
    {"calc", {"calc", "platform", "options", "frame"}},
    {"datetime", {"datetime", "platform", "frame"}},
    {"options", {"options", "calc", "datetime", "platform", "frame"}},
    {"frame", {"frame", "calc", "datetime", "options", "platform"}},
    {"app", {"app", "frame", "platform"}},
};

// The headers of the toolkit's base library that the logic uses or may use; any other header of the
// toolkit belongs to its GUI.
const std::set<std::string> kToolkitBaseHeaders = {
    "wx/arrstr.h",   "wx/buffer.h", "wx/config.h",  "wx/confbase.h", "wx/crt.h",        "wx/datetime.h",
    "wx/defs.h",     "wx/dir.h",    "wx/ffile.h",   "wx/file.h",     "wx/fileconf.h",   "wx/filefn.h",
    "wx/filename.h", "wx/intl.h",   "wx/log.h",     "wx/mstream.h",  "wx/msw/regconf.h", "wx/msw/registry.h",
    "wx/msw/wrapwin.h", "wx/stdpaths.h", "wx/strconv.h", "wx/string.h", "wx/tokenzr.h", "wx/translation.h",
    "wx/utils.h",    "wx/wxcrt.h",
};

// Headers of the GUI libraries besides the toolkit's.
const char* const kGuiHeaderStarts[] = {"gtk/", "gdk/", "X11/", "atk/", "pango/", "cairo", "gio/", "glib",
                                        "commctrl.h", "oleacc.h"};

const fs::path kSourceDir = QUELMAR_SOURCE_DIR;

struct Include
{
    int line;
    std::string target;
    bool quoted;
};

std::vector<Include> IncludesOf(const std::string& file)
{
    static const std::regex include(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    std::vector<Include> includes;
    std::ifstream in(kSourceDir / file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line)
    {
        std::smatch match;
        if (std::regex_search(text, match, include))
            includes.push_back({line, match[2], match[1] == "\""});
    }
    return includes;
}

// The folder of a file of the program, or of an include that names one.
std::string FolderOf(const std::string& path)
{
    return fs::path(path).parent_path().generic_string();
}

std::vector<std::string> ProgramFiles()
{
    std::vector<std::string> files;
    for (const auto& [folder, allowed] : kMayInclude)
        for (const auto& entry : fs::directory_iterator(kSourceDir / folder))
        {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                files.push_back(folder + "/" + entry.path().filename().string());
        }
    return files;
}

bool IsGuiHeader(const std::string& header)
{
    if (header.compare(0, 3, "wx/") == 0)
        return kToolkitBaseHeaders.count(header) == 0;
    for (const char* start : kGuiHeaderStarts)
        if (header.compare(0, std::char_traits<char>::length(start), start) == 0)
            return true;
    return false;
}

// The sources of the logic libraries, as the build lists them.
std::set<std::string> LogicSources()
{
    std::set<std::string> sources;
    std::ifstream in(QUELMAR_LOGIC_SOURCES);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            sources.insert(fs::path(line).is_absolute() ? fs::relative(line, kSourceDir).generic_string() : line);
    return sources;
}

// A header is logic when a logic source bears its name (for an interface of platform/, the source of each
// system in its folder below), or when no source of the program does.
bool IsLogicHeader(const std::string& header, const std::vector<std::string>& programFiles,
                   const std::set<std::string>& logicSources)
{
    const fs::path path(header);
    const std::string source = path.stem().string() + ".cpp";
    const std::string folder = path.parent_path().generic_string();
    bool hasSource = false;
    for (const std::string& file : programFiles)
    {
        const fs::path candidate(file);
        const std::string candidateFolder = candidate.parent_path().generic_string();
        if (candidate.filename() != source ||
            (candidateFolder != folder && candidate.parent_path().parent_path().generic_string() != folder))
            continue;
        hasSource = true;
        if (logicSources.count(file))
            return true;
    }
    return !hasSource;
}
}

TEST(Layers, EachFolderIncludesOnlyTheFoldersBelowIt)
{
    for (const std::string& file : ProgramFiles())
    {
        const std::set<std::string>& allowed = kMayInclude.at(FolderOf(file));
        for (const Include& include : IncludesOf(file))
            if (include.quoted && include.target.find('/') != std::string::npos)
                EXPECT_TRUE(allowed.count(FolderOf(include.target)))
                    << file << ":" << include.line << " includes " << include.target << ", but " << FolderOf(file)
                    << "/ may not include " << FolderOf(include.target) << "/";
    }
}

TEST(Layers, TheLogicIncludesNothingOfTheWindow)
{
    const std::set<std::string> logicSources = LogicSources();
    ASSERT_FALSE(logicSources.empty()) << QUELMAR_LOGIC_SOURCES;
    const std::vector<std::string> programFiles = ProgramFiles();
    std::vector<std::string> toRead(logicSources.begin(), logicSources.end());
    std::set<std::string> read;
    while (!toRead.empty())
    {
        const std::string file = toRead.back();
        toRead.pop_back();
        if (!read.insert(file).second)
            continue;
        for (const Include& include : IncludesOf(file))
        {
            if (!include.quoted)
            {
                EXPECT_FALSE(IsGuiHeader(include.target))
                    << file << ":" << include.line << " is logic and includes the GUI header " << include.target;
                continue;
            }
            // Generated files are not among the sources.
            if (!kMayInclude.count(FolderOf(include.target)) || !fs::exists(kSourceDir / include.target))
                continue;
            const bool logic = IsLogicHeader(include.target, programFiles, logicSources);
            EXPECT_TRUE(logic) << file << ":" << include.line << " is logic and includes " << include.target
                               << ", which is not";
            if (logic)
                toRead.push_back(include.target);
        }
    }
}

// A system's folder holds the implementations of platform/'s interfaces, each named as its interface, and the
// pieces private to that system, with their headers beside them.
TEST(Layers, EachSourceOfASystemImplementsAnInterfaceOrItsOwnHeader)
{
    for (const std::string& file : ProgramFiles())
    {
        const fs::path path(file);
        if (path.extension() != ".cpp" || path.parent_path().parent_path() != "platform")
            continue;
        const std::string header = path.stem().string() + ".h";
        EXPECT_TRUE(fs::exists(kSourceDir / "platform" / header) || fs::exists(kSourceDir / path.parent_path() / header))
            << file << " implements no interface of platform/ and has no header of its own beside it";
    }
}

