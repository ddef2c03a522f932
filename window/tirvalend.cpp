// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tirvalend.h"

#include "clockannouncer.h"
#include "fieldconversion.h"
#include "intervaltimer.h"
#include "pictures.h"
#include "sizeguard.h"
#include "stepclock.h"
#include "switchkeys.h"
#include "timekeys.h"

#include <QIcon>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

using namespace Qt::StringLiterals;

namespace {

// Places and sizes are in logical pixels (one pixel is 15 twips at 96 dpi), so that high-DPI
// screens scale the whole window; they come from windowlayout.h.

// Name, place, typeface and what a screen reader says: what every control has.
void applyCommonFacts(QWidget *control, const ControlTable::Control &facts)
{
    control->setObjectName(facts.placed.name.toString());
    control->setGeometry(facts.placed.place);
    if (facts.typeface != &Typefaces::window)
        control->setFont(facts.typeface->font());
    control->setAccessibleName(facts.spokenName.toString());
    control->setAccessibleDescription(ControlTable::spokenDescription(facts));
}

QLineEdit *makeField(QWidget *parent, const ControlTable::Control &facts)
{
    auto *field = new QLineEdit(facts.text.toString(), parent);
    applyCommonFacts(field, facts);
    // Borderless, and with the line edit's own 2-pixel padding cut by one on each side, so
    // that " 59" fits the 41-pixel fields; the white dial frames them.
    field->setFrame(false);
    field->setTextMargins(-1, 0, -1, 0);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = field->palette();
    // Set for every colour group: the fields are disabled, yet must read from a distance.
    palette.setColor(QPalette::Text, ControlTable::resolved(facts.colour));
    palette.setColor(QPalette::Base, systemColour(SystemColour::WindowBackground));
    field->setPalette(palette);
    field->setEnabled(false);
    return field;
}

QPushButton *makeButton(QWidget *parent, const ControlTable::Control &facts)
{
    auto *button = new QPushButton(facts.text.toString(), parent);
    applyCommonFacts(button, facts);
    QPalette palette = button->palette();
    const QColor background = ControlTable::resolved(facts.colour);
    palette.setColor(QPalette::Button, background);
    // Windows 8 on gives title-bar text, the switch buttons' background, in black, where the
    // layout knew it white; the caption is then drawn light, to stay readable.
    if (background.lightnessF() < 0.5)
        palette.setColor(QPalette::ButtonText, Qt::white);
    button->setPalette(palette);
    // As in a dialog: Enter presses the focused button, else the default one.
    button->setAutoDefault(true);
    button->setDefault(facts.isDefault);
    return button;
}

IntervalTimer *makeTimer(QObject *parent, QStringView name, const TimeSource &time)
{
    auto *timer = new IntervalTimer(time, parent);
    timer->setObjectName(name.toString());
    timer->setInterval(ControlTable::tickInterval);
    return timer;
}

} // namespace

Tirvalend::Tirvalend(const TimeSource &time, std::unique_ptr<SystemAwake> awake, QWidget *parent)
    : QWidget(parent), m_awake(std::move(awake))
{
    setUpFrame();
    createControls(time);
    connectHandlers();
    // After the handlers: the hold follows what they did.
    connectAwakeHold();
    // After the handlers: a press is told once its handler has run.
    ClockAnnouncer *announcer = createAnnouncer();
    // Each player's half of the keyboard presses the "Cambio" on their side.
    new SwitchKeys(controls(Side::One).switchButton, controls(Side::Two).switchButton, this);
    // The number row, between the halves, tells both times.
    new TimeKeys([announcer] { announcer->tellTimes(); }, this);
}

void Tirvalend::setUpFrame()
{
    setObjectName(u"Tirvalend"_s);
    setWindowTitle(u"Tirvalend"_s);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(WindowLayout::clientSize);
    new SizeGuard(this);
    setWindowIcon(QIcon(QPixmap::fromImage(Pictures::read(Pictures::windowIcon()))));
    setFont(Typefaces::window.font());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, systemColour(SystemColour::CaptionText));
    setPalette(palette);
}

void Tirvalend::createControls(const TimeSource &time)
{
    std::array<QWidget *, ControlTable::controls.size()> tabOrder{};
    for (const ControlTable::Control &facts : ControlTable::controls)
        tabOrder.at(std::size_t(facts.tabPosition)) = placeControl(facts);
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    for (std::size_t i = 0; i < m_sides.size(); ++i)
        m_sides[i].timer = makeTimer(this, WindowLayout::sides[i].timer, time);
    controls(Side::One).switchButton->setFocus();
}

QWidget *Tirvalend::placeControl(const ControlTable::Control &facts)
{
    using ControlTable::Role;
    SideControls &side = controls(facts.side);
    switch (facts.role) {
    case Role::Hours:
        return side.hours = makeField(this, facts);
    case Role::Minutes:
        return side.minutes = makeField(this, facts);
    case Role::Seconds:
        return side.seconds = makeField(this, facts);
    case Role::Switch:
        return side.switchButton = makeButton(this, facts);
    case Role::Stop:
        return m_stopButton = makeButton(this, facts);
    }
    return nullptr;
}

void Tirvalend::connectHandlers()
{
    connect(controls(Side::One).timer, &IntervalTimer::timeout, this,
            [this] { TickSide(Side::One); });
    connect(controls(Side::Two).timer, &IntervalTimer::timeout, this,
            [this] { TickSide(Side::Two); });
    connect(controls(Side::One).switchButton, &QPushButton::clicked, this,
            [this] { SwitchTo(Side::Two); });
    connect(controls(Side::Two).switchButton, &QPushButton::clicked, this,
            [this] { SwitchTo(Side::One); });
    connect(m_stopButton, &QPushButton::clicked, this, &Tirvalend::StopBoth);
}

void Tirvalend::connectAwakeHold()
{
    for (const SideControls &side : m_sides) {
        connect(side.timer, &IntervalTimer::timeout, this, &Tirvalend::keepAwakeWhileCounting);
        connect(side.switchButton, &QPushButton::clicked, this, &Tirvalend::keepAwakeWhileCounting);
    }
    connect(m_stopButton, &QPushButton::clicked, this, &Tirvalend::keepAwakeWhileCounting);
}

// A player thinking touches nothing for minutes: while a clock counts down the screen must not
// dim, blank or lock. A side at zero counts no more, and a closed window ends the game.
void Tirvalend::keepAwakeWhileCounting()
{
    const std::optional<Side> side = runningSide();
    m_awake.keep(m_open && side && gameclock::hasTimeLeft(timeLeft(*side)));
}

void Tirvalend::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_open = true;
}

// Closing hides the window. The desktop hiding it (minimised) is spontaneous, and the game
// goes on.
void Tirvalend::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    m_open = false;
    keepAwakeWhileCounting();
}

ClockAnnouncer *Tirvalend::createAnnouncer()
{
    const ClockAnnouncer::ClockView view{[this] { return runningSide(); },
                                         [this](Side side) {
                                             return timeLeft(side);
                                         }};
    return new ClockAnnouncer(
        view, {controls(Side::One).switchButton, controls(Side::Two).switchButton, m_stopButton},
        this);
}

std::optional<Side> Tirvalend::runningSide() const
{
    for (const Side side : {Side::One, Side::Two})
        if (controls(side).timer->isEnabled())
            return side;
    return std::nullopt;
}

// Read from the fields in the order the tick reads them: seconds, minutes, hours.
gameclock::ClockReading Tirvalend::timeLeft(Side side) const
{
    const SideControls &fields = controls(side);
    gameclock::ClockReading reading;
    reading.s = fieldValue(fields.seconds);
    reading.m = fieldValue(fields.minutes);
    reading.h = fieldValue(fields.hours);
    return reading;
}

void Tirvalend::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPixmap &picture = m_background.at(devicePixelRatioF());
    // Rectangle by rectangle: under a clip of several, Qt blends the picture span by span, on
    // worker threads of its own when the spans are many (a press repaints buttons and fields
    // together), and those threads wake again 30 s later to end. Clipped to one rectangle, the
    // picture is copied straight into the window.
    for (const QRect &part : event->region()) {
        painter.setClipRect(part);
        painter.drawPixmap(0, 0, picture);
    }
}

void Tirvalend::TickSide(Side side)
{
    const SideControls &own = controls(side);
    // Only one side may ever run; a tick re-asserts it, and costs nothing when it already holds.
    controls(otherSide(side)).timer->setEnabled(false);
    m_reading = timeLeft(side);
    gameclock::StepClock(m_reading);
    showValue(own.seconds, m_reading.s);
    showValue(own.minutes, m_reading.m);
    showValue(own.hours, m_reading.h);
}

void Tirvalend::SwitchTo(Side target)
{
    showDueSeconds();
    const SideControls &to = controls(target);
    // The pressed button is the switch button of the side that has just moved.
    const SideControls &from = controls(otherSide(target));
    to.timer->setEnabled(true);
    from.timer->setEnabled(false);
    to.switchButton->setVisible(true);
    // Hidden and shown again at once, the pressed button ends where it was: both "Cambio"
    // buttons always stay visible.
    from.switchButton->setVisible(false);
    from.switchButton->setVisible(true);
    // Hiding passed the focus on; it comes back, so that the next key press of the player who
    // has just moved cannot stop the clock or hand the move back.
    from.switchButton->setFocus();
    // The fields are disabled from the start, so this changes nothing a player can do; from
    // the first move on they are also marked read-only, which assistive tools report.
    for (const SideControls &side : m_sides) {
        side.hours->setReadOnly(true);
        side.minutes->setReadOnly(true);
        side.seconds->setReadOnly(true);
    }
}

void Tirvalend::StopBoth()
{
    showDueSeconds();
    controls(Side::Two).timer->setEnabled(false);
    controls(Side::One).timer->setEnabled(false);
}

void Tirvalend::showDueSeconds()
{
    // A press can be handled late, when the event loop was held up; the running side used
    // its seconds until then, and they show now rather than at that side's next turn.
    for (const SideControls &side : m_sides)
        side.timer->deliverDueTicks();
}
