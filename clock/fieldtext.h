// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gameclock {

// Value of a display field's text (UTF-8): leading blanks and tabs are skipped, then an
// optional '-' and the digits right after it are read, up to the first non-digit. Text
// without such digits (empty, letters, a lone '-', "+5", "- 5") reads as 0; a number
// beyond the 16-bit range saturates at -32768 or 32767.
std::int16_t ReadField(std::string_view text);

// Text a field shows for a value: a blank before 0 and positive values, a '-' before
// negative ones, no leading zeros. ReadField(FieldText(v)) == v for every value.
std::string FieldText(std::int16_t value);

} // namespace gameclock
