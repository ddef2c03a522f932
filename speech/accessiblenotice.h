// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// A message for screen readers with nothing on screen, for the window that is its parent: each
// present() tells it to assistive technology in the way the system's screen readers speak once,
// when it comes.
class AccessibleNotice : public QObject
{
    Q_OBJECT

public:
    explicit AccessibleNotice(QObject *parent);

    QString text() const { return m_text; }
    void present(const QString &text);

private:
    QString m_text;
};
