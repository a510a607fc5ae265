/*
 * Estimates text widths by adding up cached character advances, and finds the widest row with
 * them. FindWidestRow hands each row's UTF-8 to one AdvanceSum, whose cache carries over from row
 * to row, so a character met before is looked up, not measured again.
 */
#include "platform/row_widths.h"

#include "platform/utf8.h"

#include <algorithm>
#include <iterator>

AdvanceSum::AdvanceSum(std::function<int(char32_t)> measure) : m_measure(std::move(measure))
{
    // -1 marks an advance not yet measured, so a measured 0 still counts as known.
    std::fill(std::begin(m_ascii), std::end(m_ascii), -1);
}

int AdvanceSum::Advance(char32_t character)
{
    if (character < 128)
    {
        int& advance = m_ascii[character];
        if (advance < 0)
            advance = m_measure(character);
        return advance;
    }
    const auto known = m_others.find(character);
    if (known != m_others.end())
        return known->second;
    return m_others[character] = m_measure(character);
}

long AdvanceSum::Estimate(std::string_view utf8)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t length = utf8.size();
    long width = 0;
    for (size_t i = 0; i < length;)
    {
        if (bytes[i] < 0x80)
        {
            // Known advances are summed inline: a long history has millions of characters.
            const int known = m_ascii[bytes[i]];
            width += known >= 0 ? known : Advance(bytes[i]);
            ++i;
        }
        else
        {
            // DecodeUtf8 moves i past the character, so this branch has no increment.
            width += Advance(DecodeUtf8(utf8.data(), length, &i));
        }
    }
    return width;
}

long AdvanceSum::Estimate(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return Estimate(std::string_view(utf8.data(), utf8.length()));
}

WidestRow FindWidestRow(const RowTexts& rows, AdvanceSum& advances, size_t rowCount)
{
    WidestRow widest;
    const size_t count = std::min(rowCount, rows.size());
    for (size_t row = 0; row < count; ++row)
    {
        const long estimate = advances.Estimate(rows.Utf8(row));
        // Strictly greater, so the topmost of equal rows wins: estimates 40, 55, 55 give row 1.
        if (!widest.found || estimate > widest.estimate)
            widest = {estimate, row, true};
    }
    return widest;
}
