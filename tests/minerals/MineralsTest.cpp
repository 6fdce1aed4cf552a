// The mineral database browser and information window on the real
// reference database.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "minerals/Info.h"
#include "minerals/MineralData.h"
#include "minerals/Minerals.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/Desktop.h"
#include "support/SqlTools.h"
#include "support/TestSupport.h"

using testing_support::DialogScript;

using testing_support::execOn;

namespace {

// Reads the whole file and returns its SHA-256 digest, or an empty array when the file cannot be
// opened. EditingWorksOnAPerUserCopy compares a digest taken before editing with one taken after,
// to show that the shipped database bytes did not change.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Fixture for the browser and information window tests. Each test opens its windows through the
// static loaded()/instance() accessors, so the fixture clears the shared state before each test
// and unloads both windows after it.
class MineralsTest : public ::testing::Test {
protected:
    // Runs before each test so that globals such as DataSet, ActiveDataSet and MineralDBPath do
    // not carry over from an earlier test. The folder is cleared here, and a test such as
    // MissingDatabaseGivesOneMessage sets its own folder afterwards.
    void SetUp() override {
        resetMineralState();
        setMineralDataFolder(QString());
    }
    // Both windows are unloaded so the next test's open() builds a fresh browser. As
    // OpeningAgainOnlyBringsTheWindowToTheFront shows, a window left loaded would keep its table,
    // tick and row.
    void TearDown() override {
        Info::Unload();
        Minerals::Unload();
        setMineralDataFolder(QString());
    }
    // Opens the browser as the frame's menu item does.
    Minerals* open() {
        // Uses EXPECT_NE rather than ASSERT_NE because gtest's fatal assertions only compile in
        // functions returning void. On failure the window pointer is still returned.
        OpenMineralsDatabase();
        Minerals* w = Minerals::loaded();
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Sets the search row and presses Find.
    void find(Minerals* w, const QString& text, const QString& column, const QString& tolerance) {
        // The column and tolerance are set as edit text rather than chosen by index. This lets a
        // test try texts that are not list entries, such as "D1" or "abc", as well as the listed
        // ones.
        w->Text1->setText(text);
        w->Combo1[0]->setEditText(column);
        w->Combo2->setEditText(tolerance);
        w->Command1[0]->click();
    }
    // Column 6 holds the mineral name: the copied row in CopyPutsTheRowOnTheClipboard is d1, I1,
    // d2, I2, d3, I3, name. Every grid row is read, so after a whole-table listing this returns
    // all of its names.
    QStringList shownNames(Minerals* w) {
        QStringList names;
        for (int r = 0; r < w->vaSpread1->Rows(); ++r) names << w->vaSpread1->CellText(r, 6);
        return names;
    }
    // Returns the index of the single checked item among the five table choices, or -2 when none
    // or several are checked. For example, only item 4 checked gives 4; items 0 and 4 checked give
    // count 2 and so -2. The starting value -1 is never returned.
    int ticked(Minerals* w) {
        int n = -1, count = 0;
        for (int i = 0; i < 5; ++i)
            if (w->mnuActive1[i]->isChecked()) {
                n = i;
                ++count;
            }
        return count == 1 ? n : -2;
    }
};

}  // namespace

// Opening defaults: set A is the table [xray 2012], ordered by name, read-only, with its first row
// on Abellaite. The label says "Records" for a whole-table listing, while a Find says "Matches".
TEST_F(MineralsTest, OpeningShowsSetAByNameReadOnly) {
    Minerals* w = open();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "XRD Minerals");
    EXPECT_EQ(DataSet, "XRD Minerals A");
    EXPECT_EQ(ActiveDataSet, "XRD Minerals A");
    EXPECT_EQ(MineralDBPath, shippedMineralDB());
    EXPECT_EQ(w->Data1->RecordSource(), "SELECT * From [xray 2012] Order By [Mineral Name] ASC");
    EXPECT_EQ(w->Label5->text(), "1487 Records");
    EXPECT_EQ(w->vaSpread1->Row(), 0);
    EXPECT_EQ(w->vaSpread1->CellText(0, 6), "Abellaite");
    // d-spacings show three decimals and intensities two; later tests rely on the three-decimal
    // form to check that the layout survives.
    EXPECT_EQ(w->vaSpread1->CellText(0, 0), "3.201");
    EXPECT_EQ(w->vaSpread1->CellText(0, 1), "100.00");
    EXPECT_EQ(w->vaSpread1->Columns(6).NumberFormat(), "");
    EXPECT_NEAR(w->vaSpread1->Columns(6).Width(), 2000, 15);
    EXPECT_NEAR(w->vaSpread1->Columns(3).Width(), 600, 15);
    // Item 0 of the table menu corresponds to set A, and the record menu stays disabled while the
    // data control is read-only.
    EXPECT_EQ(ticked(w), 0);
    EXPECT_TRUE(w->Data1->ReadOnly());
    EXPECT_TRUE(w->mnuEdit2[1]->isChecked());
    EXPECT_FALSE(w->mnuEdit2[0]->isChecked());
    EXPECT_FALSE(w->mnuRecord[0]->isEnabled());
    EXPECT_FALSE(w->mnuRecord[1]->isEnabled());
    // The search row defaults to 2.000 in d1 within 0.001, which is what FindByDSpacingWindows
    // searches with a bare click on Find.
    EXPECT_EQ(w->Text1->text(), "2.000");
    EXPECT_EQ(w->Combo1[0]->currentText(), "d1");
    EXPECT_EQ(w->Combo2->currentText(), "0.001");
    // Six column choices: the combined "d1,d2,d3" first and "Mineral Name" last. Five tolerances,
    // the last being 0.02.
    EXPECT_EQ(w->Combo1[0]->count(), 6);
    EXPECT_EQ(w->Combo1[0]->itemText(0), "d1,d2,d3");
    EXPECT_EQ(w->Combo1[0]->itemText(5), "Mineral Name");
    EXPECT_EQ(w->Combo2->count(), 5);
    EXPECT_EQ(w->Combo2->itemText(4), "0.02");
}

// DataSet is set to Clay before the menu item fires, yet the browser still opens on set A. Opening
// resets the global rather than reading it.
TEST_F(MineralsTest, FrameDatabaseMenuOpensTheBrowser) {
    MDIForm1* f = createFrame();
    DataSet = "Clay Minerals";
    QAction* item = f->menuItem("mnuMinerals");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Open Minerals X-ray Database");
    item->trigger();
    Minerals* w = Minerals::loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(DataSet, "XRD Minerals A");
    EXPECT_EQ(w->Label5->text(), "1487 Records");
}

// While the browser is loaded, opening again returns the same window. DataSet is reset to set A,
// but ActiveDataSet, the tick, the row and the count all stay on Clay, so the two globals can
// disagree.
TEST_F(MineralsTest, OpeningAgainOnlyBringsTheWindowToTheFront) {
    Minerals* w = open();
    w->mnuActive1_Click(4);
    w->vaSpread1->setRow(3);
    DataSet = "Economic Minerals";
    EXPECT_EQ(open(), w);
    EXPECT_EQ(DataSet, "XRD Minerals A");
    EXPECT_EQ(ActiveDataSet, "Clay");
    EXPECT_EQ(ticked(w), 4);
    EXPECT_EQ(w->vaSpread1->Row(), 3);
    EXPECT_EQ(w->Label5->text(), "15 Records");
}

TEST_F(MineralsTest, ActiveDatabaseSwitchesTables) {
    Minerals* w = open();
    struct Case {
        int index;
        QString source, active;
        int count;
    };
    // The cases end at index 0, so every switch moves away from the previous table and the loop
    // finishes back on set A. The counts here (105, 600, 159, 15, 1487) are reused by later tests
    // as each table's size.
    const Case cases[] = {
        {2, "SELECT * From [Rock Forming]Order By [Mineral Name] ASC", "Rock Forming", 105},
        {1, "SELECT * From [xray]Order By [Mineral Name] ASC", "XRD Minerals B", 600},
        {3, "SELECT * From [Economic]Order By [Mineral Name] ASC", "Economic", 159},
        {4, "SELECT * From [Clay]Order By [Mineral Name] ASC", "Clay", 15},
        {0, "SELECT * From [xray 2012]Order By [Mineral Name] ASC", "XRD Minerals A", 1487},
    };
    for (const Case& c : cases) {
        w->mnuActive1[c.index]->trigger();
        EXPECT_EQ(w->Data1->RecordSource(), c.source);
        EXPECT_EQ(ActiveDataSet, c.active);
        EXPECT_EQ(ticked(w), c.index);
        EXPECT_EQ(w->Label5->text(), QString::number(c.count) + " Records");
        EXPECT_EQ(w->vaSpread1->Rows(), c.count);
        // Checks that the first d cell still has three decimals after the record source changes.
        // For example, "3.201" splits into "3" and "201", and "201" has size 3.
        EXPECT_EQ(w->vaSpread1->CellText(0, 0).split('.').value(1).size(), 3);  // the layout stays
    }
}

TEST_F(MineralsTest, FindByDSpacingWindows) {
    Minerals* w = open();
    // The defaults: d1 within 0.001 of 2.000.
    w->Command1[0]->click();
    // The window is text ± tolerance, bound as ? parameters rather than spliced into the SQL.
    // Results are ordered by the searched column. For example, 2.000 ± 0.001 binds 1.999 and
    // 2.001.
    EXPECT_EQ(w->Data1->RecordSource(), "SELECT * FROM [xray 2012]Where [D1] >= ? And [D1] <= ? Order By [D1] ASC");
    EXPECT_EQ(w->Data1->RecordSourceValues(), QVariantList({1.999, 2.001}));
    const int n = w->vaSpread1->Rows();
    ASSERT_GT(n, 0);
    EXPECT_EQ(w->Label5->text(), QString::number(n) + " Matches");
    for (int r = 0; r < n; ++r) {
        // Recordset column 0 is D1, so every listed record must fall inside the bound window.
        const double d1 = w->Data1->recordset().value(r, 0).toDouble();
        EXPECT_TRUE(d1 >= 1.999 && d1 <= 2.001) << d1;
    }

    // Quartz by any of its three strongest lines near 3.34, as search/match reads it.
    find(w, "3.34", "d1,d2,d3", "0.02");
    // The combined choice gives each column its own pair joined by Or. Because SQL binds And
    // tighter than Or, each pair forms one range. 3.34 ± 0.02 binds 3.32 and 3.36 three times, and
    // the rows are ordered by D2.
    EXPECT_EQ(w->Data1->RecordSource(),
              "SELECT * FROM [xray 2012]Where [D1] >= ? And [D1] <= ? Or [D2] >= ? And [D2] <= ? "
              "Or [D3] >= ? And [D3] <= ? Order By [D2] ASC");
    EXPECT_EQ(w->Data1->RecordSourceValues(), QVariantList({3.32, 3.36, 3.32, 3.36, 3.32, 3.36}));
    bool quartz = false;
    for (int r = 0; r < w->vaSpread1->Rows(); ++r) {
        // The cursor-based setRow/setCol/Text path is used here instead of CellText, so both ways
        // of reading the grid are exercised.
        w->vaSpread1->setRow(r);
        w->vaSpread1->setCol(6);
        quartz = quartz || w->vaSpread1->Text() == "Quartz";
    }
    EXPECT_TRUE(quartz);

    // d1 and d2: any of the two inside, listed by d2 rising.
    find(w, "3.34", "d1,d2", "0.02");
    EXPECT_TRUE(shownNames(w).contains("Quartz"));
    // Recordset column 2 is D2. The check starts from 0, below any listed d-spacing, and requires
    // each row's D2 to be no smaller than the one before.
    double last = 0;
    for (int r = 0; r < w->vaSpread1->Rows(); ++r) {
        const double d2 = w->Data1->recordset().value(r, 2).toDouble();
        EXPECT_GE(d2, last);
        last = d2;
    }

    // A window of width 0 finds the value exactly as stored.
    find(w, "3.3439", "d1", "0.00");
    EXPECT_EQ(w->Data1->RecordSourceValues(), QVariantList({3.3439, 3.3439}));
    EXPECT_TRUE(shownNames(w).contains("Quartz"));
    find(w, "4.2556", "d2", "0.00");
    EXPECT_TRUE(shownNames(w).contains("Quartz"));
    find(w, "1.8181", "d3", "0.00");
    EXPECT_TRUE(shownNames(w).contains("Quartz"));
}

TEST_F(MineralsTest, TypedSearchBoxesAreTakenAsTyped) {
    Minerals* w = open();
    w->show();
    // Keyboard events only reach a focused widget in an exposed, active window, so the window is
    // shown and activated before the lambda sets focus and types.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    // Typed over the whole box, as a user selecting its text and typing does:
    // the first entry that starts with the typed text is not completed in.
    auto typeInto = [](QComboBox* box, const char* text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    };
    const struct {
        const char* column;
        const char* tolerance;
        const char* source;
        QVariantList window;
    } cases[] = {
        {"d1", "0.0", "SELECT * FROM [xray 2012]Where [D1] >= ? And [D1] <= ? Order By [D1] ASC", {3.3439, 3.3439}},
        {"d1,d2", "0.02", "SELECT * FROM [xray 2012]Where [D1] >= ? And [D1] <= ? Or [D2] >= ? And [D2] <= ? "
                          "Order By [D2] ASC", {3.3239, 3.3639, 3.3239, 3.3639}},
        {"d2", "0.005", "SELECT * FROM [xray 2012]Where [D2] >= ? And [D2] <= ? Order By [D2] ASC", {3.3389, 3.3489}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        w->Text1->setText("3.3439");
        typeInto(w->Combo1[0], c.column);
        typeInto(w->Combo2, c.tolerance);
        EXPECT_EQ(w->Combo1[0]->currentText(), c.column);
        EXPECT_EQ(w->Combo2->currentText(), c.tolerance);
        QTest::mouseClick(w->Command1[0], Qt::LeftButton);
        EXPECT_EQ(w->Data1->RecordSource(), c.source);
        const QVariantList values = w->Data1->RecordSourceValues();
        ASSERT_EQ(values.size(), c.window.size());
        // Bounds are compared within 1e-5 because text minus or plus a tolerance in binary
        // floating point need not equal the listed decimals exactly. For example, 3.3439 − 0.02 is
        // close to 3.3239 but not necessarily equal to it.
        for (int i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i].toDouble(), c.window[i].toDouble(), 1e-5);
    }
}

TEST_F(MineralsTest, FindByNameAndNoMatches) {
    Minerals* w = open();
    find(w, "calc", "Mineral Name", "0.001");
    // A name search binds the text wrapped in asterisks to Like: "calc" becomes "*calc*". Matching
    // ignores case, so "QUARTZ" lists only Quartz.
    EXPECT_EQ(w->Data1->RecordSource(), "SELECT * FROM [xray 2012]Where [Mineral Name] Like ?Order By [Mineral Name] ASC");
    EXPECT_EQ(w->Data1->RecordSourceValues(), QVariantList({"*calc*"}));
    EXPECT_TRUE(shownNames(w).contains("Calcite"));
    EXPECT_EQ(w->Label5->text(), QString::number(w->vaSpread1->Rows()) + " Matches");
    find(w, "QUARTZ", "Mineral Name", "0.001");
    EXPECT_EQ(shownNames(w), QStringList({"Quartz"}));
    // A mineral's other spelling, typed into the search row, finds its one
    // record under the IMA name.
    for (const auto& [typed, record] : {std::pair{"barite", "Baryte (Barite)"}, std::pair{"Sulfur", "Sulphur (Sulfur)"}}) {
        w->Text1->clear();
        // Typing "barite" binds "*barite*", which matches "Baryte (Barite)" because the record
        // holds the other spelling in parentheses. The following check compares whole entries
        // without regard to case, so it shows that no record is named just "barite".
        QTest::keyClicks(w->Text1, typed);
        QTest::mouseClick(w->Command1[0], Qt::LeftButton);
        const QStringList shown = shownNames(w);
        EXPECT_TRUE(shown.contains(record)) << typed;
        EXPECT_FALSE(shown.contains(typed, Qt::CaseInsensitive)) << typed;  // no record of its own
    }

    // Texts that would break a spliced query find nothing and break nothing.
    for (const QString text : {"O'Neil", "'", "[", "x' Or 'a'='a", "%"}) {
        DialogScript script;
        script.answer(platform::vbOK);
        find(w, text, "Mineral Name", "0.001");
        ASSERT_EQ(script.messages().size(), 1u) << text.toStdString();
        EXPECT_EQ(script.last().prompt, "No Matches, Try Entering Different Search Terms");
        EXPECT_EQ(script.last().title, "No Matches");
        EXPECT_EQ(script.last().style, platform::vbInformation);
        EXPECT_EQ(w->Data1->RecordSource(), "SELECT * From [xray 2012]Order By [Mineral Name] ASC");
        EXPECT_EQ(w->Label5->text(), "1487 Records");
        EXPECT_EQ(w->vaSpread1->Row(), 0);
    }

    // A tolerance that is no number stops a d-spacing search before any query.
    DialogScript script;
    script.answer(platform::vbOK);
    // Item 2 is Rock Forming. A non-numeric tolerance raises "Type mismatch" under "Database
    // Error" and leaves that table's whole-table record source in place.
    w->mnuActive1_Click(2);
    find(w, "3.03", "d1", "abc");
    EXPECT_EQ(script.last().title, "Database Error");
    EXPECT_EQ(script.last().prompt, "Type mismatch");
    EXPECT_EQ(w->Data1->RecordSource(), "SELECT * From [Rock Forming]Order By [Mineral Name] ASC");
    // A column typed in another form leaves the record source and counts its rows again.
    find(w, "calc", "D1", "0.01");
    EXPECT_EQ(w->Data1->RecordSource(), "SELECT * From [Rock Forming]Order By [Mineral Name] ASC");
    EXPECT_EQ(w->Label5->text(), "105 Matches");
}

TEST_F(MineralsTest, ANameSearchTakesItsTextAsText) {
    Minerals* w = open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    // The boxes typed over as a hand does, Find clicked.
    auto typeOver = [](QWidget* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // An empty text is cleared with Delete after Ctrl+A, since keyClicks with no characters
        // would leave the selected old text in place.
        if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
        else QTest::keyClicks(box, text);
    };
    // 39 nines is the second over-large number the cases feed to both kinds of column.
    const QString digits39(39, u'9');
    const QString fullTable = "SELECT * From [xray 2012]Order By [Mineral Name] ASC";
    const QString nameQuery = "SELECT * FROM [xray 2012]Where [Mineral Name] Like ?Order By [Mineral Name] ASC";
    const struct {
        QString text, column, tolerance;
        QString source;    // the record source afterwards
        QString title;     // of the one message ("" for none)
        QString prompt;
        QStringList names; // the names listed ({} when the whole table is)
    } cases[] = {
        // Texts that start with a number too big for a d-spacing window are
        // names like any other, whatever the tolerance box holds.
        {"1e39", "Mineral Name", "0.001", fullTable, "No Matches",
         "No Matches, Try Entering Different Search Terms", {}},
        {digits39, "Mineral Name", "0.001", fullTable, "No Matches",
         "No Matches, Try Entering Different Search Terms", {}},
        {"quartz", "Mineral Name", "abc", nameQuery, "", "", {"Quartz"}},
        {"quartz", "Mineral Name", "1e39", nameQuery, "", "", {"Quartz"}},
        {"2e0quartz", "Mineral Name", "", fullTable, "No Matches",
         "No Matches, Try Entering Different Search Terms", {}},
        // The same texts in a d-spacing column are numbers, as before.
        {"1e39", "d1", "0.001", fullTable, "Database Error", "Overflow", {}},
        {"3.3439", "d1", "abc", fullTable, "Database Error", "Type mismatch", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.text + " in " + c.column + " within " + c.tolerance).toStdString());
        // Command1[2] restores the whole table before each case, so a case that ends on the full
        // table does not inherit the previous filter.
        w->Command1[2]->click();  // the whole table again
        DialogScript script;
        // An OK answer is queued only when a message is expected, and the message count is then
        // checked in either branch.
        if (!c.title.isEmpty()) script.answer(platform::vbOK);
        typeOver(w->Text1, c.text);
        typeOver(w->Combo1[0], c.column);
        typeOver(w->Combo2, c.tolerance);
        // Stops the case if the line edit did not keep exactly what was typed, so the rest of the
        // case never tests an altered text.
        ASSERT_EQ(w->Text1->text(), c.text);
        QTest::mouseClick(w->Command1[0], Qt::LeftButton);
        EXPECT_EQ(w->Data1->RecordSource(), c.source);
        if (c.title.isEmpty()) {
            EXPECT_TRUE(script.messages().empty());
        } else {
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.last().title, c.title);
            EXPECT_EQ(script.last().prompt, c.prompt);
        }
        if (c.source == nameQuery) {
            // Only name queries bind a single parameter, the text between asterisks; "quartz"
            // binds "*quartz*".
            EXPECT_EQ(w->Data1->RecordSourceValues(), QVariantList({"*" + c.text + "*"}));
        }
        if (!c.names.isEmpty()) {
            EXPECT_EQ(shownNames(w), c.names);
        } else {
            // An empty name list means the case expects the whole table, checked through its
            // 1487-record label.
            EXPECT_EQ(w->Label5->text(), "1487 Records");
        }
    }

    // A NUL character pasted into the box: said so, nothing searched, the
    // list as it was.
    find(w, "calc", "Mineral Name", "0.001");
    const QString before = w->Label5->text();
    platform::ClipboardSetText(QStringLiteral("quartz") + QChar(0) + QStringLiteral("x"));
    typeOver(w->Text1, "");
    // The NUL reaches the box by pasting; the assertion confirms the line edit kept it before Find
    // is clicked.
    QTest::keyClick(w->Text1, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(w->Text1->text().contains(QChar(0)));
    DialogScript script;
    script.answer(platform::vbOK);
    QTest::mouseClick(w->Command1[0], Qt::LeftButton);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, "No Matches");
    EXPECT_TRUE(script.last().prompt.contains("NUL character")) << script.last().prompt.toStdString();
    EXPECT_EQ(w->Label5->text(), before);
    EXPECT_TRUE(shownNames(w).contains("Calcite"));
}

TEST_F(MineralsTest, RefreshAndSortsShowTheWholeTable) {
    Minerals* w = open();
    // Item 3 is Economic, with 159 rows. The d1 find narrows it, and the assertion confirms the
    // later sort really widens it again.
    w->mnuActive1_Click(3);
    find(w, "3.03", "d1", "0.01");
    ASSERT_NE(w->Label5->text(), "159 Records");
    w->mnuSort1[0]->trigger();
    // A sort replaces any filter with the whole table in that order, resetting the label to
    // "Records" and the row to 0.
    EXPECT_EQ(w->Data1->RecordSource(), "SELECT * From [Economic]Order By [d1] ASC");
    EXPECT_EQ(w->Label5->text(), "159 Records");
    EXPECT_EQ(w->vaSpread1->Row(), 0);
    // rs is bound once by reference and read again after each later sort, so the loops see the
    // recordset as it was re-queried.
    const auto& rs = w->Data1->recordset();
    for (int r = 1; r < rs.RecordCount(); ++r) EXPECT_LE(rs.value(r - 1, 0).toDouble(), rs.value(r, 0).toDouble());
    w->mnuSortde[3]->trigger();
    EXPECT_EQ(w->Data1->RecordSource(), "SELECT * From [Economic]Order By [Mineral Name] DESC");
    for (int r = 1; r < rs.RecordCount(); ++r)
        EXPECT_GE(rs.value(r - 1, 6).toString().compare(rs.value(r, 6).toString(), Qt::CaseInsensitive), 0);
    w->mnuSortde[2]->trigger();
    EXPECT_EQ(w->Data1->RecordSource(), "SELECT * From [Economic]Order By [d3] DESC");
    find(w, "calc", "Mineral Name", "0.01");
    // Refresh lists the whole table by name ascending, whatever sort came before, and the table
    // choice stays Economic.
    w->Command1[2]->click();
    EXPECT_EQ(w->Data1->RecordSource(), "SELECT * From [Economic]Order By [Mineral Name] ASC");
    EXPECT_EQ(w->Label5->text(), "159 Records");
    EXPECT_EQ(ActiveDataSet, "Economic");
}

TEST_F(MineralsTest, MissingDatabaseGivesOneMessage) {
    // The temporary folder has no x-ray.db, so opening reports one exclamation message naming the
    // file.
    setMineralDataFolder(testing_support::tempFolder());
    DialogScript script;
    script.answer(platform::vbOK);
    Minerals* w = open();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, "Database Error");
    EXPECT_EQ(script.last().style, platform::vbExclamation);
    EXPECT_TRUE(script.last().prompt.startsWith("Could not find file")) << script.last().prompt.toStdString();
    EXPECT_TRUE(script.last().prompt.contains("x-ray.db"));
    // The window still shows, but Label5 keeps its own name as its caption and the column list
    // stays empty. Loading stops before the step that EmptyTableShowsZeroRecordsAndFinishesLoading
    // shows filling the six columns.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Label5->text(), "Label5");
    EXPECT_EQ(w->vaSpread1->Rows(), 0);
    EXPECT_EQ(w->Combo1[0]->count(), 0);
}

TEST_F(MineralsTest, EmptyTableShowsZeroRecordsAndFinishesLoading) {
    // The per-user copy is the database in use once it exists.
    QFile::copy(shippedMineralDB(), userMineralDB());
    // Every Clay row is deleted from the per-user copy, which is then the database in use.
    execOn(userMineralDB(), "DELETE FROM [Clay]");
    DataSet = "Clay Minerals";
    // instance() opens on the current DataSet, here Clay, whereas open() resets the set to A.
    Minerals* w = Minerals::instance();
    EXPECT_EQ(MineralDBPath, userMineralDB());
    EXPECT_EQ(w->Label5->text(), "0 Records");
    EXPECT_EQ(w->Combo1[0]->count(), 6);
    EXPECT_EQ(w->vaSpread1->Rows(), 0);
    // Switching away and back, sorting and a wide find all keep the label at "0 Records"; the find
    // still reports "No Matches".
    w->mnuActive1_Click(0);
    w->mnuActive1_Click(4);
    EXPECT_EQ(ActiveDataSet, "Clay");
    EXPECT_EQ(w->Label5->text(), "0 Records");
    w->mnuSort1_Click(1);
    EXPECT_EQ(w->Label5->text(), "0 Records");
    DialogScript script;
    script.answer(platform::vbOK);
    find(w, "2", "d1,d2,d3", "5");
    EXPECT_EQ(script.last().title, "No Matches");
    EXPECT_EQ(w->Label5->text(), "0 Records");
    // Copy without a current row leaves the clipboard as it was, silently.
    platform::ClipboardSetText("kept");
    w->mnuCopy_Click();
    EXPECT_EQ(platform::ClipboardText(), "kept");
}

TEST_F(MineralsTest, UnknownDataSetSendsNoTableQuery) {
    DataSet = "XRD Minerals C";
    Minerals* w = Minerals::instance();
    // An unknown set leaves the bare table name "xray" as the source and lists 600 rows, the count
    // that item 1 gives, while ActiveDataSet names set A.
    EXPECT_EQ(w->Data1->RecordSource(), "xray");
    EXPECT_EQ(w->Label5->text(), "600 Records");
    EXPECT_EQ(ActiveDataSet, "XRD Minerals A");
    // Find then works on the active table.
    find(w, "quartz", "Mineral Name", "0.001");
    EXPECT_EQ(shownNames(w), QStringList({"Quartz"}));
}

TEST_F(MineralsTest, CopyPutsTheRowOnTheClipboard) {
    Minerals* w = open();
    find(w, "quartz", "Mineral Name", "0.001");
    w->vaSpread1->setCol(3);
    w->mnuCopy->trigger();
    // The row is copied tab-separated with a leading tab, so the first field is empty, followed by
    // d1, I1, d2, I2, d3, I3 and the name. Afterwards the cursor is at column 0, row 0.
    EXPECT_EQ(platform::ClipboardText(), "\t3.344\t100.00\t4.256\t19.80\t1.818\t12.30\tQuartz");
    EXPECT_EQ(w->vaSpread1->Col(), 0);
    EXPECT_EQ(w->vaSpread1->Row(), 0);
}

TEST_F(MineralsTest, EditingWorksOnAPerUserCopy) {
    // The digest is taken before the browser opens, so any write to the shipped file during the
    // test would change it.
    const QByteArray shippedBefore = fileHash(shippedMineralDB());
    Minerals* w = open();
    w->mnuActive1_Click(4);
    {
        DialogScript script;
        script.answer(platform::vbOK);
        // Switching to edit mode moves the data control to the per-user copy and makes it
        // writable; the record items become enabled.
        w->mnuEdit2[0]->trigger();
        EXPECT_EQ(script.last().prompt, "Changes are Automatically Saved to the Database");
        EXPECT_EQ(script.last().title, "Edit Database");
    }
    EXPECT_TRUE(QFile::exists(userMineralDB()));
    EXPECT_EQ(MineralDBPath, userMineralDB());
    EXPECT_EQ(w->Data1->DatabaseName(), userMineralDB());
    EXPECT_FALSE(w->Data1->ReadOnly());
    EXPECT_TRUE(w->mnuEdit2[0]->isChecked());
    EXPECT_FALSE(w->mnuEdit2[1]->isChecked());
    EXPECT_TRUE(w->mnuRecord[0]->isEnabled());
    EXPECT_EQ(w->Data1->RecordSource(), "SELECT * From [Clay]Order By [Mineral Name] ASC");

    // New Record: the table's defaults, found by its name Empty.
    {
        DialogScript script;
        script.answer(platform::vbOK);
        w->mnuRecord[0]->trigger();
        EXPECT_EQ(script.last().prompt, "Mineral Name of New Record is 'Empty'");
        EXPECT_EQ(script.last().title, "Add Record");
    }
    // The grid gains a row named Empty with zero values, but the label keeps the old count until
    // the refresh below.
    EXPECT_EQ(w->vaSpread1->Rows(), 16);
    EXPECT_EQ(w->Label5->text(), "15 Records");  // the count label is not updated
    const int row = w->vaSpread1->Row();
    ASSERT_GE(row, 0);
    EXPECT_EQ(w->vaSpread1->CellText(row, 6), "Empty");
    EXPECT_EQ(w->vaSpread1->CellText(row, 0), "0.000");
    // Typing into a cell stores it.
    EXPECT_TRUE(w->vaSpread1->model()->setData(w->vaSpread1->model()->index(row, 6), "Zzzite"));
    EXPECT_TRUE(w->vaSpread1->model()->setData(w->vaSpread1->model()->index(row, 0), "12.5"));
    w->Command1[2]->click();
    EXPECT_EQ(w->Label5->text(), "16 Records");
    // After the refresh the new name is expected in the last of the 16 rows, since the list is
    // ordered by name ascending.
    EXPECT_EQ(w->vaSpread1->CellText(15, 6), "Zzzite");
    EXPECT_EQ(w->vaSpread1->CellText(15, 0), "12.500");

    // Delete asks first; No keeps the record.
    w->vaSpread1->setRow(15);
    {
        DialogScript script;
        // No keeps the record; the prompt is a Yes/No question titled "Delete Record".
        script.answer(platform::vbNo);
        w->mnuRecord[1]->trigger();
        EXPECT_EQ(script.last().title, "Delete Record");
        EXPECT_EQ(script.last().style, platform::vbYesNo | platform::vbQuestion);
    }
    EXPECT_EQ(w->vaSpread1->Rows(), 16);
    {
        DialogScript script;
        script.answer(platform::vbYes);
        w->mnuRecord[1]->trigger();
    }
    EXPECT_EQ(w->vaSpread1->Rows(), 15);
    // After the current record is deleted the grid row is -1.
    EXPECT_EQ(w->vaSpread1->Row(), -1);  // past the last row
    w->Command1[2]->click();
    EXPECT_FALSE(shownNames(w).contains("Zzzite"));

    // Fewer than 2 shown records: nothing is deleted.
    find(w, "kaolinite", "Mineral Name", "0.01");
    // Only one record is shown, so Delete gives a critical "Empty Database" message instead of
    // asking, and the row stays.
    ASSERT_EQ(w->vaSpread1->Rows(), 1);
    {
        DialogScript script;
        script.answer(platform::vbOK);
        w->mnuRecord[1]->trigger();
        EXPECT_EQ(script.last().prompt, "Empty Database");
        EXPECT_EQ(script.last().title, "Empty Database");
        EXPECT_EQ(script.last().style, platform::vbCritical);
    }
    EXPECT_EQ(w->vaSpread1->Rows(), 1);

    w->mnuEdit2[1]->trigger();
    EXPECT_TRUE(w->Data1->ReadOnly());
    EXPECT_FALSE(w->mnuRecord[1]->isEnabled());
    EXPECT_TRUE(w->mnuEdit2[1]->isChecked());
    // Returning to read-only keeps the last name filter as the record source.
    EXPECT_EQ(w->Data1->RecordSource(), "SELECT * FROM [Clay]Where [Mineral Name] Like ?Order By [Mineral Name] ASC");
    EXPECT_EQ(fileHash(shippedMineralDB()), shippedBefore);

    // The next opening reads the per-user copy, read-only again.
    Minerals::Unload();
    // With the per-user copy present, the next opening reads it, read-only again.
    w = open();
    EXPECT_EQ(MineralDBPath, userMineralDB());
    EXPECT_TRUE(w->Data1->ReadOnly());
    EXPECT_TRUE(w->mnuEdit2[1]->isChecked());
}

TEST_F(MineralsTest, CloseUnloadsAndTheNextOpeningStartsAfresh) {
    Minerals* w = open();
    w->mnuActive1_Click(1);
    // Command1[1] and mnuExit both unload the browser, so the next opening starts on set A with
    // item 0 ticked, unlike opening while it is still loaded.
    w->Command1[1]->click();
    EXPECT_EQ(Minerals::loaded(), nullptr);
    w = open();
    EXPECT_EQ(ActiveDataSet, "XRD Minerals A");
    EXPECT_EQ(ticked(w), 0);
    EXPECT_EQ(w->Label5->text(), "1487 Records");
    w->mnuExit->trigger();
    EXPECT_EQ(Minerals::loaded(), nullptr);
}

TEST_F(MineralsTest, MoreInfoShowsTheMineralsRecords) {
    Minerals* w = open();
    find(w, "orthoclase", "Mineral Name", "0.01");
    ASSERT_GE(w->vaSpread1->Rows(), 1);
    // More Info moves the cursor to the name column and opens the information window on
    // "*Orthoc*", listing only rows that contain it.
    w->Command1[4]->click();
    EXPECT_EQ(w->vaSpread1->Col(), 6);
    Info* info = Info::loaded();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->windowTitle(), "Mineral Info");
    EXPECT_EQ(MineralInfoName, "*Orthoc*");
    EXPECT_EQ(info->Data1->RecordSource(),
              "SELECT * FROM [Minerals]Where [Mineral Name] Like ? Order By [Mineral Name] ASC");
    ASSERT_GE(info->vaSpread1->Rows(), 1);
    for (int r = 0; r < info->vaSpread1->Rows(); ++r)
        EXPECT_TRUE(info->vaSpread1->CellText(r, 0).contains("orthoc", Qt::CaseInsensitive));
    EXPECT_EQ(info->vaSpread1->CellText(0, 2), "monoclinic");
    EXPECT_TRUE(info->Data1->ReadOnly());

    // While open, More Info only brings it to the front.
    find(w, "quartz", "Mineral Name", "0.01");
    // With the information window still open, More Info updates MineralInfoName to "Quartz" but
    // leaves the listed orthoclase rows as they were.
    w->Command1[4]->click();
    EXPECT_EQ(Info::loaded(), info);
    EXPECT_EQ(MineralInfoName, "Quartz");
    EXPECT_TRUE(info->vaSpread1->CellText(0, 0).contains("orthoc", Qt::CaseInsensitive));

    info->mnuEdit4->trigger();
    // mnuEdit4 lists the whole Minerals table; OK unloads the window.
    EXPECT_EQ(info->Data1->RecordSource(), "SELECT * From [Minerals]Order By [Mineral Name] ASC");
    EXPECT_EQ(info->vaSpread1->Rows(), 1487);
    info->OKButton->click();
    EXPECT_EQ(Info::loaded(), nullptr);
}

TEST_F(MineralsTest, InfoWithoutMatchOrWithAQuoteShowsAllRecords) {
    // Each name yields one "No Info" message and the whole table. MineralInfoName becomes its
    // first eight characters between asterisks: "Nonesuchite" gives "*Nonesuch*", while "O'Brie"
    // keeps all six. Unloading each time makes the next showInfo build a fresh window.
    for (const QString name : {"Nonesuchite", "O'Brie", "[abc"}) {
        MineralInfoName = name;
        DialogScript script;
        script.answer(platform::vbOK);
        Info::showInfo();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "No Info");
        EXPECT_EQ(script.last().title, "No Information");
        Info* info = Info::loaded();
        EXPECT_EQ(info->Data1->RecordSource(), "SELECT * FROM [Minerals] Order By [Mineral Name] ASC");
        EXPECT_EQ(info->vaSpread1->Rows(), 1487);
        EXPECT_EQ(MineralInfoName, "*" + name.left(8) + "*");
        Info::Unload();
    }
}

TEST_F(MineralsTest, InfoEditingOnThePerUserCopy) {
    MineralInfoName = "Quartz";
    Info::showInfo();
    Info* info = Info::loaded();
    {
        DialogScript script;
        script.answer(platform::vbOK);
        // Edit mode moves the information window to the per-user copy and enables refresh.
        info->mnuEdit3[0]->trigger();
        EXPECT_EQ(script.last().title, "Edit Database");
    }
    EXPECT_EQ(info->Data1->DatabaseName(), userMineralDB());
    EXPECT_TRUE(info->mnuEdit1[2]->isEnabled());
    {
        DialogScript script;
        script.answer(platform::vbOK);
        info->mnuEdit1[0]->trigger();  // the new record does not match the name query
        EXPECT_EQ(script.last().title, "Add Record");
    }
    // The added Empty record does not match the Quartz query, so the recordset reports no match
    // until refresh lists the whole table with 1488 rows.
    EXPECT_TRUE(info->Data1->recordset().NoMatch());
    info->mnuEdit1[2]->trigger();
    EXPECT_EQ(info->vaSpread1->Rows(), 1488);
    // FindFirst positions the recordset on the Empty record so that Delete, answered Yes, removes
    // it; refresh then shows 1487 rows again.
    info->Data1->recordset().FindFirst("[Mineral Name] = 'Empty' ");
    ASSERT_FALSE(info->Data1->recordset().NoMatch());
    {
        DialogScript script;
        script.answer(platform::vbYes);
        info->mnuEdit1[1]->trigger();
    }
    info->mnuEdit1[2]->trigger();
    EXPECT_EQ(info->vaSpread1->Rows(), 1487);
    // Returning to read-only disables adding records again.
    info->mnuEdit3[1]->trigger();
    EXPECT_TRUE(info->Data1->ReadOnly());
    EXPECT_FALSE(info->mnuEdit1[0]->isEnabled());
}
