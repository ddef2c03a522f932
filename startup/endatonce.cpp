// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "endatonce.h"

#include <cstdio>
#include <cstdlib>

void endAtOnce(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}
