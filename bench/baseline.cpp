// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The footprint baselines: the least a Qt Widgets program with one window of the clock's size
// does, and with --text the same window showing one line of text, so that what Qt itself
// costs on this machine, and what drawing any text adds, are known. Asked to run, the text
// counts down once a second on a precise timer, as a clock's display at its floor would:
// nothing else happens on a tick.
#include "probeserver.h"
#include "windowlayout.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The baseline's one window, with its line of text or without.
class BaselineWindow final : public QWidget
{
public:
    explicit BaselineWindow(bool withText)
    {
        setWindowTitle(u"Baseline"_s);
        setFixedSize(WindowLayout::clientSize);
        if (withText) {
            m_text = new QLabel(textOf(m_secondsLeft), this);
            m_text->move(100, 150);
        }
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1s);
        connect(&m_tick, &QTimer::timeout, this, &BaselineWindow::tick);
    }

    void startCountdown() { m_tick.start(); }
    const QTimer &ticker() const { return m_tick; }

private:
    static QString textOf(int seconds)
    {
        return u"%1:%2"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }

    void tick()
    {
        if (m_text && m_secondsLeft > 0)
            m_text->setText(textOf(--m_secondsLeft));
    }

    QLabel *m_text = nullptr;
    QTimer m_tick;
    int m_secondsLeft = 5 * 60;
};

BaselineWindow *baselineWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *baseline = dynamic_cast<BaselineWindow *>(window))
            return baseline;
    }
    return nullptr;
}

} // namespace

void probe::startCountdown()
{
    baselineWindow()->startCountdown();
}

void probe::connectTicks(QObject *receiver, const std::function<void()> &ticked)
{
    QObject::connect(&baselineWindow()->ticker(), &QTimer::timeout, receiver, ticked);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BaselineWindow window(QCoreApplication::arguments().contains(u"--text"_s));
    window.show();
    return app.exec();
}
