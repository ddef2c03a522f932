// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblenotice.h"
#include "clockannouncer.h"
#include "clockfixture.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The one label a screen reader finds for a control through its accessible relations.
QAccessibleInterface *labelOf(QWidget *control)
{
    const auto labels =
        QAccessible::queryAccessibleInterface(control)->relations(QAccessible::Label);
    return labels.size() == 1 ? labels.first().first : nullptr;
}

QString textOf(QAccessibleInterface *accessible)
{
    QAccessibleTextInterface *text = accessible->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

// Plays a script of steps on the clock: a button's name presses it; "Ns" lets N seconds pass
// with the event loop running; "!Ns" lets them pass with the event loop held up, so that the
// ticks due in them come only when something runs again.
void play(ClockFixture &clock, const QString &script)
{
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        if (step.startsWith(u"bot"))
            clock.click(step);
        else if (step.startsWith(u'!'))
            clock.time.advance(std::chrono::seconds(step.sliced(1).chopped(1).toInt()));
        else
            clock.pass(std::chrono::seconds(step.chopped(1).toInt()));
    }
}

ClockAnnouncer *announcerOf(const ClockFixture &clock)
{
    auto *announcer = clock.window->findChild<ClockAnnouncer *>();
    if (!announcer)
        qFatal("the window has no announcer");
    return announcer;
}

} // namespace

// What a screen reader user hears of the clock: an announcement after each press that changes
// what runs, both times on demand, and nothing while the clocks just tick.
class TestAnnouncer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void announcements_data();
    void announcements();
    void announcementIsANotification();
    void summaryOnDemand_data();
    void summaryOnDemand();
    void everyButtonIsLabelledBySummary_data();
    void everyButtonIsLabelledBySummary();
};

void TestAnnouncer::announcements_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("heard");

    const QString rightAt5m = u"En marcha el reloj derecho: 5 minutos"_s;
    const QString leftAt5m = u"En marcha el reloj izquierdo: 5 minutos"_s;
    QTest::addRow("nothing-at-start") << u"5s"_s << QStringList{};
    QTest::addRow("bot2-starts-right") << u"bot2"_s << QStringList{rightAt5m};
    QTest::addRow("bot1-starts-left") << u"bot1"_s << QStringList{leftAt5m};
    QTest::addRow("ticks-are-silent") << u"bot2 30s"_s << QStringList{rightAt5m};
    QTest::addRow("switch-names-other-side")
        << u"bot2 1s bot1"_s << QStringList{rightAt5m, leftAt5m};
    QTest::addRow("switch-back-tells-time-left")
        << u"bot2 3s bot1 2s bot2"_s
        << QStringList{rightAt5m, leftAt5m, u"En marcha el reloj derecho: 4 minutos 57 segundos"_s};
    QTest::addRow("same-side-press-is-silent")
        << u"bot2 1s bot2 2s bot2"_s << QStringList{rightAt5m};
    QTest::addRow("stop-tells-both-times")
        << u"bot2 2s bot3"_s
        << QStringList{rightAt5m, u"Relojes detenidos. Reloj izquierdo: 5 minutos; reloj derecho: "
                                  u"4 minutos 58 segundos"_s};
    QTest::addRow("stop-while-stopped-is-silent") << u"bot3 1s bot3"_s << QStringList{};
    QTest::addRow("second-stop-is-silent")
        << u"bot1 1s bot3 1s bot3"_s
        << QStringList{leftAt5m, u"Relojes detenidos. Reloj izquierdo: 4 minutos 59 segundos; "
                                 u"reloj derecho: 5 minutos"_s};
    QTest::addRow("restart-after-stop")
        << u"bot2 1s bot3 5s bot2"_s
        << QStringList{rightAt5m,
                       u"Relojes detenidos. Reloj izquierdo: 5 minutos; reloj derecho: 4 minutos "
                       u"59 segundos"_s,
                       u"En marcha el reloj derecho: 4 minutos 59 segundos"_s};
    // A press handled late shows the seconds already due first; they are in the words too.
    QTest::addRow("late-switch-after-stall")
        << u"bot1 !3s bot2"_s << QStringList{leftAt5m, rightAt5m};
    QTest::addRow("late-stop-after-stall")
        << u"bot2 !3s bot3"_s
        << QStringList{rightAt5m, u"Relojes detenidos. Reloj izquierdo: 5 minutos; reloj derecho: "
                                  u"4 minutos 57 segundos"_s};
    QTest::addRow("switch-back-after-stall")
        << u"bot2 1s bot1 !2s bot2"_s
        << QStringList{rightAt5m, leftAt5m, u"En marcha el reloj derecho: 4 minutos 59 segundos"_s};
}

void TestAnnouncer::announcements()
{
    QFETCH(QString, script);
    QFETCH(QStringList, heard);

    ClockFixture clock;
    QSignalSpy spy(announcerOf(clock), &ClockAnnouncer::announced);
    play(clock, script);
    QStringList got;
    for (const QList<QVariant> &signal : spy)
        got << signal.first().toString();
    QCOMPARE(got, heard);
}

// Assistive technology finds each announcement as a notification of the window, named by the
// words; Orca speaks such a notification when it is shown.
void TestAnnouncer::announcementIsANotification()
{
    ClockFixture clock;
    auto *notice = clock.window->findChild<AccessibleNotice *>();
    QVERIFY(notice);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(notice);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    QCOMPARE(accessible->parent()->object(), clock.window.get());
    QCOMPARE(accessible->childCount(), 0);
    QVERIFY(!accessible->state().invisible);
    QCOMPARE(accessible->text(QAccessible::Name), QString());

    clock.click(u"bot2"_s);
    const QString running = u"En marcha el reloj derecho: 5 minutos"_s;
    QCOMPARE(accessible->text(QAccessible::Name), running);
    QCOMPARE(accessible->text(QAccessible::Description), QString());
    // Ticks leave the last announcement as it was.
    clock.pass(5s);
    QCOMPARE(accessible->text(QAccessible::Name), running);
    clock.click(u"bot3"_s);
    QCOMPARE(accessible->text(QAccessible::Name),
             u"Relojes detenidos. Reloj izquierdo: 5 minutos; reloj derecho: 4 minutos 55 "
             u"segundos"_s);
}

void TestAnnouncer::summaryOnDemand_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("summary");

    QTest::addRow("start") << u""_s
                           << u"Relojes detenidos. Reloj izquierdo: 5 minutos; reloj derecho: 5 "
                              u"minutos"_s;
    QTest::addRow("right-running-first-second")
        << u"bot2"_s << u"En marcha el reloj derecho: 5 minutos; reloj izquierdo: 5 minutos"_s;
    QTest::addRow("right-running-read-between-ticks")
        << u"bot2 61s"_s
        << u"En marcha el reloj derecho: 3 minutos 59 segundos; reloj izquierdo: 5 minutos"_s;
    QTest::addRow("left-running-after-switch")
        << u"bot2 2s bot1 1s"_s
        << u"En marcha el reloj izquierdo: 4 minutos 59 segundos; reloj derecho: 4 minutos 58 "
           u"segundos"_s;
    QTest::addRow("one-minute-one-second")
        << u"bot1 239s"_s
        << u"En marcha el reloj izquierdo: 1 minuto 1 segundo; reloj derecho: 5 minutos"_s;
    QTest::addRow("time-up") << u"bot1 301s"_s
                             << u"En marcha el reloj izquierdo: 0 segundos; reloj derecho: 5 "
                                u"minutos"_s;
    QTest::addRow("stopped-after-play")
        << u"bot1 3s bot2 4s bot3 10s"_s
        << u"Relojes detenidos. Reloj izquierdo: 4 minutos 57 segundos; reloj derecho: 4 minutos "
           u"56 segundos"_s;
}

// The summary is read from the fields whenever it is asked for, so it is always current.
void TestAnnouncer::summaryOnDemand()
{
    QFETCH(QString, script);
    QFETCH(QString, summary);

    ClockFixture clock;
    play(clock, script);
    QCOMPARE(announcerOf(clock)->summary(), summary);
}

void TestAnnouncer::everyButtonIsLabelledBySummary_data()
{
    QTest::addColumn<QString>("button");

    QTest::addRow("bot2-left-switch") << u"bot2"_s;
    QTest::addRow("bot1-right-switch") << u"bot1"_s;
    QTest::addRow("bot3-stop") << u"bot3"_s;
}

// Orca reads a button's label with it, on focus and on "Where am I": the label is the summary,
// read afresh through its text, as the fields show the time at that moment.
void TestAnnouncer::everyButtonIsLabelledBySummary()
{
    QFETCH(QString, button);

    ClockFixture clock;
    QWidget *control = clock.control(button);
    QAccessibleInterface *label = labelOf(control);
    QVERIFY(label);
    QCOMPARE(label->role(), QAccessible::StaticText);
    QVERIFY(label->state().invisible);
    // No name: screen readers keep names they have read, but read the text anew every time.
    QCOMPARE(label->text(QAccessible::Name), QString());
    QCOMPARE(textOf(label), announcerOf(clock)->summary());
    const auto labelled = label->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), control);
    int start = -1;
    int end = -1;
    QCOMPARE(label->textInterface()->attributes(0, &start, &end), u"language:es-ES;"_s);
    QCOMPARE(start, 0);
    QCOMPARE(end, label->textInterface()->characterCount());

    clock.click(u"bot2"_s);
    clock.pass(2s);
    QCOMPARE(textOf(label),
             u"En marcha el reloj derecho: 4 minutos 58 segundos; reloj izquierdo: 5 minutos"_s);
    // The button itself still speaks as before.
    QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name),
             control->accessibleName());
}

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
