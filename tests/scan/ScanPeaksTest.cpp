// Peak extraction, refinement and the sorts of the scan window: the rules on
// small scans, and the reference lines of real minerals found in measured
// scans through the window's own menus.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <map>

#include "files/ImportScan.h"
#include "match/ExtractDialogs.h"
#include "platform/Desktop.h"
#include <QComboBox>
#include <iostream>
#include "sheet/Wavelength.h"
#include "platform/Vb.h"
#include "platform/Grid.h"
#include "scan/ScanPeaks.h"
#include "scan/ScanTestSupport.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetCalcValues.h"
#include "sheet/SheetValues.h"

using namespace scan_test;
using testing_support::DialogScript;

namespace {

// A model holding the intensities at two-theta 10, 11, 12, ...
void setScan(ScanModel& m, const std::vector<float>& ys) {
    // Scan arrays are used from index 1, so ys[i] goes to index i + 1 at two-theta 10 + i. For
    // example, {5, 9} becomes (10, 5) and (11, 9). ScanPoints tells how many entries are in use.
    m.ScanPoints = int(ys.size());
    for (size_t i = 0; i < ys.size(); ++i) {
        m.ScanX[i + 1] = 10.0f + float(i);
        m.ScanY[i + 1] = ys[i];
    }
}

std::vector<float> peakXs(const ScanModel& m) {
    // Index 0 of the peak arrays is not part of the list, so the copy runs from index 1 through
    // ScanPeakCount; a count of 0 gives an empty vector.
    return std::vector<float>(m.ScanPeakTwoTheta.begin() + 1, m.ScanPeakTwoTheta.begin() + 1 + m.ScanPeakCount);
}

}  // namespace

TEST(ScanPeaks, LocalMaximaAboveTheCut) {
    struct Case {
        const char* what;
        std::vector<float> ys;
        float threshold;
        std::vector<float> peaks;  // two-theta of the peaks kept
        float maxIntensity;
    };
    // How the cases trace: a point equal to its neighbours counts, so all three points of a flat
    // top are kept. The cut is threshold times the highest maximum, so with 100 and 0.1 a peak of
    // exactly 10 stays and 9.99 goes. With threshold 0 the cut is 0, and the maximum -2 at 11
    // falls below it. The end points cannot be peaks, so 50 and 60 are not kept.
    const Case cases[] = {
        {"fewer than three points", {5, 9}, 0.1f, {}, -99999.0f},
        {"a flat top of three", {1, 7, 7, 7, 2}, 0.1f, {11, 12, 13}, 7.0f},
        {"threshold 0 drops negative maxima", {-9, -2, -8, 0, 3, 1, 2, 0}, 0.0f, {14, 16}, 3.0f},
        {"a peak equal to the cut", {0, 100, 0, 10, 0, 9.99f, 0}, 0.1f, {11, 13}, 100.0f},
        {"end points are never peaks", {50, 1, 2, 1, 60}, 0.1f, {12}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScanModel m;
        setScan(m, c.ys);
        m.ScanThreshold = c.threshold;
        // ExtractPeaks2 also fills the d-spacings from this wavelength text, as the next test
        // checks, so each case gives it one.
        m.ScanWavelength = "CuKa1=1.540562";
        EXPECT_TRUE(ExtractPeaks2(m));
        EXPECT_EQ(peakXs(m), c.peaks);
        // MaxIntensity is a global that follows the maxima, not the points: it is 2 in the
        // end-point case although 60 is the highest point, and -99999 when there is no interior
        // point.
        EXPECT_EQ(MaxIntensity, c.maxIntensity);
        // The label shows the threshold as a percent through vb::CStr, followed by the number of
        // peaks kept.
        EXPECT_EQ(PeakCountText(m), QStringLiteral("No. of Peaks > %1%: %2")
                                        .arg(vb::CStr(c.threshold * 100.0f))
                                        .arg(c.peaks.size()));
    }
}

TEST(ScanPeaks, WavelengthAndSpacings) {
    // Only the number after '=' counts, and spaces around it are allowed. A bare number is read as
    // it stands, and a name without a number gives 0.
    const std::pair<const char*, float> waves[] = {
        {"CuKa=1.541838", 1.541838f}, {"1.5406", 1.5406f}, {"CuKa", 0.0f}, {" Co Ka = 1.79026", 1.79026f}};
    for (const auto& [text, value] : waves) {
        ScanModel m;
        m.ScanWavelength = text;
        GetWave2(m);
        EXPECT_EQ(m.ScanWaveValue, value) << text;
    }
    // Bragg's law; two-theta 0 gives d 0 rather than a failure.
    EXPECT_NEAR(ScanPeakSpacing(1.540562f, 26.64f), 3.3435f, 2e-4);
    // For the case above, theta is 13.32 degrees, 2 sin theta is about 0.4608, and 1.540562 /
    // 0.4608 is about 3.343.
    EXPECT_EQ(ScanPeakSpacing(1.540562f, 0.0f), 0.0f);
    ScanModel m;
    setScan(m, {0, 5, 0});
    // The one peak, at index 2, is moved to two-theta 0 to check that extraction gives d 0 there
    // too; "CuKa" without a number also leaves the wavelength at 0.
    m.ScanX[2] = 0.0f;
    m.ScanWavelength = "CuKa";
    EXPECT_TRUE(ExtractPeaks2(m));
    EXPECT_EQ(m.ScanPeakCount, 1);
    EXPECT_EQ(m.ScanPeakD[1], 0.0f);
}

TEST(ScanPeaks, RefinementCollapsesChainsOntoTheStrongest) {
    ScanModel m;
    // d-spacings: A 3.00 (strongest), B 3.04, C 3.08 (within 0.05 of B, not
    // of A), D 2.50, and E exactly equal to D.
    const float d[] = {3.08f, 3.00f, 2.50f, 3.04f, 2.50f};
    // Strongest first: A 100 at index 2, D 60 at 3, B 50 at 4, E 40 at 5, C 30 at 1.
    const float y[] = {30, 100, 60, 50, 40};
    m.ScanPeakCount = 5;
    for (int k = 1; k <= 5; ++k) {
        m.ScanPeakTwoTheta[size_t(k)] = float(k);
        m.ScanPeakD[size_t(k)] = d[k - 1];
        m.ScanPeakIntensity[size_t(k)] = y[k - 1];
        m.ScanPeakName[size_t(k)] = QString::number(k);
    }
    m.ScanRefineWindow = 0.05f;
    // Expected: B goes into A (0.04 apart), and C goes too, although it is 0.08 from A, since it
    // lies within the window of B. E goes into D. A and D are left at indices 1 and 2.
    RefinePeaks2(m);
    ASSERT_EQ(m.ScanPeakCount, 2);
    EXPECT_EQ(m.ScanPeakD[1], 3.00f);
    EXPECT_EQ(m.ScanPeakD[2], 2.50f);
    EXPECT_EQ(m.ScanPeakIntensity[2], 60.0f);
    // The peak now at index 1 came from index 2, yet the name at index 1 is still "1".
    EXPECT_EQ(m.ScanPeakName[1], "1");  // names stay at their index

    // W = 0 removes only an exact repeat of a stronger d-spacing.
    ScanModel z;
    z.ScanPeakCount = 3;
    const float zd[] = {2.0f, 2.0f, 2.0001f};
    for (int k = 1; k <= 3; ++k) {
        z.ScanPeakD[size_t(k)] = zd[k - 1];
        // With intensities 10, 20, 30, the first 2.0 is the weaker copy and goes, while 2.0001
        // differs and stays, leaving 2.
        z.ScanPeakIntensity[size_t(k)] = float(10 * k);
    }
    RefinePeaks2(z);
    EXPECT_EQ(z.ScanPeakCount, 2);

    // Sorting by two-theta carries d, intensity and names, not hkl; equal
    // two-theta values keep their order.
    ScanModel s;
    s.ScanPeakCount = 4;
    const float t[] = {30, 10, 20, 10};
    for (int k = 1; k <= 4; ++k) {
        s.ScanPeakTwoTheta[size_t(k)] = t[k - 1];
        s.ScanPeakIntensity[size_t(k)] = float(k);
        s.ScanPeakName[size_t(k)] = QStringLiteral("n%1").arg(k);
        s.ScanPeakHkl[size_t(k)] = QStringLiteral("h%1").arg(k);
    }
    // Trace: two-theta 30, 10, 20, 10 at indices 1 to 4 sort to 10 (from 2), 10 (from 4), 20 (from
    // 3), 30 (from 1). So names n2 and n4 lead, intensity 1 lands last, and hkl at index 1 stays
    // h1.
    SortT(s);
    EXPECT_EQ(peakXs(s), (std::vector<float>{10, 10, 20, 30}));
    EXPECT_EQ(s.ScanPeakName[1], "n2");
    EXPECT_EQ(s.ScanPeakName[2], "n4");
    EXPECT_EQ(s.ScanPeakIntensity[4], 1.0f);
    EXPECT_EQ(s.ScanPeakHkl[1], "h1");
}

TEST(ScanPeaks, NamesStayOnlyOnAnUnchangedPeakList) {
    ScanModel m;
    setScan(m, {0, 5, 0, 9, 0, 3, 0});
    m.ScanWavelength = "1.54";
    ExtractPeaks2(m);
    m.ScanPeakName[1] = "Quartz";
    // The same scan and settings give the same list, so the name survives.
    ExtractPeaks2(m);  // the same list
    EXPECT_EQ(m.ScanPeakName[1], "Quartz");
    // The cut becomes 0.5 times 9, which is 4.5. That drops the 3 at 15 and keeps 5 and 9. Because
    // the list differs, even the peak at 11, kept unchanged, loses its name.
    m.ScanThreshold = 0.5f;
    ExtractPeaks2(m);  // a different list
    EXPECT_EQ(m.ScanPeakCount, 2);
    EXPECT_EQ(m.ScanPeakName[1], "");
}

namespace {

class ScanPeaksWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame();
        // New windows take their radiation from the global Wavelength, so each test starts from
        // CuKa1 and the cases change it before plotting.
        Wavelength = "CuKa1=1.540562";
    }

    // The Extract or Refine dialog answered with a value and Continue.
    static void answerDialog(DialogScript& script, const QString& value) {
        // The handler answers whichever of the two dialogs opens: Extract takes the value in
        // Text1, Refine in Text2, and Command1[0] is Continue in both. Any other dialog is left
        // alone but still reported as accepted.
        script.onModal([value](QDialog* d) {
            if (auto* e = qobject_cast<Extract*>(d)) {
                e->Text1->setText(value);
                QTest::mouseClick(e->Command1[0], Qt::LeftButton);
            } else if (auto* r = qobject_cast<Refine*>(d)) {
                r->Text2->setText(value);
                QTest::mouseClick(r->Command1[0], Qt::LeftButton);
            }
            return int(QDialog::Accepted);
        });
    }

    // Every line of the minerals' three strongest in data/minerals is found
    // among the window's peaks, once the scan's own zero shift (the median
    // offset of its lines: specimen displacement of a lab scan) is taken
    // off, within 0.05 degrees plus half the scan's step.
    static void expectReferenceLines(const Graph3* w, const QStringList& minerals, float lambda) {
        // Rows hold a mineral name followed by at least five fields. The d-spacings are read from
        // fields 1, 3 and 5, and short rows or rows for other minerals are skipped.
        QFile f(platform::DataFolder() + QStringLiteral("/minerals/top3.csv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        std::vector<std::pair<QString, float>> lines;  // mineral, two-theta
        while (!f.atEnd()) {
            const QStringList p = QString::fromUtf8(f.readLine()).split(u',');
            if (p.size() < 6 || !minerals.contains(p[0])) continue;
            for (int c : {1, 3, 5}) {
                const double d = p[c].toDouble();
                // Bragg's law solved for two-theta in degrees: d 3.3435 at 1.540562 gives
                // asin(0.2304) = 13.32, so two-theta is 26.64.
                lines.push_back({p[0], float(2.0 * std::asin(lambda / (2.0 * d)) * 180.0 / M_PI)});
            }
        }
        // There must be three lines per mineral, so a mineral absent from the file, or listed in
        // two rows, fails here.
        ASSERT_EQ(lines.size(), size_t(3 * minerals.size()));
        // The step assumes evenly spaced points, taken from the first to the last two-theta.
        const float step = (w->ScanXMax - w->ScanXMin) / float(w->ScanPoints - 1);
        std::vector<float> offsets;
        for (const auto& line : lines) {
            // This is the signed offset to the nearest peak; with no peaks it stays at 1e9 and the
            // line fails below.
            float best = 1e9f;
            for (int k = 1; k <= w->ScanPeakCount; ++k) {
                const float off = w->ScanPeakTwoTheta[size_t(k)] - line.second;
                if (std::fabs(off) < std::fabs(best)) best = off;
            }
            offsets.push_back(best);
        }
        std::vector<float> sorted = offsets;
        std::sort(sorted.begin(), sorted.end());
        // The median takes out one zero shift common to the whole scan; for an even count it takes
        // the upper middle value, sorted[3] of six.
        const float shift = sorted[sorted.size() / 2];
        // The common shift must itself stay under 0.1 degree, so a large offset shared by all
        // lines still fails.
        EXPECT_LT(std::fabs(shift), 0.1f);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_LE(std::fabs(offsets[i] - shift), 0.05f + step / 2)
                << lines[i].first.toStdString() << " at " << lines[i].second;
        // Each peak's d-spacing follows from its two-theta at the window's
        // wavelength.
        for (int k = 1; k <= w->ScanPeakCount; ++k)
            ASSERT_EQ(w->ScanPeakD[size_t(k)], ScanPeakSpacing(lambda, w->ScanPeakTwoTheta[size_t(k)]));
    }

    // Extract above `percent`, then refine with 0.01 Angstrom, from the menus.
    static void extractAndRefine(Graph3* w, DialogScript& script, const QString& percent) {
        // Each handler is set before its menu fires, so it is waiting when the modal dialog opens.
        // Item 1 of mnuExtractPeaks2 is All Peaks Above, and item 0 is Selected Peaks.
        answerDialog(script, percent);
        w->menuItem("mnuExtractPeaks2", 1)->trigger();
        answerDialog(script, "0.01");
        w->menuItem("mnuRefine")->trigger();
    }
};

}  // namespace

TEST_F(ScanPeaksWindowTest, RealScansGiveTheReferenceLines) {
    struct Case {
        QString path;
        int type;
        QStringList minerals;
        QString percent;
        QString wavelength = QStringLiteral("CuKa1=1.540562");
    };
    // The two cases without a fifth value keep the CuKa1 default from the member initializer; the
    // demo scan is read at CoKa.
    std::vector<Case> cases = {
        {DemoDataPath(), 1, {"Quartz"}, "5", "CoKa=1.790260"},
        {testing_support::fixture("real/dara_TiO2_ZnO_2min.rruff"), 1, {"Zincite", "Anatase"}, "10"},
        {testing_support::fixture("real/dara_MnCO3_CaCO3_K2SO4_12min.csv"), 2, {"Calcite"}, "0.5"},
    };
    // The measured quartz scan is optional. When present, its CSV points are written to a
    // temporary rruff file and plotted like the fixtures; otherwise only that case is skipped.
    const QString quartz = testing_support::measuredQuartzScan();
    if (!quartz.isEmpty()) {
        std::vector<Point> pts = readCsvScan(quartz);
        const QString path = testing_support::tempFolder() + "/powdR_quartz.rruff";
        writeScan(path, 1, pts);
        cases.push_back({path, 1, {"Quartz"}, "5"});
    } else {
        std::cout << "case skipped: " << testing_support::kNoQuartzScan << "\n";
    }
    DialogScript script;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Wavelength is set before plotting, because the new window takes its radiation when it
        // opens.
        Wavelength = c.wavelength;
        Graph3* w = plotScanFile(script, c.path, c.type);
        ASSERT_NE(w, nullptr);
        extractAndRefine(w, script, c.percent);
        // The label repeats the percent as typed, so "0.5" shows as "No. of Peaks > 0.5%: n".
        EXPECT_EQ(w->Label8[3]->text(),
                  QStringLiteral("No. of Peaks > %1%: %2").arg(c.percent).arg(w->ScanPeakCount));
        // The grid keeps at least two rows, even for zero or one peak.
        EXPECT_EQ(w->Grid1->MaxRows(), std::max(2, w->ScanPeakCount));
        // GetText takes the column, then the row; column 1 holds two-theta.
        EXPECT_EQ(w->Grid1->GetText(1, 1), vb::Format(w->ScanPeakTwoTheta[1], "#0.0#"));
        // After refinement the list is in strictly rising two-theta, so no two peaks share a
        // position.
        for (int k = 2; k <= w->ScanPeakCount; ++k) ASSERT_LT(w->ScanPeakTwoTheta[k - 1], w->ScanPeakTwoTheta[k]);
        // The wavelength number is the text after '=', for example 1.540562 from CuKa1=1.540562.
        expectReferenceLines(w, c.minerals, vb::ValS(c.wavelength.section(u'=', 1)));
        // RefineOn and PickPeaksFirst are expected to be cleared once both menus have finished.
        EXPECT_FALSE(RefineOn);
        EXPECT_FALSE(PickPeaksFirst);
    }
}

TEST_F(ScanPeaksWindowTest, MenuCommandsOfThePeakList) {
    std::vector<Point> pts;
    for (int i = 0; i < 300; ++i) {
        const float x = 20.0f + 0.05f * float(i);
        // The scan has 300 points from 20 to 34.95 in steps of 0.05 over a base of 10, with narrow
        // peaks of height 100 at 24 and 40 at 30. At 23.95 the first is already down to about 88,
        // so each is a clear single maximum.
        pts.push_back({x, 10.0f + 100.0f * std::exp(-std::pow((x - 24.0f) / 0.1f, 2.0f)) +
                              40.0f * std::exp(-std::pow((x - 30.0f) / 0.1f, 2.0f))});
    }
    const QString path = testing_support::tempFolder() + "/two.rruff";
    writeScan(path, 1, pts);
    DialogScript script;
    Graph3* w = plotScanFile(script, path, 1);
    ASSERT_NE(w, nullptr);
    // Plotting runs an extraction on its own, which finds exactly these two peaks.
    ASSERT_EQ(w->ScanPeakCount, 2);

    // Selected Peaks without a selection.
    script.answer(platform::vbOK);
    // With SelCount 0 the command only shows a message, which is answered OK.
    w->menuItem("mnuExtractPeaks2", 0)->trigger();
    EXPECT_EQ(script.last().prompt, "No Peaks Are Selected");
    EXPECT_EQ(script.last().title, "No Peaks Selected");
    // Selected peaks, the same one twice, become the list in pick order.
    w->SelCount = 2;
    w->SelTwoTheta[1] = w->SelTwoTheta[2] = 30.0f;
    w->SelD[1] = w->SelD[2] = 2.9f;
    w->SelIntensity[1] = w->SelIntensity[2] = 50.0f;
    w->menuItem("mnuExtractPeaks2", 0)->trigger();
    EXPECT_EQ(w->ScanPeakCount, 2);
    EXPECT_EQ(w->ScanPeakD[2], 2.9f);
    EXPECT_EQ(w->SelCount, 0);
    EXPECT_EQ(w->Label8[3]->text(), "No. of Peaks: 2");

    // Cancel in the Extract dialog changes nothing.
    script.onModal([](QDialog* d) {
        QTest::mouseClick(static_cast<Extract*>(d)->Command1[1], Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    w->menuItem("mnuExtractPeaks2", 1)->trigger();
    EXPECT_FALSE(CancelFlag);
    EXPECT_EQ(w->ScanPeakCount, 2);
    // Refresh extracts again with the window's threshold.
    w->ScanPeakName[1] = "old";
    // Refresh replaces the two copies at 30 with the peaks at 24 and 30, found with the window's
    // threshold.
    w->menuItem("mnuRefresh")->trigger();
    EXPECT_EQ(w->ScanPeakCount, 2);
    EXPECT_EQ(w->ScanPeakD[1], ScanPeakSpacing(1.540562f, 24.0f));
    EXPECT_EQ(w->ScanPeakName[1], "");  // another list than the names were found for
    EXPECT_EQ(w->Label8[5]->text(), "Overlays: ");
    // Rows past the peaks are empty.
    w->ScanThreshold = 0.5f;
    w->menuItem("mnuRefresh")->trigger();
    EXPECT_EQ(w->ScanPeakCount, 1);
    EXPECT_EQ(w->Grid1->MaxRows(), 2);
    EXPECT_EQ(w->Grid1->GetText(1, 2), "");

    // A new wavelength gives new d-spacings, the labels follow.
    script.onModal([](QDialog* d) {
        auto* wave = qobject_cast<SetWave*>(d);
        // Command3D1 takes the entry. The peaks keep their two-theta, so only d changes, and both
        // labels show the new radiation.
        wave->Combo1->setCurrentText("CoKa=1.790260");
        QTest::mouseClick(wave->Command3D1, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    w->menuItem("mnuWave")->trigger();
    EXPECT_EQ(w->ScanWavelength, "CoKa=1.790260");
    EXPECT_EQ(w->Label8[4]->text(), "Wavelength: CoKa=1.790260");
    EXPECT_EQ(w->Label4->text(), "CoKa=1.790260");
    EXPECT_EQ(w->ScanPeakD[1], ScanPeakSpacing(1.790260f, 24.0f));
}

TEST_F(ScanPeaksWindowTest, MoreThanTwentyThousandPeaksStopWithAMessage) {
    std::vector<Point> flat;
    // The points step 0.0025 from 5 degrees. Because a flat top counts every equal point as a
    // maximum, the long run of 100s gives more candidates than the list can hold, as the count
    // ending at ScanPeakCapacity shows.
    for (int i = 0; i < 24000; ++i) flat.push_back({5.0f + 0.0025f * float(i), 100.0f});
    flat[0].y = 0.0f;  // every other point is a maximum of a flat top
    const QString path = testing_support::tempFolder() + "/flat.cpi";
    writeScan(path, 3, flat);
    DialogScript script;
    // The answer is queued before plotting, because the extraction run while plotting raises the
    // message.
    script.answer(platform::vbOK);  // the extraction's message
    Graph3* w = plotScanFile(script, path, 3);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(script.last().prompt.startsWith("  Error Extracting Peaks"));
    EXPECT_EQ(script.last().title, "Calculation Error");
    // The list is cut at capacity rather than emptied, and every kept peak gets a grid row.
    EXPECT_EQ(w->ScanPeakCount, ScanPeakCapacity);
    EXPECT_EQ(w->Grid1->MaxRows(), ScanPeakCapacity);
}

TEST_F(ScanPeaksWindowTest, MenusAnswerTheirKeys) {
    std::vector<Point> pts;
    // Every tenth point, 20 in all, stands at 100. The others step 10, 11, 12, so each 12 between
    // an 11 and a 10 is a small maximum. At 1% these also pass, giving more than 20 peaks.
    for (int i = 0; i < 200; ++i) pts.push_back({20.0f + 0.05f * float(i), float(10 + (i % 10 == 5 ? 90 : i % 3))});
    const QString path = testing_support::tempFolder() + "/keys.rruff";
    writeScan(path, 1, pts);
    DialogScript script;
    Graph3* w = plotScanFile(script, path, 1);
    ASSERT_NE(w, nullptr);
    // The window must be active for Alt+O to reach its menu bar.
    w->activateWindow();
    QApplication::setActiveWindow(w);
    // Alt+O, E, A: Options > Extract Peaks > All Peaks Above...
    answerDialog(script, "1");
    QTest::keyClick(w, Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_E);
    // E opens the Extract Peaks submenu as a new popup, which must exist before A is sent to it.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
    // The typed 1 percent is stored as the fraction 0.01.
    EXPECT_FLOAT_EQ(w->ScanThreshold, 0.01f);
    EXPECT_GT(w->ScanPeakCount, 20);
    EXPECT_EQ(w->Label8[3]->text(), QStringLiteral("No. of Peaks > 1%: %1").arg(w->ScanPeakCount));
}

// The radiation taken in the Scan Plot Options dialog (Get) is the new
// window's; a Sietronics file brings its own.  Set Wavelength of the window
// changes it only by OK: Cancel keeps the window's radiation and its peaks.
TEST(ScanWavelengthTest, TheWindowKeepsItsRadiationUnlessANewOneIsTaken) {
    createFrame();
    DialogScript script;
    // Installs a SetWave answer that picks the entry and presses Command3D1, the button that takes
    // it.
    const auto chooseRadiation = [&script](const QString& entry) {
        script.onModal([entry](QDialog* d) {
            auto* wave = qobject_cast<SetWave*>(d);
            wave->Combo1->setCurrentText(entry);
            QTest::mouseClick(wave->Command3D1, Qt::LeftButton);
            return int(QDialog::Accepted);
        });
    };
    // mnuPlotScan leaves the Scan Plot Options dialog open. The SetWave answer is set up before
    // Command2 (Get) opens that modal dialog.
    frame()->menuItem(QStringLiteral("mnuPlotScan"))->trigger();
    chooseRadiation("MoKa=0.710730");
    QTest::mouseClick(ScanOptions::instance()->Command2, Qt::LeftButton);
    EXPECT_EQ(ScanOptions::instance()->Radiation->text(), "MoKa=0.710730");
    // The rruff window takes MoKa from the dialog, and its d-spacings follow.
    Graph3* rruff = plotScanFile(script, testing_support::fixture("real/dara_TiO2_ZnO_2min.rruff"), 1);
    ASSERT_NE(rruff, nullptr);
    EXPECT_EQ(rruff->Label8[4]->text(), "Wavelength: MoKa=0.710730");
    EXPECT_NEAR(rruff->ScanPeakD[1], ScanPeakSpacing(0.710730f, rruff->ScanPeakTwoTheta[1]), 1e-3);

    // The .cpi file, read as type 3, brings Cu=1.540598 for its window, in place of the global
    // MoKa.
    Graph3* w = plotScanFile(script, testing_support::fixture("real/dara_TiO2_ZnO_2min.cpi"), 3);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Label8[4]->text(), "Wavelength: Cu=1.540598");
    const int peaks = w->ScanPeakCount;
    const float d1 = w->ScanPeakD[1];
    EXPECT_NEAR(d1, ScanPeakSpacing(1.540598f, w->ScanPeakTwoTheta[1]), 1e-3);

    // Options > Set Wavelength..., Cancel.
    script.onModal([](QDialog* d) {
        auto* wave = qobject_cast<SetWave*>(d);
        wave->Combo1->setCurrentText("CrKa=2.291002");
        QTest::mouseClick(wave->Command3D4, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    // Alt+O, then W, for Set Wavelength....
    menuKeys(w, Qt::Key_O, {Qt::Key_W});
    EXPECT_EQ(Wavelength, "MoKa=0.710730");
    EXPECT_EQ(w->ScanWavelength, "Cu=1.540598");
    EXPECT_EQ(w->Label8[4]->text(), "Wavelength: Cu=1.540598");
    EXPECT_EQ(w->Label4->text(), "Cu=1.540598");
    EXPECT_EQ(w->ScanPeakCount, peaks);
    EXPECT_EQ(w->ScanPeakD[1], d1);
    EXPECT_EQ(w->Grid1->GetText(2, 1), vb::Format(d1, QStringLiteral("#0.0##")));

    // The same with OK takes the entry.
    chooseRadiation("CrKa=2.291002");
    // Same keys, but this time the window and its d-spacings follow CrKa, while the peaks keep
    // their two-theta.
    menuKeys(w, Qt::Key_O, {Qt::Key_W});
    EXPECT_EQ(w->Label8[4]->text(), "Wavelength: CrKa=2.291002");
    EXPECT_EQ(w->Label4->text(), "CrKa=2.291002");
    EXPECT_NEAR(w->ScanPeakD[1], ScanPeakSpacing(2.291002f, w->ScanPeakTwoTheta[1]), 1e-3);
}
