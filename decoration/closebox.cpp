// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "closebox.h"

#include "titlestrip.h"

#include <QPainter>

using namespace Qt::StringLiterals;

CloseBox::CloseBox(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(u"cerrar"_s);
    setAccessibleName(u"Cerrar"_s);
    setAccessibleDescription(u"Cierra el reloj; la partida no se guarda"_s);
    // Out of the Tab chain: Tab walks the clock's own controls, as it does where the desktop
    // draws the close box. The desktop's close key still closes the window.
    setFocusPolicy(Qt::NoFocus);
}

void CloseBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TitleStrip::paintCloseBox(painter, rect(), isDown());
}
