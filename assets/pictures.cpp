// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

QString Pictures::background()
{
    return QStringLiteral(":/" TIRVALEND_BACKGROUND);
}

QString Pictures::backgroundDoubleDensity()
{
    return QStringLiteral(":/" TIRVALEND_BACKGROUND_2X);
}

QString Pictures::windowIcon()
{
    return QStringLiteral(":/" TIRVALEND_WINDOW_ICON);
}
