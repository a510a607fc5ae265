/*
 * Support shared by fuzz targets: it starts the toolkit, cuts the raw input into fields, turns
 * fields into text and ends the process on a finding. StartToolkitForFuzzing comes first, because
 * a failed toolkit assertion reaches the abort handler only once it is installed. SplitFields then
 * feeds FieldText or TextWithoutNul.
 */
#include "tests/fuzz/fuzz_support.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
void AbortOnAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                      const wxString& msg)
{
    std::fprintf(stderr, "toolkit assertion: %s:%d in %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
                 static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
                 static_cast<const char*>(msg.utf8_str()));
    std::abort();
}
}

void StartToolkitForFuzzing()
{
    static std::unique_ptr<wxInitializer> toolkit;
    // The static pointer is the run-once flag and keeps the toolkit up until the process exits.
    if (toolkit)
        return;
    toolkit = std::make_unique<wxInitializer>();
    if (!toolkit->IsOk())
        FuzzFailure("the toolkit did not start");
    wxSetAssertHandler(AbortOnAssertion);
}

void FuzzFailure(const std::string& what, const std::vector<wxString>& texts)
{
    std::fprintf(stderr, "FUZZ FAILURE: %s\n", what.c_str());
    for (const wxString& text : texts)
        std::fprintf(stderr, "  [%s]\n", static_cast<const char*>(text.utf8_str()));
    std::abort();
}

std::vector<std::string> SplitFields(const std::uint8_t* data, std::size_t size, std::size_t maxFields)
{
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < size; ++i)
    {
        // With maxFields 2, "a\nb\nc" gives "a" and "b\nc". Empty input still gives one empty
        // field.
        if (data[i] == '\n' && fields.size() < maxFields)
            fields.emplace_back();
        else
            fields.back() += static_cast<char>(data[i]);
    }
    return fields;
}

wxString FieldText(const std::string& bytes)
{
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 returns an empty string for invalid input, so an empty result from non-empty bytes
    // selects the fallback: the single byte 0xFF becomes U+00FF.
    if (!text.empty() || bytes.empty())
        return text;
    return wxString::From8BitData(bytes.data(), bytes.size());
}

wxString TextWithoutNul(const std::string& bytes)
{
    wxString text;
    for (wxUniChar c : FieldText(bytes))
        if (c != 0)
            text += c;
    return text;
}
