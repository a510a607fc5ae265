#pragma once

#include "platform/row_texts.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

// Width estimates of texts from each character's advance, measured once per character by the
// function given: linear in the length of the texts, where laying out each text is not.
class AdvanceSum
{
public:
    explicit AdvanceSum(std::function<int(char32_t)> measure);
    // The sum of the advances of the UTF-8 text's characters.
    long Estimate(std::string_view utf8);
    long Estimate(const wxString& text);

private:
    int Advance(char32_t character);

    std::function<int(char32_t)> m_measure;
    int m_ascii[128];
    std::unordered_map<char32_t, int> m_others;
};

// The row of the most estimated width, or none when there are none.
struct WidestRow
{
    long estimate = 0;
    size_t row = 0;
    bool found = false;
};
// Among the rows from the top, at most rowCount of them.
WidestRow FindWidestRow(const RowTexts& rows, AdvanceSum& advances, size_t rowCount = SIZE_MAX);
