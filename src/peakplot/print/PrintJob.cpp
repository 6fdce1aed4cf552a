/*
 * Runs the two print jobs of a peak-pattern window, each starting with SetUpPrintPage and
 * returning at once when its dialog is cancelled. PrintGraph measures the printer-to-screen pixel
 * ratio through GetWidth1 and PixelRatio, stores it on a fresh PrintPage and draws through
 * PrintPattern. PrintBitmap1 gives the printer the scale computed by SetPrintScale and paints the
 * image. A drawing that returns false kills the document, and any exception goes to abandon, which
 * kills it and reports the error.
 */
#include "peakplot/print/PrintJob.h"

#include <QString>
#include <stdexcept>

#include "app/AppState.h"
#include "platform/PrintSetup.h"
#include "app/FrameServices.h"
#include "peakplot/engine/Labels.h"
#include "peakplot/engine/PlotModel.h"
#include "peakplot/print/PrintCurves.h"
#include "peakplot/print/PrintSticks.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/Vb.h"

using namespace platform;

namespace {

// Discards the document and reports why, under "Print Error".
void abandon(Printer& printer, const std::exception& e) {
    printer.KillDoc();
    if (const auto* r = dynamic_cast<const RuntimeError*>(&e))
        ReportPrintError(*r);
    else
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Print Error"));
}

int wholeInches(double inches) {
    int16_t n = 0;
    // Inches beyond the 16-bit range throw overflow_error, which the job reports under "Print
    // Error".
    if (!vb::TryCInt(inches, n)) throw std::overflow_error("Overflow");
    return n;
}

}  // namespace

bool SetUpPrintPage(Printer& printer) {
    printer.KillDoc();
    ShowPrintDialog1();
    // Cleared here so the next dialog starts uncancelled.
    if (CancelFlag) {
        CancelFlag = false;
        return false;
    }
    ApplyPageSetup(printer);
    printer.setCopies(Copies);
    // The file of a PDF is asked for and opened before anything is drawn.
    printer.StartDoc();
    return true;
}

float PixelRatio(double printerInches, double printerPixels, double windowInches, double windowPixels) {
    // Example: 8 inches over 4800 printer pixels give 600 per inch, 10 inches over 960 window
    // pixels give 96, and the ratio is 6.25.
    const int pi = wholeInches(printerInches), wi = wholeInches(windowInches);
    if (pi == 0 || wi == 0) throw RuntimeError(errDivisionByZero, QStringLiteral("Division by zero"));
    const float printerPpi = float(std::round(printerPixels) / pi);
    const float windowPpi = float(std::round(windowPixels) / wi);
    if (windowPpi == 0.0f) throw RuntimeError(errDivisionByZero, QStringLiteral("Division by zero"));
    return printerPpi / windowPpi;
}

float GetWidth1(Printer& printer, double windowPixels, double windowDpi) {
    // The caller's scale mode is restored after both widths are read.
    const int saved = printer.ScaleMode();
    printer.setScaleMode(vbInches);
    const double inches = printer.ScaleWidth();
    printer.setScaleMode(vbPixels);
    const double pixels = printer.ScaleWidth();
    printer.setScaleMode(saved);
    // A window resolution of 0 or less counts as 0 inches and so ends in the division-by-zero
    // error.
    return PixelRatio(inches, pixels, windowDpi > 0 ? windowPixels / windowDpi : 0, windowPixels);
}

bool PrintPattern(PlotModel& m, PrintPage& page, Surface& s) {
    const bool drawn = m.GraphCurvePlot ? PrintCurvedTwoTheta(m, page, s) : PrintSticks(m, page, s);
    if (!drawn) return false;
    s.setDrawWidth(PrinterPen(page, 1));
    s.setDrawStyle(vbSolid);
    s.setForeColor(0);
    DrawAnnotations(m, s);
    return true;
}

void PrintGraph(PlotModel& m, Printer& printer, double windowPixels, double windowDpi, float& ratio) {
    try {
        if (!SetUpPrintPage(printer)) return;
        PrintPage page;
        page.orientation = printer.Orientation();
        ratio = GetWidth1(printer, windowPixels, windowDpi);
        page.PrintPixelRatio = ratio;
        // A false result has already been reported, so the document is only discarded here.
        if (PrintPattern(m, page, printer))
            printer.EndDoc();
        else
            printer.KillDoc();
    } catch (const std::exception& e) {
        abandon(printer, e);
    }
    SetMousePointer(vbDefault);
}

void PrintBitmap1(const QImage& image, const PageWindow& pictureScale, const QString& printSize, Printer& printer) {
    try {
        if (!SetUpPrintPage(printer)) return;
        double pageWidth = double(std::lround(printer.Width()));
        double pageHeight = double(std::lround(printer.Height()));
        double L = float(pictureScale.left), T = float(pictureScale.top);
        double W = float(pictureScale.width), H = float(pictureScale.height);
        double aspect = 1.7;
        double margin = printSize == QLatin1String("Small") ? 0.45 : 0.05;
        double scaleWidth = 0, scaleHeight = 0, scaleTop = 0, scaleLeft = 0;
        SetPrintScale(L, T, W, H, aspect, margin, pageWidth, pageHeight, scaleWidth, scaleHeight, scaleTop,
                      scaleLeft);
        printer.setScaleLeft(float(scaleLeft));
        printer.setScaleTop(float(scaleTop));
        printer.setScaleWidth(float(scaleWidth));
        printer.setScaleHeight(float(scaleHeight));
        // W and H are the right and bottom coordinates, so the image's extent is W - L by H - T.
        printer.PaintPicture(image, L, T, W - L, H - T);
        printer.Print(QStringLiteral(" "));
        printer.EndDoc();
    } catch (const std::exception& e) {
        abandon(printer, e);
    }
    SetMousePointer(vbDefault);
}
