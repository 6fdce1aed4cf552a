// Labels, titles, fonts and drawn annotations of the peak-pattern window,
// driven by clicks, drags and typing in the real window.
#include <gtest/gtest.h>

#include "peakplot/WindowFixture.h"
#include "peakplot/zoom/ZoomGraph.h"

using namespace plot_test;
using platform::Drawn;
using testing_support::DialogScript;
using menu_keys::choose;
using window_test::WindowCommands;

namespace {

// Returns the first recorded text item with exactly this string, or nullptr. The pointer points
// into the vector passed in and is valid only while that vector lives.
const Drawn* textAt(const std::vector<Drawn>& all, const QString& text) {
    for (const Drawn& d : all)
        if (d.kind == Drawn::Text && d.text == text) return &d;
    return nullptr;
}

// Counts every text item equal to the string, so repeated drawings of the same label are all
// counted.
int textsOf(const std::vector<Drawn>& all, const QString& text) {
    int n = 0;
    for (const Drawn& d : all) n += d.kind == Drawn::Text && d.text == text;
    return n;
}

// Answers the Fonts dialog: a size and, optionally, italic and a swatch.
void fontsAnswer(DialogScript& script, const QString& size, bool italic, int swatch = -1) {
    // The handler fills in the dialog as a user does. It selects the size box and types the size,
    // clicks italic only when its state differs, clicks the swatch if one is given, then presses
    // button 1 and returns 1.
    script.onModal([=](QDialog* d) {
        auto* f = qobject_cast<Font1*>(d);
        EXPECT_NE(f, nullptr);
        if (!f) return 0;
        f->show();
        f->Combo2->edit->selectAll();
        QTest::keyClicks(f->Combo2->edit, size);
        // A click toggles the check box, so it is clicked only when the current state is not the
        // wanted one.
        if (italic != f->Check3D1[1]->isChecked()) QTest::mouseClick(f->Check3D1[1], Qt::LeftButton);
        if (swatch >= 0) QTest::mouseClick(f->Label4[size_t(swatch)], Qt::LeftButton);
        QTest::mouseClick(f->Command3D2[1], Qt::LeftButton);
        return 1;
    });
}

}  // namespace

TEST_F(WindowCommands, ALabelButtonLabelsThePickedPeakAtItsTop) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    clickRow(w, 2);  // 26.64 degrees, the strongest line
    QTest::mouseClick(w->Command3D5[1], Qt::LeftButton);
    ASSERT_EQ(w->LabelCount, 1);
    EXPECT_EQ(w->LabelText[1], "26.64");
    EXPECT_EQ(w->GraphLabelType, "None");
    // Placing a label enables Undo.
    EXPECT_TRUE(w->menuItem("mnuUndo")->isEnabled());

    std::vector<Drawn> all = redrawn(w);
    const std::vector<Drawn> st = sticksOf(all);
    ASSERT_EQ(st.size(), 31u);
    // st[1] is the second stick in ascending order, the 26.64 line. The label's x equals that
    // stick's x, and its y, 100, is the stick's top.
    EXPECT_FLOAT_EQ(w->LabelX[1], float(st[1].x1));
    EXPECT_FLOAT_EQ(w->LabelY[1], 100);
    const Drawn* label = textAt(all, "26.64");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->x1, st[1].x1, 1e-3);
    EXPECT_GT(label->y1, 100);  // its lower edge on the top of the stick

    // It survives a resize and Clear Labels; the "clear labels" button ends it.
    w->resize(w->width() + 60, w->height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(w->LabelCount, 1);
    EXPECT_GE(textsOf(w->Picture1->drawn(), "26.64"), 1);
    choose(w, {"&Options", "L&abels", "Clear Labels"});
    EXPECT_EQ(w->LabelCount, 1);
    EXPECT_GE(textsOf(redrawn(w), "26.64"), 1);
    // PickedCount is set to 3 so the clear-labels button can be seen to reset the picks as well.
    w->PickedCount = 3;
    QTest::mouseClick(w->Command3D5[0], Qt::LeftButton);
    EXPECT_EQ(w->LabelCount, 0);
    EXPECT_EQ(w->PickedCount, 0);
    EXPECT_EQ(textsOf(redrawn(w), "26.64"), 0);
}

TEST_F(WindowCommands, ACurveLabelStandsOnTheProfileTop) {
    CurvePlot = true;
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    clickRow(w, 2);
    QTest::mouseClick(w->Command3D5[3], Qt::LeftButton);
    ASSERT_EQ(w->LabelCount, 1);
    EXPECT_EQ(w->LabelText[1], "100");
    EXPECT_FLOAT_EQ(w->LabelY[1], 104);  // 100 above the zero line at 4
    const float x0 = w->GraphTwoTheta[1], x1 = w->GraphTwoTheta[31];
    // x maps linearly onto the axis: the first peak sits at 112 and the last at 112 + 440 = 552. A
    // two-theta t therefore lands at 112 + (t - first) x 440 / (last - first).
    EXPECT_NEAR(w->LabelX[1], 112 + (w->GraphTwoTheta[2] - x0) * 440 / (x1 - x0), 1e-3);
}

TEST_F(WindowCommands, SetLabelsLabelsEveryPeakOrTheCurrentOne) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    clickRow(w, 2);
    QTest::mouseClick(w->Command3D5[1], Qt::LeftButton);
    DialogScript script;
    // Queues a modal handler for the Set Labels dialog. The handler shows the dialog, clicks the
    // chosen label type and scope on their captions, then presses button 1.
    auto answer = [&script](int type, int scope) {
        script.onModal([=](QDialog* d) {
            auto* l = qobject_cast<SetLabels*>(d);
            l->show();  // laid out, as the user sees it
            // On the caption, where a hand clicks.
            const QPoint caption(8, 10);
            QTest::mouseClick(l->LabelOpt[size_t(type)], Qt::LeftButton, {}, caption);
            QTest::mouseClick(l->Option3D1[size_t(scope)], Qt::LeftButton, {}, caption);
            QTest::mouseClick(l->Command3D2[1], Qt::LeftButton);
            return 1;
        });
    };
    answer(2, 0);  // d-spacing, all peaks
    choose(w, {"&Options", "L&abels", "Set Labels..."});
    // Labelling every peak sets GraphLabelType and draws the labels on each redraw instead of
    // storing placed labels. The one label placed earlier is gone, so LabelCount is 0.
    EXPECT_EQ(w->LabelCount, 0);
    EXPECT_EQ(w->GraphLabelType, "dSpacing");
    const std::vector<Drawn> all = redrawn(w);
    // The d labels use the "#0.0##" format. The first and last of the 31 d values are looked for
    // among the drawn texts.
    EXPECT_NE(textAt(all, vb::Format(w->GraphD[1], QStringLiteral("#0.0##"))), nullptr);
    EXPECT_NE(textAt(all, vb::Format(w->GraphD[31], QStringLiteral("#0.0##"))), nullptr);

    clickRow(w, 5);
    answer(4, 1);  // hkl, current peak
    choose(w, {"&Options", "L&abels", "Set Labels..."});
    // The current-peak scope stores one placed label, carrying the hkl of the peak in row 5.
    ASSERT_EQ(w->LabelCount, 1);
    EXPECT_EQ(w->LabelText[1], w->GraphHkl[5]);

    // Cancel changes nothing.
    script.onModal([](QDialog* d) {
        QTest::keyClick(d, Qt::Key_Escape);
        return 0;
    });
    choose(w, {"&Options", "L&abels", "Set Labels..."});
    EXPECT_EQ(w->LabelCount, 1);
}

TEST_F(WindowCommands, TitlePeakWidthAndAxesFontsThroughTheirDialogs) {
    CurvePlot = true;
    // Underline starts on. fontsAnswer never touches the underline box, yet both the window's flag
    // and the global flag read false afterwards.
    AxesTFontUnderline = true;
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    clickRow(w, 2);
    QTest::mouseClick(w->Command3D5[1], Qt::LeftButton);
    // The placed label's font name is kept so the test can check that a new axes-title font does
    // not reach that label.
    const QString labelFont = w->LabelFontName[1];
    DialogScript script;

    script.onModal([](QDialog* d) {
        auto* t = qobject_cast<SETTITLE*>(d);
        // The existing title is selected first so the typed text replaces it.
        t->Text1->selectAll();
        QTest::keyClicks(t->Text1, "Quartz, Brazil");
        QTest::mouseClick(t->Command3D1, Qt::LeftButton);
        return 1;
    });
    choose(w, {"&Options", "&Title..."});
    EXPECT_EQ(w->GraphTitle, "Quartz, Brazil");
    EXPECT_NE(textAt(redrawn(w), "Quartz, Brazil"), nullptr);

    script.onModal([](QDialog* d) {
        auto* p = qobject_cast<SetPeak*>(d);
        // The value is typed without selecting first, so the box must start empty for the width to
        // read 0.015.
        QTest::keyClicks(p->Text1, "0.015");
        QTest::mouseClick(p->Command3D1[0], Qt::LeftButton);
        return 1;
    });
    choose(w, {"&Options", "P&eak Width..."});
    EXPECT_FLOAT_EQ(w->GraphPeakWidth, 0.015f);

    fontsAnswer(script, "14", true);
    // The drawing is cleared before the choice, so the recorded items come from the repaint that
    // the font change triggers.
    w->Picture1->clearDrawn();
    choose(w, {"&Edit", "Axes &Titles..."});
    EXPECT_EQ(w->GraphAxesTFont.Size, 14.0f);
    EXPECT_TRUE(w->GraphAxesTFont.Italic);
    EXPECT_FALSE(w->GraphAxesTFont.Underline);
    EXPECT_FALSE(AxesTFontUnderline);
    EXPECT_EQ(AxesTFontSize, 14.0f);
    const Drawn* title = textAt(w->Picture1->drawn(), "Two-Theta");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize, 14);
    EXPECT_TRUE(title->italic);
    EXPECT_FALSE(title->underline);
    // The placed label comes back in its own font.
    const Drawn* label = textAt(w->Picture1->drawn(), w->LabelText[1]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontName, labelFont);

    // The axes-label font is kept apart from the axes-title font, both in the window and in the
    // global AxesLFontSize.
    fontsAnswer(script, "9", false);
    choose(w, {"&Edit", "Axes &Labels..."});
    EXPECT_EQ(w->GraphAxesLFont.Size, 9.0f);
    EXPECT_EQ(AxesLFontSize, 9.0f);
}

TEST_F(WindowCommands, PeakWidthIsOnlyOfferedForCurves) {
    // SetUp leaves CurvePlot false, so this is a stick plot, on which Peak Width stays disabled.
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->menuItem("mnuPeakWidth")->isEnabled());
}

TEST_F(WindowCommands, BoxesLinesAndTextsAreDrawnKeptAndRedrawn) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    DialogScript script;

    clickTool(w, "Box Draw");
    drag(w, 300, 80, 200, 30);  // dragged to the left
    // Box corners are stored in the order they were dragged, without swapping, so X1 is 300 and X2
    // is 200.
    ASSERT_EQ(w->BoxCount, 1);
    EXPECT_NEAR(w->BoxX1[1], 300, 1.5);
    EXPECT_NEAR(w->BoxY1[1], 80, 1.5);
    EXPECT_NEAR(w->BoxX2[1], 200, 1.5);
    EXPECT_NEAR(w->BoxY2[1], 30, 1.5);

    choose(w, {"&Edit", "&LineDraw"});
    drag(w, 150, 10, 250, 90);
    ASSERT_EQ(w->LineCount, 1);
    EXPECT_NEAR(w->LineX2[1], 250, 1.5);
    EXPECT_NEAR(w->LineY2[1], 90, 1.5);

    // Texts in the font and colour chosen for new texts.
    fontsAnswer(script, "12", false, 5);
    clickTool(w, "Font");
    EXPECT_EQ(w->DrawFontSize, 12.0f);
    EXPECT_EQ(FontColor, long(platform::RGB(255, 0, 0)));
    choose(w, {"&Edit", "&Insert Text"});
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, at(w, 400, 60));
    // Return ends the first text and starts a second one below it at the same x, which then
    // receives the "a".
    QTest::keyClicks(w->Picture1, "Qz");
    QTest::keyClick(w->Picture1, Qt::Key_Return);
    QTest::keyClicks(w->Picture1, "a");
    ASSERT_EQ(w->TextCount, 2);
    EXPECT_EQ(w->TextString[1], "Qz");
    EXPECT_EQ(w->TextString[2], "a");
    EXPECT_EQ(w->TextColor[1], long(platform::RGB(255, 0, 0)));
    EXPECT_EQ(w->TextFontSize[1], 12.0f);
    EXPECT_NEAR(w->TextX[2], w->TextX[1], 1e-3);  // the next line starts under the first
    EXPECT_LT(w->TextY[2], w->TextY[1]);

    const std::vector<Drawn> all = redrawn(w);
    int boxes = 0;
    for (const Drawn& d : all)
        if (d.kind == Drawn::Box) {
            ++boxes;
            EXPECT_NEAR(d.x1, w->BoxX1[1], 1e-4);
            // The box is recorded in colour 0 at the stored first corner.
            EXPECT_EQ(d.color, 0u);
        }
    EXPECT_EQ(boxes, 1);
    const Drawn* qz = textAt(all, "Qz");
    ASSERT_NE(qz, nullptr);
    EXPECT_EQ(qz->color, platform::RGB(255, 0, 0));
    EXPECT_FALSE(qz->underline);
    EXPECT_NEAR(qz->x1, w->TextX[1], 1e-4);
    EXPECT_NE(textAt(all, "a"), nullptr);
}

TEST_F(WindowCommands, UndoFollowsTheKindChosenLastAndDeleteAllClearsEverything) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->menuItem("mnuUndo")->isEnabled());
    clickTool(w, "Box Draw");
    drag(w, 200, 20, 260, 60);
    drag(w, 300, 20, 360, 60);
    clickTool(w, "Line Draw");
    drag(w, 150, 10, 250, 90);
    // Box Draw chosen again: Undo takes the newest box, not the line.
    clickTool(w, "Box Draw");
    clickTool(w, "Undo");
    EXPECT_EQ(w->BoxCount, 1);
    EXPECT_EQ(w->LineCount, 1);
    EXPECT_NEAR(w->BoxX1[1], 200, 1.5);
    choose(w, {"&Edit", "&Undo"});
    EXPECT_EQ(w->BoxCount, 0);
    EXPECT_TRUE(w->menuItem("mnuUndo")->isEnabled());  // the line is left
    clickTool(w, "Undo");  // nothing of the kind left: no change
    EXPECT_EQ(w->LineCount, 1);

    // Row 3 with label button 4 adds a label, and a text is typed on the picture. Delete All then
    // has a line, a text and a label to remove.
    clickRow(w, 3);
    QTest::mouseClick(w->Command3D5[4], Qt::LeftButton);
    clickTool(w, "Insert Text");
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, at(w, 400, 60));
    QTest::keyClicks(w->Picture1, "x");
    ASSERT_EQ(w->TextCount, 1);
    ASSERT_EQ(w->LabelCount, 1);
    clickTool(w, "Delete All");
    EXPECT_EQ(w->BoxCount + w->LineCount + w->TextCount + w->LabelCount, 0);
    // Once nothing is left, Undo is disabled and text mode ends.
    EXPECT_FALSE(w->menuItem("mnuUndo")->isEnabled());
    EXPECT_FALSE(w->TextMode);
    const std::vector<Drawn> all = redrawn(w);
    EXPECT_EQ(textAt(all, "x"), nullptr);
    for (const Drawn& d : all) EXPECT_NE(d.kind, Drawn::Box);
}

TEST_F(WindowCommands, KeysBeforeAnyTextIsPlacedAreIgnored) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    // Insert Text is on, but no point on the picture has been clicked. Typed keys and Return must
    // make no text and draw nothing.
    clickTool(w, "Insert Text");
    w->Picture1->setFocus();
    w->Picture1->clearDrawn();
    QTest::keyClicks(w->Picture1, "ab");
    QTest::keyClick(w->Picture1, Qt::Key_Return);
    EXPECT_EQ(w->TextCount, 0);
    EXPECT_TRUE(w->Picture1->drawn().empty());
}

TEST_F(WindowCommands, ZoomSelectionsSmallerThanTenByFourAreRefused) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    DialogScript script;

    w->ZoomMode = true;
    script.answer(platform::vbOK);
    // A selection 9 wide by 40 high is too narrow. The refusal also ends zoom mode, unchecks the
    // menu item and hides the rubber band.
    drag(w, 200, 40, 209, 80);
    EXPECT_EQ(script.last().prompt, "Zoom a larger area");
    EXPECT_EQ(script.last().title, "Zoom Error");
    EXPECT_FALSE(w->ZoomMode);
    EXPECT_FALSE(w->menuItem("mnuZoom")->isChecked());
    EXPECT_FALSE(w->Picture1->bandVisible());

    w->ZoomMode = true;
    // A selection of 100 by 40 is accepted even though it is dragged upward; width and height come
    // out positive.
    drag(w, 200, 80, 300, 40);
    EXPECT_NEAR(w->ZoomWidth, 100, 2);
    EXPECT_NEAR(w->ZoomHeight, 40, 2);
    EXPECT_FALSE(w->ZoomMode);
    ASSERT_NE(ZoomGraph::loaded(), nullptr);  // the selection went to the zoom view
    EXPECT_TRUE(ZoomGraph::loaded()->isVisible());
}

TEST_F(WindowCommands, ThePointerReadsTwoThetaSpacingAndIntensity) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    // At x 112, the start of the axis, the readout gives the first peak's two-theta within 0.2.
    QTest::mouseMove(w->Picture1, at(w, 112, 50));
    const float x = w->ReadoutX;
    EXPECT_NEAR(x, w->GraphTwoTheta[1], 0.2);
    EXPECT_EQ(w->Label1->text(), vb::Format(x, QStringLiteral("#0.00")));
    // Label2 shows d by Bragg's law with the wavelength 1.540562: the wavelength divided by 2
    // sin(theta), where theta is half the two-theta, in radians.
    EXPECT_EQ(w->Label2->text(), vb::Format(1.540562 / (2 * std::sin(x / 2 * 3.141592654 / 180)),
                                            QStringLiteral("#0.000")));
    // Label3 reads the pointer's height, 50, as the intensity.
    EXPECT_NEAR(w->Label3->text().toDouble(), 50, 1.5);
    EXPECT_EQ(w->Picture1->MousePointer(), platform::vbCrosshair);
    // Left of the axis start nothing new is read.
    w->Label1->setText("kept");
    QTest::mouseMove(w->Picture1, at(w, 100, 50));
    EXPECT_EQ(w->Label1->text(), "kept");
}
