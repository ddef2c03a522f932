// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontsubstitutes.h"

#include "typefaces.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

using namespace Qt::Literals::StringLiterals;

void registerFontSubstitutes()
{
    // The look-alikes the program carries itself, embedded: the Windows build does, as Windows
    // ships neither; on Linux the distribution's font packages give them.
    const QDir carried(u":/fonts"_s);
    for (const QString &name : carried.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(carried.filePath(name));
    // Substitutes apply only where the asked-for family is missing.
    for (const Typeface *face : Typefaces::all)
        QFont::insertSubstitution(face->family.toString(), face->lookAlike.toString());
}
