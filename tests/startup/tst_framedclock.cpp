// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockfixture.h"
#include "closebox.h"
#include "stripframe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// The clock as Wayland shows it: inside the frame that draws its title strip.
class FramedClock
{
public:
    FramedClock() : frame((registerFontSubstitutes(), new Tirvalend(time)))
    {
        frame.show();
        if (!QTest::qWaitForWindowActive(&frame))
            qFatal("the framed clock never got the keyboard");
    }

    QPushButton *button(const QString &name) const
    {
        auto *found = frame.findChild<QPushButton *>(name);
        if (!found)
            qFatal("no button named %s", qPrintable(name));
        return found;
    }

    VirtualTime time;
    StripFrame frame;
};

} // namespace

class TestFramedClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithTheLeftSwitchFocused();
    void tabWalksTheClockAlone();
    void keyboardHalvesReachThroughTheFrame();
};

void TestFramedClock::startsWithTheLeftSwitchFocused()
{
    FramedClock clock;
    QCOMPARE(QApplication::focusWidget(), clock.button(u"bot2"_s));
}

// Tab goes round the nine controls in the clock's own order, and never to the close box.
void TestFramedClock::tabWalksTheClockAlone()
{
    FramedClock clock;
    QCOMPARE(tabChainFrom(clock.button(u"bot1"_s)), expectedTabOrder);
    QCOMPARE(clock.frame.closeBox()->focusPolicy(), Qt::NoFocus);
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(clock.frame.windowHandle(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != clock.frame.closeBox());
    }
}

// The keys arrive at the frame's window, not the clock's: a key of the left half still
// presses the left "Cambio", and one of the right half the right one.
void TestFramedClock::keyboardHalvesReachThroughTheFrame()
{
    constexpr quint32 aCode = 38, lCode = 46;
    FramedClock clock;
    QSignalSpy left(clock.button(u"bot2"_s), &QPushButton::clicked);
    QSignalSpy right(clock.button(u"bot1"_s), &QPushButton::clicked);
    for (const auto &[code, key] : {std::pair{aCode, Qt::Key_A}, std::pair{lCode, Qt::Key_L}}) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, {}, code, 0, 0);
            QCoreApplication::sendEvent(clock.frame.windowHandle(), &event);
        }
    }
    QCOMPARE(left.size(), 1);
    QCOMPARE(right.size(), 1);
}

QTEST_MAIN(TestFramedClock)
#include "tst_framedclock.moc"
