// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockstart.h"

#include "configureanswer.h"
#include "endatonce.h"
#include "fontsubstitutes.h"
#include "platformchoice.h"
#include "sizeguard.h"
#include "stripframe.h"
#include "tirvalend.h"
#include "typefaces.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QPixmapCache>
#include <QThreadPool>
#include <memory>

#ifdef Q_OS_WIN
#include "windowslook.h"
#endif

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Ends the program on Wayland the moment its window is asked to close, by its close box or by
// the compositor, before Qt hides the window and destroys its surface. Qt's Wayland client
// (6.4) hands the compositor's answers to the frames it asked for to a thread of its own; a
// click on the close box repaints the box, asking for a frame, and then closes the window at
// once. When the answer to that frame arrives just as the main thread destroys the window, the
// frame thread handles it for a surface already gone, and libwayland aborts the program
// (wl_proxy_unref's assertion). Ended at the request itself, no surface is destroyed while a
// frame is in flight, and the clock, which keeps nothing, loses nothing.
class EndOnClose final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            endAtOnce(0);
        return QObject::eventFilter(watched, event);
    }
};

// On Wayland the clock asks the compositor for no title bar and draws its own, with a close box
// only: a compositor that draws title bars itself would choose their boxes (KDE Plasma adds
// minimise) or draw none at all (sway). X11 window managers draw theirs by the window's hints;
// Windows draws its own by the window's styles.
std::unique_ptr<QWidget> topLevelFor(Tirvalend *clock)
{
#ifdef Q_OS_WIN
    fitWindowsFrame(clock);
#endif
    if (!onWayland())
        return std::unique_ptr<QWidget>(clock);
    auto *frame = new StripFrame(clock);
    new SizeGuard(frame);
    new ConfigureAnswer(frame);
    frame->installEventFilter(new EndOnClose(frame));
    return std::unique_ptr<QWidget>(frame);
}

} // namespace

int runClock(int argc, char *argv[])
{
    if (!choosePlatform())
        return 1;
    // On X11 the clock repaints a few small fields once a second. With shared-memory images Qt
    // waits for the X server before every repaint, a round trip that wakes the program twice
    // more each second; the few changed pixels go over the connection just as fast, unanswered.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // On Wayland Qt watches for the compositor's answer to every frame with a timer of its own,
    // 100 ms long, which woke the program once more each second only to find the answer come.
    // It exists to stop drawing a window the compositor no longer shows; the clock draws one
    // field a second, shown or not.
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT"))
        qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", "0");
    // The clock takes no command line. Qt would act on its own options, renaming the window
    // (-qwindowtitle), mirroring it (-reverse), restyling it (-style) or reading a file
    // (-stylesheet), so it is shown the program's name alone.
    char fallbackName[] = "tirvalend";
    char *qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    QApplication app(qtArgc, qtArgv);
#ifdef Q_OS_WIN
    useClassicControls();
#endif
    // Qt's pixmap cache ages what it holds with a timer that wakes the program 30 s after a
    // picture goes in. The window keeps its background itself; what the cache held besides (the
    // buttons' faces, the title strip's icon) is drawn afresh when a button or the strip is
    // painted again, on a press or a change of focus.
    QPixmapCache::setCacheLimit(0);
    // Qt 6.4 splits large fills across the threads of the global pool (the buttons' outlines at
    // 200 %, for one), and a pool thread left idle for 30 s wakes to end. Kept, they sleep until
    // the next such fill.
    QThreadPool::globalInstance()->setExpiryTimeout(-1);
    // The window speaks Spanish, whatever the desktop's language: assistive technology asks
    // the program's locale to choose a voice.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The base name of the installed desktop entry: Wayland compositors match the window to
    // its menu entry and icon by it. X11 docks go by the window class, which the entry names.
    QGuiApplication::setDesktopFileName(QStringLiteral(TIRVALEND_APP_ID));
    registerFontSubstitutes();
    // Qt lays out a new field's text in the application's font before the field takes its own:
    // the desktop's default typeface was loaded for that alone, used nowhere in the window. The
    // window's typeface, which the stop button draws anyway, stands in for it.
    QApplication::setFont(Typefaces::window.font());
    const std::unique_ptr<QWidget> window = topLevelFor(new Tirvalend);
    window->show();
    const int status = app.exec();
    // Qt's Wayland client (6.4 as 6.8) can hang in its own teardown, now and then: stopping
    // its event threads, it may leave a read that the main thread prepared uncancelled, and its
    // frame thread then waits for that read in wl_display_read_events for ever, as the
    // destructor waits for the thread. The window is gone by now and the clock keeps nothing,
    // so on Wayland the program ends here rather than stay behind without a window.
    if (onWayland())
        endAtOnce(status);
    return status;
}
