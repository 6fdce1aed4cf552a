// Options > Search/Match... of a peak-pattern window: the window's active
// peaks searched, the two sheets, the names given back to the window.
#include "match/MatchTestSupport.h"

#include <QFile>
#include <QTextStream>

#include "match/MatchValues.h"
#include "peakplot/window/Graph2.h"
#include "peakplot/window/PlotPeaks.h"
#include "peakplot/PlotSettings.h"
#include "platform/Desktop.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"

using namespace testing_support;
using namespace match_test;
using namespace platform;

namespace {

const QString kOpening = QStringLiteral("  Opening Database.  The Search Match May Take a Minute");

// The rows of real line lists for the given minerals: two-theta, intensity,
// d-spacing, as the files give them.
std::vector<QStringList> linesOf(const QString& file, const QString& mineral) {
    std::vector<QStringList> rows;
    QFile f(fixture(file));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    QTextStream in(&f);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split(u',');
        if (p.size() >= 7 && p[0] == mineral) rows.push_back({p[6], p[2], p[1]});
    }
    return rows;
}

// Plots the active sheet (Options > Plot Peak File..., its dialog answered
// with OK) and returns the new window.
Graph2* plot() {
    CurvePlot = false;
    PlotPeaks();
    auto* w = qobject_cast<Graph2*>(Graph2Windows[size_t(Graph2Count)].data());
    EXPECT_NE(w, nullptr);
    return w;
}

QStringList windowNames(Graph2* w) {
    QStringList names;
    for (int i = 1; i <= w->ExtractCount; ++i) names << w->ExtractName[size_t(i)];
    return names;
}

TEST(PatternSearch, QuartzAndCalciteFromARealPeakList) {
    MDIForm1* f = startFrame();
    Wavelength = "CuKa1=1.540562";
    std::vector<QStringList> rows = linesOf("real/quartz_lines.csv", "Quartz");
    for (const QStringList& r : linesOf("real/reference_lines.csv", "Calcite")) rows.push_back(r);
    Main1* list = sheetOf(rows);
    Graph2* w = plot();
    ASSERT_NE(w, nullptr);
    const int before = int(f->mdiArea->subWindowList().size());

    DialogScript script;
    answerSearchMatch(script, 1, "0.01", "Rock Forming Minerals");
    script.answer(vbOK);
    script.answer(vbOK);
    RefineOn = true;
    w->PeaksExtracted = true;
    w->menuItem("mnuSearchMatch")->trigger();

    // The opening message, then the count; two sheets.
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].prompt, kOpening);
    EXPECT_EQ(script.messages()[1].prompt, "There are " + QString::number(MatchCount) +
                                               " matches.  Strongest matches shown in spreadsheet.");
    EXPECT_EQ(f->mdiArea->subWindowList().size(), before + 2);
    const auto windows = f->mdiArea->subWindowList();
    auto* result = qobject_cast<Main1*>(windows[before]->widget());
    auto* command = qobject_cast<Main1*>(windows[before + 1]->widget());
    ASSERT_TRUE(result && command);
    EXPECT_EQ(ActiveSheet(), command);
    EXPECT_TRUE(SheetRecord(result)->Dirty);
    EXPECT_FALSE(SheetRecord(command)->Dirty);

    // The window keeps its 50 strongest active peaks, by falling intensity,
    // with the names found; both sheets list them alike.
    ASSERT_EQ(w->ExtractCount, 50);
    for (int i = 2; i <= 50; ++i) EXPECT_GE(w->ExtractIntensity[size_t(i - 1)], w->ExtractIntensity[size_t(i)]);
    const QStringList names = windowNames(w);
    EXPECT_TRUE(names.join(u' ').contains("Quartz")) << names.join('|').toStdString();
    EXPECT_TRUE(names.join(u' ').contains("Calcite")) << names.join('|').toStdString();
    EXPECT_EQ(resultNames(result), names);
    EXPECT_EQ(resultNames(command), names);
    EXPECT_TRUE(command->Grid1->AllowCellOverflow);
    // Left behind.
    EXPECT_EQ(DataSet, "XRD Minerals A");
    EXPECT_FALSE(RefineOn);
    EXPECT_FALSE(w->PeaksExtracted);
    EXPECT_EQ(Minerals::loaded(), nullptr);
    EXPECT_EQ(MousePointer(), vbDefault);
    EXPECT_EQ(list->Grid1->GetText(NameCol, 2), "") << "the plotted sheet is untouched";
}

TEST(PatternSearch, ExpandedCountsRecordsAndOnlyTheSearchedPeaksAreNamed) {
    useReferenceRecords({{3.343, 1.1, 1.1, "Alpha"},
                         {3.343, 1.1, 1.1, "Alpha"},
                         {3.343, 1.1, 1.1, "Alpha"},
                         {1.2, 3.343, 1.1, "Beta"}});
    ShippedDatabaseAfter restore;
    MDIForm1* f = startFrame();
    Wavelength = "CuKa1=1.540562";
    // The window searches the d-spacings it was plotted with.
    std::vector<QStringList> rows{{"26.640", "100", "3.3434"}};
    for (int k = 1; k <= 7; ++k)
        rows.push_back({QString::number(60 + k), QString::number(50 - k), QString::number(1.5 - 0.05 * k)});
    sheetOf(rows);
    Graph2* w = plot();
    ASSERT_NE(w, nullptr);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const int before = int(f->mdiArea->subWindowList().size());
        DialogScript script;
        answerSearchMatch(script, 2, "0.01", "XRD Minerals A");
        script.answer(vbOK);
        script.answer(vbOK);
        w->menuItem("mnuSearchMatch")->trigger();
        EXPECT_EQ(MatchCount, 4) << "every record counts, also one whose name is there already";
        // The names of the first run were emptied before the second.
        EXPECT_EQ(windowNames(w), QStringList({"Alpha Beta ", "", "", "", "", "", "", ""}));
        const auto windows = f->mdiArea->subWindowList();
        ASSERT_EQ(windows.size(), before + 2);
        EXPECT_EQ(resultNames(qobject_cast<Main1*>(windows[before]->widget())).size(), 6);
        EXPECT_EQ(resultNames(qobject_cast<Main1*>(windows[before + 1]->widget())).size(), 8);
    }
}

TEST(PatternSearch, NoActivePeaksAndCancel) {
    MDIForm1* f = startFrame();
    sheetOf({{"26.640", "100"}, {"20.858", "20"}});
    Graph2* w = plot();
    ASSERT_NE(w, nullptr);
    const int before = int(f->mdiArea->subWindowList().size());
    DialogScript script;
    // Cancel: nothing at all.
    script.onModal([](QDialog* d) {
        d->show();
        click(dynamic_cast<AnalysisDialog*>(d)->Command1[1]);
        return 0;
    });
    w->ExtractName[1] = "kept";
    w->menuItem("mnuSearchMatch")->trigger();
    EXPECT_TRUE(CancelFlag);
    EXPECT_EQ(w->ExtractName[1], "kept");
    EXPECT_EQ(f->mdiArea->subWindowList().size(), before);
    EXPECT_TRUE(script.messages().empty());

    // No active peaks (as after Clear XRD): both messages, one sheet of
    // headings.
    w->ExtractCount = 0;
    answerSearchMatch(script, 0, "0.01", "XRD Minerals A");
    script.answer(vbOK);
    script.answer(vbOK);
    w->menuItem("mnuSearchMatch")->trigger();
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[1].prompt, "There are 0 matches.  Strongest matches shown in spreadsheet.");
    ASSERT_EQ(f->mdiArea->subWindowList().size(), before + 1);
    EXPECT_EQ(ActiveSheet()->Grid1->GetText(1, 1), "Two-Theta");
    EXPECT_EQ(ActiveSheet()->Grid1->GetText(1, 2), "");

    // File > Open Database shows the browser on the first table.
    DataSet = "Clay Minerals";
    w->menuItem("mnuDatabase")->trigger();
    EXPECT_EQ(DataSet, "XRD Minerals A");
    ASSERT_NE(Minerals::loaded(), nullptr);
    EXPECT_TRUE(Minerals::loaded()->isVisible());
    Minerals::Unload();
}

TEST(PatternSearch, NoDatabaseEndsTheCommandWithItsReason) {
    ShippedDatabaseAfter restore;
    MDIForm1* f = startFrame();
    sheetOf({{"26.640", "100"}, {"20.858", "20"}});
    Graph2* w = plot();
    ASSERT_NE(w, nullptr);
    setMineralDataFolder(tempFolder());  // a folder without the database
    const int before = int(f->mdiArea->subWindowList().size());
    w->ExtractName[1] = "from before";
    DialogScript script;
    answerSearchMatch(script, 0, "0.01", "XRD Minerals A");
    script.answer(vbOK);
    w->menuItem("mnuSearchMatch")->trigger();
    // One message with the reason; no count, no sheet, no names of before.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.last().prompt.startsWith("  Search/Match Error\n\nCould not find file"))
        << script.last().prompt.toStdString();
    EXPECT_EQ(script.last().title, "Calculation Error");
    EXPECT_EQ(f->mdiArea->subWindowList().size(), before);
    EXPECT_EQ(windowNames(w).join(""), "");
    EXPECT_EQ(Minerals::loaded(), nullptr);
    EXPECT_EQ(DataSet, "XRD Minerals A");
    EXPECT_EQ(MousePointer(), vbDefault);
}

}  // namespace
