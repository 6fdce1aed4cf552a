// The scan window's peak list sent elsewhere: into a new sheet, into an own
// peak file, onto the printer.
#include <QDate>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <array>
#include <vector>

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

// The columns (from 1) of a saved peak list: two-theta, d-spacing, intensity,
// hkl and name, in that order, and the number of fields of each line.
struct SavedPeakColumns {
    std::array<int, 5> of{};
    int count = 0;
};

// Each field stands where the column map puts it, so that the file opened as
// a sheet reads each quantity where the commands look for it.  A field the
// map puts in no column the sheets read (0, or beyond 8), or in a column an
// earlier field of the list already holds, follows the columns used, in the
// list's order, in a column no field of the map names (the colour's
// included, which the sheet would read as a colour).
SavedPeakColumns savedPeakColumns() {
    constexpr int kReadColumns = 8;
    const std::array<int, 5> mapped{TwoTCol, DCol, IntensityCol, hklCol, NameCol};
    auto named = [&mapped](int c) { return c == ColorCol || std::find(mapped.begin(), mapped.end(), c) != mapped.end(); };
    SavedPeakColumns out;
    std::array<bool, kReadColumns + 1> taken{};
    for (size_t f = 0; f < mapped.size(); ++f) {
        const int c = mapped[f];
        if (c < 1 || c > kReadColumns || taken[size_t(c)]) continue;
        taken[size_t(c)] = true;
        out.of[f] = c;
        out.count = std::max(out.count, c);
    }
    for (int& c : out.of) {
        if (c != 0) continue;
        do ++out.count;
        while (out.count <= kReadColumns && named(out.count));
        c = out.count;
    }
    return out;
}

// One line of the file: the texts of the five fields in their columns, Tab
// between the columns, empty columns between them.
QString peakFileLine(const SavedPeakColumns& columns, const std::array<QString, 5>& fields) {
    std::vector<QString> cells(size_t(columns.count));
    for (size_t f = 0; f < fields.size(); ++f) cells[size_t(columns.of[f] - 1)] = fields[f];
    QString line;
    for (size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) line += u'\t';
        line += cells[c];
    }
    return line + QStringLiteral("\r\n");
}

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

    // The quantities in the columns of the current column map, headings over
    // them, then hkl and name.
    const SavedPeakColumns columns = savedPeakColumns();
    QString text = ScanPeakFileHeader + QStringLiteral("\r\n") + vb::DateText(QDate::currentDate()) +
                   QStringLiteral("\r\n") + PeakFileField(ScanWavelength) + QStringLiteral("\r\n") +
                   peakFileLine(columns, {QStringLiteral("Two-Theta"), QStringLiteral("D-Spacing"),
                                          QStringLiteral("Intensity"), QStringLiteral("hkl"), QStringLiteral("Name")});
    for (int i = 1; i <= ScanPeakCount; ++i) {
        const size_t k = size_t(i);
        text += peakFileLine(columns, {vb::CStr(ScanPeakTwoTheta[k]), vb::CStr(ScanPeakD[k]),
                                       vb::CStr(ScanPeakIntensity[k]), PeakFileField(ScanPeakHkl[k]),
                                       PeakFileField(ScanPeakName[k])});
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
