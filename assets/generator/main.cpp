// Redraws every picture the clock uses into the directory given on the
// command line; see the regenerate-assets target in ../CMakeLists.txt.

#include "backgroundpainter.h"
#include "iconpainter.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <array>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Launchers pick the closest of these; 32 is also the window's own icon.
constexpr std::array iconSizes = {32, 64, 128, 256};

bool save(const QImage &image, const QDir &directory, const QString &name)
{
    const QString path = directory.filePath(name);
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
        std::fprintf(stderr, "drawassets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool saveBackgrounds(const QDir &directory)
{
    return save(BackgroundPainter(1).render(), directory, u"background.png"_s) &&
           save(BackgroundPainter(2).render(), directory, u"background@2x.png"_s);
}

bool saveIcons(const QDir &directory)
{
    for (const int size : iconSizes) {
        const QString name = u"icons/%1/tirvalend.png"_s.arg(size);
        if (!save(IconPainter(size).render(), directory, name))
            return false;
    }
    return save(IconPainter(32).render(), directory, u"windowicon.png"_s);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: drawassets <output directory>\n");
        return 2;
    }
    const QDir directory(arguments.at(1));
    return saveBackgrounds(directory) && saveIcons(directory) ? 0 : 1;
}
