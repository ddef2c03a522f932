// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures.h"

using namespace Qt::Literals::StringLiterals;

QString Pictures::background()
{
    return u":/background.png"_s;
}

QString Pictures::backgroundDoubleDensity()
{
    return u":/background@2x.png"_s;
}

QString Pictures::windowIcon()
{
    return u":/windowicon.png"_s;
}
