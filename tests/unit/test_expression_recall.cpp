/*
 * Replays scripted key steps against ExpressionRecall and checks the text field after every one.
 * The recall object holds the position, the draft and the edits, while the test owns the field and
 * passes its current text into each Earlier or Later call. A returned text replaces the field; an
 * empty optional leaves it alone. The last test changes the history between calls instead of
 * keeping it fixed.
 */
#include "calc/expression_recall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// What the user does in the field, and what the field shows afterwards.
struct Step
{
    enum class Kind
    {
        Up,
        Down,
        // Typing makes no call on the recall object; it learns of the edit from the field text
        // handed to the next Earlier or Later.
        Type,
        Reset,
    } kind;
    std::string typed;
    std::string shown;
};

Step Up(const char* shown)
{
    return {Step::Kind::Up, "", shown};
}

Step Down(const char* shown)
{
    return {Step::Kind::Down, "", shown};
}

Step Type(const char* text)
{
    return {Step::Kind::Type, text, text};
}

// Reset itself supplies no text, so the given string is both put into the field and expected
// there.
Step Reset(const char* fieldAfter)
{
    return {Step::Kind::Reset, fieldAfter, fieldAfter};
}

struct RecallCase
{
    // Becomes part of the test's name, so it must be unique in the table and contain only
    // characters GoogleTest accepts there.
    const char* name;
    // Expressions, newest first.
    std::vector<std::string> history;
    std::vector<Step> steps;
};

HistoryEntries Entries(const std::vector<std::string>& expressions)
{
    std::vector<HistoryEntry> entries;
    // The result text is the same for every entry, because these tests look only at expressions;
    // the newest-first order is kept.
    for (const std::string& expression : expressions)
        entries.emplace_back("0.00", wxString::FromUTF8(expression));
    return HistoryEntries(entries);
}

class ExpressionRecallSteps : public ::testing::TestWithParam<RecallCase>
{
};

TEST_P(ExpressionRecallSteps, StepsAsAShellDoes)
{
    const HistoryEntries history = Entries(GetParam().history);
    ExpressionRecall recall;
    wxString field;
    int number = 0;
    for (const Step& step : GetParam().steps)
    {
        ++number;
        std::optional<wxString> text;
        switch (step.kind)
        {
        case Step::Kind::Up:
            text = recall.Earlier(history, field);
            break;
        case Step::Kind::Down:
            text = recall.Later(history, field);
            break;
        case Step::Kind::Type:
            text = wxString::FromUTF8(step.typed);
            break;
        case Step::Kind::Reset:
            recall.Reset();
            text = wxString::FromUTF8(step.typed);
            break;
        }
        // With no text the field stays as it was, and the check below still runs, so a step that
        // should do nothing is verified too.
        if (text)
            field = *text;
        EXPECT_EQ(field.utf8_string(), step.shown) << "step " << number;
    }
}

// In the edit case, 3+4 replaces the recalled 3+3; Up keeps that edit and shows 2+2, the first
// Down brings back 3+4 and the second the draft x. After a Reset the same edit is gone: Up shows
// 3+3 again, and y has become the draft.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpressionRecallSteps,
    ::testing::Values(
        RecallCase{"DraftComesBackBelowTheNewest",
                   {"3+3", "2+2", "1+1"},
                   {Type("7*"), Up("3+3"), Up("2+2"), Up("1+1"), Up("1+1"), Down("2+2"), Down("3+3"), Down("7*"),
                    Down("7*"), Up("3+3")}},
        RecallCase{"EmptyHistoryLeavesTheField", {}, {Type("5"), Up("5"), Down("5")}},
        RecallCase{"EmptyFieldIsTheDraftToo", {"1+1"}, {Up("1+1"), Down(""), Down("")}},
        RecallCase{"EditOfARecalledExpressionStaysWhileSteppingOn",
                   {"3+3", "2+2", "1+1"},
                   {Type("x"), Up("3+3"), Type("3+4"), Up("2+2"), Down("3+4"), Down("x"), Up("3+4"), Type("3+3"),
                    Up("2+2"), Down("3+3")}},
        RecallCase{"ResetDropsDraftAndEdits",
                   {"3+3", "2+2"},
                   {Type("x"), Up("3+3"), Type("3+4"), Reset("y"), Up("3+3"), Down("y")}},
        RecallCase{"RowsWithoutExpressionAreSteppedOnToo", {"", "1+1"}, {Type("d"), Up(""), Up("1+1"), Down(""), Down("d")}},
        RecallCase{"TextsAreKeptAsTyped",
                   {"3*5 # see $HOME here", "\xE2\x88\x9A 2 \xC3\x97 3"},
                   {Up("3*5 # see $HOME here"), Up("\xE2\x88\x9A 2 \xC3\x97 3"), Down("3*5 # see $HOME here")}}),
    [](const ::testing::TestParamInfo<RecallCase>& info) { return std::string(info.param.name); });

TEST(ExpressionRecallTest, AHistoryThatLostTheShownEntryStartsAgainFromTheField)
{
    const HistoryEntries three = Entries({"3+3", "2+2", "1+1"});
    ExpressionRecall recall;
    // ASSERT rather than EXPECT, since the rest only means something once recall stands on the
    // second entry.
    ASSERT_EQ(recall.Earlier(three, "d"), wxString("3+3"));
    ASSERT_EQ(recall.Earlier(three, "3+3"), wxString("2+2"));
    const HistoryEntries none;
    EXPECT_EQ(recall.Later(none, "2+2"), std::nullopt);
    EXPECT_EQ(recall.Earlier(none, "2+2"), std::nullopt);
    // The old position and the draft "d" no longer count: stepping starts at the newest entry, and
    // "typed" is what Later returns.
    const HistoryEntries one = Entries({"9*9"});
    EXPECT_EQ(recall.Earlier(one, "typed"), wxString("9*9"));
    EXPECT_EQ(recall.Later(one, "9*9"), wxString("typed"));
}
}
