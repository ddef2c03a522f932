// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockannouncer.h"
#include "keyboardclock.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Plays a script on a clock: a button's name presses it; "Ns" and "Nms" let that much time
// pass with the event loop running.
void play(ClockFixture &clock, const QString &script)
{
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        if (step.startsWith(u"bot"))
            clock.click(step);
        else if (step.endsWith(u"ms"))
            clock.pass(std::chrono::milliseconds(step.chopped(2).toInt()));
        else
            clock.pass(std::chrono::seconds(step.chopped(1).toInt()));
    }
}

// What a player can see of a clock, and what runs it.
struct Shown
{
    QStringList left, right;
    bool leftRuns = false, rightRuns = false;

    explicit Shown(const ClockFixture &clock)
        : left(clock.texts(1)), right(clock.texts(2)), leftRuns(clock.timer(1)->isEnabled()),
          rightRuns(clock.timer(2)->isEnabled())
    {
    }
    bool operator==(const Shown &) const = default;
};

// A number row key as a US keyboard prints it.
Strokes usTap(quint32 code, int key, const QString &text, Qt::KeyboardModifiers modifiers = {})
{
    return tap(code, key, modifiers, text);
}

const QString atStart =
    u"Relojes detenidos. Reloj izquierdo: 5 minutos; reloj derecho: 5 minutos"_s;
// Seven seconds after the left player's move: the right clock runs.
const QString rightAfter7s =
    u"En marcha el reloj derecho: 4 minutos 53 segundos; reloj izquierdo: 5 minutos"_s;

} // namespace

Q_DECLARE_METATYPE(QList<Strokes>)

// Any key of the number row, the row both players reach between their halves, tells both
// times once through the clock's announcement, and does nothing else.
class TestTimeKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberRowTellsTheTimes_data();
    void numberRowTellsTheTimes();
};

void TestTimeKeys::numberRowTellsTheTimes_data()
{
    QTest::addColumn<QString>("before");
    // Each round of strokes is sent after the time in gapMs has passed since the previous one.
    QTest::addColumn<QList<Strokes>>("rounds");
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<QStringList>("heard");

    const Qt::KeyboardModifiers none, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                                      alt = Qt::AltModifier, super = Qt::MetaModifier,
                                      altGr = Qt::GroupSwitchModifier;
    const Strokes one = usTap(digit1Code, Qt::Key_1, u"1"_s);
    const Stroke oneDown = down(digit1Code, Qt::Key_1, none, u"1"_s);
    const Stroke oneUp = up(digit1Code, Qt::Key_1);

    // Every key of the row, on a US keyboard, stopped at start and with the right clock running.
    const struct
    {
        const char *name;
        quint32 code;
        int key;
        QString text;
    } usRow[] = {{"grave", graveCode, Qt::Key_QuoteLeft, u"`"_s},
                 {"1", digit1Code, Qt::Key_1, u"1"_s},
                 {"2", digit2Code, Qt::Key_2, u"2"_s},
                 {"5", digit5Code, Qt::Key_5, u"5"_s},
                 {"6", digit6Code, Qt::Key_6, u"6"_s},
                 {"9", digit9Code, Qt::Key_9, u"9"_s},
                 {"0", digit0Code, Qt::Key_0, u"0"_s}};
    for (const auto &key : usRow) {
        const Strokes strokes = usTap(key.code, key.key, key.text);
        QTest::addRow("us-%s-stopped", key.name)
            << QString() << QList<Strokes>{strokes} << 0 << QStringList{atStart};
        QTest::addRow("us-%s-right-running", key.name)
            << u"bot2 7s"_s << QList<Strokes>{strokes} << 0 << QStringList{rightAfter7s};
    }

    // The place counts, not what the layout prints there.
    QTest::addRow("fr-ampersand-on-1")
        << u"bot2 7s"_s << QList<Strokes>{tap(digit1Code, Qt::Key_Ampersand, none, u"&"_s)} << 0
        << QStringList{rightAfter7s};
    QTest::addRow("fr-eacute-on-2")
        << u"bot2 7s"_s << QList<Strokes>{tap(digit2Code, Qt::Key_Eacute, none, u"é"_s)} << 0
        << QStringList{rightAfter7s};
    QTest::addRow("fr-agrave-on-0")
        << u"bot1 2s"_s << QList<Strokes>{tap(digit0Code, Qt::Key_Agrave, none, u"à"_s)} << 0
        << QStringList{
               u"En marcha el reloj izquierdo: 4 minutos 58 segundos; reloj derecho: 5 minutos"_s};
    QTest::addRow("fr-twosuperior-left-of-1")
        << QString() << QList<Strokes>{tap(graveCode, Qt::Key_twosuperior, none, u"²"_s)} << 0
        << QStringList{atStart};
    QTest::addRow("fr-digit-1-with-shift")
        << QString() << QList<Strokes>{tap(digit1Code, Qt::Key_1, shift, u"1"_s)} << 0
        << QStringList{atStart};
    QTest::addRow("es-masculine-left-of-1")
        << u"bot2 3s bot3"_s << QList<Strokes>{tap(graveCode, Qt::Key_masculine, none, u"º"_s)} << 0
        << QStringList{u"Relojes detenidos. Reloj izquierdo: 5 minutos; reloj derecho: 4 minutos "
                       u"57 segundos"_s};
    QTest::addRow("es-at-on-2-with-altgr")
        << u"bot2 7s"_s << QList<Strokes>{tap(digit2Code, Qt::Key_At, altGr, u"@"_s)} << 0
        << QStringList{rightAfter7s};

    // Shift picks another character and still counts; Ctrl, Alt and Super make a shortcut.
    QTest::addRow("us-exclam-shift-1")
        << u"bot2 7s"_s << QList<Strokes>{usTap(digit1Code, Qt::Key_Exclam, u"!"_s, shift)} << 0
        << QStringList{rightAfter7s};
    QTest::addRow("ctrl-1") << u"bot2 7s"_s
                            << QList<Strokes>{usTap(digit1Code, Qt::Key_1, u"1"_s, ctrl)} << 0
                            << QStringList{};
    QTest::addRow("alt-5") << u"bot2 7s"_s
                           << QList<Strokes>{usTap(digit5Code, Qt::Key_5, u"5"_s, alt)} << 0
                           << QStringList{};
    QTest::addRow("super-0") << QString()
                             << QList<Strokes>{usTap(digit0Code, Qt::Key_0, u"0"_s, super)} << 0
                             << QStringList{};
    QTest::addRow("ctrl-shift-grave")
        << QString() << QList<Strokes>{usTap(graveCode, Qt::Key_AsciiTilde, u"~"_s, ctrl | shift)}
        << 0 << QStringList{};
    QTest::addRow("ctrl-held-over-1")
        << u"bot2 7s"_s
        << QList<Strokes>{{down(controlLCode, Qt::Key_Control), down(digit1Code, Qt::Key_1, ctrl),
                           up(digit1Code, Qt::Key_1, ctrl),
                           up(controlLCode, Qt::Key_Control, ctrl)}}
        << 0 << QStringList{};

    // One announcement for each time a key goes down, however long it is held.
    QTest::addRow("auto-repeat") << u"bot2 7s"_s
                                 << QList<Strokes>{{oneDown, repeated(oneUp), repeated(oneDown),
                                                    repeated(oneUp), repeated(oneDown), oneUp}}
                                 << 0 << QStringList{rightAfter7s};
    QTest::addRow("held-unmarked-repeats")
        << u"bot2 7s"_s << QList<Strokes>{{oneDown, oneDown, oneDown, oneUp}} << 0
        << QStringList{rightAfter7s};
    QTest::addRow("held-over-ticks")
        << u"bot2 7s"_s << QList<Strokes>{{oneDown}, {repeated(oneUp), repeated(oneDown)}, {oneUp}}
        << 1500 << QStringList{rightAfter7s};
    QTest::addRow("two-keys-overlapping")
        << u"bot2 7s"_s
        << QList<Strokes>{{oneDown, down(digit2Code, Qt::Key_2, none, u"2"_s), oneUp,
                           up(digit2Code, Qt::Key_2)}}
        << 0 << QStringList{rightAfter7s, rightAfter7s};
    QTest::addRow("held-over-keyboard-away")
        << u"bot2 7s"_s << QList<Strokes>{{oneDown, keyboardAway(), oneDown, oneUp}} << 0
        << QStringList{rightAfter7s, rightAfter7s};

    // The same words again when nothing changed, the current ones when time went on.
    QTest::addRow("twice-stopped")
        << QString() << QList<Strokes>{one, one} << 4000 << QStringList{atStart, atStart};
    QTest::addRow("twice-in-one-second") << u"bot2 7s"_s << QList<Strokes>{one, one} << 999
                                         << QStringList{rightAfter7s, rightAfter7s};
    QTest::addRow("again-after-3s")
        << u"bot2 7s"_s << QList<Strokes>{one, one} << 3000
        << QStringList{rightAfter7s, u"En marcha el reloj derecho: 4 minutos 50 segundos; reloj "
                                     u"izquierdo: 5 minutos"_s};
    QTest::addRow("between-ticks")
        << u"bot2 1s bot1 2s 999ms"_s << QList<Strokes>{one} << 0
        << QStringList{u"En marcha el reloj izquierdo: 4 minutos 58 segundos; reloj derecho: 4 "
                       u"minutos 59 segundos"_s};
    QTest::addRow("after-stop-as-stop-said")
        << u"bot1 3s bot2 4s bot3 10s"_s << QList<Strokes>{one} << 0
        << QStringList{u"Relojes detenidos. Reloj izquierdo: 4 minutos 57 segundos; reloj "
                       u"derecho: 4 minutos 56 segundos"_s};

    // Keys outside the row tell nothing: the keys right of 0, the keypad's digits, a key with
    // no place.
    QTest::addRow("us-minus") << u"bot2 7s"_s
                              << QList<Strokes>{usTap(minusCode, Qt::Key_Minus, u"-"_s)} << 0
                              << QStringList{};
    QTest::addRow("us-equal") << QString()
                              << QList<Strokes>{usTap(equalCode, Qt::Key_Equal, u"="_s)} << 0
                              << QStringList{};
    QTest::addRow("keypad-1") << u"bot2 7s"_s
                              << QList<Strokes>{tap(87, Qt::Key_1, Qt::KeypadModifier, u"1"_s)} << 0
                              << QStringList{};
    QTest::addRow("f1") << u"bot2 7s"_s << QList<Strokes>{usTap(f1Code, Qt::Key_F1, QString())} << 0
                        << QStringList{};
    QTest::addRow("less-es") << QString()
                             << QList<Strokes>{tap(lessGreaterCode, Qt::Key_Less, none, u"<"_s)}
                             << 0 << QStringList{};
    QTest::addRow("no-place-1") << u"bot2 7s"_s << QList<Strokes>{usTap(0, Qt::Key_1, u"1"_s)} << 0
                                << QStringList{};
}

// The keys, given to the real window as the platform does, against what the announcer says;
// a twin clock that nobody touches shows what the fields, the timers and the focus must be.
void TestTimeKeys::numberRowTellsTheTimes()
{
    QFETCH(QString, before);
    QFETCH(QList<Strokes>, rounds);
    QFETCH(int, gapMs);
    QFETCH(QStringList, heard);

    KeyboardClock clock;
    QVERIFY(clock.hasKeyboard());
    ClockFixture untouched;
    play(clock, before);
    play(untouched, before);
    const QString focus = clock.focused();
    clock.clicks.clear();
    QSignalSpy announced(clock.window->findChild<ClockAnnouncer *>(), &ClockAnnouncer::announced);

    for (qsizetype i = 0; i < rounds.size(); ++i) {
        if (i > 0) {
            clock.pass(std::chrono::milliseconds(gapMs));
            untouched.pass(std::chrono::milliseconds(gapMs));
        }
        clock.send(rounds[i]);
        QCOMPARE(Shown(clock), Shown(untouched));
    }
    QStringList got;
    for (const QList<QVariant> &arguments : announced)
        got << arguments.first().toString();
    QCOMPARE(got, heard);
    QCOMPARE(clock.focused(), focus);
    QCOMPARE(clock.clicks, QStringList());
    // The timers go on as they would have: the next ticks come when they were due.
    for (int step = 0; step < 3; ++step) {
        clock.pass(500ms);
        untouched.pass(500ms);
        QCOMPARE(Shown(clock), Shown(untouched));
    }
}

QTEST_MAIN(TestTimeKeys)
#include "tst_timekeys.moc"
