// The window's picture handed to other programs: Copy XRD puts it on the
// clipboard, Save XRD As writes it to a bitmap file.  Both take the picture
// as it is kept, at the size the drawing surface has at that moment.
#include "peakplot/window/Graph2.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

using namespace platform;

void Graph2::wirePictureCommands() {
    onCommand(QStringLiteral("mnuCopyGraph"), [this](int) { mnuCopyGraph_Click(); });
    onCommand(QStringLiteral("mnuSaveGraphAs"), [this](int) { mnuSaveGraphAs_Click(); });
}

void Graph2::mnuCopyGraph_Click() {
    SetMousePointer(vbHourglass);
    const uint32_t white = RGB(255, 255, 255);
    // Setting the back colour erases the picture.
    Picture1->setBackColor(white);
    DrawPattern();
    ReplayLabels();
    ClipboardClear();
    ClipboardSetPicture(Picture1->image());
    Picture1->setBackColor(white);
    DrawPattern();
    ReplayLabels();
    SetMousePointer(vbDefault);
}

void Graph2::mnuSaveGraphAs_Click() {
    FileDialogRequest request;
    request.save = true;
    request.filter = QStringLiteral("Bitmap File (*.bmp)|*.bmp|");
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.cancelled) return;
    // The name exactly as chosen: no extension is added.
    SavedBitmapName = chosen.fileName;
    QString failure;
    if (!Picture1->SaveBitmap(SavedBitmapName, failure)) {
        MsgBox(failure, vbExclamation, QStringLiteral("Save Error"));
        SetMousePointer(vbDefault);
    }
}
