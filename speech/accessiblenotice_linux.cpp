// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblenotice.h"

#include <QAccessible>

void AccessibleNotice::present(const QString &text)
{
    m_text = text;
    // AT-SPI screen readers speak a notification when it is shown. The new name goes out
    // first: a screen reader that keeps the names it has read learns it before it reads the
    // notification.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
