// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Charge accuracy on the real event loop, ours beside a naive QTimer clock in the same process
// at the same time: how much time each side is charged over a scripted game against the time
// it really used. Prints a Markdown table. How late the ticks come is measured by the footprint
// tool, on the program as a player starts it.
//
// Usage: timingbench WAY, the name of the display's way for the heading.
#include "benchclock.h"
#include "benchtime.h"

#include <QApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace std::chrono_literals;
using bench::Nanos;
using bench::now;
using bench::toSeconds;

namespace {

constexpr int gameMoves = 84;
constexpr quint32 gameSeed = 20261212;

// Lets the event loop run, ticks and repaints included, until the monotonic clock reaches
// the instant.
void runEventLoopUntil(Nanos instant)
{
    QEventLoop loop;
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wakeUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    wakeUp.start(std::chrono::ceil<std::chrono::milliseconds>(std::max(instant - now(), Nanos{})));
    loop.exec();
}

// One contestant's books over the game: the time each side really ran, from press to press,
// against the time its display has taken off.
class Account
{
public:
    explicit Account(BenchClock &clock) : m_clock(clock)
    {
        m_clock.onTick([this](int side) { ticked(side); });
    }

    // Presses what starts a side, or "Detener" for side 0.
    void press(int side)
    {
        const Nanos at = now();
        if (m_running != 0)
            m_used[m_running] += at - m_since;
        m_running = side;
        m_since = at;
        checkBoth();
        if (side == 0)
            m_clock.stop();
        else
            m_clock.run(side);
    }

    // Runs the side until its next tick and stops it right there, so that the time it has
    // been charged and the time it used can be compared without the part of a second shown
    // nowhere.
    void settle(int side)
    {
        QEventLoop loop;
        m_settling = side;
        m_settled = &loop;
        press(side);
        loop.exec();
        m_settled = nullptr;
    }

    double usedSeconds(int side) const { return toSeconds(m_used[side]); }
    int chargedSeconds(int side) const { return startSeconds - m_clock.shownSeconds(side); }
    // The worst that a side's display was behind the time used, and ahead of it, in play.
    double worstBehind(int side) const { return toSeconds(m_worstBehind[side]); }
    double worstAhead(int side) const { return toSeconds(m_worstAhead[side]); }
    void stopWatching() { m_watching = false; }

private:
    Nanos usedSoFar(int side) const
    {
        return m_used[side] + (m_running == side ? now() - m_since : Nanos{});
    }

    void check(int side)
    {
        if (!m_watching)
            return;
        const Nanos behind = usedSoFar(side) - std::chrono::seconds(chargedSeconds(side));
        m_worstBehind[side] = std::max(m_worstBehind[side], behind);
        m_worstAhead[side] = std::max(m_worstAhead[side], -behind);
    }

    void checkBoth()
    {
        check(1);
        check(2);
    }

    void ticked(int side)
    {
        check(side);
        if (side != m_settling || !m_settled)
            return;
        m_settling = 0;
        press(0);
        m_settled->quit();
    }

    BenchClock &m_clock;
    Nanos m_used[3] = {};
    int m_running = 0;
    Nanos m_since{};
    Nanos m_worstBehind[3] = {};
    Nanos m_worstAhead[3] = {};
    bool m_watching = true;
    int m_settling = 0;
    QEventLoop *m_settled = nullptr;
};

// Think times like a quick game's: more than half under a second, a third of one to two and
// a half seconds, a few long ones.
std::vector<Nanos> scriptedThinkTimes()
{
    QRandomGenerator random(gameSeed);
    std::vector<Nanos> thinks;
    for (int move = 0; move < gameMoves; ++move) {
        const int kind = random.bounded(100);
        const int ms = kind < 60   ? 150 + random.bounded(800)
                       : kind < 92 ? 1000 + random.bounded(1500)
                                   : 3000 + random.bounded(4000);
        thinks.push_back(std::chrono::milliseconds(ms));
    }
    return thinks;
}

void playGame(Account &ours, Account &naive, const std::vector<Nanos> &thinks)
{
    int side = 1;
    Nanos next = now();
    for (const Nanos think : thinks) {
        ours.press(side);
        naive.press(side);
        next += think;
        runEventLoopUntil(next);
        side = 3 - side;
    }
    ours.press(0);
    naive.press(0);
    ours.stopWatching();
    naive.stopWatching();
    for (Account *account : {&ours, &naive}) {
        account->settle(1);
        account->settle(2);
    }
}

void reportGame(const QString &way, const Account &ours, const Account &naive,
                const std::vector<Nanos> &thinks)
{
    const auto shortMoves =
        std::count_if(thinks.begin(), thinks.end(), [](Nanos t) { return t < 1s; });
    std::printf("### Charge accuracy over a scripted game, on %s\n\n", qUtf8Printable(way));
    std::printf("%zu moves (%td under 1 s), seed %u. At the end each side is run once more "
                "up to its next tick, so that no part of a second is left uncounted.\n\n",
                thinks.size(), shortMoves, gameSeed);
    std::printf("| side | clock | used (s) | charged (s) | charged / used | "
                "worst display lag in play (s) | worst display lead in play (s) |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|\n");
    for (int side : {1, 2}) {
        for (const auto &[name, account] : {std::pair{"ours", &ours}, std::pair{"naive", &naive}}) {
            std::printf("| %d | %s | %.3f | %d | %.4f | %.3f | %.3f |\n", side, name,
                        account->usedSeconds(side), account->chargedSeconds(side),
                        account->chargedSeconds(side) / account->usedSeconds(side),
                        account->worstBehind(side), account->worstAhead(side));
        }
    }
    std::printf("\nLag: the time used not yet taken off the display, at every move and every "
                "tick; a lag under 1 s is the display's whole seconds. Lead: time taken off "
                "before it was used.\n\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    OurClock ours;
    NaiveClock naive;
    Account oursAccount(ours);
    Account naiveAccount(naive);
    runEventLoopUntil(now() + 500ms);
    const std::vector<Nanos> thinks = scriptedThinkTimes();
    playGame(oursAccount, naiveAccount, thinks);
    reportGame(QCoreApplication::arguments().value(1), oursAccount, naiveAccount, thinks);
    return 0;
}
