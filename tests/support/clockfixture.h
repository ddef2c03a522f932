// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fieldtext.h"
#include "fontsubstitutes.h"
#include "intervaltimer.h"
#include "recordingawake.h"
#include "tirvalend.h"
#include "virtualtime.h"
#include "windowlayout.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <memory>

// Where every control must stand, in logical pixels. Written out here rather than taken from
// the window's layout, so that a wrong number there is caught.
struct ExpectedPlace
{
    const char *name;
    QRect place;
};

inline constexpr ExpectedPlace expectedPlaces[] = {
    {"bot2", {88, 24, 57, 25}},    {"bot1", {328, 24, 57, 25}},   {"bot3", {192, 240, 81, 25}},
    {"txth1", {48, 152, 33, 43}},  {"txtm1", {112, 152, 41, 43}}, {"txts1", {168, 152, 41, 43}},
    {"txth2", {272, 152, 33, 43}}, {"txtm2", {336, 152, 41, 43}}, {"txts2", {392, 152, 41, 43}},
};

inline QRect expectedPlace(QLatin1StringView name)
{
    const auto *found =
        std::find_if(std::begin(expectedPlaces), std::end(expectedPlaces),
                     [&](const ExpectedPlace &e) { return name == QLatin1StringView(e.name); });
    if (found == std::end(expectedPlaces))
        qFatal("no expected place for %s", name.data());
    return found->place;
}

// The controls' Tab order, from bot1 round to it again.
inline const QStringList expectedTabOrder{
    QStringLiteral("bot1"),  QStringLiteral("bot2"),  QStringLiteral("txth2"),
    QStringLiteral("txts2"), QStringLiteral("txth1"), QStringLiteral("txtm2"),
    QStringLiteral("txtm1"), QStringLiteral("txts1"), QStringLiteral("bot3")};

// The names of the controls that expectedTabOrder lists, in the order of the focus chain round
// from start to start.
inline QStringList tabChainFrom(QWidget *start)
{
    QStringList chain;
    QWidget *widget = start;
    do {
        if (expectedTabOrder.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != start);
    return chain;
}

// Hours, minutes and seconds texts of a side that has not ticked yet.
inline const QStringList startTexts{QString(), QStringLiteral("5"), QString()};

// The texts a side shows after ticking down to h, m, s.
inline QStringList shown(int h, int m, int s)
{
    auto text = [](int v) {
        return QString::fromStdString(gameclock::FieldText(std::int16_t(v)));
    };
    return {text(h), text(m), text(s)};
}

// What a user reads off a side, in seconds; a field that was never written reads as its start.
inline int shownSeconds(const QStringList &texts)
{
    auto value = [](const QString &text) {
        return int(gameclock::ReadField(text.toStdString()));
    };
    return value(texts[0]) * 3600 + value(texts[1]) * 60 + value(texts[2]);
}

// A clock window on virtual time, with its controls found by name as a user would see them.
class ClockFixture
{
public:
    ClockFixture()
        : window((registerFontSubstitutes(),
                  std::make_unique<Tirvalend>(time, std::make_unique<RecordingAwake>(awakeCalls))))
    {
    }

    template <typename T = QWidget> T *control(const QString &name) const
    {
        auto *found = window->findChild<T *>(name);
        if (!found)
            qFatal("no control named %s", qPrintable(name));
        return found;
    }

    // Sides are 1 (left) and 2 (right), as the controls' names count them.
    IntervalTimer *timer(int side) const
    {
        return control<IntervalTimer>(layoutOf(side).timer.toString());
    }

    // The switch button above a side: bot2 stands above side 1, bot1 above side 2.
    QPushButton *switchButtonOf(int side) const
    {
        return control<QPushButton>(layoutOf(side).switchButton.name.toString());
    }

    void click(const QString &button) const
    {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }

    // Hours, minutes and seconds texts of a side.
    QStringList texts(int side) const
    {
        const WindowLayout::SideLayout &fields = layoutOf(side);
        QStringList result;
        for (const auto *field : {&fields.hours, &fields.minutes, &fields.seconds})
            result << control<QLineEdit>(field->name.toString())->text();
        return result;
    }

    // Lets time pass with the event loop running, in steps of a few milliseconds.
    void pass(std::chrono::milliseconds span)
    {
        constexpr std::chrono::milliseconds step{5};
        for (auto left = span; left > std::chrono::milliseconds::zero(); left -= step) {
            time.advance(std::min(step, left));
            timer(1)->deliverDueTicks();
            timer(2)->deliverDueTicks();
        }
    }

    static const WindowLayout::SideLayout &layoutOf(int side)
    {
        return WindowLayout::sides.at(std::size_t(side - 1));
    }

    VirtualTime time;
    // What the window asked of the system to keep it awake, in order.
    std::shared_ptr<QStringList> awakeCalls = std::make_shared<QStringList>();
    std::unique_ptr<Tirvalend> window;
};
