// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemcolours.h"

QColor systemColour(SystemColour)
{
    return Qt::white;
}
