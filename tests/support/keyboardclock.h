// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clockfixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

// Keys as the platform hands them to the clock's window, and a shown window that takes them.

// One thing that happens to the window: a key going down or up as the platform reports it, a
// mouse click on the window's empty corner, or the keyboard going to another window and back.
struct Stroke
{
    QEvent::Type type = QEvent::KeyPress;
    quint32 scanCode = 0;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat = false;
};
using Strokes = QList<Stroke>;
Q_DECLARE_METATYPE(Stroke)

// Keys by the XKB keycodes X11 and Wayland report (the evdev code plus 8), named by what a US
// keyboard prints on them. Written out here rather than taken from the program, so that a
// wrong number there is caught.
constexpr quint32 escapeCode = 9, digit1Code = 10, digit2Code = 11, digit5Code = 14,
                  digit6Code = 15, digit9Code = 18, digit0Code = 19, minusCode = 20, equalCode = 21,
                  backspaceCode = 22, tabCode = 23, qCode = 24, eCode = 26, rCode = 27, tCode = 28,
                  yCode = 29, pCode = 33, bracketLeftCode = 34, bracketRightCode = 35,
                  returnCode = 36, controlLCode = 37, aCode = 38, sCode = 39, fCode = 41,
                  gCode = 42, hCode = 43, jCode = 44, lCode = 46, semicolonCode = 47,
                  apostropheCode = 48, graveCode = 49, shiftLCode = 50, backslashCode = 51,
                  zCode = 52, bCode = 56, nCode = 57, mCode = 58, slashCode = 61, shiftRCode = 62,
                  spaceCode = 65, f1Code = 67, lessGreaterCode = 94, ab11Code = 97,
                  kpEnterCode = 104, leftCode = 113, rightCode = 114;

inline Stroke down(quint32 code, int key, Qt::KeyboardModifiers modifiers = {},
                   const QString &text = {})
{
    return {QEvent::KeyPress, code, key, modifiers, text, false};
}

inline Stroke up(quint32 code, int key, Qt::KeyboardModifiers modifiers = {},
                 const QString &text = {})
{
    return {QEvent::KeyRelease, code, key, modifiers, text, false};
}

inline Strokes tap(quint32 code, int key, Qt::KeyboardModifiers modifiers = {},
                   const QString &text = {})
{
    return {down(code, key, modifiers, text), up(code, key, modifiers, text)};
}

// As X11 reports them: a Shift's press comes without the Shift modifier, its release with it.
inline Stroke shiftDown(quint32 code)
{
    return down(code, Qt::Key_Shift);
}

inline Stroke shiftUp(quint32 code)
{
    return up(code, Qt::Key_Shift, Qt::ShiftModifier);
}

inline Stroke repeated(Stroke stroke)
{
    stroke.autoRepeat = true;
    return stroke;
}

inline Stroke happening(QEvent::Type type)
{
    Stroke stroke;
    stroke.type = type;
    return stroke;
}

inline Stroke mouseClick()
{
    return happening(QEvent::MouseButtonPress);
}

inline Stroke keyboardAway()
{
    return happening(QEvent::FocusOut);
}

// A shown clock window that has the keyboard; every press of a button is written down.
class KeyboardClock : public ClockFixture
{
public:
    KeyboardClock()
    {
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            const QString name = button->objectName();
            QObject::connect(button, &QPushButton::clicked, window.get(), [this, name] {
                clicks << name;
                signalsSent << name + QStringLiteral(" clicked");
            });
            QObject::connect(button, &QPushButton::pressed, window.get(),
                             [this, name] { signalsSent << name + QStringLiteral(" pressed"); });
            QObject::connect(button, &QPushButton::released, window.get(),
                             [this, name] { signalsSent << name + QStringLiteral(" released"); });
        }
        window->show();
    }

    bool hasKeyboard() const { return QTest::qWaitForWindowActive(window.get()); }

    // With no control focused no key has a job of its own.
    void unfocus() const
    {
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
    }

    QString focused() const
    {
        const QWidget *focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    }

    // Hands the strokes to the window as the platform does, in order.
    void send(const Strokes &strokes)
    {
        for (const Stroke &stroke : strokes)
            sendOne(stroke);
    }

    QStringList clicks;
    // Every pressed, released and clicked signal of the buttons, in order.
    QStringList signalsSent;

private:
    void sendOne(const Stroke &stroke)
    {
        if (stroke.type == QEvent::MouseButtonPress)
            return clickEmptyCorner();
        if (stroke.type == QEvent::FocusOut)
            return goAwayAndBack();
        QKeyEvent event(stroke.type, stroke.key, stroke.modifiers, stroke.scanCode, 0, 0,
                        stroke.text, stroke.autoRepeat);
        QCoreApplication::sendEvent(window->windowHandle(), &event);
    }

    void clickEmptyCorner()
    {
        const QPointF corner(5, 5);
        const QPointF global = window->windowHandle()->mapToGlobal(corner);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, corner, global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
            QCoreApplication::sendEvent(window->windowHandle(), &event);
        }
    }

    void goAwayAndBack()
    {
        QWidget other;
        other.show();
        other.activateWindow();
        if (!QTest::qWaitForWindowActive(&other))
            qFatal("the other window never got the keyboard");
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the clock never got the keyboard back");
    }
};
