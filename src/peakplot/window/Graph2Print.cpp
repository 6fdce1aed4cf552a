// Printing a peak-pattern window: Print XRD (menu and "Print" button) and
// Print Bitmap, on the program's current printer.
#include <QPushButton>

#include "peakplot/print/PrintJob.h"
#include "peakplot/window/Graph2.h"
#include "platform/CommandRegistry.h"
#include "platform/PictureBox.h"
#include "platform/Printer.h"

void Graph2::wirePrintCommands() {
    onCommand(QStringLiteral("mnuPrintGraph"), [this](int) { PrintGraph(); });
    onCommand(QStringLiteral("mnuPrintBitmap"), [this](int) { PrintBitmap1(); });
    connect(Command3D1, &QPushButton::clicked, this, platform::Guarded([this] { PrintGraph(); }));
}

void Graph2::PrintGraph() {
    // The window's client area gives the screen resolution the pens scale from.
    ::PrintGraph(*this, platform::CurrentPrinter(), centralWidget()->width(), logicalDpiX(), PrintPixelRatio);
}

void Graph2::PrintBitmap1() {
    const PageWindow scale{Picture1->ScaleLeft(), Picture1->ScaleTop(), Picture1->ScaleWidth(),
                           Picture1->ScaleHeight()};
    ::PrintBitmap1(Picture1->image(), scale, PrintSize, platform::CurrentPrinter());
}
