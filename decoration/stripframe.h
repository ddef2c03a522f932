// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class CloseBox;

// A frameless top-level that shows a fixed-size content widget under the clock's own title
// strip: the caption and icon of the content, a close box, and a strip that moves the window
// when dragged. Being frameless, it asks the compositor for no title bar of its own, so every
// desktop shows this one.
class StripFrame : public QWidget
{
    Q_OBJECT

public:
    // Takes content over as its child; the content's title and icon become the window's.
    explicit StripFrame(QWidget *content);

    CloseBox *closeBox() const { return m_closeBox; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    CloseBox *m_closeBox;
};
