// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stripframe.h"

#include "closebox.h"
#include "titlestrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

StripFrame::StripFrame(QWidget *content) : m_closeBox(new CloseBox(this))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(content->windowTitle());
    setWindowIcon(content->windowIcon());
    const QMargins margins = TitleStrip::margins().toMargins();
    // The move to a new window loses the focus the content chose for its start.
    QWidget *focus = content->focusWidget();
    content->setParent(this);
    content->move(margins.left(), margins.top());
    setFixedSize(content->size().grownBy(margins));
    m_closeBox->setGeometry(TitleStrip::closeBox(size()).toRect());
    connect(m_closeBox, &CloseBox::clicked, this, &QWidget::close);
    content->show();
    if (focus)
        focus->setFocus();
}

void StripFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TitleStrip::paint(painter, size(), windowTitle(), windowIcon());
}

void StripFrame::mousePressEvent(QMouseEvent *event)
{
    // The compositor moves the window from here until the button is released; a press on the
    // thin frame does nothing, as nothing resizes the window.
    if (event->button() == Qt::LeftButton &&
        TitleStrip::partAt(event->position(), size()) == TitleStrip::Part::Caption &&
        windowHandle())
        windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}
