// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "timekeys.h"

TimeKeys::TimeKeys(std::function<void()> askForTimes, QWidget *window)
    : PlatformKeyWatch(window), m_askForTimes(std::move(askForTimes))
{
}

void TimeKeys::key(const KeyStroke &stroke)
{
    // Releases must reach take() too: they clear the held key, so that its next press asks again.
    if (m_row.take(stroke))
        m_askForTimes();
}
