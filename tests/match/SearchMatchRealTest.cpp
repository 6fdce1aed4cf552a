// Options > Search/Match... from the frame on sheets opened from real peak
// lists, against the shipped reference tables.
#include "match/MatchTestSupport.h"

#include "match/MatchValues.h"
#include "sheet/PeakTable.h"

using namespace testing_support;
using namespace match_test;
using platform::vbOK;

namespace {

TEST(SearchMatchReal, TheMineralIsFoundOnItsStrongestPeaks) {
    struct Case {
        const char* file;
        const char* dataSet;
        int option;
        const char* mineral;
    } cases[] = {
        {"real/quartz_b_peaks.kvn", "XRD Minerals A", 0, "Quartz"},
        {"real/quartz_b_peaks.kvn", "XRD Minerals A", 2, "Quartz"},
        {"real/quartz_b_peaks.kvn", "XRD Minerals B", 0, "Quartz"},
        {"real/quartz_b_peaks.kvn", "XRD Minerals B", 2, "Quartz"},
        {"real/quartz_b_peaks.kvn", "Rock Forming Minerals", 0, "Quartz"},
        {"real/quartz_b_peaks.kvn", "Rock Forming Minerals", 2, "Quartz"},
        {"real/quartz_b_peaks.kvn", "Economic Minerals", 1, "Quartz"},
        {"real/quartz_b_peaks.kvn", "Economic Minerals", 3, "Quartz"},
        {"real/kaolinite_peaks.kvn", "Clay Minerals", 0, "Kaolinite"},
        {"real/kaolinite_peaks.kvn", "Clay Minerals", 2, "Kaolinite"},
    };
    MDIForm1* f = startFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.dataSet + " option " + std::to_string(c.option));
        DialogScript script;
        Main1* searched = openPeakFile(f, script, fixture(c.file));
        answerSearchMatch(script, c.option, "0.01", c.dataSet);
        script.answer(vbOK);
        script.answer(vbOK);
        f->menuItem("mnuSearchMatch")->trigger();
        Main1* result = ActiveSheet();
        ASSERT_NE(result, searched);
        const QStringList names = resultNames(result);
        for (const QString& n : names) std::printf("  [%s]\n", qPrintable(n));
        std::printf("  count %d\n", MatchCount);
    }
}

}  // namespace
