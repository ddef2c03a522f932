// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fontsubstitutes.h"
#include "tirvalend.h"
#include "typefaces.h"
#include "windowslook.h"

#include <QApplication>
#include <QFontInfo>
#include <QStyle>
#include <QTest>
#include <memory>
#include <utility>
#include <windows.h>

using namespace Qt::StringLiterals;

// The clock as Windows' own platform shows it: its frame and system menu as Windows has them,
// its controls' style, its typefaces where the system has neither of the layout's.
class TestWindowsLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void frameAndSystemMenu();
    void classicControls();
    void typefaces_data();
    void typefaces();

private:
    std::unique_ptr<Tirvalend> m_clock;
};

void TestWindowsLook::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"windows"_s);
    useClassicControls();
    registerFontSubstitutes();
    m_clock = std::make_unique<Tirvalend>();
    fitWindowsFrame(m_clock.get());
    m_clock->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_clock.get()));
}

void TestWindowsLook::frameAndSystemMenu()
{
    const auto window = reinterpret_cast<HWND>(m_clock->winId());
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    QVERIFY(style & WS_SYSMENU);
    QCOMPARE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    const HMENU menu = GetSystemMenu(window, FALSE);
    QVERIFY(menu != nullptr);
    QList<UINT> commands;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        commands.append(GetMenuItemID(menu, i));
    QVERIFY(commands.contains(SC_MOVE));
    QVERIFY(commands.contains(SC_CLOSE));
    for (const UINT sizing : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
        QVERIFY2(!commands.contains(sizing), qPrintable(QString::number(sizing, 16)));
}

void TestWindowsLook::classicControls()
{
    QCOMPARE(QApplication::style()->name(), u"windows"_s);
}

void TestWindowsLook::typefaces_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("lookAlike");
    const std::pair<const char *, const Typeface *> faces[] = {
        {"window", &Typefaces::window},
        {"switch-caption", &Typefaces::switchCaption},
        {"field-digits", &Typefaces::fieldDigits}};
    for (const auto &[name, face] : faces)
        QTest::addRow("%s", name) << face->font() << face->family.toString()
                                  << face->lookAlike.toString();
}

// Wine has neither Bell MT nor Comic Sans MS: the look-alikes the program carries stand in,
// never the system's default typeface.
void TestWindowsLook::typefaces()
{
    QFETCH(QFont, font);
    QFETCH(QString, family);
    QFETCH(QString, lookAlike);
    const QString shown = QFontInfo(font).family();
    if (shown != family)
        QCOMPARE(shown, lookAlike);
}

QTEST_MAIN(TestWindowsLook)
#include "tst_windowslook.moc"
