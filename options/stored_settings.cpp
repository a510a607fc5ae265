/*
 * Keeps in m_known, for each key, the value last read or written as text with a one-letter kind,
 * and lets a write through only if it brings something new. A read goes to the store and then to
 * Remember; a write asks Changes, writes, and calls Wrote only on success, so a failed write is
 * tried again at the next call.
 */
#include "options/stored_settings.h"

#include <wx/confbase.h>

namespace
{
// The kind letter keeps the text 1, t1, apart from the number 1, n1. It also means that a value is
// never empty, so the empty text set in Remember matches none.
wxString TextValue(const wxString& text)
{
    return "t" + text;
}

// A switch is stored as the number 0 or 1.
wxString NumberValue(long number)
{
    return "n" + wxString::Format("%ld", number);
}

wxString BytesValue(const wxMemoryBuffer& bytes)
{
    static const char digits[] = "0123456789abcdef";
    wxString value("b");
    const unsigned char* data = static_cast<const unsigned char*>(bytes.GetData());
    for (size_t i = 0; i < bytes.GetDataLen(); ++i)
    {
        // High half first: the bytes 1 and 15 give b010f.
        value += digits[data[i] >> 4];
        value += digits[data[i] & 15];
    }
    return value;
}
}

StoredSettings::StoredSettings(wxConfigBase& store) : m_store(store)
{
}

wxString StoredSettings::ReadText(const wxString& key, const wxString& defaultText)
{
    wxString text;
    const bool found = m_store.Read(key, &text, defaultText);
    Remember(key, TextValue(text), found);
    return text;
}

long StoredSettings::ReadNumber(const wxString& key, long defaultNumber)
{
    long number = defaultNumber;
    const bool found = m_store.Read(key, &number, defaultNumber);
    Remember(key, NumberValue(number), found);
    return number;
}

bool StoredSettings::ReadSwitch(const wxString& key, bool defaultSwitch)
{
    bool on = defaultSwitch;
    const bool found = m_store.Read(key, &on, defaultSwitch);
    Remember(key, NumberValue(on ? 1 : 0), found);
    return on;
}

wxMemoryBuffer StoredSettings::ReadBytes(const wxString& key, const wxMemoryBuffer& defaultBytes)
{
    wxMemoryBuffer stored;
    // Empty data counts as not found, yet HasEntry sees the key, so Remember marks it to be
    // written over.
    const bool found = m_store.Read(key, &stored) && stored.GetDataLen() > 0;
    const wxMemoryBuffer bytes = found ? stored : defaultBytes;
    Remember(key, BytesValue(bytes), found);
    return bytes;
}

void StoredSettings::WriteText(const wxString& key, const wxString& text)
{
    const wxString value = TextValue(text);
    if (Changes(key, value) && m_store.Write(key, text))
        Wrote(key, value);
}

void StoredSettings::WriteNumber(const wxString& key, long number)
{
    const wxString value = NumberValue(number);
    if (Changes(key, value) && m_store.Write(key, number))
        Wrote(key, value);
}

void StoredSettings::WriteSwitch(const wxString& key, bool on)
{
    // Switches and numbers share a kind: savehistory read as the number 5 is known as n5, so
    // writing it as on, n1, is a change.
    const wxString value = NumberValue(on ? 1 : 0);
    if (Changes(key, value) && m_store.Write(key, on))
        Wrote(key, value);
}

void StoredSettings::WriteBytes(const wxString& key, const wxMemoryBuffer& bytes)
{
    const wxString value = BytesValue(bytes);
    if (Changes(key, value) && m_store.Write(key, bytes))
        Wrote(key, value);
}

void StoredSettings::Remember(const wxString& key, const wxString& value, bool found)
{
    // A value that is there but cannot be read is written over with whatever this copy has.
    if (!found && m_store.HasEntry(key))
        m_known[key] = Known{wxString(), false};
    else
        m_known[key] = Known{value, !found};
}

bool StoredSettings::Changes(const wxString& key, const wxString& value) const
{
    const auto known = m_known.find(key);
    // A key neither read nor written through this object counts as changed.
    if (known == m_known.end() || known->second.value != value)
        return true;
    return known->second.missing && !m_store.HasEntry(key);
}

void StoredSettings::Wrote(const wxString& key, const wxString& value)
{
    m_known[key] = Known{value, false};
}
