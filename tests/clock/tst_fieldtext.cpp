// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fieldtext.h"

#include <QTest>
#include <limits>

using gameclock::FieldText;
using gameclock::ReadField;

// Conversions between a display field's text and its value.
class TestFieldText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name plus _data: that one fills the table,
    // then the test runs once per row. Renaming one without the other leaves the test without its
    // rows.
    void readField_data();
    void readField();
    void fieldText_data();
    void fieldText();
    void roundTripEveryValue();
};

void TestFieldText::readField_data()
{
    // QFETCH looks columns up by these names and needs the same types, so a change here goes with
    // one in readField().
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");

    // What the fields hold.
    QTest::addRow("empty") << QByteArray() << 0;
    QTest::addRow("start-minutes") << QByteArray("5") << 5;
    // The leading blank stands where a negative number has its minus; fieldText_data() expects the
    // same form from FieldText.
    QTest::addRow("written-zero") << QByteArray(" 0") << 0;
    QTest::addRow("written-59") << QByteArray(" 59") << 59;
    QTest::addRow("written-negative") << QByteArray("-7") << -7;
    // What they never hold still reads to a defined value.
    QTest::addRow("blanks-only") << QByteArray("   ") << 0;
    QTest::addRow("tab-before") << QByteArray("\t12") << 12;
    QTest::addRow("leading-zeros") << QByteArray("0007") << 7;
    QTest::addRow("stops-at-letter") << QByteArray("12ab") << 12;
    QTest::addRow("stops-at-point") << QByteArray("4.9") << 4;
    QTest::addRow("stops-at-inner-blank") << QByteArray(" 1 2") << 1;
    QTest::addRow("letters") << QByteArray("abc") << 0;
    QTest::addRow("lone-minus") << QByteArray("-") << 0;
    // One minus counts, and a digit must follow it at once; otherwise no digit has been read and
    // the value is 0.
    QTest::addRow("double-minus") << QByteArray("--5") << 0;
    QTest::addRow("blank-after-minus") << QByteArray("- 5") << 0;
    QTest::addRow("plus-sign") << QByteArray("+5") << 0;
    QTest::addRow("trailing-blank") << QByteArray("8 ") << 8;
    QTest::addRow("top-of-range") << QByteArray("32767") << 32767;
    QTest::addRow("bottom-of-range") << QByteArray("-32768") << -32768;
    // Out of range saturates instead of wrapping: a bare cast of 32768 to 16 bits would give
    // -32768.
    QTest::addRow("just-above-range") << QByteArray("32768") << 32767;
    QTest::addRow("just-below-range") << QByteArray("-32769") << -32768;
    QTest::addRow("beyond-32-bits") << QByteArray("99999999999999999999") << 32767;
    QTest::addRow("negative-beyond-32-bits") << QByteArray("-99999999999999999999") << -32768;
    // The literal is split because 5 is a hex digit and would otherwise be read as part of the
    // \xa9 escape.
    QTest::addRow("non-ascii") << QByteArray("\xc3\xa9"
                                             "5")
                               << 0;
    // Split so that \0 does not take in the 2 as an octal digit; the length 3 keeps the bytes
    // after the nul in the array.
    QTest::addRow("embedded-nul") << QByteArray("4\0"
                                                "2",
                                                3)
                                  << 4;
}

void TestFieldText::readField()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QCOMPARE(ReadField(std::string_view(text.constData(), text.size())), value);
}

void TestFieldText::fieldText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("text");

    QTest::addRow("zero") << 0 << QByteArray(" 0");
    QTest::addRow("one-digit") << 4 << QByteArray(" 4");
    QTest::addRow("two-digits") << 10 << QByteArray(" 10");
    QTest::addRow("59") << 59 << QByteArray(" 59");
    QTest::addRow("negative") << -1 << QByteArray("-1");
    QTest::addRow("max") << 32767 << QByteArray(" 32767");
    QTest::addRow("min") << -32768 << QByteArray("-32768");
}

void TestFieldText::fieldText()
{
    QFETCH(int, value);
    QFETCH(QByteArray, text);
    // The cast narrows, so rows must stay within 16 bits: 40000 would be tested as -25536.
    QCOMPARE(QByteArray::fromStdString(FieldText(static_cast<std::int16_t>(value))), text);
}

void TestFieldText::roundTripEveryValue()
{
    using Limits = std::numeric_limits<std::int16_t>;
    // The counter is an int because a 16-bit one could never exceed 32767, and the loop would not
    // end.
    for (int v = Limits::min(); v <= Limits::max(); ++v) {
        const auto value = static_cast<std::int16_t>(v);
        if (ReadField(FieldText(value)) != value)
            QFAIL(qPrintable(QStringLiteral("round trip fails for %1").arg(v)));
    }
}

QTEST_GUILESS_MAIN(TestFieldText)
#include "tst_fieldtext.moc"
