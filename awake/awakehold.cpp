// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "awakehold.h"

// Turns repeated reports into single hold and release calls by comparing each with m_held; the
// destructor reports false through the same check.
AwakeHold::AwakeHold(std::unique_ptr<SystemAwake> system) : m_system(std::move(system)) {}

AwakeHold::~AwakeHold()
{
    keep(false);
}

void AwakeHold::keep(bool counting)
{
    if (counting == m_held)
        return;
    m_held = counting;
    if (counting)
        m_system->hold();
    else
        m_system->release();
}
