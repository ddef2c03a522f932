// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <functional>

// An unseen label of a control, for screen readers only. It keeps no text: whenever assistive
// technology reads it, it asks its source, so it is always current without telling anyone of
// each change. Orca reads a control's label with it, on focus and on "Where am I". A screen
// reader that keeps what it has read is told, after each reading, to read it anew next time.
class SummaryLabel : public QLabel
{
    Q_OBJECT

public:
    SummaryLabel(QWidget *labelled, std::function<QString()> source);

    QString summary() const { return m_source(); }
    // The summary as assistive technology reads it. Once the program is back in its event
    // loop, that reader is told that the text read does not last.
    QString readOut();

Q_SIGNALS:
    // Sent each time assistive technology is told to read the label anew.
    void toldAnew();

private:
    void tellReadAnew();

    std::function<QString()> m_source;
    // Whether telling to read anew is already on its way: one reading asks for the text in
    // several calls, and one notice covers them all.
    bool m_tellingAnew = false;
};
