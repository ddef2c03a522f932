// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "configureanswer.h"

#include <QExposeEvent>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// A window that keeps what it was asked to paint since the last look.
class PaintLog : public QWidget
{
public:
    PaintLog() { setFixedSize(120, 80); }

    // A pixel away from the corner, painted again as a button's hover or the clock's tick is.
    void change() { update(60, 40, 1, 1); }

    QRegion painted;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        painted += event->region();
        ++paints;
    }
};

// What asks a held window to paint: a change asked for just before the state came, or while
// held, or an exposure of all of it, as Qt sends one for each configure.
enum class Change { BeforeState, WhileHeld, Exposure };

// Stands for the compositor: passes the platform's word of a new state on to the window, or
// keeps it back, as a compositor that has not yet configured a state the window asked for.
// As the first word arrives, before the window hears it, every paint so far is forgotten, and
// with Change::BeforeState a change is asked for, still to be painted as the window hears it.
class StateConfigures : public QObject
{
public:
    StateConfigures(PaintLog &window, Change change) : change(change), m_window(window) {}

    void watch() { m_window.windowHandle()->installEventFilter(this); }

    const Change change;
    bool keepingBack = false;
    int told = 0;
    int keptBack = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::WindowStateChange)
            return QObject::eventFilter(watched, event);
        if (told == 0) {
            m_window.paints = 0;
            m_window.painted = QRegion();
        }
        if (told == 0 && change == Change::BeforeState)
            m_window.change();
        ++(keepingBack ? keptBack : told);
        return keepingBack;
    }

private:
    PaintLog &m_window;
};

// Shows a window and has the platform grant it a state; with askNormal, then asks for the
// normal state back, as the size guard does, the platform's word of it kept back; then makes
// the change while so held, unless it came before the state, and handles every event posted.
// Gives whether the platform window says what it should: the state granted, or "normal" once
// asked for.
bool heldAfterChange(PaintLog &window, StateConfigures &configures, Qt::WindowStates states,
                     bool askNormal)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    configures.watch();
    window.setWindowState(states);
    if (!QTest::qWaitFor([&] { return configures.told == 1; }))
        return false;
    configures.keepingBack = true;
    if (askNormal)
        window.setWindowState(Qt::WindowNoState);
    if (!QTest::qWaitFor([&] { return configures.keptBack == int(askNormal); }))
        return false;
    QExposeEvent wholeWindow(QRegion(window.rect()));
    if (configures.change == Change::Exposure)
        QCoreApplication::sendEvent(window.windowHandle(), &wholeWindow);
    if (configures.change == Change::WhileHeld)
        window.change();
    QCoreApplication::sendPostedEvents();
    return window.windowHandle()->windowStates() == (askNormal ? Qt::WindowNoState : states);
}

} // namespace

Q_DECLARE_METATYPE(Change)

// Qt tells a shown window of every configure it acknowledges by exposing it again, and
// commits nothing unless something is painted: the answer paints a pixel on each exposure
// after the first.
class TestConfigureAnswer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exposureRepaints_data();
    void exposureRepaints();
    void nothingPaintedWhileMaximised_data();
    void nothingPaintedWhileMaximised();
    void paintedWholeOnceNormal_data();
    void paintedWholeOnceNormal();
};

void TestConfigureAnswer::exposureRepaints_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<Qt::WindowStates>("states");
    QTest::addColumn<bool>("cornerRepainted");
    QTest::addRow("plain-window-paints-nothing") << false << Qt::WindowStates() << false;
    QTest::addRow("answered-window-paints-its-corner") << true << Qt::WindowStates() << true;
    // A full-screen window may be smaller than the screen. (A maximised one: see
    // nothingPaintedWhileMaximised.)
    QTest::addRow("answered-full-screen-window-paints-its-corner")
        << true << Qt::WindowStates(Qt::WindowFullScreen) << true;
}

void TestConfigureAnswer::exposureRepaints()
{
    QFETCH(bool, answered);
    QFETCH(Qt::WindowStates, states);
    QFETCH(bool, cornerRepainted);
    PaintLog window;
    if (answered)
        new ConfigureAnswer(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setWindowState(states);
    QTRY_COMPARE(window.windowHandle()->windowStates(), states);
    // A change painted after everything asked for so far: Qt merges every repaint still to come
    // into its paint, which shows that none is left.
    const auto paintAfterAll = [&window] {
        const int paintsBefore = window.paints;
        window.change();
        return QTest::qWaitFor([&] { return window.paints > paintsBefore; });
    };
    QVERIFY(paintAfterAll());
    window.painted = QRegion();
    QExposeEvent exposure(QRegion(window.rect()));
    QCoreApplication::sendEvent(window.windowHandle(), &exposure);
    QVERIFY(paintAfterAll());
    QCOMPARE(window.painted.contains(QPoint(0, 0)), cornerRepainted);
}

// From the configure that maximises it until the one that takes the state back, the window
// paints nothing: the platform window says "normal" as soon as the size guard asks for it.
void TestConfigureAnswer::nothingPaintedWhileMaximised_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<Qt::WindowStates>("states");
    QTest::addColumn<bool>("askedNormal");
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("painted");
    const Qt::WindowStates maximised(Qt::WindowMaximized);
    // What weston 10 ended the clock for: a hover drawn while it still held the window maximised.
    QTest::addRow("plain-maximised-window-paints-hover")
        << false << maximised << true << Change::WhileHeld << true;
    QTest::addRow("answered-maximised-window-paints-no-hover")
        << true << maximised << true << Change::WhileHeld << false;
    // A tick, or a click's new look, asked for just before the maximising configure came.
    QTest::addRow("plain-maximised-window-paints-change-from-before")
        << false << maximised << true << Change::BeforeState << true;
    QTest::addRow("answered-maximised-window-paints-no-change-from-before")
        << true << maximised << true << Change::BeforeState << false;
    // The maximising configure's own exposure, before the size guard asks, and a later one.
    QTest::addRow("answered-maximised-window-answers-no-exposure")
        << true << maximised << false << Change::Exposure << false;
    QTest::addRow("answered-maximised-window-asked-normal-answers-no-exposure")
        << true << maximised << true << Change::Exposure << false;
    QTest::addRow("answered-maximised-full-screen-window-paints-no-hover")
        << true << (maximised | Qt::WindowFullScreen) << true << Change::WhileHeld << false;
    // A full-screen window may be smaller than what it was given.
    QTest::addRow("answered-full-screen-window-paints-hover")
        << true << Qt::WindowStates(Qt::WindowFullScreen) << true << Change::WhileHeld << true;
}

void TestConfigureAnswer::nothingPaintedWhileMaximised()
{
    QFETCH(bool, answered);
    QFETCH(Qt::WindowStates, states);
    QFETCH(bool, askedNormal);
    QFETCH(Change, change);
    QFETCH(bool, painted);
    PaintLog window;
    if (answered)
        new ConfigureAnswer(&window);
    StateConfigures configures(window, change);
    QVERIFY(heldAfterChange(window, configures, states, askedNormal));
    QCOMPARE(window.paints > 0, painted);
}

// Once the platform tells of the normal state, the window is painted whole, once, with what
// changed before and while it was held.
void TestConfigureAnswer::paintedWholeOnceNormal_data()
{
    QTest::addColumn<Change>("change");
    QTest::addRow("change-from-before") << Change::BeforeState;
    QTest::addRow("hover-while-held") << Change::WhileHeld;
}

void TestConfigureAnswer::paintedWholeOnceNormal()
{
    QFETCH(Change, change);
    PaintLog window;
    new ConfigureAnswer(&window);
    StateConfigures configures(window, change);
    QVERIFY(heldAfterChange(window, configures, Qt::WindowMaximized, true));
    QCOMPARE(window.paints, 0);
    configures.keepingBack = false;
    window.windowHandle()->setWindowStates(Qt::WindowNoState);
    QTRY_COMPARE(configures.told, 2);
    QTRY_COMPARE(window.paints, 1);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(window.paints, 1);
    QCOMPARE(window.painted, QRegion(window.rect()));
}

QTEST_MAIN(TestConfigureAnswer)
#include "tst_configureanswer.moc"
