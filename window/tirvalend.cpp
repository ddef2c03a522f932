// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tirvalend.h"

#include "clockannouncer.h"
#include "fieldtext.h"
#include "fieldvalue.h"
#include "intervaltimer.h"
#include "pictures.h"
#include "sizeguard.h"
#include "stepclock.h"
#include "switchkeys.h"
#include "windowlayout.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Places and sizes are in logical pixels (one pixel is 15 twips at 96 dpi), so that high-DPI
// screens scale the whole window; they come from windowlayout.h.

struct FieldLook
{
    QColor colour;
    QStringView text;
    // Spoken, with its clock, to screen reader users.
    QStringView unit;
};

constexpr QColor lightBlue{128, 128, 255};
constexpr QColor darkRed{64, 0, 0};
constexpr QColor lightOrange{255, 192, 128};

// Hours, minutes, seconds of the left clock, then of the right one.
const FieldLook fieldLooks[2][3] = {
    {{lightBlue, u"", u"Horas"}, {darkRed, u"5", u"Minutos"}, {lightBlue, u"", u"Segundos"}},
    {{lightOrange, u"", u"Horas"}, {darkRed, u"5", u"Minutos"}, {lightOrange, u"", u"Segundos"}},
};

// What a screen reader says for a control, in the window's language: which clock it belongs
// to and what it is for, as its place and looks tell a sighted player.
struct Spoken
{
    QStringView name;
    QStringView description;
};

struct ClockWords
{
    QStringView clock;
    QStringView player;
};

// How the left clock and the right one are spoken of, in the order of fieldLooks.
const ClockWords clockWords[2] = {{u"reloj izquierdo", u"jugador de la izquierda"},
                                  {u"reloj derecho", u"jugador de la derecha"}};

// Every spoken name begins with the button's caption, so that what a listener hears matches
// what a sighted player reads and voice control finds the button by its caption.
constexpr Spoken leftSwitchSpoken{
    u"Cambio del reloj izquierdo",
    u"Detiene el reloj izquierdo y pone en marcha el derecho; lo pulsa el jugador de la "
    u"izquierda al terminar su jugada, o cualquier letra de la mitad izquierda del teclado"};
constexpr Spoken rightSwitchSpoken{
    u"Cambio del reloj derecho",
    u"Detiene el reloj derecho y pone en marcha el izquierdo; lo pulsa el jugador de la "
    u"derecha al terminar su jugada, o cualquier letra de la mitad derecha del teclado"};
constexpr Spoken stopSpoken{
    u"Detener los dos relojes",
    u"Detiene ambos relojes; un Cambio los pone de nuevo en marcha con el tiempo que muestran"};

QFont comicSans(qreal points)
{
    QFont font(u"Comic Sans MS"_s);
    font.setPointSizeF(points);
    font.setWeight(QFont::Normal);
    return font;
}

void setSpoken(QWidget *control, QStringView name, QStringView description)
{
    control->setAccessibleName(name.toString());
    control->setAccessibleDescription(description.toString());
}

QLineEdit *makeField(QWidget *parent, const WindowLayout::Placed &placed, const FieldLook &look,
                     const ClockWords &words)
{
    auto *field = new QLineEdit(look.text.toString(), parent);
    field->setObjectName(placed.name.toString());
    field->setGeometry(placed.place);
    field->setFont(comicSans(20.25));
    // Borderless, and with the line edit's own 2-pixel padding cut by one on each side, so
    // that " 59" fits the 41-pixel fields; the white dial frames them.
    field->setFrame(false);
    field->setTextMargins(-1, 0, -1, 0);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = field->palette();
    // Set for every colour group: the fields are disabled, yet must read from a distance.
    palette.setColor(QPalette::Text, look.colour);
    palette.setColor(QPalette::Base, Qt::white);
    field->setPalette(palette);
    field->setEnabled(false);
    setSpoken(field, u"%1 del %2"_s.arg(look.unit, words.clock),
              u"%1 que le quedan al %2"_s.arg(look.unit, words.player));
    return field;
}

QPushButton *makeButton(QWidget *parent, const WindowLayout::Placed &placed, QStringView caption,
                        const Spoken &spoken)
{
    auto *button = new QPushButton(caption.toString(), parent);
    button->setObjectName(placed.name.toString());
    button->setGeometry(placed.place);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, Qt::white);
    button->setPalette(palette);
    // As in a dialog: Enter presses the focused button, else the default one.
    button->setAutoDefault(true);
    setSpoken(button, spoken.name, spoken.description);
    return button;
}

IntervalTimer *makeTimer(QObject *parent, QStringView name, const TimeSource &time)
{
    auto *timer = new IntervalTimer(time, parent);
    timer->setObjectName(name.toString());
    timer->setInterval(1000ms);
    return timer;
}

QString readableText(std::int16_t value)
{
    return QString::fromStdString(gameclock::FieldText(value));
}

} // namespace

Tirvalend::Tirvalend(const TimeSource &time, QWidget *parent)
    : QWidget(parent), m_background(Pictures::background())
{
    setUpFrame();
    createControls(time);
    arrangeTabOrder();
    connectHandlers();
    createAnnouncer();
    // Each player's half of the keyboard presses the "Cambio" on their side.
    new SwitchKeys(controls(Side::One).switchButton, controls(Side::Two).switchButton, this);
}

void Tirvalend::setUpFrame()
{
    setObjectName(u"Tirvalend"_s);
    setWindowTitle(u"Tirvalend"_s);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(WindowLayout::clientSize);
    new SizeGuard(this);
    setWindowIcon(QIcon(Pictures::windowIcon()));
    QFont font(u"Bell MT"_s);
    font.setPointSize(12);
    font.setWeight(QFont::Normal);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void Tirvalend::createControls(const TimeSource &time)
{
    SideControls &one = controls(Side::One);
    SideControls &two = controls(Side::Two);
    using WindowLayout::sides;
    one.switchButton = makeButton(this, sides[0].switchButton, u"Cambio", leftSwitchSpoken);
    one.switchButton->setFont(comicSans(8.25));
    one.switchButton->setDefault(true);
    two.switchButton = makeButton(this, sides[1].switchButton, u"Cambio", rightSwitchSpoken);
    two.switchButton->setFont(comicSans(8.25));
    m_stopButton = makeButton(this, WindowLayout::stopButton, u"Detener", stopSpoken);
    for (std::size_t i = 0; i < m_sides.size(); ++i) {
        m_sides[i].hours = makeField(this, sides[i].hours, fieldLooks[i][0], clockWords[i]);
        m_sides[i].minutes = makeField(this, sides[i].minutes, fieldLooks[i][1], clockWords[i]);
        m_sides[i].seconds = makeField(this, sides[i].seconds, fieldLooks[i][2], clockWords[i]);
        m_sides[i].timer = makeTimer(this, sides[i].timer, time);
    }
    one.switchButton->setFocus();
}

void Tirvalend::arrangeTabOrder()
{
    const SideControls &one = controls(Side::One);
    const SideControls &two = controls(Side::Two);
    QWidget *const order[] = {two.switchButton, one.switchButton, two.hours,
                              two.seconds,      one.hours,        two.minutes,
                              one.minutes,      one.seconds,      m_stopButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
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

void Tirvalend::createAnnouncer()
{
    std::array<ClockAnnouncer::WatchedSide, 2> watched;
    for (std::size_t i = 0; i < m_sides.size(); ++i)
        watched[i] = {m_sides[i].hours, m_sides[i].minutes, m_sides[i].seconds, m_sides[i].timer,
                      clockWords[i].clock.toString()};
    new ClockAnnouncer(
        watched, {controls(Side::One).switchButton, controls(Side::Two).switchButton, m_stopButton},
        this);
}

void Tirvalend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background.pixmap(WindowLayout::pictureSize, devicePixelRatioF()));
}

void Tirvalend::TickSide(Side side)
{
    const SideControls &own = controls(side);
    // Only one side may ever run; a tick re-asserts it, and costs nothing when it already holds.
    controls(otherSide(side)).timer->setEnabled(false);
    m_reading.s = fieldValue(own.seconds);
    m_reading.m = fieldValue(own.minutes);
    m_reading.h = fieldValue(own.hours);
    gameclock::StepClock(m_reading);
    own.seconds->setText(readableText(m_reading.s));
    own.minutes->setText(readableText(m_reading.m));
    own.hours->setText(readableText(m_reading.h));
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
