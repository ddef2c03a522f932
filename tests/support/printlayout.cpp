// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the window's layout as bash assignments, so that the real-window tests click and look
// where the window really puts its controls: `source <(printlayout)` or eval.
#include "titlestrip.h"
#include "windowlayout.h"

#include <cstdio>

namespace {

void printPlace(QStringView key, const QRect &place)
{
    std::printf(" [%s]=\"%d %d %d %d\"", qPrintable(key.toString()), place.x(), place.y(),
                place.width(), place.height());
}

void printSide(QStringView which, const WindowLayout::SideLayout &side)
{
    const QString prefix = which.toString();
    for (const auto *placed : {&side.hours, &side.minutes, &side.seconds, &side.switchButton})
        printPlace(placed->name, placed->place);
    // The side's three fields together: where its time shows.
    printPlace(QString(prefix + QLatin1StringView("_fields")),
               side.hours.place.united(side.seconds.place));
    printPlace(QString(prefix + QLatin1StringView("_dial")), side.dialWhite);
}

} // namespace

int main()
{
    using WindowLayout::sides;
    std::printf("client_size=\"%d %d\"\n", WindowLayout::clientSize.width(),
                WindowLayout::clientSize.height());
    // Where the client area sits in the window on Wayland: below the title strip, inside the
    // frame on the other sides.
    const QMarginsF strip = TitleStrip::margins();
    std::printf("strip_margins=\"%g %g %g %g\"\n", strip.left(), strip.top(), strip.right(),
                strip.bottom());
    std::printf("declare -gA place=(");
    printSide(u"left", sides[0]);
    printSide(u"right", sides[1]);
    printPlace(WindowLayout::stopButton.name, WindowLayout::stopButton.place);
    std::printf(")\n");
    // What each button is called: a "Cambio" is named by the side it stands above.
    std::printf("left_switch=%s right_switch=%s stop_button=%s\n",
                qPrintable(sides[0].switchButton.name.toString()),
                qPrintable(sides[1].switchButton.name.toString()),
                qPrintable(WindowLayout::stopButton.name.toString()));
    return 0;
}
