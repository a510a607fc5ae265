// Any bytes as the history file: what is read from it is written and read back the
// same, and writing again gives the same bytes. The bytes cut at NUL into texts, taken as
// expressions and results: written and read back, every text comes back as it was, but
// for what UTF-8 cannot hold (the toolkit's UTF-8 decoder lets surrogates and numbers
// beyond U+10FFFF through), which comes back as U+FFFD.
#include "calc/history_text.h"
#include "tests/fuzz/fuzz_support.h"

#include <string>
#include <vector>

namespace
{
wxString EntriesText(const std::vector<HistoryEntry>& history)
{
    wxString text;
    for (const HistoryEntry& entry : history)
        text += "[" + entry.second + "] => [" + entry.first + "]\n";
    return text;
}

wxString Encodable(const wxString& text)
{
    wxString encodable;
    for (const wxUniChar c : text)
    {
        const wxUint32 value = c.GetValue();
        encodable += (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF ? wxUniChar(0xFFFD) : c;
    }
    return encodable;
}

std::vector<HistoryEntry> Encodable(std::vector<HistoryEntry> history)
{
    for (HistoryEntry& entry : history)
        entry = HistoryEntry(Encodable(entry.first), Encodable(entry.second));
    return history;
}

void CheckComesBack(const std::vector<HistoryEntry>& given, const char* what)
{
    const std::vector<HistoryEntry> history = Encodable(given);
    const std::string text = HistoryFileText(given);
    const std::vector<HistoryEntry> back = ParseHistoryFile(text);
    if (back != history)
        FuzzFailure(std::string(what) + " did not come back from the file",
                    {EntriesText(history), EntriesText(back), wxString::FromUTF8(text.data(), text.size())});
    if (HistoryFileText(back) != text)
        FuzzFailure(std::string(what) + " was written differently the second time");
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartToolkitForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckComesBack(ParseHistoryFile(bytes), "the history read from the input");

    std::vector<wxString> texts(1);
    std::string field;
    for (std::size_t i = 0; i <= size; ++i)
    {
        if (i < size && data[i] != 0)
        {
            field += static_cast<char>(data[i]);
            continue;
        }
        texts.push_back(FieldText(field));
        field.clear();
    }
    std::vector<HistoryEntry> history;
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
        history.emplace_back(texts[i + 1], texts[i]);
    CheckComesBack(history, "the texts of the input");
    return 0;
}
