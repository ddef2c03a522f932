// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "summarylabel.h"

#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace {

// A summary label as assistive technology sees it: static text read through its text
// interface, which asks the source every time, and the label of its control. It has no name,
// so that screen readers, which keep the names they have read, read its text instead.
class SummaryAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit SummaryAccessible(SummaryLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text) const override { return {}; }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled)
            found.append(
                {QAccessible::queryAccessibleInterface(label()->buddy()), QAccessible::Labelled});
        return found;
    }

    QString text(int startOffset, int endOffset) const override
    {
        return label()->summary().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(label()->summary().size()); }

    // The text is spoken as Spanish; there is nothing else to tell of it.
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return u"language:es-ES;"_s;
    }

    // Unseen and unselectable: no caret, no selection, no place on screen.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}

private:
    SummaryLabel *label() const { return static_cast<SummaryLabel *>(widget()); }
};

QAccessibleInterface *summaryFactory(const QString &className, QObject *object)
{
    if (className != QLatin1StringView(SummaryLabel::staticMetaObject.className()))
        return nullptr;
    return new SummaryAccessible(static_cast<SummaryLabel *>(object));
}

} // namespace

SummaryLabel::SummaryLabel(QWidget *labelled, std::function<QString()> source)
    : QLabel(labelled->parentWidget()), m_source(std::move(source))
{
    static const bool factoryInstalled = (QAccessible::installFactory(summaryFactory), true);
    Q_UNUSED(factoryInstalled)
    // Screen readers find a control's labels among its siblings, by their buddy.
    setBuddy(labelled);
    hide();
}
