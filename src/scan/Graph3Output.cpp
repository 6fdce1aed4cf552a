// The scan window's peak list sent elsewhere: into a new sheet, into an own
// peak file, onto the printer.
#include <QDate>
#include <QFileInfo>
#include <QTime>
#include <algorithm>

#include "app/AppState.h"
#include "platform/PrintSetup.h"
#include "app/FrameServices.h"
#include "files/FileCommands.h"
#include "files/PeakFile.h"
#include "files/RecentFiles.h"
#include "platform/SafeSave.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Printer.h"
#include "platform/RuntimeError.h"
#include "platform/Vb.h"
#include "scan/Graph3.h"
#include "sheet/Main1.h"
#include "sheet/NumberFormat.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"

using namespace platform;

namespace {

const QString kPeakFileFilter = QStringLiteral("Korvane V5 file (*.kvn)|*.kvn|Tab delim ASCII (*.*)|*.*");
constexpr int kPrintPeaksFlags = 0x10000C;  // no print to file, no selection, no page numbers

}  // namespace

void Graph3::mnuCopyPeaks_Click() {
    DefaultPointerAtEnd pointer;
    const int n = ScanPeakCount;
    PeakCount = n;
    ClearSheetText();
    for (int i = 1; i <= n; ++i) {
        const size_t k = size_t(i);
        PeakTwoTheta.at(k) = ScanPeakTwoTheta[k];
        PeakD.at(k) = ScanPeakD[k];
        PeakIntensity.at(k) = ScanPeakIntensity[k];
        SheetText(TwoTCol, i) = vb::CStr(ScanPeakTwoTheta[k]);
        SheetText(DCol, i) = vb::CStr(ScanPeakD[k]);
        SheetText(IntensityCol, i) = vb::CStr(ScanPeakIntensity[k]);
    }
    Main1* sheet = FileNew();
    if (!sheet) return;
    sheet->Grid1->setReDraw(false);
    GridBusy = true;
    sheet->Grid1->Row = 1;
    // The headings stand over the columns the map gives each quantity; the
    // list covers the sheet's columns, as the formatting of the cells needs.
    const int last = std::max({TwoTCol, DCol, IntensityCol, sheet->Grid1->MaxCols()});
    ColHeaders.assign(size_t(last) + 1, QString());
    ColHeaders[size_t(TwoTCol)] = QStringLiteral("Two Theta");
    ColHeaders[size_t(DCol)] = QStringLiteral("D-spacing");
    ColHeaders[size_t(IntensityCol)] = QStringLiteral("Intensity");
    FormatPeakTable();
    WriteGrid();
    sheet->Grid1->setReDraw(true);
    EmptyEndHook();
    // A new sheet of results: closing it asks to save.
    if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
}

void Graph3::SavePeakAs() {
    FileDialogRequest request;
    request.save = true;
    request.filter = kPeakFileFilter;
    request.filterIndex = CMDialog1FilterIndex;
    request.fileName = FileName;
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.cancelled) {
        DialogCancel = true;
        return;
    }
    CMDialog1FilterIndex = chosen.filterIndex;
    FileName = chosen.fileName;
    SetMousePointer(vbHourglass);
    DefaultPointerAtEnd pointer;

    QString text = ScanPeakFileHeader + QStringLiteral("\r\n") + vb::DateText(QDate::currentDate()) +
                   QStringLiteral("\r\n") + PeakFileField(ScanWavelength) + QStringLiteral("\r\n") +
                   QStringLiteral("Two-Theta\tD-Spacing\tIntensity\thkl\tName\r\n");
    for (int i = 1; i <= ScanPeakCount; ++i) {
        const size_t k = size_t(i);
        text += vb::CStr(ScanPeakTwoTheta[k]) + u'\t' + vb::CStr(ScanPeakD[k]) + u'\t' +
                vb::CStr(ScanPeakIntensity[k]) + u'\t' + PeakFileField(ScanPeakHkl[k]) + u'\t' +
                PeakFileField(ScanPeakName[k]) +
                QStringLiteral("\r\n");
    }
    QString error;
    if (!WriteFileReplacing(FileName, text.toUtf8(), error)) {
        SetMousePointer(vbDefault);
        MsgBox(error, vbExclamation, QStringLiteral("Save Failed"));
        return;
    }
    UpdateRecent();
}

void Graph3::mnuPrintPeaks_Click() {
    const PrintDialogResult chosen = ChooseJobPrinter(kPrintPeaksFlags);
    if (chosen.cancelled) return;
    try {
        if (chosen.orientation != CurrentPrinter().Orientation()) CurrentPrinter().setOrientation(chosen.orientation);
    } catch (const RuntimeError& e) {
        ReportPrintError(e);
        return;
    }
    PrintPeaks();
}

void Graph3::PrintPeaks() {
    Printer& printer = CurrentPrinter();
    SetMousePointer(vbHourglass);
    DefaultPointerAtEnd pointer;
    try {
        const QString title = vb::UCase(QFileInfo(ScanFileName).fileName());
        const QString heading = QStringLiteral("Extracted Peaks");
        printer.setScaleMode(vbTwips);
        printer.setFontName(QStringLiteral("Arial"));
        printer.setFontSize(10);
        for (int copy = 1; copy <= Copies; ++copy) {
            printer.Print();
            printer.Print();
            printer.Print();
            PrintListHeading(printer, {heading, title});
            printer.Print({QStringLiteral("     Code"), Zone, QStringLiteral("Two Theta"), Zone,
                           QStringLiteral("D-Spacing"), Zone, QStringLiteral("Intensity"), Zone,
                           QStringLiteral("Name")});
            printer.Print();
            // Only the printed text is rounded; the window keeps its values.
            for (int i = 1; i <= ScanPeakCount; ++i) {
                const size_t k = size_t(i);
                printer.Print({QStringLiteral("    "), i, Zone,
                               PrintItem(vb::Val(vb::Format(ScanPeakTwoTheta[k], QStringLiteral("#0.00")))), Zone,
                               PrintItem(vb::Val(vb::Format(ScanPeakD[k], QStringLiteral("#0.000")))), Zone,
                               PrintItem(vb::Val(vb::Format(ScanPeakIntensity[k], QStringLiteral("######")))),
                               Zone, ScanPeakName[k]});
            }
            if (copy < Copies) printer.NewPage();
        }
        printer.EndDoc();
    } catch (const RuntimeError& e) {
        printer.KillDoc();
        SetMousePointer(vbDefault);
        ReportPrintError(e);
    }
}
