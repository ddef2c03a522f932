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
    QTest::addColumn<bool>("cornerRepainted");
    QTest::addRow("plain-window-paints-nothing") << false << false;
    QTest::addRow("answered-window-paints-its-corner") << true << true;
}

void TestConfigureAnswer::exposureRepaints()
{
    QFETCH(bool, answered);
    QFETCH(bool, cornerRepainted);
    PaintLog window;
    if (answered)
        new ConfigureAnswer(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.paints > 0);
    window.painted = QRegion();
    const int paintsBefore = window.paints;
    QExposeEvent exposure(QRegion(window.rect()));
    QCoreApplication::sendEvent(window.windowHandle(), &exposure);
    // A pixel away from the corner, painted afterwards: its paint comes with any repaint the
    // exposure asked for, which Qt merges into it, and shows that none is left to come.
    window.update(60, 40, 1, 1);
    QTRY_VERIFY(window.paints > paintsBefore);
    QCOMPARE(window.painted.contains(QPoint(0, 0)), cornerRepainted);
}

QTEST_MAIN(TestConfigureAnswer)
#include "tst_configureanswer.moc"
