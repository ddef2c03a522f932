// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontsubstitutes.h"

#include "typefaces.h"

#include <QFont>

void registerFontSubstitutes()
{
    // Substitutes apply only where the asked-for family is missing.
    for (const Typeface *face : Typefaces::all)
        QFont::insertSubstitution(face->family.toString(), face->lookAlike.toString());
}
