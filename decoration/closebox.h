// SPDX-FileCopyrightText: 2026 Tirvalend developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>

// The title strip's close box: a real button, so that a click closes only when released over
// it, as a touch does, and a screen reader finds it and can press it.
class CloseBox : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CloseBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
