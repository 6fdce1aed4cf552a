// The program's widget style: the desktop's own, except that the icons of a
// window's title bar (its menu, minimise, maximise, restore and close
// buttons) are made once for the program.  Every sheet's window asks for
// them again as it is made, and each time they would be decoded afresh from
// their pictures.
#pragma once

namespace platform {

// Puts the program's style in place of the application's style (the same
// style, by its name) the first time; later calls do nothing.
void useProgramStyle();

}  // namespace platform
