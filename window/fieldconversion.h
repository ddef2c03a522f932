// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fieldtext.h"

#include <QLineEdit>
#include <QString>
#include <cstdint>

// The value a field's text stands for, read as the clock reads it on every tick.
inline std::int16_t fieldValue(const QLineEdit *field)
{
    return gameclock::ReadField(field->text().toStdString());
}

// The text a field shows for a value: the inverse of fieldValue.
inline QString fieldText(std::int16_t value)
{
    return QString::fromStdString(gameclock::FieldText(value));
}
