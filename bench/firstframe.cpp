// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into the start-up probes: prints the monotonic time, in nanoseconds, at which the
// first top-level window has been painted and its picture handed to the window system, with
// the platform and the scale it was drawn at (bench::firstFrameReport), so that whoever started
// the process can tell how long it took and where; then serves that caller's commands.
#include "benchtime.h"
#include "probechannel.h"
#include "probeserver.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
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
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && widget->isWindow()) {
            // The backing store is flushed right after the paint, in the same call; the report
            // waits for the event loop to be back, which is after the flush.
            qApp->removeEventFilter(this);
            m_window = widget;
            QTimer::singleShot(0, this, &FirstFrameReporter::report);
        }
        return false;
    }

private:
    void report()
    {
        const bench::Nanos at = bench::now();
        const qreal scale = m_window ? m_window->devicePixelRatioF() : 0;
        std::printf(bench::firstFrameReport, static_cast<long long>(at.count()),
                    qUtf8Printable(QGuiApplication::platformName()), scale);
        std::fflush(stdout);
        new ProbeServer(qApp);
        deleteLater();
    }

    QPointer<QWidget> m_window;
};

void watchForFirstFrame()
{
    qApp->installEventFilter(new FirstFrameReporter(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstFrame)
