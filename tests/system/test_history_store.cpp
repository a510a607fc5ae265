// The history of copies of the program running side by side, each over the history file and its journal as
// the program keeps them: what one stores, the next start reads, whichever copy stored it, also when no copy
// ended with a close.
#include "calc/calculation_history.h"
#include "calc/history_store.h"
#include "tests/unit/unit_support.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// One running copy: its settings, which hold no history of an older version, and its history.
class RunningCopy
{
public:
    explicit RunningCopy(const fs::path& folder)
        : m_settings(EmptySettings()), m_history(OpenHistoryStore(*m_settings, folder.string()), [] {})
    {
        m_history.SetSaving(true);
        m_history.Load();
    }

    CalculationHistory& History() { return m_history; }

    std::vector<std::string> Expressions() const
    {
        std::vector<std::string> expressions;
        for (size_t row = 0; row < m_history.Entries().size(); ++row)
            expressions.push_back(m_history.Entries().Expression(row).utf8_string());
        return expressions;
    }

private:
    static std::unique_ptr<wxFileConfig> EmptySettings()
    {
        wxStringInputStream stream("");
        return std::make_unique<wxFileConfig>(stream);
    }

    std::unique_ptr<wxFileConfig> m_settings;
    CalculationHistory m_history;
};

using Texts = std::vector<std::string>;

class HistoryStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(historyFolder);
        std::ofstream(history, std::ios::binary) << "0*0\t0.00\n";
    }

    TemporaryFolder folder;
    fs::path historyFolder = folder.Path() / "quelmar";
    fs::path history = historyFolder / "history";
    fs::path journal = historyFolder / "history.journal";
};

TEST_F(HistoryStoreTest, TwoCopiesKeepTheCalculationsOfBoth)
{
    auto first = std::make_unique<RunningCopy>(historyFolder);
    auto second = std::make_unique<RunningCopy>(historyFolder);
    first->History().Add("1+1", "2.00");
    second->History().Add("2+2", "4.00");
    first->History().Store();
    second->History().Store();
    first->History().Add("3+3", "6.00");
    first->History().Store();
    EXPECT_EQ(RunningCopy(historyFolder).Expressions(), (Texts{"3+3", "2+2", "1+1", "0*0"}));

    // "Clear" in one copy clears what is stored up to then, the other copy's calculations too.
    second->History().Clear();
    second->History().Add("4+4", "8.00");
    second->History().Store();
    first->History().Add("5+5", "10.00");
    first->History().Store();
    EXPECT_EQ(RunningCopy(historyFolder).Expressions(), (Texts{"5+5", "4+4"}));

    first->History().Close();
    second->History().Close();
    first.reset();
    second.reset();
    EXPECT_EQ(ReadFile(history), "5+5\t10.00\n4+4\t8.00\n");
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(RunningCopy(historyFolder).Expressions(), (Texts{"5+5", "4+4"}));
}

// A copy that is killed loses only what changed since its last store.
TEST_F(HistoryStoreTest, AKilledCopyLosesOnlyWhatItHadNotStored)
{
    {
        RunningCopy killed(historyFolder);
        killed.History().Add("1+1", "2.00");
        killed.History().Store();
        killed.History().Add("2+2", "4.00");
    }
    RunningCopy next(historyFolder);
    EXPECT_EQ(next.Expressions(), (Texts{"1+1", "0*0"}));
    next.History().Add("3+3", "6.00");
    next.History().Close();
    EXPECT_EQ(RunningCopy(historyFolder).Expressions(), (Texts{"3+3", "1+1", "0*0"}));
    EXPECT_EQ(ReadFile(history), "3+3\t6.00\n1+1\t2.00\n0*0\t0.00\n");
}
}
