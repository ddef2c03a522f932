#pragma once

#include "fontsubstitutes.h"
#include "intervaltimer.h"
#include "tirvalend.h"
#include "virtualtime.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <memory>

// A clock window on virtual time, with its controls found by name as a user would see them.
class ClockFixture
{
public:
    ClockFixture() : window((registerFontSubstitutes(), std::make_unique<Tirvalend>(time))) {}

    template <typename T = QWidget>
    T *control(const QString &name) const
    {
        auto *found = window->findChild<T *>(name);
        if (!found)
            qFatal("no control named %s", qPrintable(name));
        return found;
    }

    IntervalTimer *timer(int side) const { return control<IntervalTimer>(QStringLiteral("Timer%1").arg(side)); }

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
            result << control<QLineEdit>(QStringLiteral("txt%1%2").arg(QChar(role)).arg(side))->text();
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
