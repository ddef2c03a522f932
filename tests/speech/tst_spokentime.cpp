// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spokentime.h"

#include <QRegularExpression>
#include <QTest>

using gameclock::ClockReading;
using gameclock::SpokenTime;

namespace {

// Arguments come hours first, but the braces fill ClockReading seconds first, so the order is
// turned round here. The casts are needed because brace initialization refuses to narrow a plain
// int; values must fit in 16 bits to arrive unchanged.
ClockReading hms(int h, int m, int s)
{
    return {static_cast<std::int16_t>(s), static_cast<std::int16_t>(m),
            static_cast<std::int16_t>(h)};
}

QString spoken(const ClockReading &reading)
{
    return QString::fromStdString(SpokenTime(reading));
}

} // namespace

// A side's time in the words a screen reader says.
class TestSpokenTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with words() by name and runs words() once for each row added here.
    void words_data();
    void words();
    void everyReadingReadsBack();
};

void TestSpokenTime::words_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::addColumn<QString>("words");

    QTest::addRow("0h5m0s-start") << 0 << 5 << 0 << QStringLiteral("5 minutos");
    QTest::addRow("0h4m59s-first-tick") << 0 << 4 << 59 << QStringLiteral("4 minutos 59 segundos");
    QTest::addRow("0h1m0s-one-minute") << 0 << 1 << 0 << QStringLiteral("1 minuto");
    QTest::addRow("0h1m1s-singulars") << 0 << 1 << 1 << QStringLiteral("1 minuto 1 segundo");
    QTest::addRow("0h0m1s-one-second") << 0 << 0 << 1 << QStringLiteral("1 segundo");
    QTest::addRow("0h0m2s-seconds") << 0 << 0 << 2 << QStringLiteral("2 segundos");
    // Parts that are zero are left out, but a reading of all zeros still has to say something, so
    // the seconds stay.
    QTest::addRow("0h0m0s-time-up") << 0 << 0 << 0 << QStringLiteral("0 segundos");
    QTest::addRow("1h0m0s-one-hour") << 1 << 0 << 0 << QStringLiteral("1 hora");
    QTest::addRow("1h1m1s-all-singular")
        << 1 << 1 << 1 << QStringLiteral("1 hora 1 minuto 1 segundo");
    QTest::addRow("2h0m30s-no-minutes") << 2 << 0 << 30 << QStringLiteral("2 horas 30 segundos");
    QTest::addRow("0h59m59s-largest-without-hours")
        << 0 << 59 << 59 << QStringLiteral("59 minutos 59 segundos");
    QTest::addRow("0h10m0s-ten") << 0 << 10 << 0 << QStringLiteral("10 minutos");
    // The singular goes by the whole number, not its last digit: 21 takes "segundos".
    QTest::addRow("0h11m21s-ends-in-one")
        << 0 << 11 << 21 << QStringLiteral("11 minutos 21 segundos");
    // Outside what the fields can hold, still worded without harm.
    QTest::addRow("negative-minutes") << 0 << -1 << 0 << QStringLiteral("-1 minutos");
    // These are the ends of the 16-bit range, the furthest values that pass through hms()
    // unchanged.
    QTest::addRow("top-of-range") << 32767 << 32767 << 32767
                                  << QStringLiteral("32767 horas 32767 minutos 32767 segundos");
    QTest::addRow("bottom-of-range") << -32768 << 0 << 0 << QStringLiteral("-32768 horas");
}

void TestSpokenTime::words()
{
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, s);
    QFETCH(QString, words);

    QCOMPARE(spoken(hms(h, m, s)), words);
}

// Every reading a side can show is said with its own numbers, each followed by its unit in the
// right number, so that a listener can rebuild the reading from the words.
void TestSpokenTime::everyReadingReadsBack()
{
    // The plural "s" has its own group, so the unit's name can be looked up without it and the
    // ending checked apart.
    const QRegularExpression amount(QStringLiteral("(\\d+) (hora|minuto|segundo)(s?)"));
    // Hours 0, 1 and 2 cover the part left out, the singular and the plural.
    for (int h = 0; h <= 2; ++h) {
        for (int m = 0; m < 60; ++m) {
            for (int s = 0; s < 60; ++s) {
                const QString words = spoken(hms(h, m, s));
                // A unit that is not said stays 0, so leaving out a part that is not zero fails
                // the last comparison.
                int read[3] = {0, 0, 0};
                qsizetype covered = 0;
                for (const QRegularExpressionMatch &match : amount.globalMatch(words)) {
                    const int value = match.captured(1).toInt();
                    // Only 1 goes without the "s"; "0 segundos" is plural.
                    QCOMPARE(match.captured(3).isEmpty(), value == 1);
                    const int unit = QStringList{QStringLiteral("hora"), QStringLiteral("minuto"),
                                                 QStringLiteral("segundo")}
                                         .indexOf(match.captured(2));
                    read[unit] = value;
                    // The extra 1 stands for the space after each amount. The last amount has
                    // none, hence the size plus 1 below: "1 minuto 1 segundo" gives 9 + 10 = 19
                    // for 18 characters. Stray text between amounts would break the sum.
                    covered += match.capturedLength() + 1;
                }
                QCOMPARE(covered, words.size() + 1);
                QCOMPARE((QList<int>{read[0], read[1], read[2]}), (QList<int>{h, m, s}));
            }
        }
    }
}

// Only strings are tested, so no GUI application or display is needed.
QTEST_GUILESS_MAIN(TestSpokenTime)
#include "tst_spokentime.moc"
