// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Redraws every picture the clock uses into the folders given on the command
// line, the launcher icon at every size given there; see the
// regenerate-assets target in ../CMakeLists.txt, which passes the sizes the
// build installs.

#include "backgroundpainter.h"
#include "iconpainter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// The icon the window shows in its title bar and task bar entry.
constexpr int windowIconSize = 32;

bool save(const QImage &image, const QDir &directory, const QString &name,
          const char *format = "PNG")
{
    const QString path = directory.filePath(name);
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, format)) {
        std::fprintf(stderr, "drawassets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool saveBackgrounds(const QDir &directory)
{
    return save(BackgroundPainter(1).render(), directory, QStringLiteral(TIRVALEND_BACKGROUND)) &&
           save(BackgroundPainter(2).render(), directory, QStringLiteral(TIRVALEND_BACKGROUND_2X));
}

bool saveLauncherIcons(const QDir &directory, const QList<int> &sizes)
{
    for (const int size : sizes) {
        if (!save(IconPainter(size).render(), directory, u"%1/tirvalend.png"_s.arg(size)))
            return false;
    }
    return true;
}

// Sizes as given on the command line; empty when any is not a whole number of pixels in
// a sane range.
QList<int> parseSizes(const QStringList &texts)
{
    QList<int> sizes;
    for (const QString &text : texts) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (!ok || size < 16 || size > 1024)
            return {};
        sizes.append(size);
    }
    return sizes;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    const QList<int> sizes = parseSizes(arguments.mid(3));
    if (arguments.size() < 4 || sizes.isEmpty()) {
        std::fprintf(stderr, "usage: drawassets <picture directory> <launcher icon directory> "
                             "<icon size>...\n");
        return 2;
    }
    const QDir pictures(arguments.at(1));
    const QImage windowIcon = IconPainter(windowIconSize).render();
    // The Windows program file carries the same picture as its own icon.
    const bool saved = saveBackgrounds(pictures) &&
                       save(windowIcon, pictures, QStringLiteral(TIRVALEND_WINDOW_ICON)) &&
                       save(windowIcon, pictures, QStringLiteral(TIRVALEND_PROGRAM_ICON), "ICO") &&
                       saveLauncherIcons(QDir(arguments.at(2)), sizes);
    return saved ? 0 : 1;
}
