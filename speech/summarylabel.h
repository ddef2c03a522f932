// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <functional>

// An unseen label of a control, for screen readers only. It keeps no text: whenever assistive
// technology reads it, it asks its source, so it is always current without telling anyone of
// each change. Orca reads a control's label with it, on focus and on "Where am I"; Orca 48.0 to
// 48.6 keep the first text they read of it for good, which no event of the program makes them
// drop, so on those the number row is the way to hear the current times.
class SummaryLabel : public QLabel
{
    Q_OBJECT

public:
    SummaryLabel(QWidget *labelled, std::function<QString()> source);

    QString summary() const { return m_source(); }

private:
    std::function<QString()> m_source;
};
