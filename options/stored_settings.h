#pragma once

#include <wx/buffer.h>
#include <wx/string.h>

#include <map>

class wxConfigBase;

// The settings store as this copy of the program knows it: each key as it read it at the start, or as it
// last wrote it. A write that gives a key the value this copy knows is left out, so that a key is written
// only by the copy that changed it and what another running copy stored meanwhile stays. A key that was
// missing is written with the value it read as, unless another copy has stored it since; one that could
// not be read is written over.
class StoredSettings
{
public:
    explicit StoredSettings(wxConfigBase& store);

    wxString ReadText(const wxString& key, const wxString& defaultText);
    long ReadNumber(const wxString& key, long defaultNumber);
    bool ReadSwitch(const wxString& key, bool defaultSwitch);
    // Stored bytes that are missing, empty or not bytes at all read as the default.
    wxMemoryBuffer ReadBytes(const wxString& key, const wxMemoryBuffer& defaultBytes);

    void WriteText(const wxString& key, const wxString& text);
    void WriteNumber(const wxString& key, long number);
    void WriteSwitch(const wxString& key, bool on);
    void WriteBytes(const wxString& key, const wxMemoryBuffer& bytes);

private:
    struct Known
    {
        // The kind and the value, as one text; empty for a value that could not be read.
        wxString value;
        bool missing;
    };

    void Remember(const wxString& key, const wxString& value, bool found);
    // True when the store is to be written: the value is not the one this copy knows there.
    bool Changes(const wxString& key, const wxString& value) const;
    void Wrote(const wxString& key, const wxString& value);

    wxConfigBase& m_store;
    std::map<wxString, Known> m_known;
};
