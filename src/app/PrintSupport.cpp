/*
 * Runs the frame's print commands over the shared print settings and the current printer.
 * PrintSpread shows the program's own print dialog, then has the active sheet's grid render itself
 * Copies times into one printer document. PrintList asks the system dialog for a printer and
 * orientation, reads the peak grid into print texts and writes them as lines of zoned text.
 * PrintSetup only changes the current printer. A print job ends with EndDoc on success and KillDoc
 * on an error, where a cancel error is dropped silently and any other is reported;
 * registerPrintCommands wires PrintSpread and PrintSetup to the menus and the toolbar's Print
 * button.
 */
#include "app/PrintSupport.h"

#include <QDate>
#include <QTime>
#include <cmath>
#include <vector>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Printer.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"

using namespace platform;

namespace {

// System print dialog flags of the two commands.
constexpr int kPrintListFlags = 0x14000C;   // no selection, no page numbers, device copies, no print to file
constexpr int kPrintSetupFlags = 0x14004C;  // the same, showing the print set-up dialog

// An index outside ColHeaders gives an empty heading instead of reading past the end; with nine
// entries (0 to 8), header(9) returns an empty text.
QString header(int k) { return k >= 0 && k < int(ColHeaders.size()) ? ColHeaders[size_t(k)] : QString(); }

}  // namespace

void PrintSpread() {
    Main1* sheet = ActiveSheet();
    if (!sheet || !sheet->Grid1) return;
    // The dialog reports a cancel through the shared CancelFlag, which is cleared here so the next
    // command starts with it false.
    ShowPrintDialog1();
    if (CancelFlag) {
        CancelFlag = false;
        return;
    }
    DefaultPointerAtEnd pointer;
    SetMousePointer(vbHourglass);
    Printer& printer = CurrentPrinter();
    try {
        // The page set-up is applied before the grid is pointed at the printer and before any page
        // is started.
        ApplyPageSetup(printer);
        platform::Grid* grid = sheet->Grid1;
        grid->PrintTarget = printer.qprinter();
        // Because the painter is started once, before the loop, every copy lands in the same
        // document; each copy after the first starts a new page (k > 1), so Copies = 3 makes two
        // NewPage calls.
        printer.pagePainter();  // one document holds every copy
        for (int k = 1; k <= Copies; ++k) {
            if (k > 1) printer.NewPage();
            // The print options are set again on every pass, so each copy is printed with the same
            // margins and flags whatever the grid held before.
            grid->PrintMarginLeft = 600;
            grid->PrintMarginTop = 600;
            grid->PrintMarginBottom = 600;
            grid->PrintMarginRight = 600;
            grid->PrintColor = false;
            grid->PrintGrid = true;
            grid->PrintColHeaders = false;
            grid->PrintRowHeaders = false;
            grid->PrintBorder = true;
            grid->PrintUseDataMax = true;
            grid->Action(32);
            // A failed render is turned into a printer error so it takes the same
            // KillDoc-and-report path as any other error.
            if (!grid->PrintOk) throw RuntimeError::printerError(QStringLiteral("the sheet could not be printed"));
        }
        printer.EndDoc();
    } catch (const RuntimeError& e) {
        // KillDoc discards the partly built document.
        printer.KillDoc();
        if (e.number() != errCancel) ReportPrintError(e);
    }
}

void PrintList() {
    Main1* sheet = ActiveSheet();
    if (!sheet) return;
    const PrintDialogResult chosen = ChooseJobPrinter(kPrintListFlags);
    if (chosen.cancelled) {
        EmptyEndHook();
        return;
    }
    Printer& printer = CurrentPrinter();
    // The printed title is taken from FileName only after ReadGridPrint has run, in upper case.
    FileName = sheet->Caption();

    DefaultPointerAtEnd pointer;
    SetMousePointer(vbHourglass);
    try {
        // The orientation is changed only when the chosen one differs from the printer's current
        // one.
        if (chosen.orientation != printer.Orientation()) printer.setOrientation(chosen.orientation);
        EmptyStartHook();
        // When ReadGridPrint returns false nothing is printed, and the end hook still runs before
        // leaving.
        if (!ReadGridPrint()) {
            EmptyEndHook();
            return;
        }
        const QString title = vb::UCase(FileName);
        printer.setScaleMode(vbTwips);
        printer.setFontName(QStringLiteral("Arial"));
        printer.setFontSize(10);
        // Each copy prints two blank lines, the title heading, the column headings, a blank line
        // and then one line for each peak from 1 to PeakCount.
        for (int k = 1; k <= Copies; ++k) {
            printer.Print();
            printer.Print();
            printer.setFontSize(10);
            PrintListHeading(printer, {title});
            // Unless NameCol is 5, columns 1 to 8 are each printed after a Zone. When NameCol is
            // 5, the fifth column holds the peak's name from PeakName followed by Tab(113) instead
            // of a zone, and its heading header(5) is followed by three zones.
            if (NameCol != 5) {
                std::vector<PrintItem> heading{QStringLiteral("     Code")};
                for (int c = 1; c <= 8; ++c) {
                    heading.push_back(Zone);
                    heading.push_back(header(c));
                }
                printer.Print(heading);
                printer.Print();
                for (int r = 1; r <= PeakCount; ++r) {
                    // Each line starts with the peak number r after five spaces.
                    std::vector<PrintItem> line{QStringLiteral("     "), r};
                    for (int c = 1; c <= 8; ++c) {
                        line.push_back(Zone);
                        line.push_back(PrintText(c, r));
                    }
                    printer.Print(line);
                }
            } else {
                printer.Print({QStringLiteral("     Code"), Zone, header(1), Zone, header(2), Zone, header(3), Zone,
                               header(4), Zone, header(NameCol), Zone, Zone, Zone, header(6), Zone, header(7), Zone,
                               header(8)});
                printer.Print();
                for (int r = 1; r <= PeakCount; ++r) {
                    // A peak beyond the end of PeakName gets an empty name instead of indexing
                    // past the end.
                    const QString name = r < int(PeakName.size()) ? PeakName[size_t(r)] : QString();
                    printer.Print({QStringLiteral("    "), r, Zone, PrintText(1, r), Zone, PrintText(2, r), Zone,
                                   PrintText(3, r), Zone, PrintText(4, r), Zone, name, Tab(113), PrintText(6, r),
                                   Zone, PrintText(7, r), Zone, PrintText(8, r)});
                }
            }
            // New pages are started only between copies, so Copies = 2 gives two pages and no
            // blank page after the last.
            if (k < Copies) printer.NewPage();
        }
        printer.EndDoc();
        EmptyEndHook();
        // The print texts are cleared only after a completed job; on an error they are left as
        // they are.
        ClearPrintText();
    } catch (const RuntimeError& e) {
        printer.KillDoc();
        if (e.number() != errCancel) ReportPrintError(e);
    } catch (const std::out_of_range&) {
        printer.KillDoc();
        ReportPrintError(RuntimeError(9, QStringLiteral("Subscript out of range")));
    }
}

void PrintSetup() {
    // The request is filled from the current printer's name, copies and orientation so the dialog
    // opens showing them.
    PrintDialogRequest request;
    request.setup = true;
    request.flags = kPrintSetupFlags;
    request.printerName = CurrentPrinter().DeviceName();
    request.copies = CurrentPrinter().Copies();
    request.orientation = CurrentPrinter().Orientation();
    const PrintDialogResult chosen = ShowPrintDialog(request);
    if (chosen.cancelled) {
        EmptyEndHook();
        return;
    }
    DefaultPointerAtEnd pointer;
    try {
        // When no printer has the chosen name, the current printer is kept, and the orientation
        // and copies are still applied to it.
        if (Printer* p = findPrinter(chosen.printerName)) setCurrentPrinter(*p);
        Printer& printer = CurrentPrinter();
        if (!chosen.outputFile.isEmpty()) printer.setNextOutputFile(chosen.outputFile);
        printer.setOrientation(chosen.orientation);
        printer.setCopies(chosen.copies);
    } catch (const RuntimeError& e) {
        ReportPrintError(e);
    }
}

void registerPrintCommands() {
    registerMenuHandler(QStringLiteral("mnuPrintSpread"), [](int) { PrintSpread(); });
    registerMenuHandler(QStringLiteral("mnuPrintSetup"), [](int) { PrintSetup(); });
    registerToolbarHandler(QStringLiteral("Print"), [] { PrintSpread(); });
}
