// The pictures of the frame's toolbar (the image list `ImageList1`: 15
// pictures of 20 by 18 pixels, drawn here) and the program's icon.
#pragma once

#include <QIcon>
#include <QPixmap>

// Picture `index` (1 to 15) of the image list at the given device pixel
// ratio; pictures the toolbar does not use are empty (transparent).
QPixmap ToolbarPicture(int index, qreal devicePixelRatio = 1.0);
// The same as an icon, at ratios 1 and 2.
QIcon ToolbarIcon(int index);
// The size of a picture in pixels.
inline constexpr QSize kToolbarPictureSize{20, 18};

// The program's icon (a small diffraction pattern).
QIcon ProgramIcon();
