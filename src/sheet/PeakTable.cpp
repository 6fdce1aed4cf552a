#include "sheet/PeakTable.h"

#include <QLatin1StringView>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

#include "app/AppState.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/CellRow.h"
#include "platform/Grid.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "platform/StartValues.h"

using namespace platform;

namespace {

using platform::CellRow;

const CellRow kEmptyRow;

// A text table of SheetTextCols columns by rows 0..MaxPeakRows.  The texts
// of columns 1..8 (those the readers take from a sheet's grid and the
// writers give back) are kept per row in one compact block, as the grid
// keeps them, so that a row is read and written without a string per cell;
// the other columns are strings.  A cell of columns 1..8 handed out as a
// string is opened: its string holds its text from then on, until its row
// is read again or the table is cleared.  Strings are held in blocks of rows,
// a block made on the first use of one of its cells; a cell keeps its
// address until the table is cleared (callers hold references to two cells
// at once).
class TextTable {
public:
    static constexpr int kRowCols = 8;  // columns 1..kRowCols in the row blocks
    static bool inRow(int c) { return c >= 1 && c <= kRowCols; }

    QString& cell(int c, int r) {
        check(c, r);
        QString& text = slot(c, r);
        if (inRow(c) && !isOpen(c, r)) {
            text = view(c, r).toString();
            room(r);
            m_open[size_t(r)] |= bit(c);
        }
        return text;
    }
    // The cell's text where it is held, valid until the cell changes.
    CellRow::Text view(int c, int r) const {
        check(c, r);
        if (inRow(c) && !isOpen(c, r)) return size_t(r) < m_rows.size() ? m_rows[size_t(r)].view(c - 1) : CellRow::Text{};
        const std::unique_ptr<QString[]>& block = blockOf(c, r);
        return block ? CellRow::Text::of(block[size_t(r) & (kBlockRows - 1)]) : CellRow::Text{};
    }
    QString value(int c, int r) const {
        check(c, r);
        if (inRow(c) && !isOpen(c, r)) return view(c, r).toString();
        const std::unique_ptr<QString[]>& block = blockOf(c, r);
        return block ? block[size_t(r) & (kBlockRows - 1)] : QString();
    }
    // Columns 1..8 of row r made the cells 0..7 of `from` (null: empty).
    void readRow(int r, const CellRow* from) {
        check(1, r);
        room(r);
        if (uint8_t& open = m_open[size_t(r)]) {
            for (int c = 1; c <= kRowCols; ++c)
                if (open & bit(c)) slot(c, r).clear();
            open = 0;
        }
        if (from) m_rows[size_t(r)].copyFrom(*from, kRowCols);
        else m_rows[size_t(r)] = CellRow();
    }
    // Cells (columns[k], r) set to texts[k]; the row block written once.
    void setCells(int r, const int* columns, const CellRow::Text* texts, int n) {
        for (int k = 0; k < n; ++k) check(columns[k], r);
        room(r);
        // Columns side by side in the block (the number columns 1..3): the
        // row's texts replaced at once.
        int first = INT_MAX, last = 0;
        uint32_t seen = 0;
        for (int k = 0; k < n; ++k) {
            const int c = columns[k];
            if (!inRow(c) || isOpen(c, r) || (seen & bit(c))) {
                first = INT_MAX;
                break;
            }
            seen |= bit(c);
            first = std::min(first, c);
            last = std::max(last, c);
        }
        if (n > 0 && first != INT_MAX && last - first + 1 == n) {
            CellRow::Text inOrder[kRowCols];
            for (int k = 0; k < n; ++k) inOrder[columns[k] - first] = texts[k];
            m_rows[size_t(r)].replace(first - 1, inOrder, n);
            return;
        }
        CellRow::Text row[kRowCols];
        bool inBlock = false;
        for (int k = 0; k < n; ++k) {
            const int c = columns[k];
            if (inRow(c) && !isOpen(c, r)) {
                if (!inBlock) {
                    m_rows[size_t(r)].views(0, row, kRowCols);
                    inBlock = true;
                }
                row[c - 1] = texts[k];
            } else {
                slot(c, r) = texts[k].toString();
            }
        }
        if (inBlock) m_rows[size_t(r)].assign(row, kRowCols);
    }
    // Row r's block when no cell of it is open; null otherwise.
    const CellRow* closedRow(int r) const {
        if (size_t(r) >= m_rows.size()) return &kEmptyRow;
        return m_open[size_t(r)] ? nullptr : &m_rows[size_t(r)];
    }
    void reserveRows(int rows) {
        rows = std::min(rows, MaxPeakRows + 1);
        if (rows > 0 && size_t(rows) > m_rows.capacity()) {
            m_rows.reserve(size_t(rows));
            m_open.reserve(size_t(rows));
        }
    }
    // Every cell empty, and no memory held for them.
    void clear() {
        for (std::unique_ptr<QString[]>& block : m_blocks) block.reset();
        std::vector<CellRow>().swap(m_rows);
        std::vector<uint8_t>().swap(m_open);
    }

private:
    static constexpr int kBlockShift = 10;
    static constexpr size_t kBlockRows = size_t(1) << kBlockShift;
    static constexpr size_t kBlocksPerColumn = (size_t(MaxPeakRows) >> kBlockShift) + 1;
    std::array<std::unique_ptr<QString[]>, size_t(SheetTextCols) * kBlocksPerColumn> m_blocks;
    std::vector<CellRow> m_rows;   // columns 1..8 of each row, cell c - 1
    std::vector<uint8_t> m_open;   // per row, bit c - 1: column c held by its string

    static void check(int c, int r) {
        if (c < 0 || c >= SheetTextCols || r < 0 || r > MaxPeakRows)
            throw std::out_of_range("Subscript out of range");
    }
    static uint8_t bit(int c) { return uint8_t(1u << (c - 1)); }
    bool isOpen(int c, int r) const { return size_t(r) < m_open.size() && (m_open[size_t(r)] & bit(c)); }
    void room(int r) {
        if (size_t(r) >= m_rows.size()) {
            m_rows.resize(size_t(r) + 1);
            m_open.resize(size_t(r) + 1);
        }
    }
    const std::unique_ptr<QString[]>& blockOf(int c, int r) const {
        return m_blocks[size_t(c) * kBlocksPerColumn + size_t(r >> kBlockShift)];
    }
    QString& slot(int c, int r) {
        std::unique_ptr<QString[]>& block = m_blocks[size_t(c) * kBlocksPerColumn + size_t(r >> kBlockShift)];
        if (!block) block = std::make_unique<QString[]>(kBlockRows);
        return block[size_t(r) & (kBlockRows - 1)];
    }
};

TextTable g_sheetText;
TextTable g_printText;

QString& cellOf(TextTable& table, int c, int r) { return table.cell(c, r); }

// The leading number of a cell as a single; a number beyond the single
// range is an overflow, not the largest single.
float singleOf(const CellRow::Text& text) {
    if (text.isEmpty()) return 0.0f;
    float value = 0;
    const bool ok = text.utf16
        ? vb::TryValS(QStringView(static_cast<const char16_t*>(text.data), qsizetype(text.length)), value)
        : vb::TryValS(QLatin1StringView(static_cast<const char*>(text.data), qsizetype(text.length)), value);
    if (!ok) throw std::overflow_error("Overflow");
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
        target.reserveRows(m);
        for (int g = 2; g <= m; ++g) {
            const int r = g - 1;
            const CellRow* source = cells->storedRow(g);
            target.readRow(r, source);
            // The row's cells as read (the table's columns 1..8 hold them now).
            CellRow::Text read[TextTable::kRowCols];
            (source ? source : &kEmptyRow)->views(0, read, TextTable::kRowCols);
            int empty = 0;
            for (const CellRow::Text& t : read)
                if (t.isEmpty()) ++empty;
            auto cellText = [&](int c) { return TextTable::inRow(c) ? read[c - 1] : target.view(c, r); };
            PeakTwoTheta.at(size_t(r)) = singleOf(cellText(TwoTCol));
            PeakIntensity.at(size_t(r)) = singleOf(cellText(IntensityCol));
            if (allFields) {
                PeakD.at(size_t(r)) = singleOf(cellText(DCol));
                PeakName.at(size_t(r)) = TextTable::inRow(NameCol) ? read[NameCol - 1].toString() : target.value(NameCol, r);
                PeakColor.at(size_t(r)) = singleOf(cellText(ColorCol));
                PeakHkl.at(size_t(r)) = TextTable::inRow(hklCol) ? read[hklCol - 1].toString() : target.value(hklCol, r);
            }
            if (printing) {
                for (int c = 1; c <= 8; ++c)
                    if (read[c - 1].length > 11) cellOf(target, c, r).truncate(11);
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
        // The rows announced to the view once, as one block.
        struct Changes {
            platform::GridModel* cells;
            int rows;
            ~Changes() { cells->endChanges(1, 2, TextTable::kRowCols, rows + 1); }
        } changes{cells, PeakCount};
        cells->beginChanges();
        CellRow::Text row[TextTable::kRowCols];
        for (int r = 1; r <= PeakCount; ++r) {
            if (const CellRow* closed = g_sheetText.closedRow(r)) {
                cells->setRowCopy(r + 1, *closed, TextTable::kRowCols);
                continue;
            }
            for (int c = 1; c <= TextTable::kRowCols; ++c) row[c - 1] = g_sheetText.view(c, r);
            cells->setRowCells(r + 1, 1, row, TextTable::kRowCols);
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

void SetSheetTexts(int r, const int* columns, const QLatin1StringView* texts, int n) {
    CellRow::Text views[8];
    if (n < 0 || n > 8) throw std::out_of_range("Subscript out of range");
    for (int k = 0; k < n; ++k) views[k] = CellRow::Text::latin1(texts[k].data(), int(texts[k].size()));
    g_sheetText.setCells(r, columns, views, n);
}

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
const auto kAtStart = KORVANE_START_VALUES(PeakCount, MaxIntensity, ColHeaders, GridRows, GridBusy, AllowManyRows);
const auto kArrays = KORVANE_RESET_VALUES(PeakTwoTheta, PeakD, PeakIntensity, PeakColor, PeakName, PeakHkl);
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
