/*
 * Registers the font substitutes before the window's constructor sets its fonts, then runs until
 * Qt quits.
 */
#include "fontsubstitutes.h"
#include "tirvalend.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    registerFontSubstitutes();
    Tirvalend window;
    window.show();
    return app.exec();
}
