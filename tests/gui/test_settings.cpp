/*
 * Checks which settings and history entries outlive the program, and what it makes of stored text
 * that is old, odd or damaged. A test usually puts the stored text in place, creates the frame,
 * drives its controls and calls Restart, which closes that frame and builds another from what was
 * saved. It then compares the new controls, the raw stored text, or both. The order matters: text
 * written after CreateFrame comes too late for that frame to start from it. Two parameterised
 * fixtures reuse the same base, one for the stored result choice and one for the bytes behind the
 * seven units.
 */
#include "gui_support.h"

#include "frame/QUELMARFrame.h"
#include "frame/window_ids.h"
#include "platform/history_list.h"

#include <wx/arrstr.h>
#include <wx/base64.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/filefn.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <memory>
#include <string>

namespace
{
// Parses a copy of the stored text in memory, so reading keys here cannot change the stored
// settings. Each call reads the store again and therefore sees what the latest close wrote.
std::unique_ptr<wxFileConfig> StoredConfig()
{
    // The stream may be local because wxFileConfig reads it to the end in its constructor.
    wxStringInputStream stream(ReadStoredSettings());
    return std::make_unique<wxFileConfig>(stream);
}

// Gives an empty string both for a key that is absent and for one stored empty; a test that must
// tell them apart asks HasEntry instead. The read also expands environment variables, as wxConfig
// does by default.
wxString StoredText(const char* key)
{
    wxString value;
    StoredConfig()->Read(key, &value);
    return value;
}

class SettingsTest : public FrameTest
{
protected:

    // The frame is replaced, so control pointers taken before this call must not be used after it.
    // Tests look their controls up again.
    void Restart()
    {
        CloseFrame(frame);
        frame = CreateFrame();
    }

    // Looked up on each call rather than kept, so that it belongs to the current frame after a
    // Restart.
    wxCheckListBox* Units() { return FindOnPage<wxCheckListBox>(frame, 1, "ID_CHECKLISTBOX1"); }
};

TEST_F(SettingsTest, FirstStartShowsEveryDefault)
{
    frame = CreateFrame();
    EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->GetValue(), "%.02f");
    EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL6")->GetValue(), "%s = %s");
    EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL8")->GetValue(), "%d.%m.%Y %H:%M:%S");
    EXPECT_FALSE(FindControl<wxCheckBox>(frame, "ID_CHECKBOX1")->GetValue());
    EXPECT_FALSE(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX2")->GetValue());
    EXPECT_FALSE(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX3")->GetValue());
    EXPECT_TRUE(FindControl<wxRadioButton>(frame, "ID_RADIOBUTTON3")->GetValue());
    EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetCount(), 0u);
    wxCheckListBox* units = Units();
    ASSERT_EQ(units->GetCount(), 7u);
    // Only the first unit is ticked by default.
    for (unsigned i = 0; i < 7; ++i)
        EXPECT_EQ(units->IsChecked(i), i == 0) << i;
    // This field goes with the first unit: it is enabled here, and disabled in the next test,
    // where that unit is unticked.
    EXPECT_TRUE(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL14")->IsEnabled());
    EXPECT_FALSE(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL7")->IsEnabled());
    // Checked before a close, since a close writes the settings even when nothing was changed.
    EXPECT_TRUE(ReadStoredSettings().empty()) << "reading writes nothing";
}

TEST_F(SettingsTest, EverySettingSurvivesARealClose)
{
    frame = CreateFrame();
    FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->ChangeValue("%.3f");
    FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL6")->ChangeValue("%s -> %s");
    FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL8")->ChangeValue("%Y-%m-%d");
    // ChangeValue sends no event, so the three edits take effect only through this button. Without
    // it they would be lost, as FormatEditsWithoutSaveAreNotStored shows.
    SendCommand(FindOnPage<wxButton>(frame, 2, "ID_BUTTON3"), wxEVT_BUTTON);
    Tick(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX3"));
    // Must come before the calculations: their results are stored as text, in the form chosen at
    // that moment, here binary.
    ClickChoice(FindControl<wxRadioButton>(frame, "ID_RADIOBUTTON2"));
    Tick(FindControl<wxCheckBox>(frame, "ID_CHECKBOX1"));
    Units()->Check(0, false);
    Units()->Check(1, true);
    Units()->Check(3, true);
    Units()->Check(6, true);
    // Check() sends no event either, so one event after the four changes tells the program to take
    // the ticks over.
    SendCommand(Units(), wxEVT_CHECKLISTBOX);
    Calculate("1+1");
    Calculate("2+2");

    Restart();
    EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->GetValue(), "%.3f");
    EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL6")->GetValue(), "%s -> %s");
    EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL8")->GetValue(), "%Y-%m-%d");
    EXPECT_TRUE(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX3")->GetValue());
    EXPECT_TRUE(FindControl<wxCheckBox>(frame, "ID_CHECKBOX1")->GetValue());
    EXPECT_TRUE(FindControl<wxRadioButton>(frame, "ID_RADIOBUTTON2")->GetValue());
    const bool expectedUnits[7] = {false, true, false, true, false, false, true};
    for (unsigned i = 0; i < 7; ++i)
        EXPECT_EQ(Units()->IsChecked(i), expectedUnits[i]) << i;
    EXPECT_TRUE(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL13")->IsEnabled());
    EXPECT_FALSE(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL14")->IsEnabled());
    HistoryList* history = FindControl<HistoryList>(frame, "ID_LISTBOX1");
    ASSERT_EQ(history->GetCount(), 2u);
    // Binary results have 64 digits: 61 zeros and "100" for 4, and below 62 zeros and "10" for 2.
    const wxString twoBits = wxString('0', 61) + "100";
    // The newest entry comes first. The arrow comes from the restored history format, while the
    // file below holds just expression, tab and result, so the format is applied for display and
    // not stored with the entry.
    EXPECT_EQ(history->GetString(0), "2+2 -> " + twoBits);
    EXPECT_EQ(ReadStoredHistory(), "2+2\t" + twoBits + "\n1+1\t" + wxString('0', 62) + "10\n");
    EXPECT_FALSE(ReadStoredSettings().Contains("he0")) << "the history is kept apart from the settings";
    wxMemoryBuffer flags;
    // Reading into a wxMemoryBuffer decodes the base64 text in which wxConfig keeps binary values.
    ASSERT_TRUE(StoredConfig()->Read("dtitems", &flags));
    // Seven bytes: the five of earlier versions, in their places, then months and years.
    ASSERT_EQ(flags.GetDataLen(), 7u);
    const unsigned char expectedBytes[7] = {0, 1, 0, 1, 0, 0, 1};
    EXPECT_EQ(memcmp(flags.GetData(), expectedBytes, 7), 0);
}

TEST_F(SettingsTest, FormatEditsWithoutSaveAreNotStored)
{
    frame = CreateFrame();
    FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->ChangeValue("%.5f");
    Restart();
    EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->GetValue(), "%.02f");
    // The close does write this key, but with the format in force and not with the text left in
    // the field.
    EXPECT_EQ(StoredText("resultfmt"), "%.02f");
}

TEST_F(SettingsTest, UntickedSaveHistoryWritesOnlyTheSwitch)
{
    // The older layout numbers its entries from 0, with he for the expression and hr for the
    // result, and an empty he ends the list. Here that makes one entry, 9+9.
    WriteStoredSettings("savehistory=1\nhe0=9+9\nhr0=18.00\nhe1=\n");
    frame = CreateFrame();
    ASSERT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetCount(), 1u);
    Tick(FindControl<wxCheckBox>(frame, "ID_CHECKBOX1"), false);
    Calculate("1+1");
    Restart();
    // Nothing is loaded while the switch is off, although he0 is still stored; the unsaved 1+1 is
    // gone as well.
    EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetCount(), 0u);
    EXPECT_EQ(StoredText("he0"), "9+9") << "older entries stay in the store";
    EXPECT_EQ(StoredText("savehistory"), "0");
    // The entries are not moved to a history file either, which is why their keys have to stay.
    EXPECT_FALSE(wxFileExists(TestHistoryFile()));
}

TEST_F(SettingsTest, UntickedSaveHistoryKeepsTheHistoryFile)
{
    WriteStoredSettings("savehistory=0\n");
    WriteStoredHistory("9+9\t18.00\n");
    frame = CreateFrame();
    Calculate("1+1");
    Restart();
    // Neither the new calculation nor an empty list may replace the file. The next line shows that
    // the kept entry is not loaded while the switch is off.
    EXPECT_EQ(ReadStoredHistory(), "9+9\t18.00\n");
    EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetCount(), 0u);
}

TEST_F(SettingsTest, ClearedHistoryIsSavedAsEmpty)
{
    WriteStoredSettings("savehistory=1\nhe0=9+9\nhr0=18.00\nhe1=\n");
    frame = CreateFrame();
    // Empties the list while saving is still on, so the close has an empty history to store and
    // not nothing to do.
    SendCommand(FindControl<wxButton>(frame, "ID_BUTTON2"), wxEVT_BUTTON);
    Restart();
    EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetCount(), 0u);
    EXPECT_EQ(StoredText("he0"), "");
    // The file has to exist even when empty: it is what tells the next start that the history was
    // moved and is now empty.
    EXPECT_TRUE(wxFileExists(TestHistoryFile()));
    EXPECT_EQ(ReadStoredHistory(), "");
}

// An older version kept the history among the settings: read once from there, written
// to the history file at the close, and only then dropped from the settings.
TEST_F(SettingsTest, HistoryKeysOfTheSettingsMoveToTheHistoryFile)
{
    // The empty he2 ends the list, so he3 and hr3 are never shown, yet they must go with the other
    // keys. The result format is there to show that hr1 is displayed as stored, "8" and not "8.0".
    WriteStoredSettings("savehistory=1\nhe0=9+9\nhr0=18.00\nhe1=$QUELMAR_TEST_TERM\nhr1=8\nhe2=\nhe3=beyond\n"
                        "hr3=end\nresultfmt=%.1f\n");
    // Set only while the frame starts. The entry must then be kept in its expanded form, because
    // the close and the second start can no longer resolve the variable.
    wxSetEnv("QUELMAR_TEST_TERM", "4+4");
    frame = CreateFrame();
    wxUnsetEnv("QUELMAR_TEST_TERM");
    HistoryList* list = FindControl<HistoryList>(frame, "ID_LISTBOX1");
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetString(1), "4+4 = 8");
    Restart();
    EXPECT_EQ(ReadStoredHistory(), "9+9\t18.00\n4+4\t8\n");
    // HasEntry is needed here, since he2 is stored empty and StoredText could not show that it was
    // removed.
    for (const char* key : {"he0", "hr0", "he1", "hr1", "he2", "he3", "hr3"})
        EXPECT_FALSE(StoredConfig()->HasEntry(key)) << key;
    EXPECT_EQ(StoredText("resultfmt"), "%.1f");
    ASSERT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetCount(), 2u);
    EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetString(0), "9+9 = 18.00");
}

// A run killed after it wrote the history file and before the settings: the next start
// finds both, shows the file's history once, and its close drops the keys.
TEST_F(SettingsTest, HistoryFileWinsOverLeftoverKeys)
{
    WriteStoredSettings("savehistory=1\nhe0=9+9\nhr0=18.00\nhe1=\n");
    // The file repeats the entry of the keys and adds another. Joining both sources would give
    // three entries, so a count of two shows that the file alone was read.
    WriteStoredHistory("9+9\t18.00\n1+1\t2.00\n");
    frame = CreateFrame();
    HistoryList* list = FindControl<HistoryList>(frame, "ID_LISTBOX1");
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetString(1), "1+1 = 2.00");
    Restart();
    EXPECT_EQ(ReadStoredHistory(), "9+9\t18.00\n1+1\t2.00\n");
    EXPECT_EQ(StoredText("he0"), "");
    EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetCount(), 2u);
}

// A folder in place of the history file: the program carries on without a message,
// the folder and the settings' history stay, and the next start reads that history.
TEST_F(SettingsTest, HistoryFileThatCannotBeReadIsLeftAlone)
{
    WriteStoredSettings("savehistory=1\nhe0=9+9\nhr0=18.00\nhe1=\n");
    // The folder inside makes the obstacle non-empty, so it cannot be removed as an empty folder,
    // and its presence afterwards shows that it was left untouched.
    ASSERT_TRUE(wxFileName::Mkdir(TestHistoryFile() + "/inside", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    frame = CreateFrame();
    EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetCount(), 1u);
    Calculate("1+1");
    Restart();
    EXPECT_TRUE(wxDirExists(TestHistoryFile() + "/inside"));
    // The keys may be dropped only after the history file was written. That failed here, so they
    // remain the one stored copy.
    EXPECT_EQ(StoredText("he0"), "9+9");
    // Still one entry: 9+9 comes from the keys again, and 1+1 had nowhere to be saved.
    EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetCount(), 1u);
    EXPECT_TRUE(boxes->boxes.empty());
}

TEST_F(SettingsTest, EmptyExpressionKeepsOlderEntriesAcrossARestart)
{
    WriteStoredSettings("savehistory=1\n");
    frame = CreateFrame();
    Calculate("1+1");
    // Puts an entry without an expression between two others. An empty expression ends the list in
    // the older keys but must not end it in the history file, or only 2+2 would come back.
    Calculate("");
    Calculate("2+2");
    Restart();
    EXPECT_EQ(FindControl<HistoryList>(frame, "ID_LISTBOX1")->GetCount(), 3u);
}

// One row of the table: the text after "resultsel=" and the id of the button that must be selected
// for it.
struct SelectionCase
{
    const char* stored;
    const char* selected;
};

class ResultSelection : public SettingsTest, public ::testing::WithParamInterface<SelectionCase>
{
};

TEST_P(ResultSelection, SelectsTheStoredRow)
{
    WriteStoredSettings(wxString("resultsel=") + GetParam().stored + "\n");
    frame = CreateFrame();
    EXPECT_TRUE(FindControl<wxRadioButton>(frame, GetParam().selected)->GetValue()) << GetParam().stored;
}

// The values 0, 1 and 2 select buttons 3, 1 and 2, so number and id do not match. A number outside
// that range, such as 7 or -1, and text that is no number fall back to the choice for 0.
INSTANTIATE_TEST_SUITE_P(Table, ResultSelection,
                         ::testing::Values(SelectionCase{"0", "ID_RADIOBUTTON3"}, SelectionCase{"1", "ID_RADIOBUTTON1"},
                                           SelectionCase{"2", "ID_RADIOBUTTON2"}, SelectionCase{"7", "ID_RADIOBUTTON3"},
                                           SelectionCase{"-1", "ID_RADIOBUTTON3"},
                                           SelectionCase{"two", "ID_RADIOBUTTON3"}));

// What is stored, and the seven units checked from it.
struct UnitFlagsCase
{
    // The raw bytes, which the tests encode as base64 before they store them. There may be fewer
    // or more than seven.
    std::vector<unsigned char> stored;
    // Needs exactly seven values, since the tests index it from 0 to 6.
    std::vector<bool> checked;
};

class StoredUnitFlags : public SettingsTest, public ::testing::WithParamInterface<UnitFlagsCase>
{
};

TEST_P(StoredUnitFlags, CheckTheUnits)
{
    const auto& stored = GetParam().stored;
    WriteStoredSettings("dtitems=" + wxBase64Encode(stored.data(), stored.size()) + "\n");
    frame = CreateFrame();
    for (unsigned i = 0; i < 7; ++i)
        EXPECT_EQ(Units()->IsChecked(i), GetParam().checked[i]) << i;
}

TEST_P(StoredUnitFlags, StayWhenThePageIsNeverShown)
{
    const auto& stored = GetParam().stored;
    WriteStoredSettings("dtitems=" + wxBase64Encode(stored.data(), stored.size()) + "\n");
    frame = CreateFrame();
    // The unit list is not touched before this close, so what gets written must come from the
    // loaded flags and not from a page that was never opened.
    Restart();
    wxMemoryBuffer flags;
    ASSERT_TRUE(StoredConfig()->Read("dtitems", &flags));
    ASSERT_EQ(flags.GetDataLen(), 7u);
    // The close writes a clean form, seven bytes of 0 or 1, whatever was read: {0, 7, 0, 0, 0}
    // comes back as 0, 1, 0, 0, 0, 0, 0.
    for (unsigned i = 0; i < 7; ++i)
        EXPECT_EQ(static_cast<const unsigned char*>(flags.GetData())[i], GetParam().checked[i] ? 1 : 0) << i;
    for (unsigned i = 0; i < 7; ++i)
        EXPECT_EQ(Units()->IsChecked(i), GetParam().checked[i]) << i;
}

// Missing bytes count as unticked and do not bring the default back: {0, 0, 1} ticks the third
// unit alone. An eighth byte is ignored, and a value other than 0, such as 7, ticks its unit.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredUnitFlags,
    ::testing::Values(UnitFlagsCase{{0, 1, 0, 1, 0}, {false, true, false, true, false, false, false}},
                      UnitFlagsCase{{0, 0, 1}, {false, false, true, false, false, false, false}},
                      UnitFlagsCase{{1, 1, 1, 1, 1, 1, 1, 1}, {true, true, true, true, true, true, true}},
                      UnitFlagsCase{{0, 7, 0, 0, 0}, {false, true, false, false, false, false, false}},
                      UnitFlagsCase{{1, 0, 0, 0, 0, 0, 1}, {true, false, false, false, false, false, true}},
                      UnitFlagsCase{{0, 0, 0, 1, 0, 1, 0}, {false, false, false, true, false, true, false}}));

TEST_F(SettingsTest, SwitchStoredAsFiveReadsAsOn)
{
    // Whole numbers other than 0 count as on, so 5 and 3 work like 1.
    WriteStoredSettings("closehide=5\nrunwin=1\nsavehistory=3\n");
    frame = CreateFrame();
    EXPECT_TRUE(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX3")->GetValue());
    EXPECT_TRUE(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX2")->GetValue());
    EXPECT_TRUE(FindControl<wxCheckBox>(frame, "ID_CHECKBOX1")->GetValue());
}

TEST_F(SettingsTest, OptionsStayWhenTheirPageIsNeverShown)
{
    WriteStoredSettings("closehide=1\nrunwin=1\nresultfmt=%.3f\nhistoryfmt=%s -> %s\ndtfmt=%Y-%m-%d\n");
    frame = CreateFrame();
    Restart();
    // The stored text is compared before FindOnPage is first called, so that looking up a control
    // on the options page cannot influence the result.
    EXPECT_EQ(StoredText("closehide"), "1");
    EXPECT_EQ(StoredText("runwin"), "1");
    EXPECT_EQ(StoredText("resultfmt"), "%.3f");
    EXPECT_EQ(StoredText("historyfmt"), "%s -> %s");
    EXPECT_EQ(StoredText("dtfmt"), "%Y-%m-%d");
    EXPECT_TRUE(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX3")->GetValue());
    EXPECT_TRUE(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX2")->GetValue());
    EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->GetValue(), "%.3f");
    EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL6")->GetValue(), "%s -> %s");
    EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL8")->GetValue(), "%Y-%m-%d");
}

TEST_F(SettingsTest, StoredFormatsExpandEnvironmentVariables)
{
    // Must be set before the frame is created, because the format is expanded when it is loaded.
    wxSetEnv("QUELMAR_PRECISION", "%.4f");
    WriteStoredSettings("resultfmt=$QUELMAR_PRECISION\nhistoryfmt=%s = %s\n");
    frame = CreateFrame();
    EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->GetValue(), "%.4f");
    // The percent signs of an ordinary format must come through the same expansion unchanged.
    EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL6")->GetValue(), "%s = %s");
    Calculate("1");
    EXPECT_EQ(FindControl<wxTextCtrl>(frame, "ID_TEXTCTRL4")->GetValue(), "1.0000");
    // The environment belongs to the whole process, so the variable would otherwise reach later
    // tests. A failed EXPECT does not leave the test, so this line still runs after one.
    wxUnsetEnv("QUELMAR_PRECISION");
}

TEST_F(SettingsTest, DamagedFileGivesDefaultsAndIsReplacedWhole)
{
    // Mixes unreadable lines with known keys whose values have the wrong type. The last key
    // follows an unclosed section header and must still be read as an ordinary setting.
    WriteStoredSettings(wxString("\x01\x02 garbage [[[\n=\nresultsel=banana\ndtitems=!!!notbase64\n"
                                 "closehide=maybe\n[unterminated\nresultfmt=%.1f\n",
                                 wxConvLibc));
    frame = CreateFrame();
    EXPECT_TRUE(FindControl<wxRadioButton>(frame, "ID_RADIOBUTTON3")->GetValue());
    EXPECT_FALSE(FindOnPage<wxCheckBox>(frame, 2, "ID_CHECKBOX3")->GetValue());
    EXPECT_TRUE(Units()->IsChecked(0));
    EXPECT_TRUE(boxes->boxes.empty());
    Restart();
    EXPECT_TRUE(Units()->IsChecked(0));
    EXPECT_TRUE(boxes->boxes.empty());
    // What the close wrote: the damaged values replaced, the readable one kept.
    const wxArrayString written = wxSplit(ReadStoredSettings(), '\n', '\0');
    // Index compares whole lines, so a longer value that merely begins with the expected text does
    // not pass.
    for (const char* line : {"resultsel=0", "dtitems=AQAAAAAAAA==", "closehide=0", "resultfmt=%.1f"})
        EXPECT_NE(written.Index(line), wxNOT_FOUND) << line;
}

TEST_F(SettingsTest, TruncatedAndBinaryFilesNeverCrash)
{
    // The factor 7919 is odd, so each run of 256 steps yields every byte value once, zero and line
    // breaks included, and 4096 steps yield each 16 times. The content is the same on every run.
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 7919) & 0xFF);
    // A file cut off inside the history format, between the bytes of its arrow.
    const std::string truncated = "resultfmt=%.3f\nhistoryfmt=%s \xE2\x86";
    // The output format is the probe: the binary data holds no usable one and gives the default,
    // while the truncated text has a complete one before the cut, which must survive.
    const struct
    {
        const char* name;
        std::string bytes;
        const char* outputFormat;
    } cases[] = {{"binary", binary, "%.02f"}, {"truncated", truncated, "%.3f"}};
    for (const auto& entry : cases)
    {
        // Written as bytes, because an incomplete UTF-8 sequence could not pass through a wxString
        // unchanged.
        WriteStoredSettingsBytes(entry.bytes);
        frame = CreateFrame();
        EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->GetValue(), entry.outputFormat) << entry.name;
        Restart();
        EXPECT_EQ(FindOnPage<wxTextCtrl>(frame, 2, "ID_TEXTCTRL5")->GetValue(), entry.outputFormat) << entry.name;
        EXPECT_EQ(StoredText("resultfmt"), entry.outputFormat) << entry.name << ": the close wrote UTF-8";
        // Ends the round without a further close, so that no frame is left when the next case
        // writes its bytes.
        DestroyFrame(frame);
        frame = nullptr;
    }
}
}
