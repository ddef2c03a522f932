// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Says a thing on stderr the first time only: a service that is missing or refuses is named
// once, not at every move of a long game.
class OnceOnStderr
{
public:
    void say(const QString &what);

private:
    bool m_said = false;
};
