// Cases that start where the program starts: the program's values as their
// own initialisers leave them, the frame created as main() creates it, and no
// reset of any value (each case runs in a process of its own).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <set>
#include <string>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "app/ShellCommands.h"
#include "DeclaredVariables.h"
#include "peakplot/MenuKeys.h"
#include "peakplot/PlotSettings.h"
#include "peakplot/dialogs/PlotDialogs.h"
#include "platform/StartValues.h"
#include "scan/Graph3.h"
#include "scan/ScanModel.h"
#include "scan/ScanOptions.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "support/CommandWalk.h"
#include "support/TestSupport.h"

namespace {

using testing_support::DialogScript;

// Every variable of every start-value list as it is now.
std::vector<std::unique_ptr<platform::ProgramValues::Copy>> copyOfEveryList() {
    std::vector<std::unique_ptr<platform::ProgramValues::Copy>> copies;
    for (const platform::ProgramValues* list : platform::AllProgramValues()) copies.push_back(list->copy());
    return copies;
}

std::string unqualified(const std::string& name) {
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// The program's values at start are those the reset gives: after a session
// (a sheet typed into, a scan window, a peak pattern, labels set on every
// peak with the Peak Labels dialog's OK) the reset brings every variable of
// every start-value list back to its value at start.
TEST(FreshStartTest, TheStartValuesAreThoseOfTheReset) {
    const auto atStart = copyOfEveryList();
    ASSERT_GT(atStart.size(), 10u);
    EXPECT_EQ(PeakTwoTheta.size(), size_t(MaxPeakRows) + 1);
    EXPECT_EQ(Colors, DefaultColors());
    EXPECT_FALSE(ShowLabels);  // no placed labels shown before a Peak Labels OK
    {
        DialogScript script;
        testing_support::WalkWindows w = testing_support::openWalkFrameAndScan(script);
        ASSERT_TRUE(w.scan);
        testing_support::openWalkPlot(w);
        script.onModal([](QDialog* d) {
            auto* l = qobject_cast<SetLabels*>(d);
            if (!l) return 0;
            QTest::mouseClick(l->LabelOpt[1], Qt::LeftButton);   // two-theta
            QTest::mouseClick(l->Option3D1[0], Qt::LeftButton);  // all peaks
            QTest::mouseClick(l->Command3D2[1], Qt::LeftButton);  // OK
            return l->result();
        });
        menu_keys::choose(w.scan, {"&Labels", "Set &Labels..."});
        ASSERT_TRUE(ShowLabels);
        ASSERT_EQ(w.scan->ScanLabelType, "TwoTheta");
    }
    closeAllProgramWindows();
    resetProgramState();

    int changed = 0;
    for (const auto& copy : atStart)
        for (const std::string& name : copy->changed()) {
            ADD_FAILURE() << name << " is not its start value after the reset";
            ++changed;
        }
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(ShowLabels);
}

// Every program-wide variable that a header declares is in a start-value
// list (its module's reset restores it), and every name of a list is such a
// variable.
TEST(FreshStartTest, EveryProgramWideVariableHasAStartValue) {
    std::set<std::string> listed;
    for (const platform::ProgramValues* list : platform::AllProgramValues())
        for (const std::string& name : list->names()) listed.insert(unqualified(name));
    const std::vector<fresh_test::DeclaredVariable> declared =
        fresh_test::declaredInHeaders(QDir::cleanPath(testing_support::fixture("../../src")));
    ASSERT_GT(declared.size(), 100u) << "the program's headers were not read";
    std::set<std::string> names;
    for (const fresh_test::DeclaredVariable& v : declared) {
        names.insert(v.name.toStdString());
        EXPECT_EQ(listed.count(v.name.toStdString()), 1u)
            << v.name.toStdString() << " (" << v.file.toStdString() << ") is in no start-value list";
    }
    for (const std::string& name : listed) EXPECT_EQ(names.count(name), 1u) << name << " is declared in no header";
}

// The reading of the headers: variables of every form, and what is no variable.
TEST(FreshStartTest, TheHeadersDeclarationsAreReadInEveryForm) {
    const QString header = QStringLiteral(
        "// inline int InAComment = 0;\n"
        "inline QString Plain;\n"
        "inline const QString Constant = QStringLiteral(\"a;b // c\");\n"
        "inline constexpr int Fixed = 3;\n"
        "inline std::vector<float> Direct(MaxRows + 1);  // rows\n"
        "inline std::array<QString, 2> Braced{\"Two Theta\", \"Intensity\"};\n"
        "inline float A = 0, B = f(1, 2), C = 0;\n"
        "inline std::function<QString(const QString& path)> Hook;\n"
        "inline std::array<long, 44> Called = Defaults();\n"
        "inline bool Function(int r) { return r > 32; }\n"
        "inline uint32_t Spread(int r,\n"
        "                       int g) {\n"
        "    return r;\n"
        "}\n"
        "inline bool operator==(const X& a, const X& b) { return true; }\n"
        "/* inline int InABlock;\n"
        "   */ inline int\n"
        "    Split = 1;\n"
        "namespace ns {\n"
        "inline QString Inside;\n"
        "}\n");
    const std::vector<QString> want = {"Plain", "Direct", "Braced", "A", "B", "C", "Hook", "Called", "Split", "Inside"};
    EXPECT_EQ(fresh_test::declaredVariables(header), want);
}

// Every menu item and toolbar button of a scan window, a peak-pattern window
// and the frame with its sheet, each run once from the program's start; the
// process lives and no command ends in an unexpected error.
TEST(FreshStartTest, EveryCommandRunsFromTheProgramsStart) {
    EXPECT_GT(testing_support::walkEveryCommand(), 150);
}

// A new user's first steps: Options > Plot Scan File..., Browse to the demo
// quartz scan, Plot, then the scan window's Edit > Copy Peaks to Spreadsheet,
// all by the keyboard and mouse.  The peaks come into a new sheet.
TEST(FreshStartTest, APlottedScansPeaksCopyIntoASheet) {
    MDIForm1* f = createFrame();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // Alt+O opens Sort first (both have the letter): Alt+D, Right, S.
    QTest::keyClick(f, Qt::Key_D, Qt::AltModifier);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Right);
    popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->title(), "&Options");
    QTest::keyClick(popup, Qt::Key_S);
    QApplication::processEvents();
    ScanOptions* options = ScanOptions::instance();
    ASSERT_TRUE(options->isVisible());
    DialogScript script;
    script.chooseFile(QDir::cleanPath(testing_support::fixture(
                          "../../data/Quartz__R040031-1__Powder__Xray_Data_XY_Processed__3098.rruff")),
                      1);
    QTest::mouseClick(options->Command1, Qt::LeftButton);
    options->Check1->setChecked(false);
    QTest::mouseClick(options->Plot[0], Qt::LeftButton);
    Graph3* scan = LastScanWindow();
    ASSERT_NE(scan, nullptr);
    const ScanModel& model = *scan;
    ASSERT_GT(model.ScanPeakCount, 0) << "the scan window found no peaks";
    const int sheetsBefore = int(f->mdiArea->subWindowList().size());

    menu_keys::choose(scan, {"&Edit", "Copy &Peaks to Spreadsheet"});

    EXPECT_TRUE(script.messages().empty()) << script.last().prompt.toStdString();
    ASSERT_EQ(int(f->mdiArea->subWindowList().size()), sheetsBefore + 1);
    Main1* sheet = ActiveSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Grid1->GetText(TwoTCol, 2).toFloat(), model.ScanPeakTwoTheta[1]);
    EXPECT_TRUE(scan->isVisible());
}

}  // namespace
