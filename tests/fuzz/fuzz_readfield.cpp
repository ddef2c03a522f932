// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fieldtext.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using gameclock::FieldText;
using gameclock::ReadField;

namespace {

void require(bool holds, const char *what, std::string_view text)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s, for a text of %zu bytes\n", what, text.size());
    std::abort();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// ReadField as its header describes it, written the slow and obvious way: blanks and tabs,
// an optional '-', then digits; so digits alone saturate at 32767, and after a '-' at -32768.
int expectedValue(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative)
        ++at;
    const int limit = negative ? 32768 : 32767;
    int magnitude = 0;
    for (; at < text.size() && isDigit(text[at]); ++at)
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), limit);
    return negative ? -magnitude : magnitude;
}

// A field always shows a blank or '-' and then the digits without leading zeros.
bool isFieldForm(const std::string &shown, int value)
{
    if (shown.size() < 2 || shown.front() != (value < 0 ? '-' : ' '))
        return false;
    const std::string_view digits = std::string_view(shown).substr(1);
    for (const char c : digits) {
        if (!isDigit(c))
            return false;
    }
    return digits == "0" || digits.front() != '0';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::int16_t value = ReadField(text);
    require(value == expectedValue(text), "ReadField differs from its description", text);

    const std::string shown = FieldText(value);
    require(isFieldForm(shown, value), "FieldText is not in field form", text);
    require(ReadField(shown) == value, "ReadField(FieldText(v)) != v", text);
    return 0;
}
