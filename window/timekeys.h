// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "numberrowkeys.h"
#include "platformkeywatch.h"

#include <functional>

// Lets either player ask for both times with a key of the number row, wherever the focus is:
// each stroke that NumberRowKeys counts as asking calls the given request, and does nothing
// else.
class TimeKeys : public PlatformKeyWatch
{
    Q_OBJECT

public:
    TimeKeys(std::function<void()> askForTimes, QWidget *window);

private:
    void key(const KeyStroke &stroke) override;
    void keyboardLost() override { m_row.forget(); }

    std::function<void()> m_askForTimes;
    NumberRowKeys m_row;
};
