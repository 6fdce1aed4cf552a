// The Search/Match and Auto Search/Match dialogs, and the frame's commands
// that show them, driven by clicks and keys.
#include "match/MatchTestSupport.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "files/FileCommands.h"
#include "match/MatchValues.h"

using namespace testing_support;
using namespace match_test;
using namespace platform;

namespace {

// The four globals a dialog's Continue commits. The cases below show that options 0 and 1 give
// accurate -1 and options 2 and 3 give 0, while the odd options set multiphase.
struct Choice {
    int accurate;
    bool multiphase;
    float tolerance;
    QString dataSet;
};

// A snapshot of the globals, taken before a refused entry so the test can check afterwards that
// nothing moved.
Choice current() { return {AccurateMatch, Multiphase, SearchTolerance, DataSet}; }

// The tolerance is compared exactly with EXPECT_EQ, not EXPECT_FLOAT_EQ, so each wanted value is
// written as a float literal.
void expectChoice(const Choice& want) {
    EXPECT_EQ(AccurateMatch, want.accurate);
    EXPECT_EQ(Multiphase, want.multiphase);
    EXPECT_EQ(SearchTolerance, want.tolerance);
    EXPECT_EQ(DataSet, want.dataSet);
}

// The dialog is shown twice. Even after the first showing commits option 3, 0.05 and the clay
// table, the second must open on option 0, 0.01 and XRD Minerals A again, so the dialog does not
// carry the last choice into its fields.
TEST(SearchMatchDialog, OpensWithItsTextsAndDefaultsEveryTime) {
    DialogScript script;
    // One onModal handler is registered for each showing, before either showing happens.
    for (int showing = 0; showing < 2; ++showing) {
        script.onModal([showing](QDialog* d) {
            auto* dlg = dynamic_cast<SearchMatch1*>(d);
            EXPECT_NE(dlg, nullptr);
            // A wrong dialog type returns 0 here rather than dereferencing null.
            if (!dlg) return 0;
            // The dialog is shown so the mouse clicks and key clicks below reach visible widgets.
            dlg->show();
            EXPECT_EQ(dlg->windowTitle(), "Search/Match");
            EXPECT_EQ(dlg->Label7->text(), "Set Filter");
            EXPECT_TRUE(dlg->Label7->font().bold());
            const char* captions[4] = {
                "Accurate Match for Single Phase Sample. Match d1, d2 and d3. Search Strongest 6 Peaks.",
                "Accurate Match for Multiphase Sample. Match, d1, d2 and d3. Search Strongest 50 Peaks.",
                "Expanded Match for Single Phase Sample. Match d1, d2 or d3. Search Strongest 6 Peaks.",
                "Expanded Match for Multiphase Sample. Match d1, d2 or d3. Search Strongest 50 Peaks."};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(dlg->Option1[i]->text(), captions[i]);
                // Only the first option is checked, on every showing.
                EXPECT_EQ(dlg->Option1[i]->isChecked(), i == 0) << "showing " << showing;
            }
            EXPECT_EQ(dlg->Label1->text(), "Search for d-spacings within plus/minus:");
            EXPECT_EQ(dlg->Text1->text(), "0.01");
            EXPECT_EQ(dlg->Label2->text(), "Angstroms");
            EXPECT_EQ(dlg->Label4->text(), "Data Set to Search:");
            EXPECT_FALSE(dlg->Combo1->isEditable());
            EXPECT_EQ(dlg->Combo1->currentText(), "XRD Minerals A");
            QStringList items;
            for (int i = 0; i < dlg->Combo1->count(); ++i) items << dlg->Combo1->itemText(i);
            EXPECT_EQ(items, QStringList({"XRD Minerals A", "XRD Minerals B", "Rock Forming Minerals",
                                          "Economic Minerals", "Clay Minerals"}));
            EXPECT_EQ(dlg->Label3->text(),
                      "This option will perform a search/match on extracted peaks using the inbuilt minerals "
                      "database.  This may take a minute.");
            EXPECT_EQ(dlg->Command1[0]->text(), "Continue");
            EXPECT_EQ(dlg->Command1[1]->text(), "Cancel");
            // The first showing answers option 3, " 0.05 A" and the clay table.
            if (showing == 0) {
                click(dlg->Option1[3]);
                dlg->Text1->setFocus();
                dlg->Text1->selectAll();
                QTest::keyClicks(dlg->Text1, " 0.05 A");
                chooseDataSet(dlg->Combo1, "Clay Minerals");
            }
            // Continue. The handler's 1 is the modal result handed back to the script.
            click(dlg->Command1[0]);
            return 1;
        });
    }
    // The flag is preset to true so that Continue's clearing of it can be seen.
    CancelFlag = true;
    ShowSearchMatch1();
    EXPECT_FALSE(CancelFlag);
    // Option 3 gives accurate 0 and multiphase true, and " 0.05 A" gives 0.05.
    expectChoice({0, true, 0.05f, "Clay Minerals"});
    ShowSearchMatch1();
    // The second showing, left on its defaults, puts the globals back to -1, single phase, 0.01
    // and XRD Minerals A.
    expectChoice({-1, false, 0.01f, "XRD Minerals A"});
}

// The tolerance text is read leniently. Blanks inside "1 2" are skipped, giving 12, and text
// without a leading number such as "abc" gives 0 rather than a refusal.
TEST(SearchMatchDialog, EachOptionSetsItsModeAndAnyTextATolerance) {
    struct Case {
        int option;
        const char* text;
        Choice want;
    } cases[] = {
        {0, "0.01", {-1, false, 0.01f, "XRD Minerals B"}},
        {1, "0.02", {-1, true, 0.02f, "XRD Minerals B"}},
        {2, "1 2", {0, false, 12.0f, "XRD Minerals B"}},  // blanks between digits are skipped
        {3, "abc", {0, true, 0.0f, "XRD Minerals B"}},    // no leading number: 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DialogScript script;
        // Each case gets its own script and handler, so answers never carry over from one case to
        // the next.
        answerSearchMatch(script, c.option, c.text, "XRD Minerals B");
        ShowSearchMatch1();
        expectChoice(c.want);
    }
}

// The globals are preset away from the defaults so that any change the dialog makes would show.
TEST(SearchMatchDialog, ANegativeToleranceIsRefusedAndChangesNothing) {
    AccurateMatch = 0;
    Multiphase = true;
    SearchTolerance = 0.2f;
    DataSet = "Clay Minerals";
    const Choice before = current();
    DialogScript script;
    // This answers the "Enter a valid number" message that Continue raises for the negative text.
    script.answer(vbOK);
    script.onModal([before](QDialog* d) {
        auto* dlg = dynamic_cast<SearchMatch1*>(d);
        dlg->show();
        dlg->Text1->setFocus();
        dlg->Text1->selectAll();
        QTest::keyClicks(dlg->Text1, "-0.01");
        // The option click after the bad text checks that a refused Continue commits neither the
        // mode nor the tolerance.
        click(dlg->Option1[1]);
        click(dlg->Command1[0]);
        // The refusal leaves the dialog up, which is why the test closes it with Escape
        // afterwards.
        EXPECT_FALSE(dlg->unloaded()) << "the dialog stays open";
        expectChoice(before);
        // Escape is Cancel.
        QTest::keyClick(dlg, Qt::Key_Escape);
        EXPECT_TRUE(dlg->unloaded());
        return 0;
    });
    ShowSearchMatch1();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt, "Enter a valid number");
    EXPECT_EQ(script.messages()[0].title, "Incorrect Format");
    EXPECT_EQ(script.messages()[0].style, vbOKOnly | vbInformation);
    // MsgResult holds the answer given to the refusal message.
    EXPECT_EQ(MsgResult, vbOK);
    // Escape leaves the cancel flag set, so the caller runs nothing.
    EXPECT_TRUE(CancelFlag);
    expectChoice(before);
}

// The window's close box is tried on both dialogs. A third option is clicked first, to show that
// closing discards it.
TEST(SearchMatchDialog, TheCloseBoxIsCancel) {
    for (bool autoDialog : {false, true}) {
        SCOPED_TRACE(autoDialog ? "Auto Search/Match" : "Search/Match");
        AccurateMatch = 0;
        Multiphase = true;
        SearchTolerance = 0.2f;
        DataSet = "Clay Minerals";
        CancelFlag = false;
        DialogScript script;
        script.onModal([](QDialog* d) {
            d->show();
            auto* dlg = dynamic_cast<AnalysisDialog*>(d);
            // value(2) is the third radio button in findChildren order.
            click(dynamic_cast<QWidget*>(d->findChildren<QRadioButton*>().value(2)));
            d->close();
            EXPECT_TRUE(dlg->unloaded());
            return 0;
        });
        if (autoDialog) ShowAutoSearchM();
        else ShowSearchMatch1();
        EXPECT_TRUE(CancelFlag);
        // The preset values survive the close, because nothing is committed without Continue.
        expectChoice({0, true, 0.2f, "Clay Minerals"});
    }
}

TEST(AutoSearchDialog, TextsDefaultsAndTheFourOptions) {
    const char* captions[4] = {
        "Accurate Match for Single Phase Sample. Match d1, d2 and d3. Search Strongest 6 Peaks. Range 0.03A.",
        "Accurate Match for Multiphase Sample. Match d1, d2 and d3. Search Strongest 30 Peaks. Range 0.03A.",
        "Expanded Match for Single Phase Sample. Match d1, d2 and d3. Search Strongest 6 Peaks. Range 0.08A.",
        "Expanded Match for Multiphase Sample. Match d1, d2 and d3. Search Strongest 30 Peaks, Range 0.08A."};
    // The data set follows the list choice, and the tolerance stays at the preset 0.5, so this
    // dialog never writes SearchTolerance.
    const Choice want[4] = {{-1, false, 0.5f, "Economic Minerals"},
                            {-1, true, 0.5f, "Economic Minerals"},
                            {0, false, 0.5f, "Economic Minerals"},
                            {0, true, 0.5f, "Economic Minerals"}};
    for (int option = 0; option < 4; ++option) {
        SCOPED_TRACE(option);
        SearchTolerance = 0.5f;  // not this dialog's value
        DialogScript script;
        // The handler captures by reference. This holds because it runs inside ShowAutoSearchM
        // during the same loop pass, while option and captions are still alive.
        script.onModal([&](QDialog* d) {
            auto* dlg = dynamic_cast<AutoSearchM*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg) return 0;
            dlg->show();
            EXPECT_EQ(dlg->windowTitle(), "Auto Search/Match");
            EXPECT_EQ(dlg->Label1->text(),
                      "This option will perform a search/match on digital scan files using the inbuilt minerals "
                      "database.  This may take a minute.");
            EXPECT_EQ(dlg->Label6->text(), "Set Filter");
            EXPECT_TRUE(dlg->Label6->font().bold());
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(dlg->Option1[i]->text(), captions[i]);
                EXPECT_EQ(dlg->Option1[i]->isChecked(), i == 0);
            }
            EXPECT_EQ(dlg->Label4->text(), "Data Set to Search:");
            EXPECT_EQ(dlg->Combo1->currentText(), "XRD Minerals A");
            EXPECT_EQ(dlg->Combo1->count(), 5);
            click(dlg->Option1[option]);
            chooseDataSet(dlg->Combo1, "Economic Minerals");
            click(dlg->Command1[0]);
            return 1;
        });
        CancelFlag = true;
        ShowAutoSearchM();
        EXPECT_FALSE(CancelFlag);
        expectChoice(want[option]);
    }
}

// ---- The frame's commands ---------------------------------------------------

TEST(MatchCommands, CancelledDialogsRunNothing) {
    // There is a frame with one typed peak, so a search that did run would leave a trace on the
    // sheet or the window list.
    MDIForm1* f = startFrame();
    Main1* sheet = sheetOf({{"26.64", "100"}});
    DataSet = "Clay Minerals";
    const int windows = int(f->mdiArea->subWindowList().size());
    DialogScript script;
    // Both dialogs are cancelled with Command1[1], which is Cancel.
    script.onModal([](QDialog* d) {
        d->show();
        click(dynamic_cast<AnalysisDialog*>(d)->Command1[1]);
        return 0;
    });
    f->menuItem("mnuSearchMatch")->trigger();
    // After Search/Match is cancelled, cell overflow is still off, which the later test shows a
    // result sheet turns on.
    EXPECT_TRUE(CancelFlag) << "the menu leaves the cancel set";
    EXPECT_FALSE(sheet->Grid1->AllowCellOverflow);
    script.onModal([](QDialog* d) {
        d->show();
        click(dynamic_cast<AnalysisDialog*>(d)->Command1[1]);
        return 0;
    });
    f->menuItem("mnuAutoSearchM")->trigger();
    // Auto Search/Match clears the flag even when its dialog was cancelled, unlike Search/Match.
    EXPECT_FALSE(CancelFlag) << "Auto Search/Match clears it";
    EXPECT_EQ(DataSet, "Clay Minerals");
    EXPECT_EQ(f->mdiArea->subWindowList().size(), windows);
    // A cancel raises no message, opens no window and leaves the typed cell untouched.
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(sheet->Grid1->GetText(1, 2), "26.64");
}

TEST(MatchCommands, TheMenuAndTheToolbarButtonsRunTheSearches) {
    // The test uses a single Quartz record. By Bragg's law the two-thetas typed below at 1.540562
    // Å give about 3.343, 4.255 and 1.818 Å, each within 0.01 of the record's d1, d2 and d3.
    useReferenceRecords({{3.344, 4.256, 1.818, "Quartz"}});
    // This is declared after the records are chosen, so on leaving it unloads the browser and
    // returns the program to the shipped database.
    ShippedDatabaseAfter restore;
    MDIForm1* f = startFrame();
    Wavelength = "CuKa1=1.540562";
    Main1* first = sheetOf({{"26.640", "100"}, {"20.858", "20"}, {"50.139", "12"}});

    // Options > Search/Match...: the menu opened with the mouse, the item
    // chosen by its key.
    DialogScript script;
    answerSearchMatch(script, 0, "0.01", "XRD Minerals A");
    // There are two OK answers because the search raises two messages, as the count check below
    // confirms.
    script.answer(vbOK);
    script.answer(vbOK);
    QMenu* options = f->menu("mnuOptions");
    // The Options menu is opened by clicking the centre of its title in the menu bar.
    QTest::mouseClick(f->menuBar(), Qt::LeftButton, Qt::NoModifier,
                      f->menuBar()->actionGeometry(options->menuAction()).center());
    ASSERT_TRUE(options->isVisible());
    // M is the mnemonic of "Search/&Match...".
    QTest::keyClick(options, Qt::Key_M);
    Main1* result = ActiveSheet();
    ASSERT_NE(result, first);
    // One name per result row, each with a trailing blank. resultNames stops at the first empty
    // two-theta cell.
    EXPECT_EQ(resultNames(result), QStringList({"Quartz ", "Quartz ", "Quartz "}));
    ASSERT_EQ(script.messages().size(), 2u);

    // The toolbar's SearchM and AutoSearchM buttons, clicked.
    const auto button = [f](const char* key) { return f->Toolbar1->widgetForAction(f->toolButton(key)); };
    // The typed sheet is made active again, since the result sheet is now in front and the button
    // searches the active sheet.
    f->mdiArea->setActiveSubWindow(first->subWindow());
    answerSearchMatch(script, 2, "0.01", "XRD Minerals A");
    script.answer(vbOK);
    script.answer(vbOK);
    click(button("SearchM"));
    Main1* second = ActiveSheet();
    ASSERT_NE(second, result);
    EXPECT_EQ(resultNames(second).first(), "Quartz ");
    // A result sheet turns cell overflow on, which the cancelled run in the earlier test leaves
    // off.
    EXPECT_TRUE(second->Grid1->AllowCellOverflow);

    // A scan: the automatic search; the toolbar leaves DataSet as chosen, the
    // menu sets it back.
    Main1* scan = FileNew();
    std::vector<QStringList> points;
    // Each peak becomes three points, with intensity-1 neighbours 0.05° on either side, so every
    // centre is higher than both of its neighbours.
    for (const auto& [tt, i] : std::vector<std::pair<double, int>>{{20.858, 20}, {26.640, 100}, {50.139, 12}}) {
        points.push_back({QString::number(tt - 0.05), "1"});
        points.push_back({QString::number(tt), QString::number(i)});
        points.push_back({QString::number(tt + 0.05), "1"});
    }
    // sheetOf fills the active sheet, which is the one FileNew just made.
    sheetOf(points);
    answerAutoSearch(script, 0, "Economic Minerals");
    script.answer(vbOK);
    script.answer(vbOK);
    click(button("AutoSearchM"));
    EXPECT_EQ(DataSet, "Economic Minerals");
    // Economic Minerals holds only the placeholder record that useReferenceRecords writes into
    // every other table, so nothing matches and no sheet appears.
    EXPECT_EQ(ActiveSheet(), scan) << "nothing matched in the placeholder table";
    answerAutoSearch(script, 0, "XRD Minerals A");
    script.answer(vbOK);
    script.answer(vbOK);
    f->menuItem("mnuAutoSearchM")->trigger();
    EXPECT_EQ(DataSet, "XRD Minerals A");
    ASSERT_NE(ActiveSheet(), scan);
    EXPECT_EQ(resultNames(ActiveSheet()), QStringList({"Quartz ", "Quartz ", "Quartz "}));
}

}  // namespace
