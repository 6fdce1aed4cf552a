/*
 * Implements the shared print helpers on the global settings declared in the header. Start values
 * are captured for reset, and the page set-up pushes Orientation and PaperSize into a Printer.
 * Scale arithmetic centres an area, and the dialog step updates the current printer and Copies.
 */
#include "platform/PrintSetup.h"

#include <QDate>
#include <QTime>
#include <cmath>

#include "platform/Printer.h"
#include "platform/RuntimeError.h"
#include "platform/Vb.h"
#include "platform/StartValues.h"

using namespace platform;

namespace {

RuntimeError divisionByZero() { return RuntimeError(errDivisionByZero, QStringLiteral("Division by zero")); }

}  // namespace

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(PaperSize, PaperName, Orientation, Copies);
}  // namespace

void resetPrintSettings() {
    kAtStart.restore();
}

void ApplyPageSetup(Printer& printer) {
    // Orientation goes first, so an Orientation of 0 throws before the paper is touched.
    printer.setOrientation(Orientation);
    bool isNumber = false;
    // Trim and toInt reject an empty PaperSize, so it fails here as an invalid value.
    const int code = vb::Trim(PaperSize).toInt(&isNumber);
    if (!isNumber) throw RuntimeError::invalidPropertyValue();
    if (code == vbPRPSUser) {
        printer.setPaperSize(vbPRPSUser);
        printer.setScaleMode(vbTwips);
        // Switching to the user code copies the current sheet size, so a PaperName other than A2
        // or A1 keeps that size.
        if (PaperName == QLatin1String("A2")) {
            printer.setWidth(A2WidthTwips);
            printer.setHeight(A2HeightTwips);
        } else if (PaperName == QLatin1String("A1")) {
            printer.setWidth(A1WidthTwips);
            printer.setHeight(A1HeightTwips);
        }
    } else {
        printer.setPaperSize(code);
    }
}

void SetPrintScale(double& X1, double& Y1, double& X2, double& Y2, double& Aspect, double& Margin,
                   double& PageWidth, double& PageHeight, double& ExtentX, double& ExtentY, double& OriginY,
                   double& OriginX) {
    // Worked example: corners (0, 0) and (100, 50), Margin 0.1 (doubled to 0.2), page 8 by 10,
    // Aspect 1: Wm = 120, Hm = 60, r = 1.25 so fY = 1.25, gX = gY = 0, giving ExtentX 120, ExtentY
    // 75, OriginX -10 and, since H > 0, OriginY -12.5.
    Margin = 2 * Margin;
    const double m = Margin;
    const double W = X2 - X1;
    const double H = Y2 - Y1;
    const double Wm = W + m * W;
    const double Hm = H + m * H;
    if (PageWidth == 0 || PageHeight == 0 || Aspect == 0) throw divisionByZero();
    const double r = PageHeight / PageWidth;
    double fX = 1, fY = 1;
    if (r > 1)
        fY = r;
    else
        fX = 1 / r;
    double gX = 0, gY = 0;
    if (Aspect > 1)
        gY = Aspect - 1;
    else
        gX = 1 / Aspect - 1;
    ExtentX = Wm + fX * (Wm * gX);
    ExtentY = fY * (Hm + Hm * gY);
    OriginY = Y1 + (std::abs(ExtentY / 2) - std::abs(H / 2));
    OriginX = X1 - (std::abs(ExtentX / 2) - std::abs(W / 2));
    // The signs of W and H pick the side of X1 and Y1 the origin lies on, whichever way the area's
    // axes run.
    if (W < 0) OriginX = X1 + (std::abs(ExtentX / 2) - std::abs(W / 2));
    if (H > 0) OriginY = Y1 - (std::abs(ExtentY / 2) - std::abs(H / 2));
}

void ReportPrintError(const RuntimeError& error) {
    if (error.number() == errCancel) return;
    MsgBox(error.description(), vbExclamation, QStringLiteral("Print Error"));
}

PrintDialogResult ChooseJobPrinter(int flags) {
    PrintDialogRequest request;
    request.flags = flags;
    request.printerName = CurrentPrinter().DeviceName();
    request.copies = Copies;
    request.orientation = CurrentPrinter().Orientation();
    const PrintDialogResult chosen = ShowPrintDialog(request);
    if (chosen.cancelled) return chosen;
    // A name missing from the printer list leaves the current printer as it was.
    if (Printer* p = findPrinter(chosen.printerName)) setCurrentPrinter(*p);
    if (!chosen.outputFile.isEmpty()) CurrentPrinter().setNextOutputFile(chosen.outputFile);
    int16_t copies = 1;
    if (!vb::TryCInt(chosen.copies, copies) || copies < 1) copies = 1;
    Copies = copies;
    return chosen;
}

void PrintListHeading(Printer& printer, std::initializer_list<QString> titles) {
    printer.setFontBold(true);
    for (const QString& title : titles) {
        // Centres each title: with ScaleWidth 12000 and a title 3000 wide, CurrentX is 4500.
        printer.CurrentX = printer.ScaleWidth() / 2 - printer.TextWidth(title) / 2;
        printer.Print(title);
        printer.Print();
    }
    printer.setFontBold(false);
    printer.Print(QStringLiteral("     ") + vb::TimeText(QTime::currentTime()));
    printer.Print(QStringLiteral("     ") + vb::DateText(QDate::currentDate()));
    printer.Print();
}
