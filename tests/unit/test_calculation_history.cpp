/*
 * Checks the history of calculations against a store that records what it is given. Adding or
 * clearing changes the list at once and queues a change; with saving on, each change also asks for
 * a store through a callback, and Store or Close then hands over the queue, oldest first. A
 * refused queue is kept for the next attempt. The last test walks through the expressions with
 * Earlier and Later, which remember the text typed before the walk.
 */
#include "calc/calculation_history.h"

#include "calc/history_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// What the history gave its store, and what the store answers.
struct StoreLog
{
    // What Load gives back, as if stored by an earlier run.
    std::vector<HistoryEntry> kept;
    int loads = 0;
    std::vector<std::string> appended;
    std::vector<std::string> closed;
    // Makes Append and Close answer false; the attempt is still logged.
    bool refuses = false;
    int requests = 0;
};

// Each change as a word: +expression for an entry on top, "clear" for a clear.
std::string Changes(const std::vector<JournalRecord>& records)
{
    std::string text;
    for (const JournalRecord& record : records)
    {
        if (!text.empty())
            text += " ";
        // An entry is a pair of result and expression, in that order, so ("2.00", "1+1") reads
        // "+1+1=2.00".
        text += record.kind == JournalRecord::Kind::Clear
                    ? std::string("clear")
                    : "+" + record.entry.second.utf8_string() + "=" + record.entry.first.utf8_string();
    }
    return text;
}

class FakeStore final : public HistoryStore
{
public:
    explicit FakeStore(StoreLog& log) : m_log(log) {}

    HistoryEntries Load() override
    {
        ++m_log.loads;
        return HistoryEntries(m_log.kept);
    }
    bool Append(const std::vector<JournalRecord>& changes) override
    {
        m_log.appended.push_back(Changes(changes));
        return !m_log.refuses;
    }
    bool Close(const std::vector<JournalRecord>& changes) override
    {
        m_log.closed.push_back(Changes(changes));
        return !m_log.refuses;
    }

private:
    // A reference, because the history owns the store and the test needs to see the log from
    // outside.
    StoreLog& m_log;
};

class CalculationHistoryTest : public ::testing::Test
{
protected:
    // Declared before history, whose store and callback refer to it: members are built in this
    // order and destroyed in reverse.
    StoreLog log;
    CalculationHistory history{std::make_unique<FakeStore>(log), [this]() { ++log.requests; }};

    std::vector<std::string> Expressions() const
    {
        std::vector<std::string> expressions;
        for (size_t row = 0; row < history.Entries().size(); ++row)
            expressions.push_back(history.Entries().Expression(row).utf8_string());
        return expressions;
    }
};

using Texts = std::vector<std::string>;

TEST_F(CalculationHistoryTest, StoresWhatChangedSinceTheLastStoreOldestFirst)
{
    // HistoryEntry takes the result first, whereas Add takes the expression first.
    log.kept = {HistoryEntry("18.00", "9+9")};
    history.SetSaving(true);
    ASSERT_TRUE(history.Load());
    history.Add("1+1", "2.00");
    history.Add("2+2", "4.00");
    EXPECT_EQ(Expressions(), (Texts{"2+2", "1+1", "9+9"}));
    EXPECT_EQ(history.Entries().Result(0), "4.00");
    EXPECT_EQ(log.requests, 2) << "each change asks for a store";
    // The second call finds an empty queue and must not reach Append at all, so the log keeps one
    // line.
    history.Store();
    history.Store();
    EXPECT_EQ(log.appended, Texts{"+1+1=2.00 +2+2=4.00"}) << "nothing is stored twice";

    history.Add("3+3", "6.00");
    // Drops the queued 3+3 and leaves a single clear in its place, which also covers what was
    // stored before.
    history.Clear();
    history.Add("4+4", "8.00");
    EXPECT_EQ(Expressions(), Texts{"4+4"});
    history.Store();
    EXPECT_EQ(log.appended.back(), "clear +4+4=8.00") << "what came before the clear is never stored";
    // Unlike Store, Close reaches the store even with nothing queued, so one empty text is logged.
    history.Close();
    EXPECT_EQ(log.closed, Texts{""}) << "the close lets the store fold what it holds";
    EXPECT_EQ(log.loads, 1);
}

TEST_F(CalculationHistoryTest, UnsavedStoresNothingUntilSavedAgain)
{
    log.kept = {HistoryEntry("18.00", "9+9")};
    // Saving has not been switched on, so Load refuses without asking the store.
    EXPECT_FALSE(history.Load());
    EXPECT_EQ(log.loads, 0) << "the stored history is not read";
    EXPECT_TRUE(history.Entries().empty());
    history.Add("1+1", "2.00");
    history.Store();
    history.Close();
    EXPECT_EQ(log.requests, 0);
    EXPECT_TRUE(log.appended.empty());
    EXPECT_TRUE(log.closed.empty());

    // Ticked again: what was calculated meanwhile is stored.
    history.SetSaving(true);
    // One request covers whatever was queued while saving was off.
    EXPECT_EQ(log.requests, 1);
    history.Store();
    EXPECT_EQ(log.appended, Texts{"+1+1=2.00"});
    history.SetSaving(false);
    // Queued although saving is off, and handed over by the Close below.
    history.Add("2+2", "4.00");
    history.SetSaving(true);
    history.Close();
    EXPECT_EQ(log.closed, Texts{"+2+2=4.00"});
}

TEST_F(CalculationHistoryTest, ChangesTheStoreRefusedGoWithTheNextStore)
{
    history.SetSaving(true);
    history.Load();
    history.Add("1+1", "2.00");
    log.refuses = true;
    history.Store();
    history.Add("2+2", "4.00");
    // Both changes go along, since the refused Store left 1+1 queued.
    history.Close();
    log.refuses = false;
    // A refused Close keeps the queue as well, so this Store hands over both changes again.
    history.Store();
    EXPECT_EQ(log.appended, (Texts{"+1+1=2.00", "+1+1=2.00 +2+2=4.00"}));
    EXPECT_EQ(log.closed, Texts{"+1+1=2.00 +2+2=4.00"});
}

TEST_F(CalculationHistoryTest, RecallsExpressionsAndStartsAgainAfterEachChange)
{
    history.Add("1+1", "2.00");
    history.Add("2+2", "4.00");
    EXPECT_EQ(history.Recall(1), wxString("1+1"));
    // Rows count from 0 at the newest, so with two entries row 2 does not exist.
    EXPECT_EQ(history.Recall(2), std::nullopt);

    // The first step back keeps the field's text as the draft and gives the newest expression;
    // stepping forward past the newest gives that draft back.
    EXPECT_EQ(history.Earlier("typed"), wxString("2+2"));
    EXPECT_EQ(history.Earlier("2+2"), wxString("1+1"));
    EXPECT_EQ(history.Earlier("1+1"), std::nullopt) << "the oldest is shown";
    EXPECT_EQ(history.Later("1+1"), wxString("2+2"));
    EXPECT_EQ(history.Later("2+2"), wxString("typed"));

    // A calculation, a row brought back, an emptied field and "Clear" each start again from the draft.
    history.Earlier("draft");
    history.Add("3+3", "6.00");
    // Add has ended the walk, so there is nothing later, and "draft" is forgotten.
    EXPECT_EQ(history.Later("6.00"), std::nullopt);
    EXPECT_EQ(history.Earlier("6.00"), wxString("3+3"));
    // Row 2 is 1+1, but the next step back starts at the newest entry again, not at the row above
    // it.
    history.Recall(2);
    EXPECT_EQ(history.Earlier("1+1"), wxString("3+3"));
    history.ResetRecall();
    EXPECT_EQ(history.Later(""), std::nullopt);
    history.Earlier("");
    history.Clear();
    EXPECT_EQ(history.Earlier(""), std::nullopt);
    EXPECT_EQ(history.Later(""), std::nullopt);
}
}
