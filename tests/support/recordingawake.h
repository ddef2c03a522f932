// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "systemawake.h"

#include <QStringList>
#include <memory>

// Stands in for the system's keep-awake mechanisms: records every call, in a list that
// outlives the window, so that what its end calls is seen too.
class RecordingAwake final : public SystemAwake
{
public:
    explicit RecordingAwake(std::shared_ptr<QStringList> calls) : m_calls(std::move(calls)) {}

    void hold() override { m_calls->append(QStringLiteral("hold")); }
    void release() override { m_calls->append(QStringLiteral("release")); }

private:
    std::shared_ptr<QStringList> m_calls;
};
