/*
 * Checks that settings shared by two running copies do not overwrite each other. StoredSettings
 * remembers what it read for each key, and a later write reaches the store only if the value
 * differs from that, if the key is still missing, or if the stored text could not be read. The
 * tests therefore read all keys first, then write, and look at the store directly for the outcome.
 * Two StoredSettings over one wxFileConfig stand for the two copies.
 */
#include "options/stored_settings.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <memory>

// Two running copies of the program over one store that both see at once, as the registry is: each writes
// only what it changed itself.
namespace
{
// The config is parsed from memory, so a test needs no file on disk.
std::unique_ptr<wxFileConfig> StoreFromText(const wxString& text)
{
    wxStringInputStream stream(text);
    return std::make_unique<wxFileConfig>(stream);
}

// Reads past StoredSettings, so nothing it remembers can colour the check. The fallback text tells
// a missing key from an empty value.
wxString Text(wxFileConfig& store, const wxString& key)
{
    return store.Read(key, "(missing)");
}

// Reads the settings as the program's start does.
void ReadAll(StoredSettings& settings)
{
    settings.ReadText("resultfmt", "%.02f");
    settings.ReadNumber("resultsel", 0);
    settings.ReadSwitch("closehide", false);
    wxMemoryBuffer initial;
    initial.AppendByte(1);
    settings.ReadBytes("dtitems", initial);
}

TEST(StoredSettings, AValueThisCopyDidNotChangeIsNotWrittenOverTheOtherCopysChange)
{
    auto store = StoreFromText("resultfmt=%.02f\nresultsel=0\nclosehide=0\n");
    StoredSettings first(*store);
    StoredSettings second(*store);
    // Both copies read before either writes, so both start from the same remembered values.
    ReadAll(first);
    ReadAll(second);
    second.WriteNumber("resultsel", 2);
    second.WriteText("resultfmt", "%.3f");
    // The first copy's close writes what it has, all unchanged.
    first.WriteNumber("resultsel", 0);
    first.WriteText("resultfmt", "%.02f");
    first.WriteSwitch("closehide", false);
    EXPECT_EQ(Text(*store, "resultsel"), "2");
    EXPECT_EQ(Text(*store, "resultfmt"), "%.3f");
    // Its own change goes in, over the other copy's.
    first.WriteNumber("resultsel", 1);
    EXPECT_EQ(Text(*store, "resultsel"), "1");
}

TEST(StoredSettings, AMissingKeyIsWrittenWithItsDefaultUnlessTheOtherCopyStoredIt)
{
    auto store = StoreFromText("");
    StoredSettings first(*store);
    StoredSettings second(*store);
    ReadAll(first);
    ReadAll(second);
    second.WriteNumber("resultsel", 2);
    // The key was missing when this copy read it, but the other copy has stored 2 since, so the
    // default 0 must not replace it. The next two keys are still missing and do get their
    // defaults.
    first.WriteNumber("resultsel", 0);
    first.WriteText("resultfmt", "%.02f");
    first.WriteSwitch("closehide", false);
    EXPECT_EQ(Text(*store, "resultsel"), "2");
    EXPECT_EQ(Text(*store, "resultfmt"), "%.02f");
    EXPECT_EQ(Text(*store, "closehide"), "0");
}

TEST(StoredSettings, AValueThatCannotBeReadIsWrittenOver)
{
    // None of the three values parses as its type: a number, a switch and Base64 bytes.
    auto store = StoreFromText("resultsel=banana\nclosehide=maybe\ndtitems=!!!\n");
    StoredSettings settings(*store);
    ReadAll(settings);
    // Equal to the default the read fell back on, yet it must be written, or the unreadable text
    // would stay in the store.
    settings.WriteNumber("resultsel", 0);
    settings.WriteSwitch("closehide", false);
    wxMemoryBuffer flags;
    flags.AppendByte(1);
    settings.WriteBytes("dtitems", flags);
    EXPECT_EQ(Text(*store, "resultsel"), "0");
    EXPECT_EQ(Text(*store, "closehide"), "0");
    // Base64 of the single byte 1.
    EXPECT_EQ(Text(*store, "dtitems"), "AQ==");
}

TEST(StoredSettings, ReadsGiveTheStoredValueOrTheDefault)
{
    auto store = StoreFromText("resultfmt=%.4f\nresultsel=2\nclosehide=1\ndtitems=AAE=\n");
    StoredSettings settings(*store);
    EXPECT_EQ(settings.ReadText("resultfmt", "%.02f"), "%.4f");
    EXPECT_EQ(settings.ReadText("historyfmt", "%s = %s"), "%s = %s");
    EXPECT_EQ(settings.ReadNumber("resultsel", 0), 2);
    EXPECT_TRUE(settings.ReadSwitch("closehide", false));
    wxMemoryBuffer initial;
    initial.AppendByte(1);
    const wxMemoryBuffer flags = settings.ReadBytes("dtitems", initial);
    // "AAE=" holds the bytes 0 and 1, so the length comes from the store and not from the one-byte
    // default.
    ASSERT_EQ(flags.GetDataLen(), 2u);
    EXPECT_EQ(static_cast<const unsigned char*>(flags.GetData())[1], 1);
    EXPECT_EQ(settings.ReadBytes("missing", initial).GetDataLen(), 1u);
}

TEST(StoredSettings, AValueWrittenOnceIsNotWrittenAgain)
{
    auto store = StoreFromText("resultsel=0\n");
    StoredSettings settings(*store);
    ReadAll(settings);
    // After this write 1 is the remembered value, in place of the 0 that was read.
    settings.WriteNumber("resultsel", 1);
    // Another copy changes it afterwards; this copy's unchanged value does not come back.
    store->Write("resultsel", 2L);
    // Compared with the remembered 1, not with the 2 in the store, so nothing is written.
    settings.WriteNumber("resultsel", 1);
    EXPECT_EQ(Text(*store, "resultsel"), "2");
}
}
