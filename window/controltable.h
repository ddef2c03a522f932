// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "side.h"
#include "systemcolours.h"
#include "typefaces.h"
#include "windowlayout.h"

#include <QColor>
#include <QString>
#include <QStringView>
#include <array>
#include <chrono>
#include <variant>

// Every control of the window with all its settings, one record each; the window is built by
// walking this table. Names and places come from the layout, which the pictures share.
namespace ControlTable {

enum class Role { Hours, Minutes, Seconds, Switch, Stop };

struct Control
{
    WindowLayout::Placed placed;
    Role role;
    // The clock a field or switch button belongs to; the stop button belongs to both.
    Side side;
    // A button's caption, a field's text at start.
    QStringView text;
    const Typeface *typeface;
    // A field's text colour, a button's background: fixed, or the system's.
    std::variant<QColor, SystemColour> colour;
    // Said by screen readers: what the control is and what it is for. Every spoken name of a
    // button begins with its caption, so that what a listener hears matches what a sighted
    // player reads and voice control finds the button by its caption.
    QStringView spokenName;
    // A button's is followed by timeKeysHint (spokenDescription() below).
    QStringView spokenDescription;
    // Place in the order Tab moves the focus in, from 0.
    int tabPosition;
    // Pressed by Enter when no other button has the focus.
    bool isDefault = false;
};

// Every timer ticks once a second, and starts disabled.
inline constexpr std::chrono::milliseconds tickInterval{1000};

inline constexpr QColor lightBlue{128, 128, 255};
inline constexpr QColor darkRed{64, 0, 0};
inline constexpr QColor lightOrange{255, 192, 128};
inline constexpr QColor white{255, 255, 255};

inline QColor resolved(const std::variant<QColor, SystemColour> &colour)
{
    if (const auto *system = std::get_if<SystemColour>(&colour))
        return systemColour(*system);
    return std::get<QColor>(colour);
}

using WindowLayout::sides;
using WindowLayout::stopButton;

inline constexpr std::array<Control, 9> controls{{
    {sides[0].switchButton, Role::Switch, Side::One, u"Cambio", &Typefaces::switchCaption,
     SystemColour::CaptionText, u"Cambio del reloj izquierdo",
     u"Detiene el reloj izquierdo y pone en marcha el derecho; lo pulsa el jugador de la "
     u"izquierda al terminar su jugada, o cualquier letra de la mitad izquierda del teclado",
     1, true},
    {sides[1].switchButton, Role::Switch, Side::Two, u"Cambio", &Typefaces::switchCaption,
     SystemColour::CaptionText, u"Cambio del reloj derecho",
     u"Detiene el reloj derecho y pone en marcha el izquierdo; lo pulsa el jugador de la "
     u"derecha al terminar su jugada, o cualquier letra de la mitad derecha del teclado",
     0},
    {stopButton, Role::Stop, Side::One, u"Detener", &Typefaces::window, white,
     u"Detener los dos relojes",
     u"Detiene ambos relojes; un Cambio los pone de nuevo en marcha con el tiempo que muestran", 8},
    {sides[0].hours, Role::Hours, Side::One, u"", &Typefaces::fieldDigits, lightBlue,
     u"Horas del reloj izquierdo", u"Horas que le quedan al jugador de la izquierda", 4},
    {sides[0].minutes, Role::Minutes, Side::One, u"5", &Typefaces::fieldDigits, darkRed,
     u"Minutos del reloj izquierdo", u"Minutos que le quedan al jugador de la izquierda", 6},
    {sides[0].seconds, Role::Seconds, Side::One, u"", &Typefaces::fieldDigits, lightBlue,
     u"Segundos del reloj izquierdo", u"Segundos que le quedan al jugador de la izquierda", 7},
    {sides[1].hours, Role::Hours, Side::Two, u"", &Typefaces::fieldDigits, lightOrange,
     u"Horas del reloj derecho", u"Horas que le quedan al jugador de la derecha", 2},
    {sides[1].minutes, Role::Minutes, Side::Two, u"5", &Typefaces::fieldDigits, darkRed,
     u"Minutos del reloj derecho", u"Minutos que le quedan al jugador de la derecha", 5},
    {sides[1].seconds, Role::Seconds, Side::Two, u"", &Typefaces::fieldDigits, lightOrange,
     u"Segundos del reloj derecho", u"Segundos que le quedan al jugador de la derecha", 3},
}};

// Ends the spoken description of every button: how a player hears both times.
inline constexpr QStringView timeKeysHint =
    u"; cualquier tecla de la fila de números dice los dos tiempos";

// What screen readers say of a control after its name.
inline QString spokenDescription(const Control &control)
{
    QString description = control.spokenDescription.toString();
    if (control.role == Role::Switch || control.role == Role::Stop)
        description += timeKeysHint;
    return description;
}

// Tab positions number the controls 0, 1, 2 ... once each, and one button is the default: a
// slip in the table fails the build rather than leaving a control out of the tab chain.
constexpr bool isWellFormed()
{
    std::array<bool, controls.size()> taken{};
    int defaults = 0;
    for (const Control &control : controls) {
        const auto position = std::size_t(control.tabPosition);
        if (control.tabPosition < 0 || position >= taken.size() || taken[position])
            return false;
        taken[position] = true;
        defaults += control.isDefault ? 1 : 0;
    }
    return defaults == 1;
}
static_assert(isWellFormed());

} // namespace ControlTable
