// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QWidget;

// Answers every change a Wayland compositor asks of the window with a new frame, whether or
// not the window takes the change, so that the compositor is never left waiting for one; and
// sends no frame at all while the compositor holds the window maximised.
class ConfigureAnswer : public QObject
{
    Q_OBJECT

public:
    // Watches window, which also owns the answer.
    explicit ConfigureAnswer(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchPlatformWindow();
    void holdWhileMaximised();
    void answerExpose();

    QWidget *m_window;
    bool m_shown = false;
    bool m_held = false;
};
