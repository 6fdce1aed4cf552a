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

// Rows pasted into a sheet's grid as the file is read, from grid row
// `firstRow` on, growing the grid as they come.  With `dropTrailer` (RRUFF
// and XY processed files, which close with "##END="), rows of "##" lines
// are held back until a further row follows: those that end the file are no
// data, and as rows of the sheet they would make every calculation on it
// fail.
class GridPaste : public scanfile::RowSink {
public:
    GridPaste(platform::Grid* grid, int firstRow, bool dropTrailer)
        : m_grid(grid), m_model(grid->cells()), m_first(firstRow), m_next(firstRow), m_dropTrailer(dropTrailer),
          m_startRows(grid->MaxRows()) {}

    void reserve(size_t rows) override { grow(m_first + int(std::min<size_t>(rows, kMostRows))); }

    void row(const QStringView* cells, int count) override {
        if (m_dropTrailer && count > 0 && cells[0].trimmed().startsWith(u"##")) {
            QStringList held;
            for (int k = 0; k < count; ++k) held.append(cells[k].toString());
            m_held.append(held);
            return;
        }
        for (const QStringList& held : std::as_const(m_held)) paste(held);
        m_held.clear();
        paste(cells, count);
    }

    // The grid's rows when the reading has ended: as many as the rows pasted
    // need; GridRows or more pasted rows give one row more.
    void finish() {
        const int counted = m_next - m_first;
        int wanted = counted >= GridRows ? counted + 1 : 0;
        wanted = std::max({wanted, m_next - 1, m_startRows});
        if (m_grid->MaxRows() != wanted) m_grid->setMaxRows(wanted);
    }

private:
    static constexpr size_t kMostRows = 1u << 24;

    void grow(int rows) {
        if (rows <= m_grid->MaxRows()) return;
        m_grid->setMaxRows(rows);
        m_model->reserveRows(rows);
    }
    void paste(const QStringView* cells, int count) {
        // Beyond the rows made so far: room for half as many again.
        if (m_next > m_grid->MaxRows()) grow(m_next + m_next / 2);
        m_model->setRowCells(m_next++, 1, cells, count);
    }
    void paste(const QStringList& cells) {
        std::vector<QStringView> views(cells.begin(), cells.end());
        paste(views.data(), int(views.size()));
    }

    platform::Grid* m_grid;
    platform::GridModel* m_model;
    int m_first, m_next;
    bool m_dropTrailer;
    int m_startRows;
    QList<QStringList> m_held;
};

// A delimited file read into the sheet's grid as it streams, from grid row
// `firstRow` on; a reading that stops keeps the rows pasted before.
scanfile::ScanRows pasteScanRows(Main1* sheet, const QString& path, ScanFormat format, int skip, int firstRow) {
    GridPaste paste(sheet->Grid1, firstRow, format == ScanFormat::Rruff || format == ScanFormat::XyProcessed);
    const scanfile::ScanRows rows = scanfile::readScanRows(path, format, skip, paste);
    paste.finish();
    return rows;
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
    FileName = path;

    // A fixed-step scan is read before its sheet is made: a file whose header
    // puts points where no diffraction angle lies makes none.
    static const ScanFormat fixedStep[] = {ScanFormat::Sietronics, ScanFormat::Dbw, ScanFormat::ScanPI};
    scanfile::ScanPoints scan;
    if (index >= 5) {
        SetMousePointer(vbHourglass);
        scan = scanfile::readScanPoints(path, fixedStep[index - 5], 0, scanfile::StepPrecision::Double,
                                        ScanTarget::Sheet);
        if (scan.error == ScanError::NoDiffractionAngle) {
            reportOpenError(scan.error);
            return;
        }
    }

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
        const scanfile::ScanRows rows =
            pasteScanRows(sheet, path, formats[index - 1], skips[index - 1], index == 1 ? 1 : 2);
        if (!rows.ok()) {
            reportOpenError(rows.error);
            return;
        }
    } else {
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

    const scanfile::ScanRows rows = pasteScanRows(sheet, path, ScanFormat::Rruff, 3, 2);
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
