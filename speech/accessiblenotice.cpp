// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblenotice.h"

#include <QAccessible>
#include <QAccessibleObject>

namespace {

// What assistive technology sees of a notice: a notification named by its message, a leaf
// under the notice's parent.
class NoticeAccessible : public QAccessibleObject
{
public:
    explicit NoticeAccessible(AccessibleNotice *notice) : QAccessibleObject(notice) {}

    QAccessibleInterface *parent() const override
    {
        // Hangs the notice under its QObject parent, which ties it to the window although it is no
        // widget.
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

    QString text(QAccessible::Text kind) const override
    {
        // Read from the notice at each query, so present() has to store the new text before it
        // sends its events.
        return kind == QAccessible::Name ? static_cast<AccessibleNotice *>(object())->text()
                                         : QString();
    }
};

// Qt asks a factory about an object's class name and then its base classes' names; nullptr passes
// the object on to the other factories. The name match is what justifies the static_cast.
QAccessibleInterface *noticeFactory(const QString &className, QObject *object)
{
    if (className != QLatin1StringView(AccessibleNotice::staticMetaObject.className()))
        return nullptr;
    return new NoticeAccessible(static_cast<AccessibleNotice *>(object));
}

} // namespace

AccessibleNotice::AccessibleNotice(QObject *parent) : QObject(parent)
{
    // The comma gives the void call a value, so initialising the static installs the factory once,
    // with the first notice.
    static const bool factoryInstalled = (QAccessible::installFactory(noticeFactory), true);
    Q_UNUSED(factoryInstalled)
}
