// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "clockannouncer.h"

#include "accessiblenotice.h"
#include "fieldvalue.h"
#include "intervaltimer.h"
#include "spokentime.h"
#include "summarylabel.h"

#include <QLineEdit>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Turns changes in two timers' enabled state into spoken Spanish sentences. A change signalled by
// either timer leads to timerSwitched(), which compares the state of both with m_told and, where
// it differs and is not both on, presents and emits one text. summary() builds its text afresh
// from timers and fields on each call, and serves both that path when the clocks stop and the
// labels put on the controls.
QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

ClockAnnouncer::ClockAnnouncer(const std::array<WatchedSide, 2> &sides,
                               const QList<QWidget *> &controls, QWidget *window)
    : QObject(window), m_sides(sides), m_notice(new AccessibleNotice(window))
{
    for (const WatchedSide &side : m_sides)
        connect(side.timer, &IntervalTimer::enabledChanged, this, &ClockAnnouncer::timerSwitched);
    m_told = running();
    // A label may ask after this object is gone: the guarded pointer is null by then, and the
    // answer is an empty text.
    const QPointer<const ClockAnnouncer> self(this);
    for (QWidget *control : controls)
        new SummaryLabel(control, [self] { return self ? self->summary() : QString(); });
}

ClockAnnouncer::Running ClockAnnouncer::running() const
{
    const bool one = watched(Side::One).timer->isEnabled();
    const bool two = watched(Side::Two).timer->isEnabled();
    if (one && two)
        return Running::Both;
    if (one || two)
        return one ? Running::One : Running::Two;
    return Running::None;
}

void ClockAnnouncer::timerSwitched()
{
    // A switch turns the new side on before it turns the old one off: both on is half a
    // switch, to be told when it is done.
    const Running now = running();
    // From One to Two the timers pass through Both, which leaves m_told at One, so Two is then
    // told; falling back to One instead says nothing.
    if (now == Running::Both || now == m_told)
        return;
    m_told = now;
    QString text;
    if (now == Running::None) {
        text = summary();
    } else {
        // Only One or Two gets here; runningSide() would answer Two for None and Both as well.
        const Side side = runningSide(now);
        text = u"En marcha el %1: %2"_s.arg(watched(side).clockName, timeLeft(side));
    }
    m_notice->present(text);
    Q_EMIT announced(text);
}

QString ClockAnnouncer::summary() const
{
    const Running now = running();
    if (now == Running::None)
        return u"Relojes detenidos. "_s + timesOfBoth();
    if (now == Running::Both)
        return u"Los dos relojes en marcha. "_s + timesOfBoth();
    const Side side = runningSide(now);
    const Side other = otherSide(side);
    return u"En marcha el %1: %2; %3: %4"_s.arg(watched(side).clockName, timeLeft(side),
                                                watched(other).clockName, timeLeft(other));
}

QString ClockAnnouncer::timesOfBoth() const
{
    // Only the first name opens a sentence, so only it gets a capital.
    return u"%1: %2; %3: %4"_s.arg(capitalized(watched(Side::One).clockName), timeLeft(Side::One),
                                   watched(Side::Two).clockName, timeLeft(Side::Two));
}

QString ClockAnnouncer::timeLeft(Side side) const
{
    const WatchedSide &fields = watched(side);
    gameclock::ClockReading reading;
    reading.s = fieldValue(fields.seconds);
    reading.m = fieldValue(fields.minutes);
    reading.h = fieldValue(fields.hours);
    return QString::fromStdString(gameclock::SpokenTime(reading));
}
