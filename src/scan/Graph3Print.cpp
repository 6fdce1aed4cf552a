// Printing a scan window: the drawn plot ("Print", "Print XRD" > "&Small..."
// / "&Normal...") and the plot's picture ("Print &Bitmap").  A print that
// fails is reported, the document is abandoned and the window keeps its data.
#include <QAction>
#include <exception>

#include "app/AppState.h"
#include "platform/PrintSetup.h"
#include "app/FrameServices.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Printer.h"
#include "platform/RuntimeError.h"
#include "platform/Vb.h"
#include "scan/Graph3.h"
#include "scan/ScanPrint.h"

using namespace platform;

namespace {

// Pixels per whole inch of a width given in pixels and in inches.
double pixelsPerInch(double pixels, double inches) {
    const int whole = vb::CIntUnchecked(inches);
    if (whole == 0) throw RuntimeError(errDivisionByZero, QStringLiteral("Division by zero"));
    return pixels / whole;
}

// The dialog, the page set-up and the copies, then the document started;
// false when the dialog was cancelled.
bool startPrintJob(Printer& printer) {
    printer.KillDoc();
    ShowPrintDialog1();
    if (CancelFlag) {
        CancelFlag = false;
        return false;
    }
    ApplyPageSetup(CurrentPrinter());
    CurrentPrinter().setCopies(Copies);
    // The file of a PDF is asked for and opened before anything is drawn.
    CurrentPrinter().StartDoc();
    return true;
}

}  // namespace

void Graph3::GetWidth1() {
    Printer& printer = CurrentPrinter();
    const int unit = printer.ScaleMode();
    printer.setScaleMode(vbInches);
    const double inches = printer.ScaleWidth();
    printer.setScaleMode(vbPixels);
    const double pixels = printer.ScaleWidth();
    printer.setScaleMode(unit);
    const double printerPpi = pixelsPerInch(pixels, inches);
    const double windowPixels = width();
    const double windowPpi = pixelsPerInch(windowPixels, windowPixels * TwipsPerPixelX() / 1440.0);
    PrintFactor = vb::CSng(printerPpi / windowPpi);
}

void Graph3::PrintScanJob() {
    DefaultPointerAtEnd pointer;
    try {
        if (!startPrintJob(CurrentPrinter())) return;
    } catch (const RuntimeError& e) {
        CurrentPrinter().KillDoc();
        ReportPrintError(e);
        return;
    }
    PrintScan();
}

void Graph3::PrintScan() {
    Printer& printer = CurrentPrinter();
    SetMousePointer(vbHourglass);
    DefaultPointerAtEnd pointer;
    try {
        GetWidth1();
        DrawScanPage(*this, printer, printer.Orientation() == vbPRORLandscape, PrintFactor);
        printer.EndDoc();
    } catch (const RuntimeError& e) {
        printer.KillDoc();
        SetMousePointer(vbDefault);
        MsgBox(e.description(), vbExclamation, QStringLiteral("Printing Error"));
    } catch (const std::exception& e) {
        printer.KillDoc();
        SetMousePointer(vbDefault);
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Printing Error"));
    }
}

void Graph3::mnuSize_Click(int index) {
    PrintSize = index == 0 ? QStringLiteral("Small") : QStringLiteral("Large");
    menuItem(QStringLiteral("mnuSize"), 0)->setChecked(index == 0);
    menuItem(QStringLiteral("mnuSize"), 1)->setChecked(index != 0);
    PrintScanJob();
}

void Graph3::mnuPrintBitmap1_Click(int index) {
    static const char* const sizes[3] = {"Small", "Medium", "Large"};
    if (index < 0 || index > 2) return;
    PrintSize = QString::fromLatin1(sizes[index]);
    for (int i = 0; i < 3; ++i) menuItem(QStringLiteral("mnuPrintBitmap1"), i)->setChecked(i == index);
    PrintBitmap1();
}

void Graph3::PrintBitmap1() {
    DefaultPointerAtEnd pointer;
    Printer& printer = CurrentPrinter();
    try {
        if (!startPrintJob(printer)) return;
        Printer& target = CurrentPrinter();
        double pageWidth = vb::CIntUnchecked(target.Width());
        double pageHeight = vb::CIntUnchecked(target.Height());
        // The picture's corners in its own scale (local: the peak-pattern
        // plot's manual limits are not touched).
        double x1 = Picture1->ScaleLeft(), y1 = Picture1->ScaleTop();
        double x2 = x1 + Picture1->ScaleWidth(), y2 = y1 + Picture1->ScaleHeight();
        double margin = PrintSize == QLatin1String("Small") ? 0.45 : PrintSize == QLatin1String("Medium") ? 0.2 : 0.05;
        double aspect = 1.7;
        double width = 0, height = 0, top = 0, left = 0;
        SetPrintScale(x1, y1, x2, y2, aspect, margin, pageWidth, pageHeight, width, height, top, left);
        target.setScaleLeft(left);
        target.setScaleTop(top);
        target.setScaleWidth(width);
        target.setScaleHeight(height);
        target.PaintPicture(Picture1->image(), x1, y1, x2 - x1, y2 - y1);
        target.Print(QStringLiteral(" "));
        target.EndDoc();
    } catch (const RuntimeError& e) {
        CurrentPrinter().KillDoc();
        SetMousePointer(vbDefault);
        ReportPrintError(e);
    }
}
