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

// Writes the text for a value into a field. A field that already shows it is left alone: the
// same text written again changes nothing on screen, yet Qt reports it to assistive technology
// as a removal and an insertion, and a running screen reader then asks the clock about that
// field a dozen times over.
inline void showValue(QLineEdit *field, std::int16_t value)
{
    const QString text = fieldText(value);
    if (field->text() != text)
        field->setText(text);
}
