// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockfixture.h"

// The window hands back every state that would stretch it beyond its one size, and keeps the
// others; resized by the platform all the same, it takes its size again.
class TestSizeGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statesHandedBack_data();
    void statesHandedBack();
    void minimisedKept();
    void sizeTakenAgain_data();
    void sizeTakenAgain();
};

void TestSizeGuard::statesHandedBack_data()
{
    QTest::addColumn<Qt::WindowStates>("granted");
    QTest::addRow("maximised") << Qt::WindowStates(Qt::WindowMaximized);
    QTest::addRow("full-screen") << Qt::WindowStates(Qt::WindowFullScreen);
    QTest::addRow("maximised-then-full-screen")
        << Qt::WindowStates(Qt::WindowMaximized | Qt::WindowFullScreen);
}

void TestSizeGuard::statesHandedBack()
{
    QFETCH(Qt::WindowStates, granted);
    ClockFixture clock;
    Tirvalend &window = *clock.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The widget takes the state and tells itself of the change, as it does when a window
    // manager grants a state.
    window.setWindowState(granted);
    QTRY_COMPARE(window.windowState(), Qt::WindowNoState);
    QTRY_COMPARE(window.size(), QSize(479, 281));
}

void TestSizeGuard::minimisedKept()
{
    ClockFixture clock;
    Tirvalend &window = *clock.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(window.windowState(), Qt::WindowMinimized);
}

void TestSizeGuard::sizeTakenAgain_data()
{
    QTest::addColumn<QSize>("asked");
    QTest::addRow("larger") << QSize(539, 321);
    QTest::addRow("smaller") << QSize(300, 200);
    QTest::addRow("wider only") << QSize(600, 281);
    QTest::addRow("taller only") << QSize(479, 400);
}

// As Qt's Wayland client from 6.8 on does when the compositor asks for a size: the platform
// window takes it, whatever the window's minimum and maximum.
void TestSizeGuard::sizeTakenAgain()
{
    QFETCH(QSize, asked);
    ClockFixture clock;
    Tirvalend &window = *clock.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.windowHandle()->resize(asked);
    QTRY_COMPARE(window.windowHandle()->size(), QSize(479, 281));
    QCOMPARE(window.size(), QSize(479, 281));
}

QTEST_MAIN(TestSizeGuard)
#include "tst_sizeguard.moc"
