/*
 * Checks the embedded Russian message catalogue from three sides: its raw bytes, the translations
 * wxWidgets finds in it, and its match with the texts the program's sources look up. Word and
 * TableString read the bytes directly, and SourceTexts builds on them. The CatalogueLookup tests
 * serve the same bytes through a loader of their own, while ServesOnlyRussianInRussia uses the
 * program's loader and replaces the global translations object for each language. ProgramTexts
 * scans source files on disk, so its test needs the source tree at run time.
 */
#include "options/help_text.h"
#include "platform/translations.h"
#include "resources/embedded_catalogue.h"

#include <wx/arrstr.h>
#include <wx/buffer.h>
#include <wx/translation.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The little-endian 32-bit word at offset; 0 past the end of the file.
std::uint32_t Word(std::size_t offset)
{
    // All four bytes must lie inside: in a file of 20 bytes, offset 16 is still read and 17 gives
    // 0.
    if (offset + 4 > kCatalogueRuRuSize)
        return 0;
    const unsigned char* p = kCatalogueRuRu + offset;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The n-th string of the table at tableOffset; empty when the entry points outside the file.
std::string TableString(std::uint32_t tableOffset, std::uint32_t n)
{
    // An entry takes 8 bytes, length first, then offset: entry 2 of a table at 28 has its length
    // at 44 and its offset at 48.
    const std::uint32_t length = Word(tableOffset + 8 * n);
    const std::uint32_t offset = Word(tableOffset + 8 * n + 4);
    // The sum is taken in 64 bits so that two large words cannot wrap round to a small one. The
    // byte after the text must be inside the file too, as it is the terminating NUL that the
    // length does not count.
    if (std::uint64_t(offset) + length >= kCatalogueRuRuSize || kCatalogueRuRu[offset + length] != 0)
        return std::string();
    return std::string(reinterpret_cast<const char*>(kCatalogueRuRu) + offset, length);
}

// Where the header says the source texts and their translations are listed.
std::uint32_t MsgidTable()
{
    return Word(12);
}

std::uint32_t MsgstrTable()
{
    return Word(16);
}

std::vector<std::string> SourceTexts()
{
    std::vector<std::string> texts;
    // Word 8 of the header is the number of entries.
    for (std::uint32_t i = 0; i < Word(8); ++i)
        texts.push_back(TableString(MsgidTable(), i));
    return texts;
}

// Serves the built catalogue for any language, so that lookups do not depend on the program's loader.
class CatalogueBytesLoader : public wxTranslationsLoader
{
public:
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        // The buffer refers to the embedded array without copying or freeing it, so the array must
        // outlive the catalogue.
        return wxMsgCatalog::CreateFromData(
            wxScopedCharBuffer::CreateNonOwned(reinterpret_cast<const char*>(kCatalogueRuRu), kCatalogueRuRuSize),
            domain);
    }

    wxArrayString GetAvailableTranslations(const wxString&) const override { return wxArrayString(1, "ru_RU"); }
};

class CatalogueLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The translations object takes ownership of the loader. Loader and language come before
        // AddCatalog, which needs both to find the catalogue.
        translations.SetLoader(new CatalogueBytesLoader);
        translations.SetLanguage("ru_RU");
        ASSERT_TRUE(translations.AddCatalog("CALCULATOR"));
    }

    // The translation, or an empty text when the catalogue has no entry.
    wxString Translation(const char* english) const
    {
        const wxString* russian = translations.GetTranslatedString(wxString::FromUTF8(english), "CALCULATOR");
        return russian ? *russian : wxString();
    }

    wxTranslations translations;
};

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    // An empty part at the very end is dropped, one in the middle is kept: split at ';', "a;b;"
    // gives two parts and "a;;b" gives three.
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

std::vector<std::string> Links(const std::string& html)
{
    const std::regex href("href=\"([^\"]*)\"");
    std::vector<std::string> links;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), href); it != std::sregex_iterator(); ++it)
        links.push_back((*it)[1]);
    return links;
}

// Reads the C string literal starting at pos (an opening quote); false when there is none.
bool ReadLiteral(const std::string& code, std::size_t& pos, std::string& text)
{
    if (pos >= code.size() || code[pos] != '"')
        return false;
    for (++pos; pos < code.size() && code[pos] != '"'; ++pos)
    {
        char c = code[pos];
        // The character after a backslash is consumed here, so an escaped quote does not end the
        // literal.
        if (c == '\\' && pos + 1 < code.size())
        {
            switch (code[++pos])
            {
            case 'n': c = '\n'; break;
            case 't': c = '\t'; break;
            case 'r': c = '\r'; break;
            default: c = code[pos]; break;
            }
        }
        text += c;
    }
    // Steps over the closing quote. After an unterminated literal pos ends one past the size, so
    // callers must compare it with < or >=, not for equality.
    ++pos;
    return true;
}

void SkipBlanks(const std::string& code, std::size_t& pos)
{
    while (pos < code.size() && std::isspace(static_cast<unsigned char>(code[pos])))
        ++pos;
}

// The literal texts passed to _(), wxGetTranslation() or wxTRANSLATE() in one source file.
void CollectLookedUpTexts(const std::string& code, std::set<std::string>& texts)
{
    // The first group keeps a match from starting inside a longer name: in my_("x") the underscore
    // follows a letter and does not count. N_ and Translate are taken as well.
    static const std::regex call("(^|[^A-Za-z0-9_])(_|N_|wxGetTranslation|wxTRANSLATE|Translate)\\s*\\(");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it)
    {
        std::size_t pos = it->position() + it->length();
        SkipBlanks(code, pos);
        std::string text;
        bool found = false;
        // ReadLiteral appends to text, so adjacent literals are joined as in C++: "Start " "now"
        // becomes "Start now".
        while (ReadLiteral(code, pos, text))
        {
            found = true;
            SkipBlanks(code, pos);
        }
        // A call whose argument does not start with a literal, such as a variable, adds nothing;
        // an empty literal adds the empty text.
        if (found)
            texts.insert(text);
    }
}

// Every text the program passes to the translation lookup, gathered from its sources.
std::set<std::string> ProgramTexts()
{
    namespace fs = std::filesystem;
    const fs::path root = QUELMAR_SOURCE_DIR;
    // These constants are put in by hand, since the scan takes literals only and would not see a
    // text passed by the name of its constant.
    std::set<std::string> texts{kHelpPageText, kAboutText, kProgrammerHelpText};
    for (const char* folder : {"app", "frame", "calc", "datetime", "options"})
    {
        // The iterator throws when a folder is missing, so a renamed folder fails the test instead
        // of quietly shrinking the set.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder))
        {
            const fs::path ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string code((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            CollectLookedUpTexts(code, texts);
        }
    }
    return texts;
}

// Catalogue entries whose source text the program never asks for while the catalogue is loaded.
const std::set<std::string> kNeverLookedUp{"Binary:", "Decimal:", "HEX:"};
// Program texts that go through the lookup but deliberately have no entry.
const std::set<std::string> kUntranslated{"Dec:", "Hex:", "Bin:", "%19.02f", "%s = %s"};
}

TEST(CatalogueFile, ListsEveryStringInsideTheFileSortedBySourceText)
{
    // Stops the test here, since offsets and counts read from anything else would be meaningless.
    // Word is little-endian, so a big-endian catalogue fails too.
    ASSERT_EQ(Word(0), 0x950412deu) << "not a catalogue";
    const std::vector<std::string> texts = SourceTexts();
    ASSERT_GT(texts.size(), 1u);
    EXPECT_EQ(texts[0], "") << "the header entry comes first";
    for (std::uint32_t i = 1; i < texts.size(); ++i)
    {
        // TableString also returns an empty text for an entry outside the file, so this catches
        // broken entries as well as empty ones.
        EXPECT_FALSE(texts[i].empty()) << "entry " << i;
        EXPECT_FALSE(TableString(MsgstrTable(), i).empty()) << "translation of " << texts[i];
        // Strictly less, so a duplicate source text fails as well as a wrong order.
        EXPECT_LT(texts[i - 1], texts[i]) << "entry " << i;
    }
}

TEST_F(CatalogueLookup, FindsTheRussianTexts)
{
    const struct
    {
        const char* english;
        const char* russian;
    } cases[] = {
        {"Output format:", "Формат формат:"},
        {"Error", "Ошибка"},
        {"Korbeq Simple Calculator", "Korbeq Простейший Калькулятор"},
        {"About\tF1", "О Программе\tF1"},
        {"Quit\tAlt-F4", "Выйти\tAlt-F4"},
        {"Start at log-in", "Запускать при входе в систему"},
        {"Date %s can not be parsed. Specify date according to format \"%s\"!",
         "Дата %s не может быть разобрана. Введите дату согласно формату \"%s\"!"},
        {"Decimal value %s can not be parsed.", "Десятичное значение %s не может быть получено"},
        {"The resulting date lies outside the years 1 to 9999.", "Итоговая дата выходит за пределы годов от 1 до 9999."},
        {"HEX:", "Шестнадцетиричный:"},
        {"minutes", "минуты"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(Translation(entry.english), wxString::FromUTF8(entry.russian)) << entry.english;
    // The lookup is exact: "error" in lower case finds nothing, although "Error" has an entry.
    for (const char* missing : {"Dec:", "Hex:", "Bin:", "%19.02f", "%s = %s", "error"})
        EXPECT_EQ(Translation(missing), "") << missing;
}

TEST_F(CatalogueLookup, AboutTextKeepsTheAuthorAndAddressLines)
{
    const std::vector<std::string> english = Split(kAboutText, '\n');
    ASSERT_EQ(english.size(), 4u);
    // Only the name and version lines are translated; the other two must come through unchanged,
    // and %s must survive in the version line.
    EXPECT_THAT(Split(Translation(kAboutText).ToStdString(wxConvUTF8), '\n'),
                ::testing::ElementsAre("Простейший Калькулятор", english[1], "Версия %s", english[3]));
}

TEST_F(CatalogueLookup, HelpPageKeepsTheLinksAndTheNotice)
{
    const std::string english = kHelpPageText;
    const std::string russian = Translation(kHelpPageText).ToStdString(wxConvUTF8);
    ASSERT_FALSE(russian.empty());
    EXPECT_EQ(Links(russian), Links(english));

    const std::string product = "<p><b>Korbeq Simple Calculator";
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix,
    // whose length the next step relies on.
    ASSERT_EQ(english.rfind(product, 0), 0u);
    // The notice stands between the product name and the closing tags: the prefix has 30
    // characters, so with the tags at 50 it is the 20 characters from 30 on.
    const std::string notice = english.substr(product.size(), english.find("</b></p>") - product.size());
    EXPECT_EQ(russian.rfind("<p><b>Простейший Калькулятор" + notice + "</b></p>", 0), 0u);
    for (const char* part : {"<p><b>Основные операторы:</b>", "<p><b>Функции:</b>", "<p><b>Тригонометрия:</b>",
                             "atanh, atan2", "<p><b>Равенства и Неравенства:</b> <code> =, ==, &lt;&gt;, !=, &lt;, &lt;=, &gt;, &gt;=</code>",
                             "<p><b>Логические операторы:</b>", "<p><b>Калькулятор даты и времени:</b>",
                             "напишите нам:  <a href=\"mailto:"})
        EXPECT_NE(russian.find(part), std::string::npos) << part;
}

TEST(CatalogueSourceTexts, AreExactlyTextsTheProgramLooksUp)
{
    const std::set<std::string> program = ProgramTexts();
    const std::vector<std::string> catalogue = SourceTexts();
    // Entry 0 is the header with its empty source text, not a text of the program.
    for (std::size_t i = 1; i < catalogue.size(); ++i)
    {
        if (kNeverLookedUp.count(catalogue[i]) == 0)
            EXPECT_EQ(program.count(catalogue[i]), 1u) << "no program text \"" << catalogue[i] << "\"";
    }
    const std::set<std::string> entries(catalogue.begin(), catalogue.end());
    // The other direction: a text added or reworded in the sources fails here until the catalogue
    // has it or kUntranslated names it.
    for (const std::string& text : program)
    {
        if (kUntranslated.count(text) == 0)
            EXPECT_EQ(entries.count(text), 1u) << "no catalogue entry for \"" << text << "\"";
    }
}

TEST(CatalogueLoader, ServesOnlyRussianInRussia)
{
#ifdef __WINDOWS__
    GTEST_SKIP() << "the catalogue is a resource of the program file, not of the test program";
#endif
    const struct
    {
        const char* language;
        bool translated;
    } cases[] = {{"ru_RU", true}, {"ru_UA", false}, {"ru", false}, {"en_US", false}, {"de_DE", false}};
    for (const auto& entry : cases)
    {
        // Set takes ownership and deletes the object before it, so no row sees a catalogue loaded
        // by the row before.
        wxTranslations::Set(new wxTranslations);
        InstallTranslationsLoader();
        wxTranslations* translations = wxTranslations::Get();
        translations->SetLanguage(entry.language);
        translations->AddCatalog("CALCULATOR");
        const wxString* title = translations->GetTranslatedString("Korbeq Simple Calculator");
        // Null means no translation was found, which even ru_UA and plain ru must give.
        EXPECT_EQ(title != nullptr, entry.translated) << entry.language;
        if (title)
            EXPECT_EQ(*title, wxString::FromUTF8("Korbeq Простейший Калькулятор"));
        if (entry.translated)
            EXPECT_THAT(translations->GetAvailableTranslations("CALCULATOR"), ::testing::ElementsAre("ru_RU"));
        // Removes the global object, so that later tests do not inherit this row's language and
        // catalogue.
        wxTranslations::Set(nullptr);
    }
}

// The paragraph after the help page keeps its names and examples in Russian, each in its code element.
TEST_F(CatalogueLookup, ProgrammerHelpKeepsTheNamesAndExamples)
{
    const auto codes = [](const std::string& html) {
        const std::regex code("<code>([^<]*)</code>");
        std::vector<std::string> found;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), code); it != std::sregex_iterator(); ++it)
            found.push_back((*it)[1]);
        return found;
    };
    const std::string english = kProgrammerHelpText;
    const std::string russian = Translation(kProgrammerHelpText).ToStdString(wxConvUTF8);
    ASSERT_FALSE(russian.empty());
    // Without this check, two empty lists would pass the comparison below.
    EXPECT_THAT(codes(english), ::testing::Contains("bitand(0xFF;0x0F)"));
    EXPECT_EQ(codes(russian), codes(english));
    EXPECT_EQ(russian.rfind("<p><hr><p><b>Биты и числа:</b>", 0), 0u);
}
