#include "tirvalend.h"

#include "fieldtext.h"
#include "intervaltimer.h"
#include "pictures.h"
#include "stepclock.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Places and sizes are in logical pixels (one pixel is 15 twips at 96 dpi), so that high-DPI
// screens scale the whole window.
constexpr QSize clientSize{479, 281};
constexpr QSize backgroundSize{480, 336};
constexpr int fieldTop = 152;
constexpr int fieldHeight = 43;

struct FieldLook
{
    QStringView name;
    int left;
    int width;
    QColor colour;
    QStringView text;
};

constexpr QColor lightBlue{128, 128, 255};
constexpr QColor darkRed{64, 0, 0};
constexpr QColor lightOrange{255, 192, 128};

// Hours, minutes, seconds of the left clock, then of the right one.
const FieldLook fieldLooks[2][3] = {
    {{u"txth1", 48, 33, lightBlue, u""},
     {u"txtm1", 112, 41, darkRed, u"5"},
     {u"txts1", 168, 41, lightBlue, u""}},
    {{u"txth2", 272, 33, lightOrange, u""},
     {u"txtm2", 336, 41, darkRed, u"5"},
     {u"txts2", 392, 41, lightOrange, u""}},
};

QFont comicSans(qreal points)
{
    QFont font(u"Comic Sans MS"_s);
    font.setPointSizeF(points);
    font.setWeight(QFont::Normal);
    return font;
}

QLineEdit *makeField(QWidget *parent, const FieldLook &look)
{
    auto *field = new QLineEdit(look.text.toString(), parent);
    field->setObjectName(look.name.toString());
    field->setGeometry(look.left, fieldTop, look.width, fieldHeight);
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
    return field;
}

QPushButton *makeButton(QWidget *parent, QStringView name, QStringView caption, QRect geometry)
{
    auto *button = new QPushButton(caption.toString(), parent);
    button->setObjectName(name.toString());
    button->setGeometry(geometry);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, Qt::white);
    button->setPalette(palette);
    // As in a dialog: Enter presses the focused button, else the default one.
    button->setAutoDefault(true);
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

std::int16_t fieldValue(const QLineEdit *field)
{
    return gameclock::ReadField(field->text().toStdString());
}

} // namespace

Tirvalend::Tirvalend(const TimeSource &time, QWidget *parent)
    : QWidget(parent), m_background(Pictures::background())
{
    setUpFrame();
    createControls(time);
    arrangeTabOrder();
    connectHandlers();
}

void Tirvalend::setUpFrame()
{
    setObjectName(u"Tirvalend"_s);
    setWindowTitle(u"Tirvalend"_s);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(clientSize);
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
    one.switchButton = makeButton(this, u"bot2", u"Cambio", {88, 24, 57, 25});
    one.switchButton->setFont(comicSans(8.25));
    one.switchButton->setDefault(true);
    two.switchButton = makeButton(this, u"bot1", u"Cambio", {328, 24, 57, 25});
    two.switchButton->setFont(comicSans(8.25));
    m_stopButton = makeButton(this, u"bot3", u"Detener", {192, 240, 81, 25});
    for (std::size_t i = 0; i < m_sides.size(); ++i) {
        m_sides[i].hours = makeField(this, fieldLooks[i][0]);
        m_sides[i].minutes = makeField(this, fieldLooks[i][1]);
        m_sides[i].seconds = makeField(this, fieldLooks[i][2]);
    }
    one.timer = makeTimer(this, u"Timer1", time);
    two.timer = makeTimer(this, u"Timer2", time);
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

void Tirvalend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background.pixmap(backgroundSize, devicePixelRatioF()));
}

void Tirvalend::TickSide(Side side)
{
    const SideControls &own = controls(side);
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
    const SideControls &to = controls(target);
    // The pressed button is the switch button of the side that has just moved.
    const SideControls &from = controls(otherSide(target));
    to.timer->setEnabled(true);
    from.timer->setEnabled(false);
    to.switchButton->setVisible(true);
    from.switchButton->setVisible(false);
    from.switchButton->setVisible(true);
    // Hiding passed the focus on; it comes back, so that the next key press of the player who
    // has just moved cannot stop the clock or hand the move back.
    from.switchButton->setFocus();
    for (const SideControls &side : m_sides) {
        side.hours->setReadOnly(true);
        side.minutes->setReadOnly(true);
        side.seconds->setReadOnly(true);
    }
}

void Tirvalend::StopBoth()
{
    controls(Side::Two).timer->setEnabled(false);
    controls(Side::One).timer->setEnabled(false);
}
