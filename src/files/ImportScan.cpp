#include "files/ImportScan.h"

#include <QVariant>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "files/FileCommands.h"
#include "files/Import2.h"
#include "files/ScanReaders.h"
#include "files/View1.h"
#include "platform/CommandRegistry.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "sheet/Main1.h"
#include "sheet/NumberFormat.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"

using namespace platform;
using scanfile::ScanError;
using scanfile::ScanFormat;
using scanfile::ScanTarget;

const QString ImportScanFilter = QStringLiteral(
    "Tab Delimited ASCII file (*.*)|*.*|RRuff file (*.rruff)|*.rruff|XY Processed File (*.txt)|*.txt|"
    "Comma Delimited ASCII file (*.csv)|*.csv|Sietronics file (*.cpi)|*.cpi|DBW Type file (*.dat)|*.dat|"
    "ScanPI file (*.dat)|*.dat|All files (*.*)|*.*|");

const QString OpenFileErrorTitle = QStringLiteral("Open File Error");
const QString CannotOpenFileText = QStringLiteral("Cannot Open File");
const QString FileTooLargeText =
    QStringLiteral("Your file is too large (>50000 Rows).  This does not appear to be a XRD file.");
const QString UnableToOpenFormatText = QStringLiteral("Unable to Open this File Format");

namespace {

const char* const kSourceProperty = "importedFrom";
const QString kDemoFile = QStringLiteral("Quartz__R040031-1__Powder__Xray_Data_XY_Processed__3098.rruff");

// Grid painting, GridBusy and the pointer come back on every way out.
struct ImportGuard {
    Main1* sheet;
    ~ImportGuard() {
        GridBusy = false;
        if (sheet && sheet->Grid1) sheet->Grid1->setReDraw(true);
        SetMousePointer(vbDefault);
    }
};

void reportOpenError(ScanError error) {
    SetMousePointer(vbDefault);
    MsgBox(error == ScanError::TooLarge ? FileTooLargeText : CannotOpenFileText, vbExclamation, OpenFileErrorTitle);
}

void clearPeakTable() {
    const size_t n = size_t(MaxPeakRows) + 1;
    PeakTwoTheta.assign(n, 0.0f);
    PeakD.assign(n, 0.0f);
    PeakIntensity.assign(n, 0.0f);
    PeakName.assign(n, QString());
    PeakHkl.assign(n, QString());
    if (PeakColor.size() != n) PeakColor.assign(n, 0.0f);
    ClearSheetText();
}

// A fixed-step scan into the peak table and from there into the sheet.
// False when the table could not take it (the message is shown).
bool writeFixedStepScan(const scanfile::ScanPoints& scan) {
    try {
        const int n = scan.count();
        if (n > MaxPeakRows) throw std::out_of_range("Subscript out of range");
        for (int i = 0; i < n; ++i) {
            const size_t r = size_t(i) + 1;
            SheetText(IntensityCol, int(r)) = scan.yTextAt(size_t(i));
            PeakIntensity.at(r) = scan.y[size_t(i)];
            PeakTwoTheta.at(r) = scan.x[size_t(i)];
        }
        PeakCount = n;
    } catch (const std::exception&) {
        reportOpenError(ScanError::CannotOpen);
        return false;
    }
    FormatPeakTable();
    return WriteGrid();
}

// A RRUFF file (and its XY processed form) closes with "##END=": no data,
// and as a row of the sheet it would make every calculation on it fail.
void dropRruffTrailer(scanfile::CellRows& rows) {
    while (!rows.empty() && rows.count(rows.size() - 1) > 0 &&
           rows.cell(rows.size() - 1, 0).trimmed().startsWith(QLatin1String("##")))
        rows.popRow();
}

}  // namespace

QString SheetSourceFile(const Main1* sheet) {
    if (!sheet) return QString();
    if (!sheet->FilePath.isEmpty()) return sheet->FilePath;
    return sheet->property(kSourceProperty).toString();
}

void SetSheetSource(Main1* sheet, const QString& path) {
    if (!sheet) return;
    sheet->setProperty(kSourceProperty, path);
    sheet->setCaption(sheet->Caption() + path);
}

void PasteImportRows(Main1* sheet, const scanfile::CellRows& rows, int firstRow, int counted) {
    if (!sheet || rows.empty()) return;
    platform::Grid* grid = sheet->Grid1;
    const int n = int(rows.size());
    int wanted = counted >= GridRows ? counted + 1 : 0;
    wanted = std::max(wanted, firstRow + n - 1);
    if (grid->MaxRows() < wanted) grid->setMaxRows(wanted);
    platform::GridModel* model = grid->cells();
    model->reserveRows(firstRow + n - 1);
    std::vector<QStringView> cells;
    for (int i = 0; i < n; ++i) {
        const int count = rows.count(size_t(i));
        if (cells.size() < size_t(count)) cells.resize(size_t(count));
        rows.views(size_t(i), cells.data());
        model->setRowCells(firstRow + i, 1, cells.data(), count);
    }
}

void FinishImport(Main1* sheet) {
    if (!sheet) return;
    platform::Grid* grid = sheet->Grid1;
    grid->setFocus();
    grid->Row = 1;
    grid->Col = 1;
    grid->Action(0);
    grid->setReDraw(true);
    if (SheetStatus* record = SheetRecord(sheet)) {
        record->Dirty = false;
        record->Saved = false;
    }
    EnableMenus();
    SetMousePointer(vbDefault);
}

void ImportScan() {
    FileDialogRequest request;
    request.filter = ImportScanFilter;
    request.filterIndex = CMDialog1FilterIndex;
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.cancelled) return;
    CMDialog1FilterIndex = chosen.filterIndex;
    const int index = chosen.filterIndex;
    if (index < 1 || index > 7) {
        MsgBox(UnableToOpenFormatText, vbExclamation, OpenFileErrorTitle);
        SetMousePointer(vbDefault);
        return;
    }
    const QString path = chosen.fileName;

    clearPeakTable();
    Main1* sheet = FileNew();
    if (!sheet) return;
    FileName = path;
    ImportGuard guard{sheet};

    platform::Grid* grid = sheet->Grid1;
    grid->setReDraw(false);
    GridBusy = true;
    const int cols = grid->MaxCols();
    ColHeaders.assign(size_t(cols) + 1, QString());
    for (int c = 1; c <= cols; ++c) ColHeaders[size_t(c)] = grid->GetText(c, 1);

    SetMousePointer(vbHourglass);
    dPrec = 3;
    TTPrec = 3;

    if (index <= 4) {
        static const ScanFormat formats[] = {ScanFormat::TabText, ScanFormat::Rruff, ScanFormat::XyProcessed,
                                             ScanFormat::Csv};
        static const int skips[] = {0, 3, 4, 1};
        scanfile::ScanRows rows = scanfile::readScanRows(path, formats[index - 1], skips[index - 1]);
        if (index == 2 || index == 3) dropRruffTrailer(rows.rows);
        PasteImportRows(sheet, rows.rows, index == 1 ? 1 : 2, int(rows.rows.size()));
        if (!rows.ok()) {
            reportOpenError(rows.error);
            return;
        }
    } else {
        static const ScanFormat formats[] = {ScanFormat::Sietronics, ScanFormat::Dbw, ScanFormat::ScanPI};
        const scanfile::ScanPoints scan = scanfile::readScanPoints(path, formats[index - 5], 0,
                                                                   scanfile::StepPrecision::Double,
                                                                   ScanTarget::Sheet);
        if (!scan.ok()) {
            reportOpenError(scan.error);
            return;
        }
        if (!writeFixedStepScan(scan)) return;
        if (index == 5) {
            Wavelength = scan.radiation;
            ShowFrameWavelength();
        }
    }

    FinishImport(sheet);
    SetSheetSource(sheet, path);
}

QString DemoDataPath() { return DataFolder() + u'/' + kDemoFile; }

void DemoData() { LoadDemoData(DemoDataPath()); }

void LoadDemoData(const QString& path) {
    Main1* sheet = FileNew();
    if (!sheet) return;
    FileName = path;
    dPrec = 3;
    TTPrec = 3;
    ImportGuard guard{sheet};
    sheet->Grid1->setReDraw(false);

    const scanfile::ScanRows rows = scanfile::readScanRows(path, ScanFormat::Rruff, 3);
    PasteImportRows(sheet, rows.rows, 2, int(rows.rows.size()));
    if (!rows.ok()) {
        reportOpenError(rows.error);
        return;
    }
    FinishImport(sheet);
    // The sheet knows the file it shows; its caption stays without a path.
    sheet->setProperty(kSourceProperty, path);

    TwoTCol = 1;
    DCol = 3;
    IntensityCol = 2;
    hklCol = 4;
    NameCol = 5;
    ColorCol = 6;
    sheet->PlaceHeadings();
}

void registerScanImportCommands() {
    registerMenuHandler(QStringLiteral("mnuImport"), [](int) { ImportScan(); });
    registerMenuHandler(QStringLiteral("mnuImport2"), [](int) { ShowImport2(); });
    registerMenuHandler(QStringLiteral("mnuViewFile"), [](int) { ViewFile(SheetSourceFile(ActiveSheet())); });
    registerMenuHandler(QStringLiteral("mnuDemoData"), [](int) { DemoData(); });
}
