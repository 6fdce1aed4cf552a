/*
 * Tests how the peak readers copy the active sheet's grid into the global peak arrays and the
 * SheetText and PrintText tables, and how WriteGrid and WriteGrid2 write the texts back. Table row
 * r sits on grid row r + 1, because grid row 1 holds the headings. The readers and writers share
 * globals with the tests: PeakCount, CancelFlag, AllowManyRows, GridBusy, NameCol and ColHeaders.
 * Several tests preset these globals so that a change, or its absence, can be seen after a failed
 * call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <stdexcept>
#include <utility>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "platform/Dialogs.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace testing_support;


namespace {

class PeakTableTest : public ::testing::Test {
protected:
    // SetUp creates the frame and takes the active sheet's grid; the ASSERT ends the test there
    // when no sheet exists.
    void SetUp() override {
        createFrame();
        sheet = ActiveSheet();
        ASSERT_NE(sheet, nullptr);
        grid = sheet->Grid1;
    }
    // Fills table rows first..last (grid rows +1) with numbered values.
    void fillRows(int first, int last) {
        // Redraw is off during the bulk fill and is turned back on, since later tests expect
        // grid->ReDraw() to be true. For example, fillRows(1, 3) writes grid rows 2 to 4: column 1
        // gets "10.01" to "10.03" and column 2 gets "1" to "3".
        grid->setReDraw(false);
        for (int r = first; r <= last; ++r) {
            grid->SetText(1, r + 1, QString::number(10 + r * 0.01, 'f', 2));
            grid->SetText(2, r + 1, QString::number(r));
        }
        grid->setReDraw(true);
    }
    Main1* sheet = nullptr;
    platform::Grid* grid = nullptr;
};

// With no data, ReadGrid still succeeds, and index 1 of each array reads zero or empty. ColHeaders
// has 101 entries, and the first six carry the default headings.
TEST_F(PeakTableTest, EmptySheetGivesNoPeaksAndKeepsTheHeadings) {
    ASSERT_TRUE(ReadGrid());
    EXPECT_EQ(PeakCount, 0);
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(SheetText(c, 1), "");
    EXPECT_EQ(PeakTwoTheta[1], 0.0f);
    EXPECT_EQ(PeakName[1], "");
    ASSERT_EQ(ColHeaders.size(), 101u);
    EXPECT_EQ(ColHeaders[1], "Two-Theta");
    EXPECT_EQ(ColHeaders[2], "Intensity");
    EXPECT_EQ(ColHeaders[3], "D-Spacing");
    EXPECT_EQ(ColHeaders[4], "hkl");
    EXPECT_EQ(ColHeaders[5], "Name");
    EXPECT_EQ(ColHeaders[6], "Color");
}

TEST_F(PeakTableTest, CellTextsReadByTheLeadingNumberAndKeptVerbatim) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {{"12.5 deg", 12.5f}, {"1,5", 1.0f}, {"abc", 0.0f}, {"", 0.0f}, {" 3 4.5", 34.5f}, {"2.5E1x", 25.0f}};
    int row = 2;
    for (const Case& c : cases) {
        // Without a numeric two-theta, the rows "abc" and "" would end the table early.
        grid->SetText(1, row, "20");           // two-theta keeps every row in the table
        grid->SetText(2, row, QString::fromLatin1(c.text));  // intensity
        grid->SetText(3, row, QString::fromLatin1(c.text));  // d-spacing
        ++row;
    }
    ASSERT_TRUE(ReadGrid());
    ASSERT_EQ(PeakCount, 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_FLOAT_EQ(PeakIntensity[size_t(i) + 1], cases[i].value);
        EXPECT_FLOAT_EQ(PeakD[size_t(i) + 1], cases[i].value);
        EXPECT_EQ(SheetText(2, i + 1), QString::fromLatin1(cases[i].text));
    }
}

// Table row 4 (grid row 5) has text only in column 9, which the readers skip, so the table ends
// there and rows 5 to 6 are never reached. Table row 3 loses its numbers but keeps the blank in
// column 4, so it still counts.
TEST_F(PeakTableTest, AnAllEmptyRowEndsTheTable) {
    fillRows(1, 3);
    grid->SetText(9, 5, "only past column 8");  // row 4 of the table counts as empty
    fillRows(5, 6);
    grid->SetText(4, 4, " ");  // a blank cell is not empty: row 3 stays in
    grid->SetText(1, 4, "");
    grid->SetText(2, 4, "");
    ASSERT_TRUE(ReadGrid());
    EXPECT_EQ(PeakCount, 3);
    EXPECT_EQ(SheetText(4, 3), " ");
}

// Grid row 2 holds a name and a d-spacing; the d-spacing alone keeps it, giving 1 + 3 rows. After
// the d-spacing is cleared, the name alone does not, and the table is empty.
TEST_F(PeakTableTest, FirstRowWithoutNumbersCountsAsEmpty) {
    grid->SetText(5, 2, "Quartz");
    grid->SetText(3, 2, "3.34");  // d-spacing only
    fillRows(2, 4);
    ASSERT_TRUE(ReadGrid());
    EXPECT_EQ(PeakCount, 4) << "d-spacing of row 1 keeps the table";

    grid->SetText(3, 2, "");
    ASSERT_TRUE(ReadGrid());
    EXPECT_EQ(PeakCount, 0);

    // The scan reader looks at two-theta and intensity only.
    grid->SetText(3, 2, "3.34");
    // ReadScanGrid checks only two-theta and intensity, so the d-spacing row does not count here.
    ASSERT_TRUE(ReadScanGrid());
    EXPECT_EQ(PeakCount, 0);
}

TEST_F(PeakTableTest, RowLimitOfThePeakReaders) {
    struct Case {
        bool (*reader)();
        const char* message;
    } cases[] = {
        {&ReadGrid, "This Option Only Works With Peak Files.  You Need to Extract Peaks From Your Data First."},
        {&ReadScanGrid, "This Option Only Works With a Maximum of 250 Peaks.  You Need to Extract Peaks From Your Data First."},
    };
    // 250 rows pass both readers; row 251 makes each of them fail with its own message.
    fillRows(1, 250);
    for (const Case& c : cases) {
        ASSERT_TRUE(c.reader());
        EXPECT_EQ(PeakCount, 250);
    }
    fillRows(251, 251);
    for (const Case& c : cases) {
        DialogScript script;
        script.answer(platform::vbOK);
        // PeakCount is preset to 7 to show that a refused read leaves it alone; CancelFlag is
        // cleared to show that the refusal sets it.
        PeakCount = 7;
        CancelFlag = false;
        EXPECT_FALSE(c.reader());
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(script.last().title, "Cannot Proceed");
        EXPECT_EQ(script.last().style, platform::vbExclamation);
        EXPECT_TRUE(CancelFlag);
        EXPECT_EQ(PeakCount, 7);
        // Even on failure, redraw is restored and GridBusy is cleared.
        EXPECT_TRUE(grid->ReDraw());
        EXPECT_FALSE(GridBusy);
    }
    // Whole scans pass with AllowManyRows, and the plot reader has no limit.
    CancelFlag = false;
    // AllowManyRows lifts ReadGrid's 250-row limit. The grid needs 10001 rows for 10000 table rows
    // plus the headings.
    AllowManyRows = true;
    grid->setMaxRows(10001);
    fillRows(1, 10000);
    ASSERT_TRUE(ReadGrid());
    EXPECT_EQ(PeakCount, 10000);
    AllowManyRows = false;
    // ReadScanGridForPlot succeeds even after AllowManyRows is turned off again.
    ASSERT_TRUE(ReadScanGridForPlot());
    EXPECT_EQ(PeakCount, 10000);
    EXPECT_FALSE(CancelFlag);
}

TEST_F(PeakTableTest, FullGridWithoutEmptyRow) {
    // All 39 table rows are filled, so no empty row follows them, and the grid's end stops the
    // read.
    grid->setMaxRows(40);
    fillRows(1, 39);
    ASSERT_TRUE(ReadGridPrint());
    EXPECT_EQ(PeakCount, 39);
}

// 50000 table rows reach grid row 50001, which triggers the size error in both ReadGrid and
// ReadGridPrint. PeakCount stays 3 and CancelFlag is set. Once grid row 50001 is emptied, 49999
// rows pass.
TEST_F(PeakTableTest, SizeStopAtGridRow50001StopsTheCaller) {
    grid->setMaxRows(50002);
    fillRows(1, 50000);
    AllowManyRows = true;
    PeakCount = 3;
    {
        DialogScript script;
        script.answer(platform::vbOK);
        EXPECT_FALSE(ReadGrid());
        EXPECT_EQ(script.last().prompt,
                  "Your data is too large (>50000 Rows).  This does not appear to be a XRD file.");
        EXPECT_EQ(script.last().title, "Open File Error");
    }
    EXPECT_EQ(PeakCount, 3);
    EXPECT_TRUE(CancelFlag);
    CancelFlag = false;
    {
        DialogScript script;
        script.answer(platform::vbOK);
        EXPECT_FALSE(ReadGridPrint());
        EXPECT_EQ(script.last().title, "Open File Error");
    }
    // 49999 rows pass.
    grid->SetText(1, 50001, "");
    grid->SetText(2, 50001, "");
    ASSERT_TRUE(ReadGrid());
    EXPECT_EQ(PeakCount, 49999);
}

// PrintText keeps the first 11 characters of a cell, for example "12.34567890" and "Quartz alph".
// PeakTwoTheta and PeakName still come from the full text.
TEST_F(PeakTableTest, PrintReaderCutsCellsButParsesTheWholeText) {
    grid->SetText(1, 2, "12.345678901234");
    grid->SetText(5, 2, "Quartz alpha low 001");
    ASSERT_TRUE(ReadGridPrint());
    EXPECT_EQ(PrintText(1, 1), "12.34567890");
    EXPECT_EQ(PrintText(5, 1), "Quartz alph");
    EXPECT_FLOAT_EQ(PeakTwoTheta[1], 12.345678901234f);
    EXPECT_EQ(PeakName[1], "Quartz alpha low 001");
    EXPECT_EQ(SheetText(1, 1), "") << "the print reader leaves SheetText alone";
}

// The table holds memory only for the cells used; every cell of the full
// 13 x 50001 shape is still there, keeps its text and its address until the
// table is cleared (a sort holds two cells at once), and nothing outside it.
TEST(SheetTextTable, EveryCellOfTheShapeKeepsItsTextAndItsPlace) {
    // SheetText covers columns 0 to 12 and rows 0 to 50000. The references it returns stay valid
    // while other cells are created, which lets std::swap hold two of them at once. ClearSheetText
    // empties that table without touching PrintText.
    ClearSheetText();
    QString& first = SheetText(1, 1);
    first = "first";
    const std::pair<int, int> cells[] = {{0, 0}, {12, 50000}, {5, 1023}, {5, 1024}, {8, 25000}, {1, 2}};
    for (auto [c, r] : cells) SheetText(c, r) = QString("%1,%2").arg(c).arg(r);
    // Stepping by 97 touches rows along the whole of column 3 before the address of cell (1, 1) is
    // checked again.
    for (int r = 0; r <= MaxPeakRows; r += 97) (void)SheetText(3, r);  // reaching every block of a column
    EXPECT_EQ(&first, &SheetText(1, 1));
    std::swap(SheetText(1, 1), SheetText(12, 50000));
    EXPECT_EQ(SheetText(1, 1), "12,50000");
    EXPECT_EQ(SheetText(12, 50000), "first");
    for (auto [c, r] : cells)
        if (!(c == 12 && r == 50000)) {
            EXPECT_EQ(SheetText(c, r), QString("%1,%2").arg(c).arg(r));
        }
    EXPECT_EQ(SheetText(12, 49999), "");

    // One step past each edge, for example column 13 or row 50001, throws in both tables.
    for (auto [c, r] : {std::pair{-1, 0}, {13, 0}, {0, -1}, {0, 50001}}) {
        EXPECT_THROW(SheetText(c, r), std::out_of_range) << c << "," << r;
        EXPECT_THROW(PrintText(c, r), std::out_of_range) << c << "," << r;
    }
    PrintText(4, 4) = "print";
    ClearSheetText();
    for (auto [c, r] : cells) EXPECT_EQ(SheetText(c, r), "");
    EXPECT_EQ(PrintText(4, 4), "print") << "the two tables are apart";
    ClearPrintText();
    EXPECT_EQ(PrintText(4, 4), "");
}

// The cells read from the grid are the table's texts, however they are
// reached: through SheetText (which may change them), set several at once,
// or written back; a new read puts the grid's texts back into the same cells.
TEST_F(PeakTableTest, ReadTextsAreTheTablesUntilChangedAndWrittenBack) {
    // The second row has five cells, so value() returns empty for its columns 6 to 8. " 5" in the
    // colour column reads as 5.
    const QStringList rows[] = {{"26.6", "100", "3.3439", "1 0 1", "Quartz α", " 5", "", "h"},
                                {"20.86", "19.8", "", "", "a name longer than a handle holds"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c <= rows[r].size(); ++c) grid->SetText(c, r + 2, rows[r][c - 1]);
    ASSERT_TRUE(ReadGrid());
    ASSERT_EQ(PeakCount, 2);
    EXPECT_EQ(PeakName[1], "Quartz α");
    EXPECT_EQ(PeakName[2], "a name longer than a handle holds");
    EXPECT_FLOAT_EQ(PeakColor[1], 5.0f);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 8; ++c) EXPECT_EQ(SheetText(c, r), rows[r - 1].value(c - 1)) << r << "," << c;

    // This reference is checked again after the later ReadGrid: the read refills the same cell
    // rather than moving it.
    QString& cell = SheetText(1, 1);
    cell = "changed";
    const int columns[] = {3, 1, 10};
    const QLatin1StringView texts[] = {QLatin1StringView("d"), QLatin1StringView("t"), QLatin1StringView("ten")};
    // Sets columns 3, 1 and 10 of table row 2. WriteGrid puts that row on grid row 3. Column 10
    // lies outside the 8 columns read, so the next ReadGrid leaves "ten" in place.
    SetSheetTexts(2, columns, texts, 3);
    EXPECT_EQ(SheetText(10, 2), "ten");
    ASSERT_TRUE(WriteGrid());
    EXPECT_EQ(grid->GetText(1, 2), "changed");
    EXPECT_EQ(grid->GetText(5, 2), "Quartz α");
    EXPECT_EQ(grid->GetText(1, 3), "t");
    EXPECT_EQ(grid->GetText(3, 3), "d");
    EXPECT_EQ(grid->GetText(5, 3), "a name longer than a handle holds");

    grid->SetText(1, 2, "26.7");
    ASSERT_TRUE(ReadGrid());
    EXPECT_EQ(&cell, &SheetText(1, 1));
    EXPECT_EQ(cell, "26.7");
    EXPECT_EQ(SheetText(3, 2), "d");
    EXPECT_EQ(SheetText(10, 2), "ten") << "columns past the sheet's 8 are not read";
}

// With NameCol 0, names come from SheetText column 0, which the read does not fill from the grid.
// NameCol 13 lies outside the table, so the read fails with "Error Reading Grid". It leaves
// PeakCount and CancelFlag as they were, and still restores redraw and GridBusy.
TEST_F(PeakTableTest, ColumnMapZeroReadsColumnZeroAndAnOutOfRangeMapFails) {
    fillRows(1, 2);
    ClearSheetText();
    NameCol = 0;
    SheetText(0, 1) = "from column 0";
    ASSERT_TRUE(ReadGrid());
    EXPECT_EQ(PeakName[1], "from column 0");

    NameCol = 13;
    PeakCount = 5;
    DialogScript script;
    script.answer(platform::vbOK);
    EXPECT_FALSE(ReadGrid());
    EXPECT_EQ(script.last().title, "Error Reading Grid");
    EXPECT_EQ(PeakCount, 5);
    EXPECT_FALSE(CancelFlag);
    EXPECT_TRUE(grid->ReDraw());
    EXPECT_FALSE(GridBusy);
}

TEST_F(PeakTableTest, WriteGridWritesTextsOnlyAndLeavesTheRest) {
    // WriteGrid writes ColHeaders on grid row 1 and PeakCount table rows below it. Grid row 5,
    // column 9 and the row count are left as they were, and the cursor moves to (1, 1).
    fillRows(1, 10);
    grid->SetText(9, 3, "col 9");
    ASSERT_TRUE(ReadGrid());
    for (int r = 1; r <= 3; ++r) SheetText(1, r) = "w" + QString::number(r);
    PeakCount = 3;
    ColHeaders[1] = "2T";
    ASSERT_TRUE(WriteGrid());
    EXPECT_EQ(grid->GetText(1, 1), "2T");
    EXPECT_EQ(grid->GetText(1, 4), "w3");
    EXPECT_EQ(grid->GetText(1, 5), QString::number(10 + 4 * 0.01, 'f', 2)) << "rows past the table keep their texts";
    EXPECT_EQ(grid->GetText(9, 3), "col 9");
    EXPECT_EQ(grid->MaxRows(), 5000);
    EXPECT_EQ(grid->Row, 1);
    EXPECT_EQ(grid->Col, 1);

    // WriteGrid2 writes the headings even when PeakCount is 0; grid row 2 keeps "w1" from the
    // earlier write.
    PeakCount = 0;
    ColHeaders[2] = "I";
    ASSERT_TRUE(WriteGrid2());
    EXPECT_EQ(grid->GetText(2, 1), "I");
    EXPECT_EQ(grid->GetText(1, 2), "w1");
}

// 5000 table rows need grid row 5001, so the grid grows from 5000 to 5001 rows.
TEST_F(PeakTableTest, WriteGridGrowsTheGridForAFullTable) {
    ASSERT_TRUE(ReadGrid());  // sizes ColHeaders
    for (int r = 1; r <= 5000; ++r) SheetText(1, r) = QString::number(r);
    PeakCount = 5000;
    ASSERT_TRUE(WriteGrid());
    EXPECT_EQ(grid->MaxRows(), 5001);
    EXPECT_EQ(grid->GetText(1, 5001), "5000");
}

// With no read before it, WriteGrid fails with "Load Grid Error", yet redraw and GridBusy are
// restored.
TEST_F(PeakTableTest, WriteGridBeforeAnyReadFails) {
    DialogScript script;
    script.answer(platform::vbOK);
    EXPECT_FALSE(WriteGrid());
    EXPECT_EQ(script.last().title, "Load Grid Error");
    EXPECT_TRUE(grid->ReDraw());
    EXPECT_FALSE(GridBusy);
}

TEST_F(PeakTableTest, RealQuartzLinesTypedIntoTheSheet) {
    // Each CSV line supplies two-theta from field 6, d-spacing from 1 and intensity from 2, with
    // hkl joined from fields 3 to 5 by single blanks.
    QFile file(fixture("real/quartz_lines.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    file.readLine();  // column names
    struct Line {
        QString twoTheta, d, intensity, hkl;
    };
    std::vector<Line> lines;
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).trimmed().split(',');
        lines.push_back({f[6], f[1], f[2], f[3] + " " + f[4] + " " + f[5]});
    }
    ASSERT_GT(lines.size(), 20u);

    frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
    grid->setFocus();
    // Action(0) opens the cell for editing. Keys go to whichever widget has focus (the editor once
    // it opens), and Return commits the text.
    auto typeCell = [&](int col, int row, const QString& text) {
        grid->Col = col;
        grid->Row = row;
        grid->Action(0);
        for (QChar ch : text) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            QTest::keyClick(target, ch.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const int row = int(i) + 2;
        typeCell(TwoTCol, row, lines[i].twoTheta);
        typeCell(DCol, row, lines[i].d);
        typeCell(IntensityCol, row, lines[i].intensity);
        typeCell(hklCol, row, lines[i].hkl);
        typeCell(NameCol, row, "Quartz");
    }
    ASSERT_TRUE(ReadGrid());
    ASSERT_EQ(PeakCount, int(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t r = i + 1;
        EXPECT_FLOAT_EQ(PeakTwoTheta[r], lines[i].twoTheta.toFloat());
        EXPECT_FLOAT_EQ(PeakD[r], lines[i].d.toFloat());
        EXPECT_FLOAT_EQ(PeakIntensity[r], lines[i].intensity.toFloat());
        EXPECT_EQ(PeakHkl[r], lines[i].hkl);
        EXPECT_EQ(PeakName[r], "Quartz");
    }
    // The strongest quartz line (101) at d = 3.3439.
    EXPECT_FLOAT_EQ(PeakD[2], 3.3439f);
    EXPECT_FLOAT_EQ(PeakIntensity[2], 100.0f);
    // The typed cells must mark the first sheet's record as changed.
    EXPECT_TRUE(SheetState[0].Dirty) << "typing marks the sheet changed";
}

}  // namespace
