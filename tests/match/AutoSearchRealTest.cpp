// Options > Auto Search/Match... from the frame on measured scans imported
// into sheets, against the shipped reference tables.
#include "match/MatchTestSupport.h"

#include <QFile>

#include "files/Import2.h"
#include "match/MatchValues.h"
#include "sheet/PeakTable.h"

using namespace testing_support;
using namespace match_test;
using platform::vbOK;

namespace {

// Prints result rows from row 2 until column 1 is empty: two-theta, intensity, d-spacing and, in
// brackets, the name column.
void dump(Main1* result) {
    for (int r = 2; !result->Grid1->GetText(1, r).isEmpty(); ++r)
        std::printf("  %s %s %s [%s]\n", qPrintable(result->Grid1->GetText(1, r)), qPrintable(result->Grid1->GetText(2, r)),
                    qPrintable(result->Grid1->GetText(3, r)), qPrintable(result->Grid1->GetText(5, r)));
    std::printf("  count %d\n", MatchCount);
}

// Only the new sheet is asserted; the matches of each option are printed for reading, not checked.
TEST(AutoSearchReal, ZinciteAnatase) {
    MDIForm1* f = startFrame();
    for (int option : {0, 1, 2, 3}) {
        DialogScript script;
        Wavelength = "CuKa1=1.540562";
        // The scan is imported anew for each option, so each search starts from a freshly imported
        // sheet.
        Main1* scan = importScan(f, script, fixture("real/dara_TiO2_ZnO_2min.rruff"), 2);
        answerAutoSearch(script, option, "XRD Minerals A");
        // The two OKs acknowledge the opening and completion messages of the search.
        script.answer(vbOK);
        script.answer(vbOK);
        f->menuItem("mnuAutoSearchM")->trigger();
        Main1* result = ActiveSheet();
        ASSERT_NE(result, scan);
        std::printf("option %d\n", option);
        dump(result);
    }
}

TEST(AutoSearchReal, Quartz) {
    const QString path = sharedData("scans/xy/powdR_quartz.xy");
    // The test is skipped rather than failed when the shared scan file is absent.
    if (!QFile::exists(path)) GTEST_SKIP() << "the measured quartz scan may not be copied (GPL); ../shared is absent";
    MDIForm1* f = startFrame();
    for (int option : {0, 1, 2, 3}) {
        DialogScript script;
        Wavelength = "CuKa1=1.540562";
        f->menuItem("mnuImport2")->trigger();
        Import2* dlg = Import2::loaded();
        ASSERT_NE(dlg, nullptr);
        dlg->Option1[1]->setChecked(true);
        // The file choice is queued before OK is clicked, since the dialog asks for the file then.
        script.chooseFile(path, 3);
        dlg->OKButton->click();
        Main1* scan = ActiveSheet();
        answerAutoSearch(script, option, "XRD Minerals A");
        script.answer(vbOK);
        script.answer(vbOK);
        f->menuItem("mnuAutoSearchM")->trigger();
        Main1* result = ActiveSheet();
        ASSERT_NE(result, scan);
        std::printf("option %d\n", option);
        dump(result);
    }
}

}  // namespace
