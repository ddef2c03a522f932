// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "onceonstderr.h"

#include <QDebug>
#include <utility>

// Prints the first message an object is given and drops later ones, even different texts.
void OnceOnStderr::say(const QString &what)
{
    if (std::exchange(m_said, true))
        return;
    qInfo().noquote() << what;
}
