// The footprint baseline: the least a Qt Widgets program with one window of the clock's size
// does, so that what Qt itself costs on this machine is known.
#include <QApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(u"Baseline"_s);
    window.setFixedSize(479, 281);
    window.show();
    return app.exec();
}
