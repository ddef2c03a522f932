#pragma once

#include "fieldtext.h"
#include "fontsubstitutes.h"
#include "intervaltimer.h"
#include "tirvalend.h"
#include "virtualtime.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <memory>

// Hours, minutes and seconds texts of a side that has not ticked yet.
inline const QStringList startTexts{QString(), QStringLiteral("5"), QString()};

// The texts a side shows after ticking down to h, m, s.
inline QStringList shown(int h, int m, int s)
{
    auto text = [](int v) {
        return QString::fromStdString(gameclock::FieldText(std::int16_t(v)));
    };
    return {text(h), text(m), text(s)};
}

// What a user reads off a side, in seconds; a field that was never written reads as its start.
inline int shownSeconds(const QStringList &texts)
{
    auto value = [](const QString &text) {
        return int(gameclock::ReadField(text.toStdString()));
    };
    return value(texts[0]) * 3600 + value(texts[1]) * 60 + value(texts[2]);
}

// A clock window on virtual time, with its controls found by name as a user would see them.
class ClockFixture
{
public:
    ClockFixture() : window((registerFontSubstitutes(), std::make_unique<Tirvalend>(time))) {}

    template <typename T = QWidget> T *control(const QString &name) const
    {
        auto *found = window->findChild<T *>(name);
        if (!found)
            qFatal("no control named %s", qPrintable(name));
        return found;
    }

    IntervalTimer *timer(int side) const
    {
        return control<IntervalTimer>(QStringLiteral("Timer%1").arg(side));
    }

    // The switch button above a side: bot2 stands above side 1, bot1 above side 2.
    QPushButton *switchButtonOf(int side) const
    {
        return control<QPushButton>(side == 1 ? QStringLiteral("bot2") : QStringLiteral("bot1"));
    }

    void click(const QString &button) const
    {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }

    // Hours, minutes and seconds texts of a side.
    QStringList texts(int side) const
    {
        QStringList result;
        for (const char16_t role : {u'h', u'm', u's'})
            result
                << control<QLineEdit>(QStringLiteral("txt%1%2").arg(QChar(role)).arg(side))->text();
        return result;
    }

    // Lets time pass with the event loop running, in steps of a few milliseconds.
    void pass(std::chrono::milliseconds span)
    {
        constexpr std::chrono::milliseconds step{5};
        for (auto left = span; left > std::chrono::milliseconds::zero(); left -= step) {
            time.advance(std::min(step, left));
            timer(1)->deliverDueTicks();
            timer(2)->deliverDueTicks();
        }
    }

    VirtualTime time;
    std::unique_ptr<Tirvalend> window;
};
