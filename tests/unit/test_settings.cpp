/*
 * Checks how the settings are read from and written to a wxFileConfig held in memory. A test
 * builds a store from config text, wraps it in StoredSettings, and passes that wrapper to
 * ReadSettings and later to WriteSettings or WriteSaveHistory. What was written is then checked in
 * the store itself, not by reading it back through ReadSettings, so an error made alike in reading
 * and writing cannot hide. The wrapper used for the read is also the one used for the write, which
 * the last test depends on: it expects a write to leave alone what its own copy did not change.
 */
#include "options/settings.h"

#include "options/stored_settings.h"

#include <wx/base64.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<wxFileConfig> StoreFromText(const wxString& text)
{
    // The config parses the whole stream in its constructor, so the stream may end with this
    // function.
    wxStringInputStream stream(text);
    return std::make_unique<wxFileConfig>(stream);
}

wxString StoredText(wxFileConfig& store, const wxString& key)
{
    // The fallback tells an absent key from one stored with an empty or default value.
    return store.Read(key, "(missing)");
}

wxString FlagsText(const std::vector<unsigned char>& bytes)
{
    // The texts are compared whole, so the number of bytes counts as well as which are set.
    return wxBase64Encode(bytes.data(), bytes.size());
}

UnitChecks Units(std::initializer_list<int> checked)
{
    // The empty braces start with no unit ticked. The indexes are not range-checked here.
    UnitChecks units{};
    for (const int unit : checked)
        units[unit] = true;
    return units;
}

TEST(Settings, AnEmptyStoreGivesEveryDefaultAndIsNotWritten)
{
    auto store = StoreFromText("");
    StoredSettings stored(*store);
    const Settings settings = ReadSettings(stored);
    EXPECT_FALSE(settings.saveHistory);
    EXPECT_EQ(settings.outputFormat, "%.02f");
    EXPECT_EQ(settings.historyFormat, "%s = %s");
    EXPECT_EQ(settings.dateTimeFormat, "%d.%m.%Y %H:%M:%S");
    EXPECT_FALSE(settings.hideOnClose);
    EXPECT_FALSE(settings.runAtStartup);
    EXPECT_EQ(settings.resultView, ResultView::Decimal);
    EXPECT_EQ(settings.unitFlags, Units({kSecondsUnit}));
    // Reading must not store the defaults it hands out.
    EXPECT_EQ(store->GetNumberOfEntries(), 0u);
}

// A file's text, and what its value reads as.
struct ReadCase
{
    const char* text;
    std::function<void(const Settings&)> check;
};

TEST(Settings, EachKeyReadsIntoItsField)
{
    const std::vector<ReadCase> cases = {
        {"savehistory=1\n", [](const Settings& s) { EXPECT_TRUE(s.saveHistory); }},
        {"savehistory=3\n", [](const Settings& s) { EXPECT_TRUE(s.saveHistory); }},
        {"resultfmt=%.4f\n", [](const Settings& s) { EXPECT_EQ(s.outputFormat, "%.4f"); }},
        // A format that would not be used as typed is kept as stored; where it is used, the default stands in.
        {"resultfmt=%s%n\n", [](const Settings& s) { EXPECT_EQ(s.outputFormat, "%s%n"); }},
        {"historyfmt=%s -> %s\n", [](const Settings& s) { EXPECT_EQ(s.historyFormat, "%s -> %s"); }},
        {"dtfmt=%Y-%m-%d\n", [](const Settings& s) { EXPECT_EQ(s.dateTimeFormat, "%Y-%m-%d"); }},
        {"closehide=1\n", [](const Settings& s) { EXPECT_TRUE(s.hideOnClose); }},
        {"closehide=maybe\n", [](const Settings& s) { EXPECT_FALSE(s.hideOnClose); }},
        {"runwin=1\n", [](const Settings& s) { EXPECT_TRUE(s.runAtStartup); }},
        {"resultsel=1\n", [](const Settings& s) { EXPECT_EQ(s.resultView, ResultView::Hexadecimal); }},
        {"resultsel=2\n", [](const Settings& s) { EXPECT_EQ(s.resultView, ResultView::Binary); }},
        {"resultsel=7\n", [](const Settings& s) { EXPECT_EQ(s.resultView, ResultView::Decimal); }},
        {"resultsel=banana\n", [](const Settings& s) { EXPECT_EQ(s.resultView, ResultView::Decimal); }},
        // The five bytes of an earlier version, seven of this one, fewer and more.
        {"dtitems=AAEAAQA=\n", [](const Settings& s) { EXPECT_EQ(s.unitFlags, Units({1, 3})); }},
        {"dtitems=AQAAAAAAAQ==\n", [](const Settings& s) { EXPECT_EQ(s.unitFlags, Units({0, 6})); }},
        {"dtitems=AAAB\n", [](const Settings& s) { EXPECT_EQ(s.unitFlags, Units({2})); }},
        {"dtitems=AAcAAAAAAAAB\n", [](const Settings& s) { EXPECT_EQ(s.unitFlags, Units({1})); }},
        {"dtitems=!!!\n", [](const Settings& s) { EXPECT_EQ(s.unitFlags, Units({0})); }},
    };
    for (const ReadCase& c : cases)
    {
        // Names the failing case, since the checks run inside lambdas.
        SCOPED_TRACE(c.text);
        // A fresh store for each case, so no key is left over from the one before.
        auto store = StoreFromText(c.text);
        StoredSettings stored(*store);
        c.check(ReadSettings(stored));
    }
}

TEST(Settings, WritesEachKeyAndTheUnitTicksAsSevenBytes)
{
    // Both values are stored in a form that the write is expected to change, though the test never
    // touches the two fields.
    auto store = StoreFromText("dtitems=AAEAAQA=\nresultsel=7\n");
    StoredSettings stored(*store);
    Settings settings = ReadSettings(stored);
    settings.saveHistory = true;
    settings.outputFormat = "%.3f";
    settings.historyFormat = "%s: %s";
    settings.dateTimeFormat = "%H:%M";
    settings.hideOnClose = true;
    settings.runAtStartup = true;
    WriteSettings(settings, stored);
    EXPECT_EQ(StoredText(*store, "resultfmt"), "%.3f");
    EXPECT_EQ(StoredText(*store, "historyfmt"), "%s: %s");
    EXPECT_EQ(StoredText(*store, "dtfmt"), "%H:%M");
    EXPECT_EQ(StoredText(*store, "closehide"), "1");
    EXPECT_EQ(StoredText(*store, "runwin"), "1");
    // A number that chose no view is stored as the view shown.
    EXPECT_EQ(StoredText(*store, "resultsel"), "0");
    // Units 1 and 3 stay ticked as read; the shorter stored value is filled up with zeros to seven
    // bytes.
    EXPECT_EQ(StoredText(*store, "dtitems"), FlagsText({0, 1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(StoredText(*store, "savehistory"), "(missing)") << "SaveHistory writes it";
    WriteSaveHistory(settings, stored);
    EXPECT_EQ(StoredText(*store, "savehistory"), "1");

    // Writes again through the same wrapper: a change made after an earlier write must still reach
    // the store.
    settings.resultView = ResultView::Binary;
    settings.unitFlags = Units({kYearsUnit});
    WriteSettings(settings, stored);
    EXPECT_EQ(StoredText(*store, "resultsel"), "2");
    EXPECT_EQ(StoredText(*store, "dtitems"), FlagsText({0, 0, 0, 0, 0, 0, 1}));
}

// Two running copies over one store: what a copy did not change, it does not write over the other's change,
// also where it read a key as missing.
TEST(Settings, AKeyThisCopyDidNotChangeKeepsTheOtherCopysValue)
{
    // Two keys are present and the rest missing, so both kinds of unchanged key are covered.
    auto store = StoreFromText("resultfmt=%.02f\nclosehide=0\n");
    StoredSettings first(*store);
    StoredSettings second(*store);
    // Both copies read before either writes. Read after the second copy's write, the first would
    // already hold the new values and the test would prove nothing.
    Settings firstSettings = ReadSettings(first);
    Settings secondSettings = ReadSettings(second);
    secondSettings.outputFormat = "%.5f";
    secondSettings.hideOnClose = true;
    secondSettings.resultView = ResultView::Hexadecimal;
    secondSettings.unitFlags = Units({kDaysUnit});
    secondSettings.saveHistory = true;
    WriteSettings(secondSettings, second);
    WriteSaveHistory(secondSettings, second);
    firstSettings.runAtStartup = true;
    // The first copy still holds what it read, such as hideOnClose false from closehide=0. Writing
    // every field would put 0 back over the other copy's 1.
    WriteSettings(firstSettings, first);
    WriteSaveHistory(firstSettings, first);
    EXPECT_EQ(StoredText(*store, "resultfmt"), "%.5f");
    EXPECT_EQ(StoredText(*store, "closehide"), "1");
    // The first copy found no resultsel and holds the default Decimal; storing that would turn
    // this 1 into 0.
    EXPECT_EQ(StoredText(*store, "resultsel"), "1");
    EXPECT_EQ(StoredText(*store, "dtitems"), FlagsText({0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(StoredText(*store, "savehistory"), "1");
    EXPECT_EQ(StoredText(*store, "runwin"), "1") << "its own change goes in";
}
}
