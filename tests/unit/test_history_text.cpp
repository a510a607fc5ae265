#include "calc/history_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

wxString Replacements(size_t count)
{
    return wxString(wxUniChar(0xFFFD), count);
}

TEST(HistoryText, WritesOneLinePerEntryNewestFirst)
{
    EXPECT_EQ(HistoryFileText({{"6.00", "3+3"}, {"4.00", "2+2"}}), "3+3\t6.00\n2+2\t4.00\n");
    EXPECT_EQ(HistoryFileText(HistoryEntries()), "");
}

struct EscapeCase
{
    wxString text;
    std::string written;
};

class HistoryTextEscapes : public ::testing::TestWithParam<EscapeCase>
{
};

// Each text as expression and as result: written as given, read back the same.
TEST_P(HistoryTextEscapes, WriteAndReadBack)
{
    const EscapeCase& c = GetParam();
    const std::vector<HistoryEntry> history = {{c.text, c.text}, {"2.00", "1+1"}};
    const std::string text = HistoryFileText(history);
    EXPECT_EQ(text, c.written + "\t" + c.written + "\n1+1\t2.00\n");
    EXPECT_EQ(ParseHistoryFile(text), history);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HistoryTextEscapes,
    ::testing::Values(EscapeCase{"", ""}, EscapeCase{"tab\there", "tab\\there"},
                      EscapeCase{"two\nlines\r\n", "two\\nlines\\r\\n"}, EscapeCase{"back\\slash\\", "back\\\\slash\\\\"},
                      EscapeCase{"\\t not a tab", "\\\\t not a tab"}, EscapeCase{"  blanks  ", "  blanks  "},
                      EscapeCase{"\"quoted\" = 'x'", "\"quoted\" = 'x'"}, EscapeCase{"$HOME %PATH%", "$HOME %PATH%"},
                      EscapeCase{"[group]", "[group]"}, EscapeCase{"#;he0=1", "#;he0=1"},
                      EscapeCase{Utf8("\xcf\x80*2 \xe2\x82\xac \xf0\x9f\x98\x80"), "\xcf\x80*2 \xe2\x82\xac \xf0\x9f\x98\x80"},
                      EscapeCase{wxString(L"nul\0inside", 10), std::string("nul\0inside", 10)}));

// What a wxString can hold and UTF-8 cannot, a lone surrogate, is written as U+FFFD.
TEST(HistoryText, UnencodableCharactersAreWrittenAsReplacements)
{
    const wxString lone = wxString(L"a") + wxString(static_cast<wchar_t>(0xD800)) + "z";
    const std::string text = HistoryFileText({{"1", lone}});
    EXPECT_EQ(text, "a\xef\xbf\xbdz\t1\n");
    const std::vector<HistoryEntry> expected = {{"1", Utf8("a\xef\xbf\xbdz")}};
    EXPECT_EQ(ParseHistoryFile(text), expected);
}

// A file of plain lines is taken as it stands, other lines are unescaped and decoded: lines of
// both kinds side by side, some ending in CR LF, come back in their order each as it was written.
TEST(HistoryText, PlainLinesBesideEscapedOnesReadBackInTheirOrder)
{
    const std::vector<HistoryEntry> plain = {{"6.00", "3+3"}, {"", "1/"}, {"2.00", "sqrt(4)"}, {"b\tc", "a"}};
    EXPECT_EQ(ParseHistoryFile("3+3\t6.00\n1/\t\nsqrt(4)\t2.00\na\tb\tc\n"), plain);

    std::vector<HistoryEntry> mixed = plain;
    mixed.insert(mixed.begin() + 1, {Utf8("\xe2\x88\x9e"), "1/0"});
    mixed.push_back({"x\ty", "tab"});
    mixed.push_back({"2.00", "back\\slash"});
    mixed.push_back({"12345678901234567890", Utf8("\xcf\x80*10000000000000000")});
    EXPECT_EQ(ParseHistoryFile(HistoryFileText(mixed)), mixed);

    const std::string crLf = "1+1\t2.00\r\n\xcf\x80\t3.14\r\n\r\n2+2\t4.00\r\nno tab\r";
    const std::vector<HistoryEntry> expected = {
        {"2.00", "1+1"}, {"3.14", Utf8("\xcf\x80")}, {"4.00", "2+2"}, {"", "no tab"}};
    EXPECT_EQ(ParseHistoryFile(crLf), expected);
}

struct ParseCase
{
    const char* name;
    std::string text;
    std::vector<HistoryEntry> expected;
};

class HistoryTextParsing : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(HistoryTextParsing, ReadsWhatOthersMayHaveWritten)
{
    EXPECT_EQ(ParseHistoryFile(GetParam().text), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HistoryTextParsing,
    ::testing::Values(
        ParseCase{"empty file", "", {}},
        ParseCase{"no line end at the end", "1+1\t2.00", {{"2.00", "1+1"}}},
        ParseCase{"CR LF line ends", "1+1\t2.00\r\n2+2\t4.00\r\n", {{"2.00", "1+1"}, {"4.00", "2+2"}}},
        ParseCase{"empty lines skipped", "\n\n1+1\t2.00\n\n", {{"2.00", "1+1"}}},
        ParseCase{"no tab: expression only", "1+1\n", {{"", "1+1"}}},
        ParseCase{"second tab belongs to the result", "a\tb\tc\n", {{"b\tc", "a"}}},
        ParseCase{"unknown escape and a backslash at the end", "\\q\\\t1\\\n", {{"1", "q"}}},
        // Each byte that starts no valid sequence (a surrogate or a number beyond U+10FFFF
        // included) reads as one U+FFFD.
        ParseCase{"bytes that are not UTF-8", "a\xff\xc3(\xed\xa0\x80\xf4\x90\x80\x80\xc0\xaf\t\xe2\x82\n",
                  {{Replacements(2), "a" + Replacements(2) + "(" + Replacements(9)}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return "Case" + std::to_string(info.index); });
}
