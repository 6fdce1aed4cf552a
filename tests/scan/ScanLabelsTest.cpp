// The scan window's Labels menu driven by its keys: labels placed on the
// grid's current peak or on every peak through the Peak Labels dialog,
// cleared for every window, kept through a cancelled dialog and a resize.
#include <gtest/gtest.h>

#include <QMenu>
#include <QRadioButton>

#include "app/PrintDialog1.h"
#include "peakplot/dialogs/PlotDialogs.h"
#include "peakplot/PlotSettings.h"
#include "platform/Vb.h"
#include "platform/Printer.h"
#include "sheet/SheetValues.h"
#include "support/PdfTools.h"
#include "scan/ScanTestSupport.h"

using namespace scan_test;
using platform::Drawn;
using testing_support::DialogScript;

namespace {

// The Peak Labels dialog answered: the label option (1 two-theta .. 6 user
// label, with `text` typed), all peaks or the current one, then OK.
void answerLabels(DialogScript& script, int option, bool currentPeak, const QString& text = QString()) {
    script.onModal([=](QDialog* d) {
        auto* l = qobject_cast<SetLabels*>(d);
        QTest::mouseClick(l->LabelOpt[size_t(option)], Qt::LeftButton);
        if (!text.isEmpty()) QTest::keyClicks(l->Text1, text);
        QTest::mouseClick(l->Option3D1[currentPeak ? 1 : 0], Qt::LeftButton);
        QTest::mouseClick(l->Command3D2[1], Qt::LeftButton);
        return l->result();
    });
}

struct Label {
    QString text;
    double x = 0, y = 0;
};

// The texts drawn inside the axes above their bottom: the peak labels (the
// tick labels stand below or beside the axes; the titles are empty).
std::vector<Label> labelsOn(const std::vector<Drawn>& drawn, const Graph3* w) {
    std::vector<Label> out;
    for (const Drawn& d : drawn)
        if (d.kind == Drawn::Text && d.y1 > w->ScanYMin && d.x1 > w->ScanXMin && d.x1 < w->ScanXMax)
            out.push_back({d.text, d.x1, d.y1});
    return out;
}

int greenLines(const std::vector<Drawn>& drawn) {
    int n = 0;
    for (const Drawn& d : segmentsOf(drawn))
        if (d.kind == Drawn::Line && d.color == platform::RGB(0, 255, 0)) ++n;
    return n;
}

class ScanLabelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame();
        Wavelength = "CuKa1=1.540562";
    }
    // Expects exactly these labels, each standing on the apex of its peak.
    static void expectLabels(const Graph3* w, const std::vector<Drawn>& drawn,
                             const std::vector<std::pair<int, QString>>& want) {
        const std::vector<Label> got = labelsOn(drawn, w);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            const size_t k = size_t(want[i].first);
            EXPECT_EQ(got[i].text, want[i].second);
            EXPECT_NEAR(got[i].x, w->ScanPeakTwoTheta[k], 1e-4);
            EXPECT_GT(got[i].y, w->ScanPeakIntensity[k]);
            EXPECT_LT(got[i].y, w->ScanPeakIntensity[k] + 0.1 * (w->ScanYMax - w->ScanYMin));
        }
    }
    QString folder = testing_support::tempFolder();
};

}  // namespace

TEST_F(ScanLabelsTest, SetLabelsPlacesOnTheCurrentPeakOrOnEveryPeak) {
    DialogScript script;
    Graph3* w = threePeakScan(script, folder);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->ScanPeakCount, 3);
    w->Picture1->setRecording(true);
    const QString twoTheta2 = vb::Format(w->ScanPeakTwoTheta[2], "#0.0#");
    const QString intensity3 = vb::Format(w->ScanPeakIntensity[3], "###");

    // Row 2 current; Alt+L, L: two-theta on the current peak.
    clickRow(w, 2);
    answerLabels(script, 1, true);
    w->Picture1->clearDrawn();
    menuKeys(w, Qt::Key_L, {Qt::Key_L});
    EXPECT_TRUE(ShowLabels);
    EXPECT_FALSE(w->LabelAll);
    EXPECT_EQ(w->ScanLabelType, "TwoTheta");
    EXPECT_EQ(w->LabelCount, 1);
    expectLabels(w, w->Picture1->drawn(), {{2, twoTheta2}});

    // Row 3, intensity: a second placed label; the first keeps its text.
    clickRow(w, 3);
    answerLabels(script, 3, true);
    menuKeys(w, Qt::Key_L, {Qt::Key_L});
    EXPECT_EQ(w->LabelCount, 2);

    // An overlay (Alt+O, O, I); then a cancelled dialog changes nothing, and
    // the labels and the overlay are drawn again after a resize.
    std::vector<Point> pts;
    for (int i = 0; i < 10; ++i) pts.push_back({21.0f + i, float(300 + 20 * i)});
    const QString cpi = folder + "/over.cpi";
    writeScan(cpi, 3, pts);
    script.chooseFile(cpi, 3);
    menuKeys(w, Qt::Key_O, {Qt::Key_O, Qt::Key_I});
    ASSERT_EQ(w->OverlayCount, 1);
    script.onModal([](QDialog* d) {
        auto* l = qobject_cast<SetLabels*>(d);
        QTest::mouseClick(l->LabelOpt[2], Qt::LeftButton);
        QTest::mouseClick(l->Option3D1[0], Qt::LeftButton);
        QTest::keyClick(l, Qt::Key_Escape);  // as the close box: Cancel
        return l->result();
    });
    menuKeys(w, Qt::Key_L, {Qt::Key_L});
    EXPECT_TRUE(ShowLabels);
    EXPECT_EQ(w->ScanLabelType, "Intensity");
    EXPECT_EQ(w->LabelCount, 2);
    w->Picture1->clearDrawn();
    w->resize(w->width() + 90, w->height() - 40);
    QApplication::processEvents();
    expectLabels(w, w->Picture1->drawn(), {{2, twoTheta2}, {3, intensity3}});
    EXPECT_EQ(greenLines(w->Picture1->drawn()), 9);

    // All peaks, d-spacing: the placed labels go, every peak gets its own.
    answerLabels(script, 2, false);
    w->Picture1->clearDrawn();
    menuKeys(w, Qt::Key_L, {Qt::Key_L});
    EXPECT_TRUE(w->LabelAll);
    EXPECT_EQ(w->LabelCount, 0);
    std::vector<std::pair<int, QString>> spacings;
    for (int k = 1; k <= 3; ++k) spacings.push_back({k, vb::Format(w->ScanPeakD[size_t(k)], "#0.0##")});
    expectLabels(w, w->Picture1->drawn(), spacings);
    EXPECT_EQ(greenLines(w->Picture1->drawn()), 9);

    // The current peak while every peak is labelled: those labels go off at
    // once and the one placed label (a user text) shows.
    clickRow(w, 1);
    answerLabels(script, 6, true, "ZnO");
    w->Picture1->clearDrawn();
    menuKeys(w, Qt::Key_L, {Qt::Key_L});
    EXPECT_FALSE(w->LabelAll);
    ASSERT_FALSE(w->Picture1->drawn().empty());
    EXPECT_EQ(w->Picture1->drawn().front().kind, Drawn::Clear);  // the old labels wiped
    expectLabels(w, w->Picture1->drawn(), {{1, "ZnO"}});
    expectLabels(w, redrawn(w), {{1, "ZnO"}});

    // The printed page (Print, OK in the print dialog) holds it too.
    script.onModal([](QDialog* d) {
        auto* dialog = dynamic_cast<PrintDialog1*>(d);
        if (!dialog) return 0;
        dialog->OKButton->click();
        return int(dialog->result());
    });
    QTest::mouseClick(w->Command3D1, Qt::LeftButton);
    ASSERT_EQ(platform::printedFiles().size(), 1);
    EXPECT_TRUE(testing_support::pdfText(platform::printedFiles().front()).contains("ZnO"));
}

TEST_F(ScanLabelsTest, ClearAllLabelsHidesThePlacedLabelsOfEveryWindow) {
    DialogScript script;
    Graph3* w = threePeakScan(script, folder);
    Graph3* other = threePeakScan(script, folder, "other.rruff");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(other, nullptr);
    clickRow(other, 2);
    answerLabels(script, 1, true);
    menuKeys(other, Qt::Key_L, {Qt::Key_L});
    ASSERT_EQ(other->LabelCount, 1);
    clickRow(w, 3);
    answerLabels(script, 3, false);  // every peak of this window
    menuKeys(w, Qt::Key_L, {Qt::Key_L});
    ASSERT_TRUE(w->LabelAll);

    // Alt+L, C in this window: no labels of either kind here ...
    w->Picture1->setRecording(true);
    w->Picture1->clearDrawn();
    menuKeys(w, Qt::Key_L, {Qt::Key_C});
    EXPECT_FALSE(ShowLabels);
    EXPECT_FALSE(w->LabelAll);
    EXPECT_EQ(w->LabelCount, 0);
    EXPECT_TRUE(labelsOn(w->Picture1->drawn(), w).empty());
    EXPECT_FALSE(w->Picture1->drawn().empty());  // the scan is drawn again
    // ... and the other window's placed label is hidden at its next redraw,
    // its list kept, until a dialog confirmed there shows it again.
    EXPECT_TRUE(labelsOn(redrawn(other), other).empty());
    EXPECT_EQ(other->LabelCount, 1);
    clickRow(other, 3);
    answerLabels(script, 1, true);
    other->Picture1->clearDrawn();
    menuKeys(other, Qt::Key_L, {Qt::Key_L});
    expectLabels(other, other->Picture1->drawn(),
                 {{2, vb::Format(other->ScanPeakTwoTheta[2], "#0.0#")},
                  {3, vb::Format(other->ScanPeakTwoTheta[3], "#0.0#")}});
}
