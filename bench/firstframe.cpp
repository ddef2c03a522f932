// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into the start-up probes: prints the monotonic time, in nanoseconds, at which the
// first top-level window has been painted and its picture handed to the window system, as
// "first-frame <ns>", so that whoever started the process can tell how long it took.
#include "firstframe.h"

#include "benchtime.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class FirstFrameReporter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && isTopLevelWidget(watched)) {
            // The backing store is flushed right after the paint, in the same call; the report
            // waits for the event loop to be back, which is after the flush.
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, &FirstFrameReporter::report);
        }
        return false;
    }

private:
    static bool isTopLevelWidget(QObject *object)
    {
        auto *widget = qobject_cast<QWidget *>(object);
        return widget && widget->isWindow();
    }

    void report()
    {
        std::printf(bench::firstFrameReport, static_cast<long long>(bench::now().count()));
        std::fflush(stdout);
        deleteLater();
    }
};

void watchForFirstFrame()
{
    qApp->installEventFilter(new FirstFrameReporter(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstFrame)
