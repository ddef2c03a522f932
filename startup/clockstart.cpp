// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockstart.h"

#include "endatonce.h"
#include "fontsubstitutes.h"
#include "platformchoice.h"
#include "sizeguard.h"
#include "stripframe.h"
#include "tirvalend.h"

#include <QApplication>
#include <QLocale>
#include <memory>

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// On Wayland the clock asks the compositor for no title bar and draws its own, with a close box
// only: a compositor that draws title bars itself would choose their boxes (KDE Plasma adds
// minimise) or draw none at all (sway). X11 window managers draw theirs by the window's hints.
std::unique_ptr<QWidget> topLevelFor(Tirvalend *clock)
{
    if (!onWayland())
        return std::unique_ptr<QWidget>(clock);
    auto *frame = new StripFrame(clock);
    new SizeGuard(frame);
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
    // The clock takes no command line. Qt would act on its own options, renaming the window
    // (-qwindowtitle), mirroring it (-reverse), restyling it (-style) or reading a file
    // (-stylesheet), so it is shown the program's name alone.
    char fallbackName[] = "tirvalend";
    char *qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    QApplication app(qtArgc, qtArgv);
    // The window speaks Spanish, whatever the desktop's language: assistive technology asks
    // the program's locale to choose a voice.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // The base name of the installed desktop entry: Wayland compositors match the window to
    // its menu entry and icon by it. X11 docks go by the window class, which the entry names.
    QGuiApplication::setDesktopFileName(QStringLiteral(TIRVALEND_APP_ID));
    registerFontSubstitutes();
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
