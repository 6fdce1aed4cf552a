#include "sheet/PeakTable.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <utility>

#include "app/AppState.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "platform/StartValues.h"

using namespace platform;

namespace {

// A text table of SheetTextCols columns by rows 0..MaxPeakRows whose memory
// follows the cells used: each column is held in blocks of rows, a block made
// on the first use of one of its cells.  A cell keeps its address until the
// table is cleared (callers hold references to two cells at once).
class TextTable {
public:
    QString& cell(int c, int r) {
        if (c < 0 || c >= SheetTextCols || r < 0 || r > MaxPeakRows)
            throw std::out_of_range("Subscript out of range");
        std::unique_ptr<QString[]>& block = m_blocks[size_t(c) * kBlocksPerColumn + size_t(r >> kBlockShift)];
        if (!block) block = std::make_unique<QString[]>(kBlockRows);
        return block[size_t(r) & (kBlockRows - 1)];
    }
    // The cell's text, read without making room for it.
    const QString& get(int c, int r) const {
        static const QString empty;
        if (c < 0 || c >= SheetTextCols || r < 0 || r > MaxPeakRows)
            throw std::out_of_range("Subscript out of range");
        const std::unique_ptr<QString[]>& block = m_blocks[size_t(c) * kBlocksPerColumn + size_t(r >> kBlockShift)];
        return block ? block[size_t(r) & (kBlockRows - 1)] : empty;
    }
    // Sets a cell; an empty text for a cell that was never used costs nothing.
    void set(int c, int r, QString&& text) {
        if (text.isEmpty() && get(c, r).isEmpty()) return;
        cell(c, r) = std::move(text);
    }
    // Every cell empty, and no memory held for them.
    void clear() {
        for (std::unique_ptr<QString[]>& block : m_blocks) block.reset();
    }

private:
    static constexpr int kBlockShift = 10;
    static constexpr size_t kBlockRows = size_t(1) << kBlockShift;
    static constexpr size_t kBlocksPerColumn = (size_t(MaxPeakRows) >> kBlockShift) + 1;
    std::array<std::unique_ptr<QString[]>, size_t(SheetTextCols) * kBlocksPerColumn> m_blocks;
};

TextTable g_sheetText;
TextTable g_printText;

QString& cellOf(TextTable& table, int c, int r) { return table.cell(c, r); }

// The leading number of a cell as a single; a number beyond the single
// range is an overflow, not the largest single.
float singleOf(const QString& text) {
    float value = 0;
    if (!vb::TryValS(text, value)) throw std::overflow_error("Overflow");
    return value;
}

enum class Reader { Grid, ScanGrid, ScanGridForPlot, GridPrint };

// Restores the grid painting, GridBusy and (where the reader showed it) the
// pointer on every way out.
struct TransferGuard {
    platform::Grid* grid;
    bool pointer;
    ~TransferGuard() {
        GridBusy = false;
        if (grid) grid->setReDraw(true);
        if (pointer) SetMousePointer(vbDefault);
    }
};

bool readInto(Reader kind) {
    Main1* sheet = ActiveSheet();
    if (!sheet) {
        CancelFlag = true;
        return false;
    }
    platform::Grid* grid = sheet->Grid1;

    const bool printing = kind == Reader::GridPrint;
    const bool limited = kind == Reader::Grid || kind == Reader::ScanGrid;
    const bool allFields = kind == Reader::Grid || kind == Reader::GridPrint;
    TextTable& target = printing ? g_printText : g_sheetText;

    if (printing) ClearPrintText();
    if (!printing) SetMousePointer(vbHourglass);
    grid->setReDraw(false);
    GridBusy = true;
    TransferGuard guard{grid, !printing};

    try {
        // Headings from grid row 1.
        const int n = grid->MaxCols();
        ColHeaders.assign(size_t(n) + 1, QString());
        for (int c = 1; c <= n; ++c) ColHeaders[size_t(c)] = grid->GetText(c, 1);

        const platform::GridModel* cells = grid->cells();
        const int m = grid->MaxRows();
        int count = m - 1;
        for (int g = 2; g <= m; ++g) {
            const int r = g - 1;
            int empty = 0;
            QString texts[8];
            cells->rowTexts(g, 1, texts, 8);
            for (int c = 1; c <= 8; ++c) {
                if (texts[c - 1].isEmpty()) ++empty;
                target.set(c, r, std::move(texts[c - 1]));
            }
            PeakTwoTheta.at(size_t(r)) = singleOf(target.get(TwoTCol, r));
            PeakIntensity.at(size_t(r)) = singleOf(target.get(IntensityCol, r));
            if (allFields) {
                PeakD.at(size_t(r)) = singleOf(target.get(DCol, r));
                PeakName.at(size_t(r)) = target.get(NameCol, r);
                PeakColor.at(size_t(r)) = singleOf(target.get(ColorCol, r));
                PeakHkl.at(size_t(r)) = target.get(hklCol, r);
            }
            if (printing) {
                for (int c = 1; c <= 8; ++c)
                    if (target.get(c, r).size() > 11) cellOf(target, c, r).truncate(11);
            }
            if (empty == 8) {
                count = g - 2;
                break;
            }
            if (limited && r > 250 && !AllowManyRows) {
                const QString text = kind == Reader::Grid
                    ? QStringLiteral("This Option Only Works With Peak Files.  You Need to Extract Peaks From Your Data First.")
                    : QStringLiteral("This Option Only Works With a Maximum of 250 Peaks.  You Need to Extract Peaks From Your Data First.");
                MsgBox(text, vbExclamation, QStringLiteral("Cannot Proceed"));
                CancelFlag = true;
                return false;
            }
            if (g > MaxPeakRows) {
                MsgBox(QStringLiteral("Your data is too large (>50000 Rows).  This does not appear to be a XRD file."),
                       vbExclamation, QStringLiteral("Open File Error"));
                CancelFlag = true;
                return false;
            }
        }
        PeakCount = count;
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Error Reading Grid"));
        return false;
    }

    switch (kind) {
    case Reader::Grid:
        if (PeakTwoTheta[1] == 0.0f && PeakIntensity[1] == 0.0f && PeakD[1] == 0.0f) PeakCount = 0;
        break;
    case Reader::ScanGrid:
    case Reader::ScanGridForPlot:
        if (PeakTwoTheta[1] == 0.0f && PeakIntensity[1] == 0.0f) PeakCount = 0;
        break;
    case Reader::GridPrint:
        break;
    }
    return true;
}

bool writeFromTable() {
    Main1* sheet = ActiveSheet();
    if (!sheet) return false;
    platform::Grid* grid = sheet->Grid1;
    SetMousePointer(vbHourglass);
    TransferGuard guard{grid, true};
    try {
        if (PeakCount + 1 > GridRows) grid->setMaxRows(PeakCount + 1);
        grid->setReDraw(false);
        GridBusy = true;
        if (ColHeaders.empty()) throw std::out_of_range("Subscript out of range");
        grid->Row = 1;
        for (size_t c = 1; c < ColHeaders.size(); ++c) grid->SetText(int(c), 1, ColHeaders[c]);
        if (PeakCount < 0 || PeakCount > MaxPeakRows) throw std::out_of_range("Subscript out of range");
        platform::GridModel* cells = grid->cells();
        cells->reserveRows(PeakCount + 1);
        QStringView row[8];
        for (int r = 1; r <= PeakCount; ++r) {
            for (int c = 1; c <= 8; ++c) row[c - 1] = g_sheetText.get(c, r);
            cells->setRowCells(r + 1, 1, row, 8);
        }
        grid->Row = 1;
        grid->Col = 1;
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Load Grid Error"));
        return false;
    }
    return true;
}

}  // namespace

QString& SheetText(int c, int r) { return cellOf(g_sheetText, c, r); }
QString& PrintText(int c, int r) { return cellOf(g_printText, c, r); }

void ClearSheetText() { g_sheetText.clear(); }
void ClearPrintText() { g_printText.clear(); }

bool ReadGrid() { return readInto(Reader::Grid); }
bool ReadScanGrid() { return readInto(Reader::ScanGrid); }
bool ReadScanGridForPlot() { return readInto(Reader::ScanGridForPlot); }
bool ReadGridPrint() { return readInto(Reader::GridPrint); }
bool WriteGrid() { return writeFromTable(); }
bool WriteGrid2() { return writeFromTable(); }
void EmptyStartHook() {}
void EmptyEndHook() {}

namespace {
// The table's values at the start (their initialisers); the arrays start
// with MaxPeakRows + 1 empty entries each and are restored below.
const platform::StartValues kAtStart{std::tie(PeakCount, MaxIntensity, ColHeaders, GridRows, GridBusy, AllowManyRows)};
}  // namespace

void resetPeakTableState() {
    PeakTwoTheta.assign(MaxPeakRows + 1, 0.0f);
    PeakD.assign(MaxPeakRows + 1, 0.0f);
    PeakIntensity.assign(MaxPeakRows + 1, 0.0f);
    PeakColor.assign(MaxPeakRows + 1, 0.0f);
    PeakName.assign(MaxPeakRows + 1, QString());
    PeakHkl.assign(MaxPeakRows + 1, QString());
    ClearSheetText();
    ClearPrintText();
    kAtStart.restore();
}
