// The search/match engine: the observed peaks' d-spacings against one table of
// the mineral database, one query per searched peak through the database
// browser's data control, the names of the matching minerals appended to the
// peaks' Name cells, and the result sheet.
//
// Every search of the program is this one engine: the search of a sheet's
// peak list (SearchMatchSheet below), the automatic search of scan data
// (AutoSearch.h), and the searches of the graph windows.  What differs between
// them (where the peaks come from, the tolerances, the mode, how the count
// grows, who shows the completion message) are the parameters of MatchSearch
// and the steps each entry point runs around SearchPeaks.
#pragma once

#include <QString>
#include <exception>
#include <vector>

class Main1;

// One search: the table, the mode, the tolerances and the counting rule.
struct MatchSearch {
    // The mineral table by its long name ("XRD Minerals A" ...); any other
    // text sends no query (nothing is found).
    QString dataSet;
    // -1 accurate: the query takes the records whose d1 lies in the peak's
    //    window, and a record counts only when its d1, d2 and d3 (as shown,
    //    to three decimals) each lie within testTolerance of a searched peak;
    //  0 expanded: the query takes the records with d1, d2 or d3 in the
    //    window, and every record's name goes to the peak;
    //  any other value: no query.
    int mode = -1;
    // Half-width of the query windows: lo and hi are the peak's d-spacing
    // (its general text read back) minus and plus this, in single precision.
    double windowTolerance = 0.0;
    // Half-width of the accurate test of d1, d2 and d3 (bounds included).
    double testTolerance = 0.0;
    // Expanded mode: MatchCount grows by the number of records each query
    // returned, instead of by one per name newly added to the peak's cell.
    bool countRecords = false;
    // Show "There are N matches..." when the search is done (the graph
    // windows' commands show it themselves).
    bool completionMessage = true;
};

// The tolerance as a search of the sheet takes it: the single-precision value
// itself for the windows and for the test.
MatchSearch searchOfSettings(float tolerance);

// Appends a name to a Name cell: the name and one blank, unless the cell
// already contains the name (a literal, case-sensitive test: also inside a
// longer name).  True when the cell changed.
bool AppendName(QString& cell, const QString& name);

// The strongest peaks searched: 50 with Multiphase, else 6, never more than
// the peaks there are.
int SearchCount(int available);

// The search proper, for peaks 1..count whose d-spacings are d[1..count]:
// loads the database browser (if it is not) and shows it, tells the user that
// the search may take a minute, sends one query per peak, appends each
// matching mineral's name to the peaks' Name cells SheetText(NameCol, k),
// grows MatchCount, unloads the browser and (if asked) shows the completion
// message.  A failure throws (platform::RuntimeError or std::exception); the
// browser then stays loaded.
void SearchPeaks(const std::vector<float>& d, int count, const MatchSearch& search);

// The failure message of a search: `text` titled `title`, and after a failed
// read of the reference database (platform::DatabaseError) the database's
// reason below it.  Restores the default pointer first.  True for a failed
// read: the command then ends with no result of its own.
bool ShowSearchFailure(const std::exception& failure, const QString& text, const QString& title);

// "There are " MatchCount " matches.  Strongest matches shown in
// spreadsheet.", titled "Search/Match Complete".
void ShowMatchCompletion();

// The result sheet of rows 1..PeakCount of the peak table and SheetText:
// formats the numbers (FormatPeakTable), makes a new sheet (the active window
// from then on), keeps its own headings, lets long names run on into the
// empty cells beside them, writes the rows and, with `markChanged`, marks the
// sheet changed.  None when no sheet could be made (reported by FileNew).
Main1* WriteMatchSheet(bool markChanged);

// After a graph window's search: with a match, its first `searched` peaks
// (entries 1..searched of the window's lists) go into the peak table and
// SheetText, take the names the search wrote, and a changed result sheet
// shows them; without a match only the pointer is restored.
void WriteSearchedPeaks(int searched, const std::vector<float>& twoTheta,
                        const std::vector<float>& d, const std::vector<float>& intensity,
                        std::vector<QString>& names);

// A sheet's Name column and the three after it 10 characters wide, with long
// texts running on into the empty cells to their right.
void ShowLongNames(Main1* sheet);

// The search of the active sheet's peak list (Options > Search/Match...): the
// sheet read into the peak table, every d-spacing recomputed from two-theta
// at the current wavelength (and the d-spacing decimals set to 3), the rows
// (whole rows, every column) sorted by falling intensity and cut to the
// strongest 50, the strongest 6 (or 50) searched with AccurateMatch,
// SearchTolerance and DataSet; with at least one match a new sheet, marked
// changed, shows the searched peaks with their names.  A failure shows
// "  Search/Match Error" titled "Calculation Error".
void SearchMatchSheet();
