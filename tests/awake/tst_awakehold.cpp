// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockfixture.h"
#include "pendinghold.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Sets a side's three fields, as if it had ticked down to h, m, s.
void showTime(ClockFixture &clock, int side, int h, int m, int s)
{
    const QStringList texts = shown(h, m, s);
    const WindowLayout::SideLayout &fields = ClockFixture::layoutOf(side);
    int i = 0;
    for (const auto *field : {&fields.hours, &fields.minutes, &fields.seconds})
        clock.control<QLineEdit>(field->name.toString())->setText(texts[i++]);
}

// One step of a game, as a word of a row's script: L and R press the "Cambio" above the left
// and the right clock, D presses "Detener", a number of milliseconds lets that time pass,
// last1 and last2 leave a side one second, zero1 and zero2 none, close closes the window and
// gone destroys it.
void play(ClockFixture &clock, const QString &step)
{
    bool isSpan = false;
    const int span = step.toInt(&isSpan);
    if (isSpan)
        clock.pass(std::chrono::milliseconds(span));
    else if (step == "L"_L1)
        clock.click(clock.switchButtonOf(1)->objectName());
    else if (step == "R"_L1)
        clock.click(clock.switchButtonOf(2)->objectName());
    else if (step == "D"_L1)
        clock.click(u"bot3"_s);
    else if (step.startsWith("last"_L1))
        showTime(clock, step.back().digitValue(), 0, 0, 1);
    else if (step.startsWith("zero"_L1))
        showTime(clock, step.back().digitValue(), 0, 0, 0);
    else if (step == "close"_L1)
        clock.window->close();
    else if (step == "gone"_L1)
        clock.window.reset();
    else
        qFatal("no such step: %s", qPrintable(step));
}

QString repeated(const QString &steps, int times)
{
    QStringList all;
    for (int i = 0; i < times; ++i)
        all << steps;
    return all.join(u' ');
}

// What the bookkeeping of a service's asynchronous grant did at each step of a row's script:
// "ask" (a request sent), "back N" (grant N handed back), or nothing.
QStringList replay(const QString &script)
{
    PendingHold<int> pending;
    QStringList done;
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        std::optional<int> back;
        if (step == "want"_L1 && pending.want())
            done << u"ask"_s;
        else if (step == "letgo"_L1)
            back = pending.letGo();
        else if (step == "refused"_L1)
            pending.refused();
        else if (step.startsWith("grant"_L1))
            back = pending.granted(step.mid(5).toInt());
        if (back)
            done << u"back %1"_s.arg(*back);
    }
    if (pending.holds())
        done << u"holds"_s;
    return done;
}

} // namespace

// The system is held awake exactly while a clock counts down, with a call only when that
// changes.
class TestAwakeHold : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rule_data();
    void rule();
    void replies_data();
    void replies();
};

void TestAwakeHold::rule_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("calls");

    const QStringList once{u"hold"_s};
    const QStringList heldAndLetGo{u"hold"_s, u"release"_s};
    QTest::addRow("nothing-pressed") << u"5000"_s << QStringList();
    QTest::addRow("cambio") << u"L 3000"_s << once;
    QTest::addRow("twenty-switches") << repeated(u"L 700 R 700"_s, 10) << once;
    QTest::addRow("detener") << u"L 1500 D 5000"_s << heldAndLetGo;
    QTest::addRow("detener-while-stopped") << u"D D"_s << QStringList();
    QTest::addRow("detener-twice") << u"L D D"_s << heldAndLetGo;
    QTest::addRow("resumed-after-detener")
        << u"L D R 2000"_s << QStringList{u"hold"_s, u"release"_s, u"hold"_s};
    QTest::addRow("ticks-to-zero") << u"last2 L 999"_s << once;
    QTest::addRow("tick-reaches-zero") << u"last2 L 1000 5000"_s << heldAndLetGo;
    QTest::addRow("cambio-onto-zero") << u"zero2 L 3000"_s << QStringList();
    QTest::addRow("zero-then-side-with-time") << u"zero2 L R"_s << once;
    QTest::addRow("switch-onto-zero") << u"zero1 L R 2000"_s << heldAndLetGo;
    QTest::addRow("closed-while-running") << u"L 1200 close 3000"_s << heldAndLetGo;
    QTest::addRow("closed-while-stopped") << u"L D close"_s << heldAndLetGo;
    QTest::addRow("gone-while-running") << u"L gone"_s << heldAndLetGo;
}

void TestAwakeHold::rule()
{
    QFETCH(QString, script);
    QFETCH(QStringList, calls);
    ClockFixture clock;
    clock.window->show();
    for (const QString &step : script.split(u' '))
        play(clock, step);
    QCOMPARE(*clock.awakeCalls, calls);
}

void TestAwakeHold::replies_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("done");

    QTest::addRow("granted") << u"want grant7"_s << QStringList{u"ask"_s, u"holds"_s};
    QTest::addRow("granted-then-let-go")
        << u"want grant7 letgo"_s << QStringList{u"ask"_s, u"back 7"_s};
    QTest::addRow("reply-after-let-go")
        << u"want letgo grant7"_s << QStringList{u"ask"_s, u"back 7"_s};
    QTest::addRow("wanted-again-before-reply")
        << u"want letgo want grant7"_s << QStringList{u"ask"_s, u"holds"_s};
    QTest::addRow("refused") << u"want refused"_s << QStringList{u"ask"_s};
    QTest::addRow("asked-anew-after-refusal")
        << u"want refused letgo want grant3"_s << QStringList{u"ask"_s, u"ask"_s, u"holds"_s};
    QTest::addRow("let-go-unheld") << u"letgo letgo"_s << QStringList();
}

void TestAwakeHold::replies()
{
    QFETCH(QString, script);
    QFETCH(QStringList, done);
    QCOMPARE(replay(script), done);
}

QTEST_MAIN(TestAwakeHold)
#include "tst_awakehold.moc"
