// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QStringView>

// What screen readers read of each control, on every system: its role, spoken name and
// description, and whether it takes input. Written out here rather than taken from the
// program, so that a wrong word there is caught; the Qt interfaces and Windows' UI Automation
// tree are both checked against it.
struct AccessibleControl
{
    const char *objectName;
    const char *row;
    QAccessible::Role role;
    QStringView name;
    QStringView description;
    bool enabled;
};

inline constexpr AccessibleControl accessibleControls[] = {
    {"bot2", "bot2-left-switch", QAccessible::Button, u"Cambio del reloj izquierdo",
     u"Detiene el reloj izquierdo y pone en marcha el derecho; lo pulsa el jugador de la "
     u"izquierda al terminar su jugada, o cualquier letra de la mitad izquierda del teclado; "
     u"cualquier tecla de la fila de números dice los dos tiempos",
     true},
    {"bot1", "bot1-right-switch", QAccessible::Button, u"Cambio del reloj derecho",
     u"Detiene el reloj derecho y pone en marcha el izquierdo; lo pulsa el jugador de la "
     u"derecha al terminar su jugada, o cualquier letra de la mitad derecha del teclado; "
     u"cualquier tecla de la fila de números dice los dos tiempos",
     true},
    {"bot3", "bot3-stop", QAccessible::Button, u"Detener los dos relojes",
     u"Detiene ambos relojes; un Cambio los pone de nuevo en marcha con el tiempo que "
     u"muestran; cualquier tecla de la fila de números dice los dos tiempos",
     true},
    // The fields are read-only and disabled: they take no typing.
    {"txth1", "txth1-left-hours", QAccessible::EditableText, u"Horas del reloj izquierdo",
     u"Horas que le quedan al jugador de la izquierda", false},
    {"txtm1", "txtm1-left-minutes", QAccessible::EditableText, u"Minutos del reloj izquierdo",
     u"Minutos que le quedan al jugador de la izquierda", false},
    {"txts1", "txts1-left-seconds", QAccessible::EditableText, u"Segundos del reloj izquierdo",
     u"Segundos que le quedan al jugador de la izquierda", false},
    {"txth2", "txth2-right-hours", QAccessible::EditableText, u"Horas del reloj derecho",
     u"Horas que le quedan al jugador de la derecha", false},
    {"txtm2", "txtm2-right-minutes", QAccessible::EditableText, u"Minutos del reloj derecho",
     u"Minutos que le quedan al jugador de la derecha", false},
    {"txts2", "txts2-right-seconds", QAccessible::EditableText, u"Segundos del reloj derecho",
     u"Segundos que le quedan al jugador de la derecha", false},
};
