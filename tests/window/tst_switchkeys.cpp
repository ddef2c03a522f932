// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockannouncer.h"
#include "keyboardclock.h"

#include <QRandomGenerator>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Sends made-up key strokes to a real clock window and compares the buttons that were clicked with
// those expected. Rows built by a _data method reach the test of the same name through QFETCH;
// that test makes a fresh KeyboardClock, makes sure it has the keyboard, sets the focus where the
// case depends on it, sends the strokes and reads the clicks back in order. Expected results are
// button names, an empty name meaning no press, which the helper here turns into an empty list.
// One test replays a mouse click on a second clock and compares both runs, and the last feeds
// random strokes from a fixed seed.
QStringList pressedList(const QString &button)
{
    // A list holding one empty string would not equal the empty list of a clock that nobody
    // clicked, so the empty name has to become no entry at all.
    return button.isEmpty() ? QStringList() : QStringList{button};
}

} // namespace

// Each player's half of the keyboard presses their own "Cambio": the keys as the platform
// reports them, given to the real window, against the buttons' clicks.
class TestSwitchKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs slots by name: the one ending in _data fills the table, then its partner runs
    // once for each row. Renaming one of a pair without the other leaves the test without its
    // rows.
    void halvesByPlace_data();
    void halvesByPlace();
    void shortcutModifiers_data();
    void shortcutModifiers();
    void strokeSequences_data();
    void strokeSequences();
    void keyIsExactlyAClick_data();
    void keyIsExactlyAClick();
    void navigationKeysKeepTheirJobs_data();
    void navigationKeysKeepTheirJobs();
    void disabledSwitchIgnoresItsKeys_data();
    void disabledSwitchIgnoresItsKeys();
    // With no _data partner it runs once, and makes its own input.
    void randomStrokesNeverBreakTheClock();
};

void TestSwitchKeys::halvesByPlace_data()
{
    // The type given here must be exactly the type streamed into the rows and named in QFETCH,
    // which Qt Test checks at run time. Hence the uint and int casts around the codes and the
    // Qt::Key values below.
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pressed");

    // A letter of the left half presses bot2, the left clock's Cambio; of the right half bot1.
    const QString left = u"bot2"_s, right = u"bot1"_s, none;
    // Q and T, A and G, Z and B are the outer and inner ends of the left half's three letter rows,
    // so a range that is one key short or long shows up here or in the right half's rows.
    QTest::addRow("left-q-us") << uint(qCode) << int(Qt::Key_Q) << u"q"_s << left;
    QTest::addRow("left-t-us") << uint(tCode) << int(Qt::Key_T) << u"t"_s << left;
    QTest::addRow("left-a-us") << uint(aCode) << int(Qt::Key_A) << u"a"_s << left;
    QTest::addRow("left-g-us") << uint(gCode) << int(Qt::Key_G) << u"g"_s << left;
    QTest::addRow("left-z-us") << uint(zCode) << int(Qt::Key_Z) << u"z"_s << left;
    QTest::addRow("left-b-us") << uint(bCode) << int(Qt::Key_B) << u"b"_s << left;
    // Y is the neighbour of T and already belongs to the other player: the split runs between
    // those two keys.
    QTest::addRow("right-y-us") << uint(yCode) << int(Qt::Key_Y) << u"y"_s << right;
    QTest::addRow("right-p-us") << uint(pCode) << int(Qt::Key_P) << u"p"_s << right;
    QTest::addRow("right-bracketleft-us")
        << uint(bracketLeftCode) << int(Qt::Key_BracketLeft) << u"["_s << right;
    QTest::addRow("right-bracketright-us")
        << uint(bracketRightCode) << int(Qt::Key_BracketRight) << u"]"_s << right;
    QTest::addRow("right-h-us") << uint(hCode) << int(Qt::Key_H) << u"h"_s << right;
    QTest::addRow("right-l-us") << uint(lCode) << int(Qt::Key_L) << u"l"_s << right;
    QTest::addRow("right-semicolon-us")
        << uint(semicolonCode) << int(Qt::Key_Semicolon) << u";"_s << right;
    QTest::addRow("right-apostrophe-us")
        << uint(apostropheCode) << int(Qt::Key_Apostrophe) << u"'"_s << right;
    QTest::addRow("right-backslash-us")
        << uint(backslashCode) << int(Qt::Key_Backslash) << u"\\"_s << right;
    QTest::addRow("right-n-us") << uint(nCode) << int(Qt::Key_N) << u"n"_s << right;
    QTest::addRow("right-m-us") << uint(mCode) << int(Qt::Key_M) << u"m"_s << right;
    QTest::addRow("right-slash-us") << uint(slashCode) << int(Qt::Key_Slash) << u"/"_s << right;
    // Qt reports the same key and text as for right-backslash-us, but from another place on the
    // keyboard; both places have to be in the right half.
    QTest::addRow("right-ro-jp") << uint(ab11Code) << int(Qt::Key_Backslash) << u"\\"_s << right;

    // Other layouts print other letters on the same keys; the place decides.
    QTest::addRow("left-a-fr") << uint(qCode) << int(Qt::Key_A) << u"a"_s << left;
    QTest::addRow("left-q-fr") << uint(aCode) << int(Qt::Key_Q) << u"q"_s << left;
    QTest::addRow("left-w-fr") << uint(zCode) << int(Qt::Key_W) << u"w"_s << left;
    QTest::addRow("right-m-fr") << uint(semicolonCode) << int(Qt::Key_M) << u"m"_s << right;
    // This row and the next tell place from letter. Key_Y pressed bot1 in right-y-us, but coming
    // from the place of Z it must press bot2; a lookup by Qt::Key would give the wrong player.
    QTest::addRow("left-y-de") << uint(zCode) << int(Qt::Key_Y) << u"y"_s << left;
    QTest::addRow("right-z-de") << uint(yCode) << int(Qt::Key_Z) << u"z"_s << right;
    QTest::addRow("right-udiaeresis-de")
        << uint(bracketLeftCode) << int(Qt::Key_Udiaeresis) << u"ü"_s << right;
    QTest::addRow("right-ntilde-es")
        << uint(semicolonCode) << int(Qt::Key_Ntilde) << u"ñ"_s << right;
    QTest::addRow("right-ccedilla-es")
        << uint(backslashCode) << int(Qt::Key_Ccedilla) << u"ç"_s << right;
    // Dvorak moves letters across the middle: U and P to the left player, S to the right.
    QTest::addRow("left-u-dvorak") << uint(fCode) << int(Qt::Key_U) << u"u"_s << left;
    QTest::addRow("left-p-dvorak") << uint(rCode) << int(Qt::Key_P) << u"p"_s << left;
    QTest::addRow("right-s-dvorak") << uint(semicolonCode) << int(Qt::Key_S) << u"s"_s << right;
    // Qt names a Cyrillic letter by its capital's code point: U+0424 for ф.
    QTest::addRow("left-ef-ru") << uint(aCode) << 0x0424 << u"ф"_s << left;

    // Keys outside both halves press nothing.
    QTest::addRow("outside-escape-us")
        << uint(escapeCode) << int(Qt::Key_Escape) << u"\x1b"_s << none;
    // The number row belongs to neither half. Its keys have the clock tell both times instead,
    // which tst_timekeys.cpp checks, so they must not press a button as well.
    QTest::addRow("outside-1-us") << uint(digit1Code) << int(Qt::Key_1) << u"1"_s << none;
    QTest::addRow("outside-eacute-fr") << uint(digit2Code) << int(Qt::Key_Eacute) << u"é"_s << none;
    QTest::addRow("outside-grave-us")
        << uint(graveCode) << int(Qt::Key_QuoteLeft) << u"`"_s << none;
    QTest::addRow("outside-backspace-us")
        << uint(backspaceCode) << int(Qt::Key_Backspace) << u"\b"_s << none;
    QTest::addRow("outside-tab-us") << uint(tabCode) << int(Qt::Key_Tab) << u"\t"_s << none;
    QTest::addRow("outside-return-us")
        << uint(returnCode) << int(Qt::Key_Return) << u"\r"_s << none;
    QTest::addRow("outside-ctrl-l-us")
        << uint(controlLCode) << int(Qt::Key_Control) << QString() << none;
    // Printing a character is not enough to count: this key gives a text just as the letters do,
    // but its place is in neither half.
    QTest::addRow("outside-less-es")
        << uint(lessGreaterCode) << int(Qt::Key_Less) << u"<"_s << none;
    QTest::addRow("outside-space-us") << uint(spaceCode) << int(Qt::Key_Space) << u" "_s << none;
    QTest::addRow("outside-f1-us") << uint(f1Code) << int(Qt::Key_F1) << QString() << none;
    QTest::addRow("outside-kp-enter-us")
        << uint(kpEnterCode) << int(Qt::Key_Enter) << u"\r"_s << none;
    QTest::addRow("outside-left-arrow-us")
        << uint(leftCode) << int(Qt::Key_Left) << QString() << none;
    // Made up by a program, or on a platform that tells no place.
    QTest::addRow("no-place-a") << 0u << int(Qt::Key_A) << u"a"_s << none;
}

// One tap per row, and the whole list of clicks is compared, so a second click or one on the other
// player's button fails just as a missing one does.
void TestSwitchKeys::halvesByPlace()
{
    QFETCH(uint, scanCode);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, pressed);

    KeyboardClock clock;
    // Without the keyboard no stroke would count, and the rows that expect no press would pass
    // without testing anything.
    QVERIFY(clock.hasKeyboard());
    // Space and Return press whichever button has the focus, and a new clock starts with it on
    // bot2. Taking the focus away leaves the key's place as the only possible cause of a press, so
    // outside-space-us can expect none.
    clock.unfocus();
    clock.send(tap(scanCode, key, {}, text));
    QCOMPARE(clock.clicks, pressedList(pressed));
}

void TestSwitchKeys::shortcutModifiers_data()
{
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<int>("key");
    // The column holds the flags type, so a single modifier has to be wrapped in
    // Qt::KeyboardModifiers before it is streamed.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("pressed");

    // Ctrl, Alt and Super (Meta to Qt) make a letter the desktop's shortcut; Shift and AltGr
    // only pick another character, and the letter still counts.
    QTest::addRow("ctrl-left-a") << uint(aCode) << int(Qt::Key_A)
                                 << Qt::KeyboardModifiers(Qt::ControlModifier) << QString();
    QTest::addRow("ctrl-right-l") << uint(lCode) << int(Qt::Key_L)
                                  << Qt::KeyboardModifiers(Qt::ControlModifier) << QString();
    QTest::addRow("alt-left-f") << uint(fCode) << int(Qt::Key_F)
                                << Qt::KeyboardModifiers(Qt::AltModifier) << QString();
    QTest::addRow("alt-right-j") << uint(jCode) << int(Qt::Key_J)
                                 << Qt::KeyboardModifiers(Qt::AltModifier) << QString();
    QTest::addRow("super-left-q") << uint(qCode) << int(Qt::Key_Q)
                                  << Qt::KeyboardModifiers(Qt::MetaModifier) << QString();
    QTest::addRow("super-right-p")
        << uint(pCode) << int(Qt::Key_P) << Qt::KeyboardModifiers(Qt::MetaModifier) << QString();
    // Shift does not make up for Ctrl: one shortcut modifier is enough to cancel the press,
    // whatever else is held. Two modifiers joined with | already have the column's type and need
    // no wrapping.
    QTest::addRow("ctrl-shift-left-s")
        << uint(sCode) << int(Qt::Key_S) << (Qt::ControlModifier | Qt::ShiftModifier) << QString();
    QTest::addRow("shift-left-a") << uint(aCode) << int(Qt::Key_A)
                                  << Qt::KeyboardModifiers(Qt::ShiftModifier) << u"bot2"_s;
    QTest::addRow("shift-right-l")
        << uint(lCode) << int(Qt::Key_L) << Qt::KeyboardModifiers(Qt::ShiftModifier) << u"bot1"_s;
    // Qt reports AltGr as GroupSwitchModifier, apart from AltModifier. The two must not be treated
    // alike, or typing the euro sign on a German keyboard would stop counting as the letter E.
    QTest::addRow("altgr-left-e-de") << uint(eCode) << int(Qt::Key_E)
                                     << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << u"bot2"_s;
}

// The modifier is only a flag on the letter's strokes here; no stroke of Ctrl, Alt or Shift itself
// is sent. The rows where those keys go down too are in strokeSequences.
void TestSwitchKeys::shortcutModifiers()
{
    QFETCH(uint, scanCode);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, pressed);

    KeyboardClock clock;
    QVERIFY(clock.hasKeyboard());
    clock.unfocus();
    // No text is passed, so the outcome can rest only on the place, the key and the modifiers.
    clock.send(tap(scanCode, key, modifiers));
    QCOMPARE(clock.clicks, pressedList(pressed));
}

void TestSwitchKeys::strokeSequences_data()
{
    // A row is a whole script of strokes, sent in order to one clock, because what a key does here
    // depends on what went down or came up before it.
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<QStringList>("pressed");

    const Qt::KeyboardModifiers shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    const Stroke aDown = down(aCode, Qt::Key_A, {}, u"a"_s), aUp = up(aCode, Qt::Key_A);
    const Stroke lDown = down(lCode, Qt::Key_L, {}, u"l"_s), lUp = up(lCode, Qt::Key_L);
    // With Shift held, Qt reports the Tab key as Key_Backtab. The scan code stays that of Tab, so
    // only the place shows that both are one key.
    const Stroke backtabDown = down(tabCode, Qt::Key_Backtab, shift);
    const Stroke backtabUp = up(tabCode, Qt::Key_Backtab, shift);
    const QStringList none, left{u"bot2"_s}, right{u"bot1"_s};

    // A Shift tapped alone presses its half when it comes up.
    QTest::addRow("shift-l-tap") << Strokes{shiftDown(shiftLCode), shiftUp(shiftLCode)} << left;
    QTest::addRow("shift-r-tap") << Strokes{shiftDown(shiftRCode), shiftUp(shiftRCode)} << right;
    // The first Shift is up before the second goes down, so both count, in that order. Compare
    // both-shifts-overlapping, where neither does.
    QTest::addRow("shift-l-then-shift-r-taps")
        << Strokes{shiftDown(shiftLCode), shiftUp(shiftLCode), shiftDown(shiftRCode),
                   shiftUp(shiftRCode)}
        << QStringList{u"bot2"_s, u"bot1"_s};
    // A held key may repeat as releases and presses marked as auto-repeat. If a marked release
    // counted as Shift coming up, this row would give bot2 at the first of them and perhaps again
    // at the end; only the unmarked release may press.
    QTest::addRow("shift-l-held-with-repeats")
        << Strokes{shiftDown(shiftLCode), repeated(shiftUp(shiftLCode)),
                   repeated(shiftDown(shiftLCode)), repeated(shiftDown(shiftLCode)),
                   shiftUp(shiftLCode)}
        << left;

    // A Shift that is not alone presses nothing.
    QTest::addRow("shift-l-over-tab")
        << Strokes{shiftDown(shiftLCode), backtabDown, backtabUp, shiftUp(shiftLCode)} << none;
    QTest::addRow("shift-r-over-tab")
        << Strokes{shiftDown(shiftRCode), backtabDown, backtabUp, shiftUp(shiftRCode)} << none;
    // Shift comes up while Tab is still down, so Tab's release is reported as Key_Tab although its
    // press was Key_Backtab. Matching the two by key instead of by place would leave Tab counted
    // as held.
    QTest::addRow("shift-l-up-before-tab") << Strokes{shiftDown(shiftLCode), backtabDown,
                                                      shiftUp(shiftLCode), up(tabCode, Qt::Key_Tab)}
                                           << none;
    // The right Shift's press already carries the Shift modifier, since the left one is still
    // down. Each spoils the other, in whichever order they come up.
    QTest::addRow("both-shifts-overlapping")
        << Strokes{shiftDown(shiftLCode), down(shiftRCode, Qt::Key_Shift, shift),
                   shiftUp(shiftLCode), shiftUp(shiftRCode)}
        << none;
    // A stroke carries the modifiers that were held before it: Shift's press has Ctrl alone, its
    // release has Ctrl and Shift, and Ctrl's own press has none.
    QTest::addRow("ctrl-held-over-shift-l")
        << Strokes{down(controlLCode, Qt::Key_Control), down(shiftLCode, Qt::Key_Shift, ctrl),
                   up(shiftLCode, Qt::Key_Shift, ctrl | shift),
                   up(controlLCode, Qt::Key_Control, ctrl)}
        << none;
    // Ctrl is up again before Shift is, so looking at what is held when Shift comes up would not
    // be enough. That another key went down in between has to be remembered.
    QTest::addRow("shift-l-then-ctrl")
        << Strokes{shiftDown(shiftLCode), down(controlLCode, Qt::Key_Control, shift),
                   up(controlLCode, Qt::Key_Control, ctrl | shift), shiftUp(shiftLCode)}
        << none;
    // The letter and the Shift are of the same half on purpose: the one bot2 comes from A going
    // down, and a Shift wrongly counted would make it two.
    QTest::addRow("left-letter-held-over-shift-l")
        << Strokes{aDown, shiftDown(shiftLCode), shiftUp(shiftLCode), aUp} << left;
    QTest::addRow("right-letter-held-over-shift-r")
        << Strokes{lDown, shiftDown(shiftRCode), shiftUp(shiftRCode), lUp} << right;
    // Ctrl went down before the window had the keyboard: only the modifier tells it is held.
    QTest::addRow("ctrl-held-from-before-over-shift-l")
        << Strokes{down(shiftLCode, Qt::Key_Shift, ctrl),
                   up(shiftLCode, Qt::Key_Shift, ctrl | shift)}
        << none;
    // A release alone is not a tap: the press has to have been seen by this window.
    QTest::addRow("shift-l-up-unseen-down") << Strokes{shiftUp(shiftLCode)} << none;
    // A key that went down before the window had the keyboard is not pressed by its release.
    QTest::addRow("letter-up-unseen-down-over-shift-l")
        << Strokes{shiftDown(shiftLCode), up(aCode, Qt::Key_A, shift), shiftUp(shiftLCode)} << left;
    // Shift can be used with the mouse as well, so a click while it is down spoils it just as
    // another key does.
    QTest::addRow("shift-l-over-mouse-click")
        << Strokes{shiftDown(shiftLCode), mouseClick(), shiftUp(shiftLCode)} << none;
    // Whatever was done with Shift while the keyboard was elsewhere is unknown here, so losing the
    // keyboard ends the tap.
    QTest::addRow("shift-l-over-keyboard-away")
        << Strokes{shiftDown(shiftLCode), keyboardAway(), shiftUp(shiftLCode)} << none;
    // Both Shifts are Qt::Key_Shift, so with no scan code nothing tells whose it is.
    QTest::addRow("shift-without-place") << Strokes{shiftDown(0), shiftUp(0)} << none;

    // With Shift held a letter counts, and only the letter.
    QTest::addRow("shift-l-over-left-letter")
        << Strokes{shiftDown(shiftLCode), down(aCode, Qt::Key_A, shift, u"A"_s),
                   up(aCode, Qt::Key_A, shift), shiftUp(shiftLCode)}
        << left;
    // The halves differ here, so the single name shows which key pressed: bot1 is from L, and the
    // left Shift adds no bot2 when it comes up.
    QTest::addRow("shift-l-over-right-letter")
        << Strokes{shiftDown(shiftLCode), down(lCode, Qt::Key_L, shift, u"L"_s),
                   up(lCode, Qt::Key_L, shift), shiftUp(shiftLCode)}
        << right;
    QTest::addRow("shift-r-over-left-letter")
        << Strokes{shiftDown(shiftRCode), down(aCode, Qt::Key_A, shift, u"A"_s),
                   up(aCode, Qt::Key_A, shift), shiftUp(shiftRCode)}
        << left;

    // A letter presses once for each time it goes down.
    QTest::addRow("left-letter-auto-repeat")
        << Strokes{aDown, repeated(aUp), repeated(aDown), repeated(aUp), repeated(aDown), aUp}
        << left;
    QTest::addRow("right-letter-auto-repeat")
        << Strokes{lDown, repeated(lUp), repeated(lDown), lUp} << right;
    // Some repeats come with no mark, as further presses with no release between them. Three
    // presses give one click only if the key is remembered as down until its release; in the next
    // row a release in between makes the second press count.
    QTest::addRow("left-letter-held-unmarked-repeats") << Strokes{aDown, aDown, aDown, aUp} << left;
    QTest::addRow("left-letter-twice")
        << Strokes{aDown, aUp, aDown, aUp} << QStringList{u"bot2"_s, u"bot2"_s};
    // A letter held by one player does not block the other's: L counts while A is still down.
    // Letters press on going down, so the order is bot2, bot1.
    QTest::addRow("players-overlapping")
        << Strokes{aDown, lDown, aUp, lUp} << QStringList{u"bot2"_s, u"bot1"_s};
    // The release of a key held while the keyboard goes away may never arrive. Unless held keys
    // are forgotten at that moment, the second A would pass for a repeat and the list would have
    // one bot2 instead of two.
    QTest::addRow("left-letter-held-over-keyboard-away")
        << Strokes{aDown, keyboardAway(), aDown, aUp} << QStringList{u"bot2"_s, u"bot2"_s};
    // An A that was cancelled by Ctrl must leave nothing behind: the plain A after it presses, and
    // presses once.
    QTest::addRow("ctrl-a-then-a") << Strokes{down(controlLCode, Qt::Key_Control),
                                              down(aCode, Qt::Key_A, ctrl),
                                              up(aCode, Qt::Key_A, ctrl),
                                              up(controlLCode, Qt::Key_Control, ctrl),
                                              aDown,
                                              aUp}
                                   << left;
}

// Clicks are compared in order and in number, so players swapped or a press counted twice fail
// too.
void TestSwitchKeys::strokeSequences()
{
    QFETCH(Strokes, strokes);
    QFETCH(QStringList, pressed);

    KeyboardClock clock;
    QVERIFY(clock.hasKeyboard());
    clock.unfocus();
    clock.send(strokes);
    QCOMPARE(clock.clicks, pressed);
}

void TestSwitchKeys::keyIsExactlyAClick_data()
{
    // The name of the control that gets the focus before the strokes; empty means that no control
    // has it.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<QString>("button");

    const Strokes leftA = tap(aCode, Qt::Key_A, {}, u"a"_s);
    const Strokes rightK = tap(lCode, Qt::Key_L, {}, u"l"_s);
    const Strokes shiftL{shiftDown(shiftLCode), shiftUp(shiftLCode)};
    const Strokes shiftR{shiftDown(shiftRCode), shiftUp(shiftRCode)};
    // Wherever the focus is, even on the other player's button or on none.
    QTest::addRow("left-a-focus-bot2") << u"bot2"_s << leftA << u"bot2"_s;
    QTest::addRow("left-a-focus-bot1") << u"bot1"_s << leftA << u"bot2"_s;
    QTest::addRow("left-a-focus-bot3") << u"bot3"_s << leftA << u"bot2"_s;
    QTest::addRow("left-a-focus-none") << QString() << leftA << u"bot2"_s;
    QTest::addRow("right-l-focus-bot2") << u"bot2"_s << rightK << u"bot1"_s;
    QTest::addRow("right-l-focus-bot3") << u"bot3"_s << rightK << u"bot1"_s;
    QTest::addRow("shift-l-focus-bot1") << u"bot1"_s << shiftL << u"bot2"_s;
    QTest::addRow("shift-r-focus-bot2") << u"bot2"_s << shiftR << u"bot1"_s;
    QTest::addRow("shift-r-focus-none") << QString() << shiftR << u"bot1"_s;
}

// A key and a mouse click on its button leave the same trace: the button's signals, the
// clocks, the focus and what a screen reader is told.
void TestSwitchKeys::keyIsExactlyAClick()
{
    QFETCH(QString, focus);
    QFETCH(Strokes, strokes);
    QFETCH(QString, button);

    // Holds values read from a clock, not the clock itself, which is gone when its run ends. That
    // lets two runs made one after the other be compared.
    struct Trace
    {
        QStringList signalsSent;
        QString focused;
        QList<QVariant> announced;
        QStringList left, right;
    };
    // Runs one way of pressing on a clock of its own, so the key and the mouse both begin from the
    // same state. The focus is set first, then the spy, then the press, then the wait.
    auto trace = [&](auto press) {
        KeyboardClock clock;
        // QVERIFY returns from the function with no value when it fails, which a lambda that
        // returns a Trace cannot do, so the program is stopped instead.
        if (!clock.hasKeyboard())
            qFatal("the clock never got the keyboard");
        if (focus.isEmpty())
            clock.unfocus();
        else
            clock.control(focus)->setFocus();
        // Created after the focus is set, so anything announced for that is left out, and before
        // the press, since a spy records only what is emitted after it exists.
        QSignalSpy announced(clock.window->findChild<ClockAnnouncer *>(),
                             &ClockAnnouncer::announced);
        press(clock);
        // Long enough for the one-second tick and half a second short of the next, so the started
        // clock goes from 5:00 to 4:59 in both runs and small delays do not change the result.
        clock.pass(1500ms);
        QList<QVariant> said;
        // Appending one list to another adds its elements, so the arguments of successive
        // announcements end up in one flat list, in the order they were made.
        for (const QList<QVariant> &arguments : announced)
            said << arguments;
        return Trace{clock.signalsSent, clock.focused(), said, clock.texts(1), clock.texts(2)};
    };
    const Trace byKey = trace([&](KeyboardClock &clock) { clock.send(strokes); });
    const Trace byMouse = trace([&](KeyboardClock &clock) { clock.click(button); });

    // Checked against fixed names before the two runs are compared: if neither the key nor the
    // mouse did anything, the traces would be equal and prove nothing.
    QCOMPARE(byKey.signalsSent, QStringList({button + u" pressed"_s, button + u" released"_s,
                                             button + u" clicked"_s}));
    QCOMPARE(byKey.signalsSent, byMouse.signalsSent);
    QCOMPARE(byKey.focused, byMouse.focused);
    // Two silent runs would also be equal, so there has to be at least one announcement to
    // compare.
    QVERIFY(!byKey.announced.isEmpty());
    QCOMPARE(byKey.announced, byMouse.announced);
    QCOMPARE(byKey.left, byMouse.left);
    QCOMPARE(byKey.right, byMouse.right);
    // bot2 starts the right clock, bot1 the left one.
    QCOMPARE(button == u"bot2" ? byKey.right : byKey.left, shown(0, 4, 59));
}

void TestSwitchKeys::navigationKeysKeepTheirJobs_data()
{
    // Focus and presses are checked together, because a key may move the one or cause the other,
    // and a wrong one may do both.
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QStringList>("pressed");

    // At start the focus is on bot2; the tab order is bot1, bot2, bot3 past the fields.
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Strokes backtab{down(tabCode, Qt::Key_Backtab, shift),
                          up(tabCode, Qt::Key_Backtab, shift)};
    QTest::addRow("tab") << tap(tabCode, Qt::Key_Tab, {}, u"\t"_s) << u"bot3"_s << QStringList();
    // Left Shift tapped alone would press bot2. Over Tab it only reverses the direction, so the
    // focus goes back from bot2 to bot1 and nothing is pressed.
    QTest::addRow("shift-l-tab") << Strokes{shiftDown(shiftLCode), backtab[0], backtab[1],
                                            shiftUp(shiftLCode)}
                                 << u"bot1"_s << QStringList();
    QTest::addRow("shift-r-tab") << Strokes{shiftDown(shiftRCode), backtab[0], backtab[1],
                                            shiftUp(shiftRCode)}
                                 << u"bot1"_s << QStringList();
    // Return, keypad Enter and Space press the button that has the focus and leave the focus
    // there. Here that is bot2 because of where the clock starts, not because of the key's half.
    QTest::addRow("return") << tap(returnCode, Qt::Key_Return, {}, u"\r"_s) << u"bot2"_s
                            << QStringList{u"bot2"_s};
    // Keys of the keypad carry KeypadModifier, which must not count as a shortcut modifier.
    QTest::addRow("kp-enter") << tap(kpEnterCode, Qt::Key_Enter, Qt::KeypadModifier, u"\r"_s)
                              << u"bot2"_s << QStringList{u"bot2"_s};
    QTest::addRow("space") << tap(spaceCode, Qt::Key_Space, {}, u" "_s) << u"bot2"_s
                           << QStringList{u"bot2"_s};
    // The arrows move between the buttons and stop at the same ones as Tab and Shift+Tab do from
    // bot2.
    QTest::addRow("right-arrow") << tap(rightCode, Qt::Key_Right) << u"bot3"_s << QStringList();
    QTest::addRow("left-arrow") << tap(leftCode, Qt::Key_Left) << u"bot1"_s << QStringList();
    QTest::addRow("escape") << tap(escapeCode, Qt::Key_Escape, {}, u"\x1b"_s) << u"bot2"_s
                            << QStringList();
    QTest::addRow("f1") << tap(f1Code, Qt::Key_F1) << u"bot2"_s << QStringList();
    // Tab, then Enter on the button it reached: the left player stops nothing by a slip.
    QTest::addRow("tab-then-return")
        << (tap(tabCode, Qt::Key_Tab, {}, u"\t"_s) + tap(returnCode, Qt::Key_Return, {}, u"\r"_s))
        << u"bot3"_s << QStringList{u"bot3"_s};
}

void TestSwitchKeys::navigationKeysKeepTheirJobs()
{
    QFETCH(Strokes, strokes);
    QFETCH(QString, focusAfter);
    QFETCH(QStringList, pressed);

    KeyboardClock clock;
    QVERIFY(clock.hasKeyboard());
    // The rows count their moves from bot2, so a different starting point fails here and not as a
    // confusing result after the strokes. The focus is left in place, unlike in the tests of the
    // halves.
    QCOMPARE(clock.focused(), u"bot2"_s);
    clock.send(strokes);
    QCOMPARE(clock.focused(), focusAfter);
    QCOMPARE(clock.clicks, pressed);
}

void TestSwitchKeys::disabledSwitchIgnoresItsKeys_data()
{
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<Strokes>("strokes");

    // Only the named button is disabled, so a key of its half must not pass to the other player's
    // button, which still works.
    QTest::addRow("left-a-bot2-disabled") << u"bot2"_s << tap(aCode, Qt::Key_A, {}, u"a"_s);
    QTest::addRow("shift-l-bot2-disabled")
        << u"bot2"_s << Strokes{shiftDown(shiftLCode), shiftUp(shiftLCode)};
    QTest::addRow("right-l-bot1-disabled") << u"bot1"_s << tap(lCode, Qt::Key_L, {}, u"l"_s);
}

void TestSwitchKeys::disabledSwitchIgnoresItsKeys()
{
    QFETCH(QString, disabled);
    QFETCH(Strokes, strokes);

    KeyboardClock clock;
    QVERIFY(clock.hasKeyboard());
    clock.control(disabled)->setEnabled(false);
    clock.send(strokes);
    QCOMPARE(clock.clicks, QStringList());
    // The timers are checked besides the clicks, so a clock started without a click on its button
    // would be noticed too.
    QVERIFY(!clock.timer(1)->isEnabled());
    QVERIFY(!clock.timer(2)->isEnabled());
}

// Any keys at all, in any order, with any flags: nothing breaks, and one side at most runs.
void TestSwitchKeys::randomStrokesNeverBreakTheClock()
{
    KeyboardClock clock;
    QVERIFY(clock.hasKeyboard());
    // A fixed seed gives the same strokes on each run, so a failure can be repeated.
    QRandomGenerator random(20261117);
    // The key is drawn apart from the scan code, so the two often disagree, such as Key_Tab coming
    // from the place of a letter.
    const int keys[] = {Qt::Key_A,    Qt::Key_L,       Qt::Key_Shift,  Qt::Key_Control,
                        Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_Space,  Qt::Key_Return,
                        Qt::Key_Left, Qt::Key_Escape,  Qt::Key_unknown};
    const Qt::KeyboardModifier modifiers[] = {Qt::ShiftModifier, Qt::ControlModifier,
                                              Qt::AltModifier, Qt::MetaModifier};
    for (int i = 0; i < 3000; ++i) {
        Stroke stroke;
        // Press and release are equally likely and not paired, so releases without a press and
        // presses without a release both turn up.
        stroke.type = random.bounded(2) ? QEvent::KeyPress : QEvent::KeyRelease;
        // Mostly the keys that matter here, now and then any code a platform could send.
        stroke.scanCode = random.bounded(4) ? quint32(random.bounded(20, 70)) : random.generate();
        stroke.key = keys[random.bounded(int(std::size(keys)))];
        // Each modifier is set one time in five, on its own. A stroke is thus free of Ctrl, Alt
        // and Super about half the time (0.8 × 0.8 × 0.8 = 0.512), often enough for letters to
        // press their buttons.
        for (const Qt::KeyboardModifier modifier : modifiers)
            stroke.modifiers.setFlag(modifier, random.bounded(5) == 0);
        stroke.autoRepeat = random.bounded(6) == 0;
        // Strokes go one at a time so that the check at the end of the loop sees the state after
        // each of them.
        clock.send({stroke});
        // About one stroke in ten is followed by up to 1999 ms, so a running clock gets to tick
        // between strokes and while keys are held.
        if (random.bounded(10) == 0)
            clock.pass(std::chrono::milliseconds(random.bounded(2000)));
        // Both clocks stopped is a valid state, as at the start, so the check forbids only both
        // running.
        QVERIFY(!(clock.timer(1)->isEnabled() && clock.timer(2)->isEnabled()));
    }
    // The strokes did reach the halves, so the run went through more than the early outs.
    QVERIFY(clock.clicks.contains(u"bot1"_s));
    QVERIFY(clock.clicks.contains(u"bot2"_s));
}

// Makes the main function that runs the slots above. The .moc include after it is needed because
// the class with Q_OBJECT is defined in a .cpp file and not in a header.
QTEST_MAIN(TestSwitchKeys)
#include "tst_switchkeys.moc"
