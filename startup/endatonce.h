// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Ends the process with the given status at once, without the destructors of the objects
// still alive (Qt's platform connection among them) and without LeakSanitizer's check at
// exit, which would count as leaks what those destructors free.
[[noreturn]] void endAtOnce(int status);
