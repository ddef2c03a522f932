// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "systemawake.h"

#include <memory>

// Keeps the system awake exactly while a clock counts down: told after every event whether a
// clock counts, it calls the system only when that answer changes, so that a move costs nothing.
// Whatever it holds it releases when it goes.
class AwakeHold
{
public:
    explicit AwakeHold(std::unique_ptr<SystemAwake> system);
    ~AwakeHold();
    AwakeHold(const AwakeHold &) = delete;
    AwakeHold &operator=(const AwakeHold &) = delete;

    void keep(bool counting);
    bool isHeld() const { return m_held; }

private:
    std::unique_ptr<SystemAwake> m_system;
    bool m_held = false;
};
