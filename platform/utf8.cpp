/*
 * Converts single characters to and from UTF-8, putting kReplacementCharacter in place of what
 * cannot be converted. Both directions share IsEncodable, so surrogates and values above 0x10FFFF
 * are refused alike.
 */
#include "platform/utf8.h"

namespace
{
bool IsEncodable(char32_t c)
{
    return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF);
}
}

void AppendUtf8(char32_t c, std::string* out)
{
    if (!IsEncodable(c))
        c = kReplacementCharacter;
    if (c < 0x80)
    {
        out->push_back(static_cast<char>(c));
    }
    else if (c < 0x800)
    {
        // U+00E9, for example: 0xE9 >> 6 is 3 and gives 0xC3, the low six bits 0x29 give 0xA9.
        out->push_back(static_cast<char>(0xC0 | (c >> 6)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        out->push_back(static_cast<char>(0xE0 | (c >> 12)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        out->push_back(static_cast<char>(0xF0 | (c >> 18)));
        out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

char32_t DecodeUtf8(const char* text, size_t end, size_t* at)
{
    // Needs *at < end, since the lead byte is read before end is looked at.
    const unsigned char lead = static_cast<unsigned char>(text[*at]);
    ++*at;
    if (lead < 0x80)
        return lead;
    size_t extra;
    char32_t c;
    char32_t least;
    // 0xC0 and 0xC1 could only begin overlong forms of values below 0x80, so they fall through to
    // the replacement.
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        extra = 1;
        c = lead & 0x1F;
        least = 0x80;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        extra = 2;
        c = lead & 0x0F;
        least = 0x800;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        extra = 3;
        c = lead & 0x07;
        least = 0x10000;
    }
    else
    {
        return kReplacementCharacter;
    }
    // *at stands just past the lead byte, so a failure from here on leaves the following bytes to
    // be read afresh.
    if (end - *at < extra)
        return kReplacementCharacter;
    for (size_t i = 0; i < extra; ++i)
    {
        const unsigned char next = static_cast<unsigned char>(text[*at + i]);
        if ((next & 0xC0) != 0x80)
            return kReplacementCharacter;
        c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms end here: E0 80 80 gives c = 0, which is below 0x800.
    if (c < least || !IsEncodable(c))
        return kReplacementCharacter;
    *at += extra;
    return c;
}
