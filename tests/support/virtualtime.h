// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "timesource.h"

// A clock that moves only when a test says so.
class VirtualTime final : public TimeSource
{
public:
    Duration now() const override { return m_now; }
    void advance(Duration step) { m_now += step; }

private:
    // Far from zero, so that no computation relies on the origin.
    Duration m_now = std::chrono::hours(100);
};
