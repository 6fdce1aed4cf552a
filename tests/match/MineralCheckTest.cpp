// The mineral check: Options > Search Mineral From Database... of the frame
// (the active sheet's d-spacings) and of a peak-pattern window, the "Mineral
// Search" dialog and the "Mineral Match" window.
#include "match/MatchTestSupport.h"

#include <QLabel>
#include <QPointer>
#include <cmath>

#include "match/MatchValues.h"
#include "match/MineralCheck.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/PlotPeaks.h"
#include "peakplot/PlotSettings.h"
#include "platform/DataGrid.h"
#include "platform/Vb.h"

using namespace testing_support;
using namespace match_test;
using namespace platform;

namespace {

const std::vector<Record> kRecords{
    {3.344, 4.256, 1.818, "Quartz"}, {3.036, 2.285, 1.875, "Calcite"}, {2.5, 2.4, 0, "No third line"}};

class MineralCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        useReferenceRecords(kRecords);
        f = startFrame();
    }
    MDIForm1* f = nullptr;
    DialogScript script;
    ShippedDatabaseAfter restore;
};

TEST_F(MineralCheckTest, TheSheetsDSpacingsAgainstTheChosenMineral) {
    const float hi = vb::CSng(double(3.344f) + double(0.01f));  // d1's upper bound
    const QString atBound = QString::number(double(hi), 'g', 9);
    const QString inside = QString::number(double(std::nextafter(hi, 0.0f)), 'g', 9);
    struct Case {
        const char* what;
        QStringList d;  // the sheet's d-spacing column, as it stands
        const char* tolerance;
        const char* mineral;
        QString text;
    } cases[] = {
        {"all three", {"1.8179", "3.3434", "4.2554", "2.5"}, "0.01", "Quartz",
         "Quartz matches 3 peaks. The following peaks match:\rPeak1: 3.3434\rPeak2: 4.2554\rPeak3: 1.8179"},
        {"the first of two peaks in a window", {"3.3400", "3.3434", "4.2554", "1.8179"}, nullptr, "Quartz",
         "Quartz matches 3 peaks. The following peaks match:\rPeak1: 3.34\rPeak2: 4.2554\rPeak3: 1.8179"},
        {"a peak on the bound", {atBound, "4.2554", "1.8179"}, nullptr, "Quartz",
         "Quartz does not match peaks, Your search was unsuccesful."},
        {"a peak just inside", {inside, "4.2554", "1.8179"}, nullptr, "Quartz",
         "Quartz matches 3 peaks. The following peaks match:\rPeak1: " + vb::CStr(std::nextafter(hi, 0.0f)) +
             "\rPeak2: 4.2554\rPeak3: 1.8179"},
        {"one peak for two lines", {"2.45", "0.01"}, "0.1", "No third line",
         "No third line matches 3 peaks. The following peaks match:\rPeak1: 2.45\rPeak2: 2.45\rPeak3: 0.01"},
        {"two of three", {"3.0361", "2.2852"}, "0.01", "Calcite",
         "Calcite does not match peaks, Your search was unsuccesful."},
        {"a tolerance of 0", {"3.036", "2.285", "1.875"}, "0", "Calcite",
         "Calcite does not match peaks, Your search was unsuccesful."},
        {"no text", {"3.036", "2.285", "1.875"}, "abc", "Calcite",
         "Calcite does not match peaks, Your search was unsuccesful."},
        {"an empty sheet", {}, "0.01", "Calcite", "Calcite does not match peaks, Your search was unsuccesful."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Main1* sheet = ActiveSheet();
        for (int r = 2; r <= 6; ++r) {
            sheet->Grid1->SetText(1, r, "");
            sheet->Grid1->SetText(3, r, "");
        }
        for (int i = 0; i < c.d.size(); ++i) {
            sheet->Grid1->SetText(1, i + 2, "1");  // the two-theta plays no part
            sheet->Grid1->SetText(3, i + 2, c.d[i]);
        }
        answerCheck(script, c.mineral, c.tolerance ? QString::fromLatin1(c.tolerance) : QString());
        f->menuItem("mnuSearchMin")->trigger();
        EXPECT_EQ(MinMatch1::ResultText(), c.text);
        // The open window shows every new result (a carriage return starts a line).
        EXPECT_EQ(shownResult(), QString(c.text).replace(u'\r', u'\n'));
        EXPECT_FALSE(CancelFlag);
        EXPECT_TRUE(script.messages().empty());
    }
    EXPECT_EQ(ActiveDataSet, "XRD Minerals A");
    click(MinMatch1::loaded()->OKButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MinMatch1::loaded(), nullptr);
}

TEST_F(MineralCheckTest, CancelCloseAndARefusedToleranceCheckNothing) {
    // The dialog keeps the mineral and the tolerance between showings.
    sheetOf({{"1", "1", "3.3434"}, {"1", "1", "4.2554"}, {"1", "1", "1.8179"}});
    answerCheck(script, "Quartz", "0.02");
    f->menuItem("mnuSearchMin")->trigger();
    ASSERT_NE(MinMatch1::loaded(), nullptr);
    MinMatch1::loaded()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    script.answer(vbOK);
    script.onModal([](QDialog* d) {
        auto* dlg = dynamic_cast<Plotmin*>(d);
        dlg->show();
        EXPECT_EQ(dlg->Text1->text(), "Quartz");
        EXPECT_EQ(dlg->Text2->text(), "0.02");
        dlg->Text2->selectAll();
        QTest::keyClicks(dlg->Text2, "-1");
        click(dlg->Command1[0]);
        EXPECT_FALSE(dlg->answered()) << "the dialog stays open";
        EXPECT_EQ(SearchTolerance, 0.02f);
        click(dlg->Command1[1]);
        return 0;
    });
    script.onModal([](QDialog* d) {
        d->show();
        d->close();  // the close box
        return 0;
    });
    for (int run = 0; run < 2; ++run) {
        f->menuItem("mnuSearchMin")->trigger();
        EXPECT_FALSE(CancelFlag);
        EXPECT_EQ(MinMatch1::loaded(), nullptr) << run;
    }
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].prompt, "Enter a valid number");
    EXPECT_EQ(script.messages()[0].title, "Incorrect Format");
}

TEST_F(MineralCheckTest, ThePeakPatternWindowChecksItsActivePeaks) {
    sheetOf({{"26.640", "100", "3.3434"}, {"20.858", "20", "4.2554"}, {"50.139", "12", "1.8179"}});
    CurvePlot = false;
    PlotPeaks();
    auto* w = qobject_cast<Graph2*>(Graph2Windows[size_t(Graph2Count)].data());
    ASSERT_NE(w, nullptr);
    answerCheck(script, "Quartz", "0.01");
    w->menuItem("mnuSearchMin")->trigger();
    EXPECT_EQ(MinMatchCount, 3);
    w->ExtractCount = 2;  // the active list without its third peak
    answerCheck(script, "Quartz");
    w->menuItem("mnuSearchMin")->trigger();
    EXPECT_EQ(shownResult(), "Quartz does not match peaks, Your search was unsuccesful.");
}

// The three routes of the check, each with the item of its window that
// opens the database browser.
struct CheckRoute {
    const char* what;
    QMainWindow* window;
    QStringList check;
    QStringList openBrowser;
};

// A frame with a sheet of typed peaks and its d-spacings, a peak-pattern
// window of them and a scan window of the demo quartz scan, all opened by
// hand from the program's start on the shipped database.
class MineralCheckRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        f = startFrame();
        typePeaks({"26.64", "20.86", "50.14"}, {"100", "22", "14"});
        chooseByKeys(f, {"&Calc", "&D-spacings"});
        pattern = plotPeaksByHand(f);
        ASSERT_NE(pattern, nullptr);
        scan = plotScanByHand(f, script, demoQuartzScan());
        ASSERT_NE(scan, nullptr);
        const QStringList check{"&Options", "Search &Mineral From Database..."};
        routes = {{"frame", f, {"&Options", "Search Mineral From Data&base..."},
                   {"&Database", "Open Minerals X-ray Database"}},
                  {"peak-pattern window", pattern, check, {"&File", "&Open Database"}},
                  {"scan window", scan, check, {"&File", "&Open Mineral XRD Database"}}};
    }
    void TearDown() override {
        if (pattern) pattern->close();
        if (scan) scan->close();
    }
    // A check that cannot read the database: its one message, the reason,
    // and no list (the dialog is not shown, nor kept), no result.
    void expectRefused(const CheckRoute& route, const QString& reason) {
        script.clear();
        script.answer(vbOK);
        chooseByKeys(route.window, route.check);
        EXPECT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, reason);
        EXPECT_EQ(script.last().title, "Database Error");
        EXPECT_EQ(script.last().style, vbExclamation);
        EXPECT_EQ(Plotmin::loaded(), nullptr) << "a list that can do nothing";
        EXPECT_EQ(MinMatch1::loaded(), nullptr);
        EXPECT_FALSE(CancelFlag);
    }
    // The reason the browser gives, opened through the frame.
    QString browserReason() {
        script.clear();
        script.answer(vbOK);
        chooseByKeys(f, {"&Database", "Open Minerals X-ray Database"});
        Minerals::Unload();
        EXPECT_EQ(script.messages().size(), 1u);
        return script.last().prompt;
    }

    MDIForm1* f = nullptr;
    QPointer<Graph2> pattern;
    QPointer<Graph3> scan;
    std::vector<CheckRoute> routes;
    DialogScript script;
    ShippedDatabaseAfter restore;
};

// On a database that cannot be read the check from each window, one after
// the other in the session (the scan window's last), and again after the
// browser has failed on it through the same window, says why once: the
// reason the browser gives; no "Select Mineral" list opens.
TEST_F(MineralCheckRoutes, ADatabaseThatCannotBeReadIsSaidOnceAndNoListOpens) {
    for (const NamedDamage& d : kDamages) {
        if (d.damage == Damage::Locked) continue;  // waiting for the lock at every step: the next test has it
        SCOPED_TRACE(d.what);
        const auto damage = useDamagedCopy(d.damage);
        const QString reason = browserReason();
        ASSERT_FALSE(reason.isEmpty());
        for (const CheckRoute& route : routes) {
            SCOPED_TRACE(route.what);
            expectRefused(route, reason);
        }
        for (const CheckRoute& route : routes) {
            SCOPED_TRACE(std::string(route.what) + ", after the browser failed");
            script.clear();
            script.answer(vbOK);
            chooseByKeys(route.window, route.openBrowser);
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.last().prompt, reason);
            expectRefused(route, reason);
            Minerals::Unload();
        }
    }
}

// A list read while the database could be read is not trusted later: once
// the database cannot be read, the scan window's check says why and drops
// the list; once mended, the check reads the list afresh and runs.
TEST_F(MineralCheckRoutes, AListReadEarlierIsReadAgainBeforeTheNextCheck) {
    const QString path = useShippedCopy();
    const CheckRoute& fromScan = routes[2];
    const auto checksQuartz = [&] {
        script.clear();
        answerCheck(script, "Quartz", "0.01");
        chooseByKeys(fromScan.window, fromScan.check);
        EXPECT_TRUE(script.messages().empty());
        EXPECT_TRUE(shownResult().startsWith("Quartz ")) << shownResult().toStdString();
        EXPECT_NE(Plotmin::loaded(), nullptr);
    };
    checksQuartz();
    for (const NamedDamage& d : kDamages) {
        SCOPED_TRACE(d.what);
        {
            DatabaseDamage damage(path, d.damage);
            const QString reason = browserReason();
            ASSERT_FALSE(reason.isEmpty());
            expectRefused(fromScan, reason);
        }
        repairCopy(path);
        checksQuartz();
    }
}

}  // namespace
