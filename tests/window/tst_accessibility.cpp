// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessiblecontrols.h"
#include "clockfixture.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QSet>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

QAccessibleInterface *accessibleOf(QWidget *control)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(control->objectName()));
    return interface;
}

// Everything in the window a screen reader user can reach: its buttons and fields.
QList<QWidget *> reachableControls(const ClockFixture &clock)
{
    QList<QWidget *> controls;
    for (QPushButton *button : clock.window->findChildren<QPushButton *>())
        controls << button;
    for (QLineEdit *field : clock.window->findChildren<QLineEdit *>())
        controls << field;
    return controls;
}

} // namespace

// What a screen reader learns of the window through Qt's accessibility interfaces, which the
// AT-SPI bridge passes on unchanged.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spokenNames_data();
    void spokenNames();
    void everyControlIsToldApart();
    void fieldsReadTheirTime_data();
    void fieldsReadTheirTime();
};

void TestAccessibility::spokenNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("enabled");

    for (const AccessibleControl &control : accessibleControls)
        QTest::addRow("%s", control.row)
            << QString::fromLatin1(control.objectName) << control.role << control.name.toString()
            << control.description.toString() << control.enabled;
}

void TestAccessibility::spokenNames()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, enabled);

    ClockFixture clock;
    QAccessibleInterface *accessible = accessibleOf(clock.control(control));
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QCOMPARE(!accessible->state().disabled, enabled);
    // A button's spoken name starts with its caption, so a listener and a reader agree.
    if (auto *button = qobject_cast<QPushButton *>(clock.control(control)))
        QVERIFY2(name.startsWith(button->text()), qPrintable(button->text()));
}

void TestAccessibility::everyControlIsToldApart()
{
    ClockFixture clock;
    const QList<QWidget *> controls = reachableControls(clock);
    QCOMPARE(controls.size(), 9);
    QSet<QString> names;
    for (QWidget *control : controls) {
        const QString name = accessibleOf(control)->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!accessibleOf(control)->text(QAccessible::Description).isEmpty(),
                 qPrintable(control->objectName()));
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
    }
}

void TestAccessibility::fieldsReadTheirTime_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("atStart");
    QTest::addColumn<QString>("afterOneSecond");

    // bot2 is pressed, so the right clock runs for a second and the left one waits.
    QTest::addRow("txth2-running") << u"txth2"_s << u""_s << u" 0"_s;
    QTest::addRow("txtm2-running") << u"txtm2"_s << u"5"_s << u" 4"_s;
    QTest::addRow("txts2-running") << u"txts2"_s << u""_s << u" 59"_s;
    QTest::addRow("txtm1-waiting") << u"txtm1"_s << u"5"_s << u"5"_s;
    QTest::addRow("txts1-waiting") << u"txts1"_s << u""_s << u""_s;
}

void TestAccessibility::fieldsReadTheirTime()
{
    QFETCH(QString, field);
    QFETCH(QString, atStart);
    QFETCH(QString, afterOneSecond);

    ClockFixture clock;
    QAccessibleInterface *accessible = accessibleOf(clock.control(field));
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), atStart);
    clock.click(u"bot2"_s);
    clock.pass(1s);
    // Screen readers read a field through its text interface, and its value as a fallback.
    QCOMPARE(text->text(0, text->characterCount()), afterOneSecond);
    QCOMPARE(accessible->text(QAccessible::Value), afterOneSecond);
    // Read-only and disabled, the field tells assistive technology it takes no typing.
    QVERIFY(accessible->state().disabled);
    QVERIFY(accessible->state().readOnly);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
