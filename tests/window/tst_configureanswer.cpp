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

    QRegion painted;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        painted += event->region();
        ++paints;
    }
};

} // namespace

// Qt tells a shown window of every configure it acknowledges by exposing it again, and
// commits nothing unless something is painted: the answer paints a pixel on each exposure
// after the first.
class TestConfigureAnswer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exposureRepaints_data();
    void exposureRepaints();
};

void TestConfigureAnswer::exposureRepaints_data()
{
    QTest::addColumn<bool>("answered");
    QTest::addColumn<Qt::WindowStates>("states");
    QTest::addColumn<bool>("cornerRepainted");
    QTest::addRow("plain-window-paints-nothing") << false << Qt::WindowStates() << false;
    QTest::addRow("answered-window-paints-its-corner") << true << Qt::WindowStates() << true;
    // A full-screen window may be smaller than the screen; a maximised one must fill what it
    // was given before it commits.
    QTest::addRow("answered-full-screen-window-paints-its-corner")
        << true << Qt::WindowStates(Qt::WindowFullScreen) << true;
    QTest::addRow("answered-maximised-window-waits")
        << true << Qt::WindowStates(Qt::WindowMaximized) << false;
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
    // A pixel away from the corner, painted after everything asked for so far: Qt merges every
    // repaint still to come into its paint, which shows that none is left.
    const auto paintAfterAll = [&window] {
        const int paintsBefore = window.paints;
        window.update(60, 40, 1, 1);
        return QTest::qWaitFor([&] { return window.paints > paintsBefore; });
    };
    QVERIFY(paintAfterAll());
    window.painted = QRegion();
    QExposeEvent exposure(QRegion(window.rect()));
    QCoreApplication::sendEvent(window.windowHandle(), &exposure);
    QVERIFY(paintAfterAll());
    QCOMPARE(window.painted.contains(QPoint(0, 0)), cornerRepainted);
}

QTEST_MAIN(TestConfigureAnswer)
#include "tst_configureanswer.moc"
