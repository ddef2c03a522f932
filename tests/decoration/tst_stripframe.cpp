// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "closebox.h"
#include "stripframe.h"
#include "titlestrip.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPointingDevice>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Content of the clock's size with one button, its caption and icon set as the clock sets
// them on itself.
QWidget *makeContent()
{
    // Made without a parent; StripFrame takes it as its child, so the frame's destruction also
    // deletes it.
    auto *content = new QWidget;
    content->setWindowTitle(u"Tirvalend"_s);
    QPixmap icon(32, 32);
    icon.fill(Qt::darkRed);
    content->setWindowIcon(QIcon(icon));
    content->setFixedSize(479, 281);
    auto *button = new QPushButton(u"Cambio"_s, content);
    button->setObjectName(u"inside"_s);
    // Covers x 88 to 144 and y 24 to 48 of the content, which keeps it clear of the points (240,
    // 100) and (9, 9) that other tests use.
    button->setGeometry(88, 24, 57, 25);
    return content;
}

// A shown frame around that content, with the frame's closing written down.
class ShownFrame
{
public:
    // Members are initialised in the order they are declared, so content must stay declared before
    // frame, which is built from it.
    ShownFrame() : content(makeContent()), frame(std::make_unique<StripFrame>(content))
    {
        frame->show();
        // Mouse and touch events go to the native window, which has to be on screen first. A
        // constructor cannot use QVERIFY to fail the test, hence qFatal.
        if (!QTest::qWaitForWindowExposed(frame.get()))
            qFatal("the frame was never shown");
    }

    QWindow *window() const { return frame->windowHandle(); }
    // Events are sent to the frame's window, so a point in a child's own coordinates must be
    // mapped to the frame's before it is used.
    QPoint inFrame(const QWidget *child, QPoint point) const
    {
        return child->mapTo(frame.get(), point);
    }
    QPoint boxCentre() const
    {
        return inFrame(frame->closeBox(), frame->closeBox()->rect().center());
    }
    // Closing hides the frame without destroying it here: the unique_ptr still owns it, so it can
    // be asked afterwards.
    bool closed() const { return !frame->isVisible(); }

    // Not owned here: the frame is its parent, and the pointer is valid as long as the frame
    // lives.
    QWidget *content;
    std::unique_ptr<StripFrame> frame;
};

// What the mouse does on the frame's window, step by step, at points named by where they lie.
enum class Spot { Box, Content, Caption };
enum class Step { Press, MoveTo, Release };
struct MouseStep
{
    Step step;
    Spot spot;
};
using MouseSteps = QList<MouseStep>;

} // namespace

// Lets a whole sequence of steps be a single column of a table.
Q_DECLARE_METATYPE(MouseSteps)

class TestStripFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameSurroundsTheContent();
    void asksForNoTitleBarOfTheDesktops();
    void closeBoxClosesOnlyOnARelease_data();
    void closeBoxClosesOnlyOnARelease();
    void aTouchClosesWhenLifted();
    void contentGetsItsOwnClicks();
    void closeBoxIsAnAccessibleButton();
    void closeBoxIsOutOfTheTabChain();
    void pressedBoxLooksPressed();
};

void TestStripFrame::frameSurroundsTheContent()
{
    ShownFrame shown;
    const QMargins margins = TitleStrip::margins().toMargins();
    // The margins add 2 to the width and 29 to the height, so the frame comes to 481 by 310 with
    // the content at (1, 28).
    QCOMPARE(shown.frame->size(), QSize(479, 281).grownBy(margins));
    // Equal minimum and maximum sizes mean the user cannot resize the frame.
    QCOMPARE(shown.frame->minimumSize(), shown.frame->maximumSize());
    QCOMPARE(shown.content->geometry(),
             QRect(QPoint(margins.left(), margins.top()), QSize(479, 281)));
    QCOMPARE(shown.content->parentWidget(), shown.frame.get());
    QVERIFY(shown.content->isVisible());
    QCOMPARE(shown.frame->windowTitle(), u"Tirvalend"_s);
    QVERIFY(!shown.frame->windowIcon().isNull());
    // The widget that takes the clicks must lie exactly where TitleStrip places the box, or
    // drawing and clicking would disagree.
    QCOMPARE(shown.frame->closeBox()->geometry(),
             TitleStrip::closeBox(shown.frame->size()).toRect());
}

// Frameless is what keeps Qt from asking a compositor for its own title bar and boxes.
void TestStripFrame::asksForNoTitleBarOfTheDesktops()
{
    ShownFrame shown;
    QVERIFY(shown.frame->isWindow());
    QVERIFY(shown.window()->flags() & Qt::FramelessWindowHint);
    // The content must have become a plain child; with the Window flag it would be a top-level
    // window of its own.
    QVERIFY(!(shown.content->windowFlags() & Qt::Window));
}

void TestStripFrame::closeBoxClosesOnlyOnARelease_data()
{
    QTest::addColumn<MouseSteps>("steps");
    QTest::addColumn<bool>("closes");

    QTest::addRow("click") << MouseSteps{{Step::Press, Spot::Box}, {Step::Release, Spot::Box}}
                           << true;
    QTest::addRow("press only") << MouseSteps{{Step::Press, Spot::Box}} << false;
    QTest::addRow("dragged off into the clock") << MouseSteps{{Step::Press, Spot::Box},
                                                              {Step::MoveTo, Spot::Content},
                                                              {Step::Release, Spot::Content}}
                                                << false;
    // Leaving the box does not cancel the press for good: coming back before the release still
    // makes it a click.
    QTest::addRow("dragged off and back") << MouseSteps{{Step::Press, Spot::Box},
                                                        {Step::MoveTo, Spot::Content},
                                                        {Step::MoveTo, Spot::Box},
                                                        {Step::Release, Spot::Box}}
                                          << true;
    // The press decides who gets the click. It landed on the caption, so the release over the box
    // counts for nothing.
    QTest::addRow("pressed on the strip, released on the box")
        << MouseSteps{{Step::Press, Spot::Caption},
                      {Step::MoveTo, Spot::Box},
                      {Step::Release, Spot::Box}}
        << false;
    // The drag off leaves nothing behind: the next plain move over the box does not close.
    QTest::addRow("dragged off, then passed over") << MouseSteps{{Step::Press, Spot::Box},
                                                                 {Step::MoveTo, Spot::Content},
                                                                 {Step::Release, Spot::Content},
                                                                 {Step::MoveTo, Spot::Box}}
                                                   << false;
}

void TestStripFrame::closeBoxClosesOnlyOnARelease()
{
    QFETCH(MouseSteps, steps);
    QFETCH(bool, closes);
    ShownFrame shown;
    // Turns a spot into frame coordinates. The caption point (100, 14) is halfway down the
    // 28-pixel strip, well left of the box.
    const auto at = [&shown](Spot spot) {
        switch (spot) {
        case Spot::Box:
            return shown.boxCentre();
        case Spot::Content:
            return shown.inFrame(shown.content, {240, 100});
        case Spot::Caption:
            return QPoint(100, 14);
        }
        // Not reached for the three spots; it gives the lambda a value on the path after the
        // switch.
        return QPoint();
    };
    for (const MouseStep &step : steps) {
        switch (step.step) {
        case Step::Press:
            // Sent to the window and not to a widget, so that Qt's own routing picks the receiver
            // and keeps a drag with the widget that was pressed.
            QTest::mousePress(shown.window(), Qt::LeftButton, {}, at(step.spot));
            break;
        case Step::MoveTo:
            QTest::mouseMove(shown.window(), at(step.spot));
            break;
        case Step::Release:
            QTest::mouseRelease(shown.window(), Qt::LeftButton, {}, at(step.spot));
            break;
        }
    }
    QCOMPARE(shown.closed(), closes);
}

// A finger brushing the box ends no game: the box closes when the finger leaves it there.
void TestStripFrame::aTouchClosesWhenLifted()
{
    ShownFrame shown;
    const std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
    // The touch sequence is a temporary that sends its events when destroyed at the end of the
    // statement, so the press has been delivered before the check below.
    QTest::touchEvent(shown.window(), finger.get()).press(0, shown.boxCentre());
    QVERIFY(!shown.closed());
    // The same touch id, 0, makes this the lifting of the finger that pressed.
    QTest::touchEvent(shown.window(), finger.get()).release(0, shown.boxCentre());
    QTRY_VERIFY(shown.closed());
}

// Everything under the strip is the content's: its button is clicked where it is drawn.
void TestStripFrame::contentGetsItsOwnClicks()
{
    ShownFrame shown;
    auto *inside = shown.content->findChild<QPushButton *>(u"inside"_s);
    QSignalSpy clicked(inside, &QPushButton::clicked);
    // Goes through the frame's window, so a strip or box lying over the button, or content placed
    // wrongly, would show as a missing click.
    QTest::mouseClick(shown.window(), Qt::LeftButton, {},
                      shown.inFrame(inside, inside->rect().center()));
    QCOMPARE(clicked.size(), 1);
    QVERIFY(!shown.closed());
}

// A screen reader finds the box among the window's children by its Spanish name, and its
// press action closes the window as a click does.
void TestStripFrame::closeBoxIsAnAccessibleButton()
{
    ShownFrame shown;
    // Qt's accessibility cache owns the interfaces, so the test must not delete them.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(shown.frame.get());
    QVERIFY(window);
    QAccessibleInterface *box = nullptr;
    for (int i = 0; i < window->childCount(); ++i)
        if (QAccessibleInterface *child = window->child(i);
            child && child->role() == QAccessible::Button &&
            child->text(QAccessible::Name) == u"Cerrar"_s)
            box = child;
    QVERIFY2(box, "no button named Cerrar among the window's children");
    QVERIFY(!box->text(QAccessible::Description).isEmpty());
    // Agrees with the box's NoFocus policy: a screen reader must not be told that it can take the
    // focus.
    QVERIFY(box->state().focusable == false);
    QAccessibleActionInterface *actions = box->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The press action may take effect after doAction() returns, so this waits with the event loop
    // running.
    QTRY_VERIFY(shown.closed());
}

void TestStripFrame::closeBoxIsOutOfTheTabChain()
{
    ShownFrame shown;
    QCOMPARE(shown.frame->closeBox()->focusPolicy(), Qt::NoFocus);
    auto *inside = shown.content->findChild<QPushButton *>(u"inside"_s);
    inside->setFocus();
    // Starts from the content's button, so that a box in the tab chain would be a candidate for
    // the focus.
    QTest::keyClick(shown.window(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != shown.frame->closeBox());
}

// While held down the box is drawn darker, so that a player sees what letting go will do.
void TestStripFrame::pressedBoxLooksPressed()
{
    ShownFrame shown;
    CloseBox *box = shown.frame->closeBox();
    // Both grabs are read at this same point near the left edge, at half height, so a difference
    // comes from the pressed state.
    const QPoint middleOfTheFill(3, box->height() / 2);
    const QRgb atRest = box->grab().toImage().pixel(middleOfTheFill);
    QTest::mousePress(shown.window(), Qt::LeftButton, {}, shown.boxCentre());
    QVERIFY(box->isDown());
    // Must be grabbed before the release, while the box is still down.
    const QRgb held = box->grab().toImage().pixel(middleOfTheFill);
    QVERIFY2(qGray(held) < qGray(atRest),
             qPrintable(u"held %1, at rest %2"_s.arg(qGray(held)).arg(qGray(atRest))));
    // Ends the press away from the box, so the mouse button is not left down for later tests and
    // no click closes the frame.
    QTest::mouseRelease(shown.window(), Qt::LeftButton, {}, shown.inFrame(shown.content, {9, 9}));
}

QTEST_MAIN(TestStripFrame)
#include "tst_stripframe.moc"
