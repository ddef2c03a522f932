// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clockstart.h"

#include "fontsubstitutes.h"
#include "systemstart.h"
#include "tirvalend.h"
#include "typefaces.h"

#include <QApplication>
#include <QLocale>
#include <QPixmapCache>
#include <QThreadPool>
#include <memory>

int runClock(int argc, char *argv[])
{
    if (!systemstart::choosePlatform())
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
    systemstart::prepareApplication();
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
    const std::unique_ptr<QWidget> window = systemstart::topLevelFor(new Tirvalend);
    window->show();
    return systemstart::finish(app.exec());
}
