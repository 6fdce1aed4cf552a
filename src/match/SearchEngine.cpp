/*
 * Runs the mineral search and writes its result sheet. SearchPeaks sends one windowed query per
 * peak through the database browser's data control, appends the names of matching minerals to the
 * peaks' Name cells in SheetText, and grows MatchCount. SearchMatchSheet is the entry point for a
 * sheet: it reads the grid into the peak table, recomputes d-spacings, sorts and trims the rows,
 * searches, and writes a new sheet through WriteMatchSheet. WriteSearchedPeaks does the writing
 * for callers that keep their own peak lists. MatchCount must be zeroed before a search; PeakCount
 * and the peak arrays must be filled before WriteMatchSheet.
 */
#include "match/SearchEngine.h"

#include <QVariant>
#include <cmath>
#include <stdexcept>

#include "app/AppState.h"
#include "files/FileCommands.h"
#include "match/MatchValues.h"
#include "minerals/MineralData.h"
#include "minerals/Minerals.h"
#include "platform/Database.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/Convert.h"
#include "sheet/Main1.h"
#include "sheet/NumberFormat.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetPeaks.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"

using namespace platform;

namespace {

// rowid breaks ties, so records with the same name stay in table order.
const QString kOrder = QStringLiteral(" Order By [Mineral Name] ASC, rowid ASC");

// The query of one peak's window on a table, with the window bounds bound as
// values (the records in ascending order of mineral name; records of one name
// in the table's order).
void setWindowQuery(DataControl& data, const MineralTable& table, int mode, float lo, float hi) {
    // Bound values keep the float bounds out of the SQL text.
    const QVariant l = sqlNumber(lo), h = sqlNumber(hi);
    if (mode == -1) {
        // Accurate mode filters on d1 only; d2 and d3 are tested in code against the shown values.
        data.setRecordSource(findSelect(table) + QStringLiteral(" Where [d1] >= ? And [d1] <= ?") + kOrder, {l, h});
    } else {
        // And binds tighter than Or in SQL, so each pair of bounds forms one range test for its
        // column.
        data.setRecordSource(findSelect(table) +
                                 QStringLiteral(" Where [D1] >= ? And [D1] <= ? Or [D2] >= ? And [D2] <= ?"
                                                " Or [D3] >= ? And [D3] <= ?") +
                                 kOrder,
                             {l, h, l, h, l, h});
    }
}

// A reference d-spacing as the browser's grid shows it (three decimals), read
// back as a number; an empty field is 0.
double shownSpacing(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Text that is not a number is read by Val, as the grid's text would be.
    if (!ok) return vb::Val(v.toString());
    // Rounding to the three shown decimals makes the test match what the user sees: 1.23456
    // becomes "1.235" and then 1.235.
    return vb::Val(vb::Format(d, QStringLiteral("#0.000")));
}

bool within(double value, double centre, double tolerance) {
    return value >= centre - tolerance && value <= centre + tolerance;
}

// The centre and window of a peak: the general text of its d-spacing read
// back, minus and plus the tolerance, each rounded to single precision.
void windowOf(float d, double tolerance, float& lo, float& hi) {
    // Because the centre is the float's general text read back, the window is centred on the
    // printed value rather than on the float's exact binary value.
    const double centre = vb::Val(vb::CStr(d));
    lo = vb::CSng(centre - tolerance);
    hi = vb::CSng(centre + tolerance);
    // A bound outside the float range stops the search with error 6 rather than sending an
    // infinite bound.
    if (!std::isfinite(lo) || !std::isfinite(hi)) throw RuntimeError(6, QStringLiteral("Overflow"));
}

}  // namespace

MatchSearch searchOfSettings(float tolerance) {
    MatchSearch s;
    s.dataSet = DataSet;
    s.mode = AccurateMatch;
    // Both tolerances hold the float's value widened to double, for example the float nearest
    // 0.01, not the decimal 0.01 exactly.
    s.windowTolerance = double(tolerance);
    s.testTolerance = double(tolerance);
    return s;
}

bool AppendName(QString& cell, const QString& name) {
    if (cell.contains(name, Qt::CaseSensitive)) return false;
    cell += name;
    // The trailing blank separates names that are appended one after another.
    cell += u' ';
    return true;
}

int SearchCount(int available) {
    const int n = Multiphase ? 50 : 6;
    return n > available ? available : n;
}

void SearchPeaks(const std::vector<float>& d, int count, const MatchSearch& search) {
    // d is indexed from 1, so it needs count + 1 entries; a count of 0 passes with any d and sends
    // no query.
    if (count < 0 || (count > 0 && size_t(count) >= d.size())) throw std::out_of_range("Subscript out of range");

    // The browser is the query engine: loaded if it is not, and shown.  A
    // database that cannot be read ends the run here, before any message,
    // whatever browser was open.
    const MineralTable* table = tableForDataSet(search.dataSet);
    // The browser is loaded and shown before the message, so a database that cannot be read fails
    // here without the message appearing.
    Minerals* browser = Minerals::instanceForSearch(table);
    browser->show();
    MsgBox(QStringLiteral("  Opening Database.  The Search Match May Take a Minute"), vbExclamation,
           QStringLiteral("Search/Match"));
    SetMousePointer(vbHourglass);

    // Any other mode skips every query but still unloads the browser and shows the completion
    // message.
    const bool accurate = search.mode == -1, expanded = search.mode == 0;
    if (table && (accurate || expanded)) {
        DataControl& data = *browser->Data1;
        const Recordset& rs = data.recordset();
        const double tol = search.testTolerance;
        for (int i = 1; i <= count; ++i) {
            float lo = 0, hi = 0;
            windowOf(d[size_t(i)], search.windowTolerance, lo, hi);
            setWindowQuery(data, *table, search.mode, lo, hi);
            data.Refresh();
            const int n = rs.RecordCount();
            // Field 6 holds the name; fields 0, 2 and 4 are read as d1, d2 and d3.
            const int nameField = 6;
            if (rs.FieldCount() <= nameField) throw DatabaseError(QStringLiteral("The table has no mineral names."));
            // A reference to the cell, so appended names go straight into the sheet text of peak
            // i.
            QString& own = SheetText(NameCol, i);
            for (int r = 0; r < n; ++r) {
                const QString name = rs.value(r, nameField).toString();
                if (expanded) {
                    // Without countRecords, a name counts once for each peak whose cell newly
                    // gains it.
                    if (AppendName(own, name) && !search.countRecords) ++MatchCount;
                    continue;
                }
                // The record's d1 must lie within tol of peak i itself.
                if (!within(double(d[size_t(i)]), shownSpacing(rs.value(r, 0)), tol)) continue;
                const double d2 = shownSpacing(rs.value(r, 2)), d3 = shownSpacing(rs.value(r, 4));
                // Every pair of peaks (j matching d2, m matching d3) adds the name to peaks i, j
                // and m; j, m and i may be the same peak. For example, if d2 matches peaks 2 and 3
                // and d3 matches peak 3, the name goes to peaks i, 2 and 3, and MatchCount grows
                // by one only if the name is new to peak i.
                for (int j = 1; j <= count; ++j) {
                    if (!within(double(d[size_t(j)]), d2, tol)) continue;
                    for (int m = 1; m <= count; ++m) {
                        if (!within(double(d[size_t(m)]), d3, tol)) continue;
                        if (AppendName(own, name)) ++MatchCount;
                        AppendName(SheetText(NameCol, j), name);
                        AppendName(SheetText(NameCol, m), name);
                    }
                }
            }
            // With countRecords, every record the query returned counts, duplicate names included.
            if (expanded && search.countRecords) MatchCount += n;
        }
    }

    Minerals::Unload();
    if (search.completionMessage) ShowMatchCompletion();
}

bool ShowSearchFailure(const std::exception& failure, const QString& text, const QString& title) {
    SetMousePointer(vbDefault);
    // Only a DatabaseError carries a reason from the database, so only that case appends a
    // description and returns true.
    const auto* database = dynamic_cast<const DatabaseError*>(&failure);
    MsgBox(database ? text + QStringLiteral("\n\n") + database->description() : text, vbExclamation, title);
    return database != nullptr;
}

void ShowMatchCompletion() {
    MsgBox(QStringLiteral("There are ") + QString::number(MatchCount) +
               QStringLiteral(" matches.  Strongest matches shown in spreadsheet."),
           vbExclamation, QStringLiteral("Search/Match Complete"));
}

void ShowLongNames(Main1* sheet) {
    if (!sheet) return;
    sheet->Grid1->setAllowCellOverflow(true);
    // Sets the Name column and the three columns after it.
    for (int c = NameCol; c <= NameCol + 3; ++c) sheet->Grid1->setColWidth(c, 10);
}

Main1* WriteMatchSheet(bool markChanged) {
    FormatPeakTable();
    Main1* sheet = FileNew();
    if (!sheet) return nullptr;  // reported by FileNew; nothing is written
    // The new sheet keeps its own headings.
    platform::Grid* grid = sheet->Grid1;
    GridBusy = true;
    const int cols = grid->MaxCols();
    // ColHeaders is indexed from 1, so it needs cols + 1 entries; it is only grown, never shrunk.
    if (int(ColHeaders.size()) < cols + 1) ColHeaders.resize(size_t(cols) + 1);
    for (int c = 1; c <= cols; ++c) ColHeaders[size_t(c)] = grid->GetText(c, 1);
    ShowLongNames(sheet);
    WriteGrid();
    EmptyEndHook();
    SetMousePointer(vbDefault);
    if (markChanged)
        if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
    return sheet;
}

void SearchMatchSheet() {
    if (!ActiveSheet()) return;
    MatchCount = 0;
    SetMousePointer(vbHourglass);
    DefaultPointerAtEnd pointerBack;
    try {
        if (!ReadGrid()) {
            // Refused (the reader said why) or failed (reported): no search.
            CancelFlag = false;
            return;
        }
        ParseWavelength();
        const float lambda = float(WavelengthValue);
        for (int i = 1; i <= PeakCount; ++i) {
            float d = 0;
            // A d-spacing that cannot be computed from two-theta stops the whole run as error 11,
            // which the handler below reports.
            if (!SpacingOfTwoTheta(lambda, PeakTwoTheta.at(size_t(i)), d))
                throw RuntimeError(11, QStringLiteral("Division by zero"));
            PeakD[size_t(i)] = d;
        }
        dPrec = 3;

        // Whole rows move with their peaks.
        SortByFallingIntensity(PeakIntensity, PeakCount, [](int i, int j) {
            std::swap(PeakTwoTheta[size_t(i)], PeakTwoTheta[size_t(j)]);
            std::swap(PeakD[size_t(i)], PeakD[size_t(j)]);
            std::swap(PeakName[size_t(i)], PeakName[size_t(j)]);
            std::swap(PeakColor[size_t(i)], PeakColor[size_t(j)]);
            std::swap(PeakHkl[size_t(i)], PeakHkl[size_t(j)]);
            for (int c = 0; c < SheetTextCols; ++c) SheetText(c, i).swap(SheetText(c, j));
        });

        MatchCount = 0;
        // The cut comes after the sort, so the 50 strongest peaks are kept.
        if (PeakCount > 50) PeakCount = 50;
        for (int i = 1; i <= PeakCount; ++i)
            SetPeakRowTexts(i, PeakTwoTheta[size_t(i)], PeakIntensity[size_t(i)], PeakD[size_t(i)]);
        // For example, 4 peaks without Multiphase search 4, and 30 peaks search 6.
        const int searched = SearchCount(PeakCount);

        SearchPeaks(PeakD, searched, searchOfSettings(SearchTolerance));

        if (MatchCount != 0) {
            // Only the searched rows go to the result sheet; with no match, no sheet is written,
            // though SearchPeaks has already shown the count.
            PeakCount = searched;
            WriteMatchSheet(true);
        }
    } catch (const std::exception& e) {
        // ShowSearchFailure also restores the default pointer.
        ShowSearchFailure(e, QStringLiteral("  Search/Match Error"), QStringLiteral("Calculation Error"));
    }
}

void WriteSearchedPeaks(int searched, const std::vector<float>& twoTheta,
                        const std::vector<float>& d, const std::vector<float>& intensity,
                        std::vector<QString>& names) {
    // Without a match, the peak table and names are left untouched.
    if (MatchCount == 0) {
        SetMousePointer(vbDefault);
        return;
    }
    PeakCount = searched;
    for (int i = 1; i <= searched; ++i) {
        const size_t k = size_t(i);
        // at() throws if the peak table has fewer entries than searched.
        PeakTwoTheta.at(k) = twoTheta[k];
        PeakD.at(k) = d[k];
        PeakIntensity.at(k) = intensity[k];
        // The names are read from SheetText, where the search wrote them, before the other columns
        // of that row are overwritten.
        names[k] = SheetText(NameCol, i);
        SheetText(TwoTCol, i) = vb::CStr(twoTheta[k]);
        SheetText(DCol, i) = vb::CStr(d[k]);
        SheetText(IntensityCol, i) = vb::CStr(intensity[k]);
    }
    WriteMatchSheet(true);
}
