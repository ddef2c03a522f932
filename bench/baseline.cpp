// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The footprint baselines: the least a Qt Widgets program with one window of the clock's size
// does, and with --text the same window showing one line of text, so that what Qt itself
// costs on this machine, and what drawing any text adds, are known.
#include "windowlayout.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(u"Baseline"_s);
    window.setFixedSize(WindowLayout::clientSize);
    if (QCoreApplication::arguments().contains(u"--text"_s))
        (new QLabel(u"5:00"_s, &window))->move(100, 150);
    window.show();
    return app.exec();
}
