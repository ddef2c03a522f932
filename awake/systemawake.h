// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

// What the operating system is told while a game runs: a hold keeps the screen on and the
// session from idling, dimming or locking; a release gives that back. One source file per
// system implements it. Every mechanism chosen is one that the system releases by itself when
// the program ends, however it ends.
class SystemAwake
{
public:
    virtual ~SystemAwake() = default;

    // Called on the thread that owns the window, alternately: hold, release, hold, ...
    virtual void hold() = 0;
    virtual void release() = 0;

    // This system's own mechanisms. Never waits on another program; one that is missing or
    // refuses is said once on stderr, and the clock plays on without it.
    static std::unique_ptr<SystemAwake> forThisSystem();
};
