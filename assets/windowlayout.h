// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QSize>
#include <QStringView>
#include <array>

// Where everything in the clock's window sits and what each control is called, in logical
// pixels: the window, the picture generator and the tools that drive or measure the window
// all read it here, so the drawn dial windows and the controls on them cannot drift apart.
namespace WindowLayout {

// A control as the window names it, and its place in the client area.
struct Placed
{
    QStringView name;
    QRect place;
};

// One clock, as the player sees it.
struct SideLayout
{
    Placed hours;
    Placed minutes;
    Placed seconds;
    QStringView timer;
    // The button the side's player presses after moving; it stands above the side's fields.
    Placed switchButton;
    // The white area of the side's dial window, inside its one-pixel black outline; the
    // side's three fields lie in it.
    QRect dialWhite;
};

constexpr QSize clientSize{479, 281};
// The picture is taller than the client area, which shows its top-left 479 x 281 pixels.
constexpr QSize pictureSize{480, 336};

constexpr int fieldTop = 152;
constexpr int fieldHeight = 43;

// The left clock, then the right one. The digit in a button's name is not its side.
constexpr std::array<SideLayout, 2> sides{{
    {{u"txth1", {48, fieldTop, 33, fieldHeight}},
     {u"txtm1", {112, fieldTop, 41, fieldHeight}},
     {u"txts1", {168, fieldTop, 41, fieldHeight}},
     u"Timer1",
     {u"bot2", {88, 24, 57, 25}},
     {21, 113, 202, 110}},
    {{u"txth2", {272, fieldTop, 33, fieldHeight}},
     {u"txtm2", {336, fieldTop, 41, fieldHeight}},
     {u"txts2", {392, fieldTop, 41, fieldHeight}},
     u"Timer2",
     {u"bot1", {328, 24, 57, 25}},
     {250, 113, 202, 110}},
}};

constexpr Placed stopButton{u"bot3", {192, 240, 81, 25}};

} // namespace WindowLayout
