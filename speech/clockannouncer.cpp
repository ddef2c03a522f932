// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockannouncer.h"

#include "accessiblenotice.h"
#include "spokentime.h"
#include "summarylabel.h"

#include <QAbstractButton>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// How each clock is spoken of, in the order of Side.
const QStringView clockNames[2] = {u"reloj izquierdo", u"reloj derecho"};

// Indexes by the enum's value, One being 0 and Two 1, so the array and Side must keep the same
// order.
QStringView clockName(Side side)
{
    return clockNames[static_cast<int>(side)];
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

ClockAnnouncer::ClockAnnouncer(ClockView clock, const QList<QAbstractButton *> &buttons,
                               QWidget *window)
    : QObject(window), m_clock(std::move(clock)), m_notice(new AccessibleNotice(window))
{
    // The state at the start counts as told, so a first press that leaves it unchanged stays
    // silent.
    m_told = m_clock.running();
    // A label's callback may be asked after the announcer is gone; the guarded pointer then yields
    // an empty text.
    const QPointer<const ClockAnnouncer> self(this);
    for (QAbstractButton *button : buttons) {
        // Qt runs slots in the order of connection, so the clock's handlers must be connected
        // before this object is built, or pressed() would see the state from before the press.
        connect(button, &QAbstractButton::clicked, this, &ClockAnnouncer::pressed);
        new SummaryLabel(button, [self] { return self ? self->summary() : QString(); });
    }
}

void ClockAnnouncer::pressed()
{
    const std::optional<Side> now = m_clock.running();
    // With both clocks stopped, a press that starts nothing compares empty with empty and ends
    // here; a switch from One to Two differs and is told.
    if (now == m_told)
        return;
    // A start or switch gives just the running side's time; a stop gives both through the summary.
    announce(now ? u"En marcha el %1: %2"_s.arg(clockName(*now), timeLeft(*now)) : summary());
}

void ClockAnnouncer::tellTimes()
{
    announce(summary());
}

// Shared by presses and tellTimes(), so a summary asked for also resets what the next press is
// compared with.
void ClockAnnouncer::announce(const QString &text)
{
    m_told = m_clock.running();
    m_notice->present(text);
    Q_EMIT announced(text);
}

QString ClockAnnouncer::summary() const
{
    const std::optional<Side> now = m_clock.running();
    if (!now)
        return u"Relojes detenidos. "_s + timesOfBoth();
    const Side other = otherSide(*now);
    return u"En marcha el %1: %2; %3: %4"_s.arg(clockName(*now), timeLeft(*now), clockName(other),
                                                timeLeft(other));
}

QString ClockAnnouncer::timesOfBoth() const
{
    return u"%1: %2; %3: %4"_s.arg(capitalized(clockName(Side::One).toString()),
                                   timeLeft(Side::One), clockName(Side::Two), timeLeft(Side::Two));
}

QString ClockAnnouncer::timeLeft(Side side) const
{
    return QString::fromStdString(gameclock::SpokenTime(m_clock.timeLeft(side)));
}
