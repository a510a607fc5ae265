/*
 * Checks the containers behind the history list, where row 0 is the newest and each push moves the
 * older rows down by one. Rows go in as whole texts or as UTF-8 parts joined into one, and come
 * back as wxString or UTF-8. The search for the widest row adds up character advances from a
 * callback, which the test replaces with fixed widths so that the sums can be worked out by hand.
 * History entries follow the same order, with an expression and a result in each.
 */
#include "calc/history_entries.h"
#include "platform/row_texts.h"
#include "platform/row_widths.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(RowTexts, NewRowsGoOnTopAndReadBackAsGiven)
{
    RowTexts rows;
    EXPECT_TRUE(rows.empty());
    // ASCII, Cyrillic, a character beyond 16 bits, an empty row and a tab.
    const wxString texts[] = {"1+1 = 2.00", wxString::FromUTF8("\xd0\xba\xd0\xbe\xd1\x80\xd0\xb5\xd0\xbd\xd1\x8c"),
                              wxString::FromUTF8("\xf0\x9d\x9c\x8b = 1"), "", "a\tb"};
    for (const wxString& text : texts)
        rows.PushTop(text);
    ASSERT_EQ(rows.size(), 5u);
    // The text pushed last is row 0, so row i holds texts[4 - i].
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(rows.Text(i), texts[4 - i]) << i;
    EXPECT_EQ(rows.Utf8(3), "\xd0\xba\xd0\xbe\xd1\x80\xd0\xb5\xd0\xbd\xd1\x8c");

    const std::string_view parts[] = {"a", " - ", "b"};
    // The parts make one row, not three, so the earlier top row is found at 1 afterwards.
    rows.PushTopUtf8(parts, 3);
    EXPECT_EQ(rows.Text(0), "a - b");
    EXPECT_EQ(rows.Text(1), "a\tb");

    // Empty parts, as a format that begins and ends with a conversion leaves, and rows of one text.
    const std::string_view withEmptyParts[] = {"", "7*6", " = ", "42", ""};
    rows.PushTopUtf8(withEmptyParts, 5);
    rows.PushTopUtf8(std::string_view("\xd0\xaf"));
    rows.PushTopUtf8(std::string_view());
    const std::string_view noParts[] = {"", ""};
    rows.PushTopUtf8(noParts, 2);
    // Five texts, the joined "a - b" and four more pushes; rows without any text count as well.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.Utf8(0), "");
    EXPECT_EQ(rows.Utf8(1), "");
    EXPECT_EQ(rows.Text(2), wxString::FromUTF8("\xd0\xaf"));
    EXPECT_EQ(rows.Text(3), "7*6 = 42");
    EXPECT_EQ(rows.Text(4), "a - b");
    EXPECT_EQ(rows.Text(9), texts[0]);

    rows.Clear();
    EXPECT_TRUE(rows.empty());
    // Clearing must leave the container usable, with the numbering starting at 0 again.
    rows.PushTop("x");
    EXPECT_EQ(rows.Text(0), "x");
}

TEST(RowTexts, WidestRowByTheSumOfItsCharactersAdvances)
{
    // Counts calls of the callback, to show that advances are remembered between rows.
    int measured = 0;
    // Wide letters and narrow digits; any other character as wide as three digits.
    AdvanceSum advances([&](char32_t character) {
        ++measured;
        return character == 'W' ? 10 : character >= '0' && character <= '9' ? 1 : 3;
    });
    RowTexts rows;
    // With no rows there is no widest one, so found has to be looked at before row and estimate.
    EXPECT_FALSE(FindWidestRow(rows, advances).found);
    // From the top down the finished rows are 6, 60, 70 and 60 wide: two letters of 3, sixty
    // digits of 1, seven W of 10 and sixty digits again. The row with the most characters is
    // therefore not the widest.
    rows.PushTop(wxString(wxUniChar('1'), 60));
    rows.PushTop(wxString(wxUniChar('W'), 7));
    rows.PushTop(wxString(wxUniChar('2'), 60));
    rows.PushTop(wxString::FromUTF8("\xd0\xaf\xd0\xaf"));
    const WidestRow widest = FindWidestRow(rows, advances);
    ASSERT_TRUE(widest.found);
    EXPECT_EQ(widest.row, 2u);
    EXPECT_EQ(widest.estimate, 70);
    EXPECT_EQ(measured, 4) << "each character measured once";
    EXPECT_EQ(advances.Estimate(wxString::FromUTF8("W\xd0\xaf")), 13);
    // The literal is split because "\xff1" would be read as a single hexadecimal escape. The stray
    // byte gives 3 and the digit 1.
    EXPECT_EQ(advances.Estimate(std::string_view("\xff" "1")), 4) << "a byte that starts no character counts as one";
    // The limit leaves out row 2 with its 70, so the 60 of row 1 wins.
    const WidestRow amongTopTwo = FindWidestRow(rows, advances, 2);
    ASSERT_TRUE(amongTopTwo.found);
    EXPECT_EQ(amongTopTwo.row, 1u);
    EXPECT_EQ(amongTopTwo.estimate, 60);
}
}

namespace
{
TEST(HistoryEntries, KeepTheirOrderAndTextsWithANewEntryOnTop)
{
    // The result comes first in each pair, and the first pair is the top row.
    const std::vector<HistoryEntry> stored = {{"6.00", "3+3"}, {"", ""}, {wxString::FromUTF8("\xe2\x88\x9e"), "1/0"}};
    HistoryEntries history(stored);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history.Expression(0), "3+3");
    EXPECT_EQ(history.Result(2), wxString::FromUTF8("\xe2\x88\x9e"));
    EXPECT_EQ(history.ToVector(), stored);

    history.PushTop({"8.00", "4+4"});
    EXPECT_EQ(history.Expression(0), "4+4");
    EXPECT_EQ(history.ResultUtf8(0), "8.00");
    EXPECT_EQ(history.Expression(1), "3+3");
    EXPECT_EQ(history.size(), 4u);
    history.clear();
    EXPECT_TRUE(history.empty());
    EXPECT_TRUE(history.ToVector().empty());
}
}
