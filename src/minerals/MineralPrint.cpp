/*
 * Prints grid rows as a text list for the browser and the information window. Each entry point
 * builds a Layout of title, headers, tab columns and grid column count, then passes it to
 * printRows. printRows shows the print dialog and reads the wanted rows' cell texts. It then
 * prints the title, an empty line, the headers and the rows once per copy before ending the
 * document. Errors after the dialog discard the job and go to ReportPrintError.
 */
#include "minerals/MineralPrint.h"

#include <vector>

#include "app/AppState.h"
#include "platform/PrintSetup.h"
#include "app/FrameServices.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/Desktop.h"
#include "platform/Printer.h"
#include "platform/RuntimeError.h"

namespace {

struct Layout {
    QString title;
    QStringList headers;  // one per item
    // printLine reads columns[i-1] for each item after the first, so there must be at least
    // gridColumns - 1 entries.
    std::vector<int> columns;  // the character column of items 2..n
    int gridColumns;           // items are grid columns 0..gridColumns-1
};

void setFont(platform::Printer& p, double size) {
    p.setFontSize(size);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(size);
    // Bold and italic are cleared so the title and the list print plain.
    p.setFontBold(false);
    p.setFontItalic(false);
}

void printLine(platform::Printer& p, const Layout& layout, const QStringList& texts) {
    std::vector<platform::PrintItem> items;
    for (int i = 0; i < texts.size(); ++i) {
        // Example with the browser layout: "d1", a tab to column 10, "Int", a tab to column 20,
        // "d2", and so on up to "Mineral Name" at column 60.
        if (i > 0) items.push_back(platform::Tab(layout.columns[size_t(i - 1)]));
        items.emplace_back(texts[i]);
    }
    p.Print(items);
}

// The print job: the print dialog, the page set-up, then for each copy the
// title, an empty line, the header line and the rows, the list running on
// over as many pages as it needs.
void printRows(platform::DataGrid& grid, const Layout& layout, MineralPrintKind kind) {
    ShowPrintDialog1();
    // The flag is cleared so the next caller of the dialog does not see this cancel.
    if (CancelFlag) {
        CancelFlag = false;
        return;
    }
    platform::Printer& p = platform::CurrentPrinter();
    try {
        ApplyPageSetup(p);
        // The rows as the grid shows them: every row of the result, or the
        // current one.
        std::vector<int> rows;
        if (kind == MineralPrintKind::All) {
            // Rows follow the grid's display and its current sort; their texts are read before the
            // first page so every copy prints the same lines.
            for (int r = 0; r < grid.Rows(); ++r) rows.push_back(r);
        } else {
            // Print Current Row with no current row is reported like a database error.
            if (grid.Row() < 0) throw platform::DatabaseError(QStringLiteral("No current record."));
            rows.push_back(grid.Row());
        }
        std::vector<QStringList> texts;
        texts.reserve(rows.size());
        for (int r : rows) {
            QStringList row;
            for (int c = 0; c < layout.gridColumns; ++c) row << grid.CellText(r, c);
            texts.push_back(row);
        }
        const int copies = Copies < 1 ? 1 : Copies;
        for (int k = 1; k <= copies; ++k) {
            if (k > 1) p.NewPage();
            setFont(p, 12);
            // The page is 100 units wide and 200 high: a title 30 units wide starts at x = 50 - 15
            // = 35, centred, one unit from the top.
            p.Scale(0, 0, 100, 200);
            const double w = p.TextWidth(layout.title);
            p.CurrentY = 1;
            p.CurrentX = 50 - w / 2;
            p.Print(layout.title);
            p.Print();
            setFont(p, 8);
            printLine(p, layout, layout.headers);
            for (const QStringList& row : texts) printLine(p, layout, row);
        }
        p.EndDoc();
        // Afterwards the grid is left on its last column and, for Print All, on the last row
        // printed.
        grid.setCol(layout.gridColumns - 1);
        if (kind == MineralPrintKind::All && !rows.empty()) grid.setRow(rows.back());
    } catch (const platform::RuntimeError& e) {
        // A failed job is discarded, not sent half-done.
        if (p.documentOpen()) p.KillDoc();
        ReportPrintError(e);
    }
    platform::SetMousePointer(platform::vbDefault);
}

}  // namespace

// XRD Minerals A, XRD Minerals B and any unknown name share the XRD title; only Clay depends on
// the kind.
QString mineralPrintTitle(const QString& activeDataSet, MineralPrintKind kind) {
    if (activeDataSet == QLatin1String("Rock Forming")) return QStringLiteral("Rock Forming Mineral Database Results");
    if (activeDataSet == QLatin1String("Economic")) return QStringLiteral("Economic Mineral Database Results");
    if (activeDataSet == QLatin1String("Clay"))
        return kind == MineralPrintKind::All ? QStringLiteral("Clay Database Results")
                                             : QStringLiteral("Clay Mineral Database Results");
    return QStringLiteral("Mineral XRD Database Results");
}

void printMineralRecords(platform::DataGrid& grid, const QString& activeDataSet, MineralPrintKind kind) {
    const Layout layout{mineralPrintTitle(activeDataSet, kind),
                        {QStringLiteral("d1"), QStringLiteral("Int"), QStringLiteral("d2"), QStringLiteral("Int"),
                         QStringLiteral("d3"), QStringLiteral("Int"), QStringLiteral("Mineral Name")},
                        {10, 20, 30, 40, 50, 60},
                        7};
    printRows(grid, layout, kind);
}

void printInfoRecords(platform::DataGrid& grid, MineralPrintKind kind) {
    const Layout layout{QStringLiteral("Mineral XRD Database Results"),
                        {QStringLiteral("Mineral Name"), QStringLiteral("Formula"), QStringLiteral("Crystal System")},
                        {50, 100},
                        3};
    printRows(grid, layout, kind);
}
