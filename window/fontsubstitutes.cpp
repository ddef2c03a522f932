// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontsubstitutes.h"

#include <QFont>

using namespace Qt::StringLiterals;

void registerFontSubstitutes()
{
    // Substitutes apply only where the asked-for family is missing.
    QFont::insertSubstitution(u"Comic Sans MS"_s, u"Comic Neue"_s);
    QFont::insertSubstitution(u"Bell MT"_s, u"Linux Libertine O"_s);
}
