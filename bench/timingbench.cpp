// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Timing accuracy on the real event loop, ours beside a naive QTimer clock in the same
// process at the same time: how late each tick comes against the ideal instants of the
// monotonic clock, and how much time each side is charged over a scripted game against the
// time it really used. Prints Markdown tables.
#include "benchclock.h"
#include "benchtime.h"
#include "stats.h"

#include <QApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace std::chrono_literals;
using bench::Nanos;
using bench::now;
using bench::toMs;
using bench::toSeconds;

namespace {

constexpr auto tickRunLength = 60500ms;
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

// One contestant's run of the left side: the lateness of each tick against start + k s.
struct TickRun
{
    Nanos start{};
    Nanos stoppedAt{};
    std::vector<double> lateMs;
    int shownAtEnd = 0;

    void ticked()
    {
        const Nanos ideal = start + std::chrono::seconds(lateMs.size() + 1);
        lateMs.push_back(toMs(now() - ideal));
    }
    double trueLeft() const { return startSeconds - toSeconds(stoppedAt - start); }
};

void measureTicks(BenchClock &ours, BenchClock &naive, TickRun &oursRun, TickRun &naiveRun)
{
    ours.onTick([&](int side) {
        if (side == 1)
            oursRun.ticked();
    });
    naive.onTick([&](int side) {
        if (side == 1)
            naiveRun.ticked();
    });
    oursRun.start = now();
    ours.run(1);
    naiveRun.start = now();
    naive.run(1);
    runEventLoopUntil(oursRun.start + tickRunLength);
    oursRun.stoppedAt = now();
    ours.stop();
    naiveRun.stoppedAt = now();
    naive.stop();
    oursRun.shownAtEnd = ours.shownSeconds(1);
    naiveRun.shownAtEnd = naive.shownSeconds(1);
}

void printTickRow(const char *what, double ours, double naive, const char *pattern)
{
    std::printf("| %s | %s | %s | %s |\n", what, bench::format(pattern, ours).c_str(),
                bench::format(pattern, naive).c_str(), bench::ratio(ours, naive).c_str());
}

void reportTicks(const TickRun &ours, const TickRun &naive)
{
    std::printf("### Tick accuracy: the left side running %.1f s\n\n", toSeconds(tickRunLength));
    std::printf("Lateness of every tick against the ideal instant start + k s of the monotonic "
                "clock (negative: early).\n\n");
    std::printf("| | ours (IntervalTimer, real window) | naive QTimer | ours / naive |\n");
    std::printf("|---|---:|---:|---:|\n");
    std::printf("| ticks | %zu | %zu | |\n", ours.lateMs.size(), naive.lateMs.size());
    printTickRow("median lateness (ms)", bench::median(ours.lateMs), bench::median(naive.lateMs),
                 "%.3f");
    printTickRow("99th percentile lateness (ms)", bench::quantile(ours.lateMs, 0.99),
                 bench::quantile(naive.lateMs, 0.99), "%.3f");
    printTickRow("max lateness (ms)", bench::quantile(ours.lateMs, 1),
                 bench::quantile(naive.lateMs, 1), "%.3f");
    printTickRow("earliest tick (ms)", bench::quantile(ours.lateMs, 0),
                 bench::quantile(naive.lateMs, 0), "%.3f");
    printTickRow("shown left at the end (s)", ours.shownAtEnd, naive.shownAtEnd, "%.0f");
    printTickRow("true left at the end (s)", ours.trueLeft(), naive.trueLeft(), "%.3f");
    printTickRow("display error, shown - true (s)", ours.shownAtEnd - ours.trueLeft(),
                 naive.shownAtEnd - naive.trueLeft(), "%+.3f");
    std::printf("\nThe display shows whole seconds and takes one off when a whole second has "
                "passed, so shown - true lies in [0, 1) s when the clock is exact. A QTimer of "
                "the default, coarse type may move each timeout by up to 5%% of its interval "
                "towards a round instant, so its ticks drift early until they sit on one.\n\n");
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

void reportGame(const Account &ours, const Account &naive, const std::vector<Nanos> &thinks)
{
    const auto shortMoves =
        std::count_if(thinks.begin(), thinks.end(), [](Nanos t) { return t < 1s; });
    std::printf("### Charge accuracy over a scripted game\n\n");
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
    {
        OurClock ours;
        NaiveClock naive;
        TickRun oursRun;
        TickRun naiveRun;
        runEventLoopUntil(now() + 500ms);
        measureTicks(ours, naive, oursRun, naiveRun);
        reportTicks(oursRun, naiveRun);
    }
    OurClock ours;
    NaiveClock naive;
    Account oursAccount(ours);
    Account naiveAccount(naive);
    runEventLoopUntil(now() + 500ms);
    const std::vector<Nanos> thinks = scriptedThinkTimes();
    playGame(oursAccount, naiveAccount, thinks);
    reportGame(oursAccount, naiveAccount, thinks);
    return 0;
}
