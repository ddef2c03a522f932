// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QStringView>
#include <QtGlobal>

// A typeface of the window at its size, and the free look-alike drawn where the system does
// not have it.
struct Typeface
{
    QStringView family;
    QStringView lookAlike;
    qreal points;

    // Every character the window draws (digits, a space, the captions) is in the typeface and
    // in its look-alike, so Qt is told not to line up other typefaces to borrow missing ones
    // from: it would sort every installed font through fontconfig for each typeface to do so.
    QFont font() const
    {
        QFont font(family.toString());
        font.setPointSizeF(points);
        font.setWeight(QFont::Normal);
        font.setStyleStrategy(QFont::NoFontMerging);
        return font;
    }
};

namespace Typefaces {

// The window's own, for every control that has none of its own.
inline constexpr Typeface window{u"Bell MT", u"Linux Libertine O", 12.0};
inline constexpr Typeface switchCaption{u"Comic Sans MS", u"Comic Neue", 8.25};
inline constexpr Typeface fieldDigits{u"Comic Sans MS", u"Comic Neue", 20.25};

inline constexpr const Typeface *all[] = {&window, &switchCaption, &fieldDigits};

} // namespace Typefaces
