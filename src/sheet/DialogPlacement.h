// Placement shared by the sheet's tool dialogs.
#pragma once

#include <QWidget>

#include "app/AppState.h"
#include "platform/Desktop.h"

// Centres a dialog on the screen whose size (twips) was
// kept at start-up.
inline void CentreOnScreen(QWidget* dialog) {
    dialog->adjustSize();
    const int screenW = ScreenWidth > 0 ? ScreenWidth : platform::ScreenWidthTwips();
    const int screenH = ScreenHeight > 0 ? ScreenHeight : platform::ScreenHeightTwips();
    const int left = platform::TwipsToPixelsX(screenW / 2.0) - dialog->width() / 2;
    const int top = platform::TwipsToPixelsY(screenH / 2.0) - dialog->height() / 2;
    dialog->move(left > 0 ? left : 0, top > 0 ? top : 0);
}
