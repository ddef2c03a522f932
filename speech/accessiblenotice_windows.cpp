// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblenotice.h"

#include <QAccessible>

void AccessibleNotice::present(const QString &text)
{
    m_text = text;
    // Qt's UI Automation bridge turns neither a name change nor a notification shown into
    // anything a Windows screen reader hears; an announcement it raises as a UI Automation
    // notification. It comes from the window, which a screen reader knows by its handle: the
    // notice is no control, and has no place in the window's UI Automation tree. Polite, as
    // nothing said of a press is urgent enough to cut into what is being read.
    QAccessibleAnnouncementEvent announcement(parent(), text);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
}
