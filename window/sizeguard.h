// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QWidget;

// Keeps a fixed-size window at its one size: hands back the maximised and full-screen states
// that some window managers grant whatever the window's hints say, and takes its size again
// when the platform resizes it all the same.
class SizeGuard : public QObject
{
    Q_OBJECT

public:
    // Watches window, which also owns the guard.
    explicit SizeGuard(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restoreNormalState();
    void restoreSize();

    QWidget *m_window;
};
