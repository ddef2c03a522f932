# SPDX-FileCopyrightText: 2026 Tirvalend developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What every target of ours compiles with: the language, the warnings (CI turns them into
# errors with -DCMAKE_COMPILE_WARNING_AS_ERROR=ON) and Qt's stricter string and keyword rules,
# which cost nothing where Qt is not used. Included by the whole project and by the builds of
# the clock core alone (on its own, and for the fuzzer), so that all of them warn alike.
include_guard(GLOBAL)
add_library(tirvalend_settings INTERFACE)
target_compile_features(tirvalend_settings INTERFACE cxx_std_20)
target_compile_options(tirvalend_settings INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(tirvalend_settings INTERFACE QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII)
