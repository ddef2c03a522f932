// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keyboardclock.h"
#include "keyhalves.h"
#include "numberrowkeys.h"
#include "windowskeyplace.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What a key at a place does in the clock: presses a half's "Cambio" (as a letter or as a
// Shift), tells the times (the number row), or nothing.
QString roleOf(quint32 place)
{
    if (const std::optional<KeyboardHalf> half = letterHalf(place))
        return *half == KeyboardHalf::Left ? u"left letter"_s : u"right letter"_s;
    if (const std::optional<KeyboardHalf> half = shiftHalf(place))
        return *half == KeyboardHalf::Left ? u"left shift"_s : u"right shift"_s;
    return inNumberRow(place) ? u"number row"_s : u"nothing"_s;
}

} // namespace

// Windows reports keys by their scan codes: each lands on the place, and so on the player,
// that X11 and Wayland give the same key.
class TestWindowsKeyPlace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scanCodes_data();
    void scanCodes();
};

void TestWindowsKeyPlace::scanCodes_data()
{
    QTest::addColumn<uint>("scanCode");
    QTest::addColumn<uint>("place");
    QTest::addColumn<QString>("role");

    QTest::addRow("left-shift") << 0x2au << uint(shiftLCode) << u"left shift"_s;
    QTest::addRow("right-shift") << 0x36u << uint(shiftRCode) << u"right shift"_s;
    QTest::addRow("q-left") << 0x10u << uint(qCode) << u"left letter"_s;
    QTest::addRow("b-left") << 0x30u << uint(bCode) << u"left letter"_s;
    QTest::addRow("y-right") << 0x15u << uint(yCode) << u"right letter"_s;
    QTest::addRow("apostrophe-right") << 0x28u << uint(apostropheCode) << u"right letter"_s;
    QTest::addRow("backslash-right") << 0x2bu << uint(backslashCode) << u"right letter"_s;
    QTest::addRow("right-of-slash-0x73") << 0x73u << uint(ab11Code) << u"right letter"_s;
    QTest::addRow("digit-1") << 0x02u << uint(digit1Code) << u"number row"_s;
    QTest::addRow("digit-0") << 0x0bu << uint(digit0Code) << u"number row"_s;
    QTest::addRow("left-of-1") << 0x29u << uint(graveCode) << u"number row"_s;
    QTest::addRow("less-greater-iso") << 0x56u << uint(lessGreaterCode) << u"nothing"_s;
    QTest::addRow("space") << 0x39u << uint(spaceCode) << u"nothing"_s;
    // The extended set: the keypad's Enter and the right Ctrl belong to no player.
    QTest::addRow("keypad-enter-extended") << 0x11cu << 0x124u << u"nothing"_s;
    QTest::addRow("right-ctrl-extended") << 0x11du << 0x125u << u"nothing"_s;
    // Made up by a program, or beyond any scan code: no place, never a wrapped number.
    QTest::addRow("no-code") << 0u << 0u << u"nothing"_s;
    QTest::addRow("beyond-scan-codes") << 0x200u << 0u << u"nothing"_s;
    QTest::addRow("largest-number") << 0xffffffffu << 0u << u"nothing"_s;
}

void TestWindowsKeyPlace::scanCodes()
{
    QFETCH(uint, scanCode);
    QFETCH(uint, place);
    QFETCH(QString, role);
    QCOMPARE(uint(keyPlaceOfWindowsScanCode(scanCode)), place);
    QCOMPARE(roleOf(place), role);
}

QTEST_GUILESS_MAIN(TestWindowsKeyPlace)
#include "tst_windowskeyplace.moc"
