// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fieldtext.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace gameclock {

// "-40000" ends as -32768: the sign is taken off first, the digits give 40000, and the result is
// clamped to the limit for that sign.
std::int16_t ReadField(std::string_view text)
{
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return 0;
    text.remove_prefix(start);
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);

    // Unsigned parsing takes digits only, so a second sign or a blank stops it at once.
    std::uint32_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error == std::errc::invalid_argument)
        return 0;
    // from_chars leaves magnitude at 0 when the digits overflow 32 bits, so without this
    // "99999999999" would read as 0 and not as 32767.
    if (error == std::errc::result_out_of_range)
        magnitude = std::numeric_limits<std::uint32_t>::max();

    // Worked out in 32 bits because the negative side reaches one further, to 32768, which a
    // 16-bit integer cannot hold before the sign goes back on.
    const std::int32_t limit = negative ? -std::int32_t{std::numeric_limits<std::int16_t>::min()}
                                        : std::int32_t{std::numeric_limits<std::int16_t>::max()};
    const auto clamped = static_cast<std::int32_t>(std::min<std::uint32_t>(magnitude, limit));
    return static_cast<std::int16_t>(negative ? -clamped : clamped);
}

std::string FieldText(std::int16_t value)
{
    const std::string digits = std::to_string(value);
    return value < 0 ? digits : ' ' + digits;
}

} // namespace gameclock
