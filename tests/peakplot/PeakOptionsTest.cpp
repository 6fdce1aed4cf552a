// The Peak Options dialog: the settings it shows, its buttons, line width,
// close box and the Plot button that plots the active sheet.
#include "peakplot/PeakPlotFixture.h"

using namespace plot_test;
using peak_plot_test::PeakPlotTest;
using platform::Drawn;
using testing_support::DialogScript;

// Each setting below maps to one dialog control on opening: "dSpacing" shows as Graphtype[2], the
// curve plot as Appear[1] and "Manual" as Scaletype[1], which also enables the limit box Text1.
TEST_F(PeakPlotTest, OptionsDialogShowsTheSettingsAndAppliesThemOnItsButtons) {
    GraphType = "dSpacing";
    XAscending = true;
    CurvePlot = true;
    LabelType = "Text";
    ScaleType = "Manual";
    XMin = 5;
    XMax = 60;
    LineWidth = 3;
    PlotTitle = "Calcite";
    frame()->menuItem("mnuGraphOptions")->trigger();
    Options* dlg = OptionsForm();
    ASSERT_TRUE(dlg->isVisible());
    // The dialog is modeless, so the test keeps driving its controls while it stays shown.
    EXPECT_FALSE(dlg->isModal());
    EXPECT_EQ(dlg->windowTitle(), "Peak Options");
    EXPECT_TRUE(dlg->Graphtype[2]->isChecked());
    EXPECT_TRUE(dlg->Appear[1]->isChecked());
    EXPECT_TRUE(dlg->Label[0]->isChecked());  // "Text" has no option: "none*" stays
    EXPECT_TRUE(dlg->Scaletype[1]->isChecked());
    EXPECT_TRUE(dlg->Text1->isEnabled());
    EXPECT_EQ(dlg->Text1->text(), "5");
    EXPECT_EQ(dlg->Text2->text(), "60");
    EXPECT_EQ(dlg->Text4->text(), "3");
    EXPECT_EQ(dlg->Text3->text(), "Calcite");
    // The toolbar button brings the same dialog forward.
    frame()->Toolbar1_ButtonClick("Plot Peaks");
    // The toolbar reuses the loaded instance; no second dialog is made.
    EXPECT_EQ(OptionsForm(), dlg);

    // A scale outside 1..105 is refused; what came before it is applied.
    dlg->Graphtype[1]->setChecked(true);
    dlg->Check3D1->setChecked(true);
    dlg->Text1->setText("0.5");
    dlg->Text3->setText("new title");
    {
        DialogScript script;
        script.answer(platform::vbOK);
        // The handler is called directly, so the message script answers the "Bad Data" box: 0.5
        // lies below 1.
        dlg->Command3D2_Click();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "Your scale is incorrect.  You must use values between 1 and 105");
        EXPECT_EQ(script.last().title, "Bad Data");
    }
    EXPECT_TRUE(dlg->isVisible());
    // The title typed as "new title" stays "Calcite" because the refusal stops before the title is
    // read.
    EXPECT_EQ(GraphType, "TwoTheta");
    EXPECT_FALSE(XAscending);
    EXPECT_EQ(ScaleType, "Manual");
    EXPECT_EQ(LabelType, "None");
    EXPECT_FALSE(LogScale);  // curve profiles never start on a log axis
    EXPECT_EQ(PlotTitle, "Calcite");

    // A limit that is no number changes nothing.
    dlg->Text1->setText("abc");
    dlg->Appear[0]->setChecked(true);
    {
        DialogScript script;
        script.answer(platform::vbOK);
        dlg->Command3D2_Click();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().title, "Bad Data");
    }
    EXPECT_TRUE(CurvePlot);

    // Under "automatic" the limits are not read.
    dlg->Scaletype[0]->click();
    EXPECT_FALSE(dlg->Text1->isEnabled());
    dlg->Text4->setText("2.5");
    QPointer<Options> gone = dlg;
    dlg->Command3D2->click();
    // Deleting the dialog is deferred; flushing the queue lets the QPointer become null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());  // OK closes (unloads) the dialog
    EXPECT_EQ(ScaleType, "Auto");
    // XMin still holds the 0.5 stored by the first, refused attempt; under "Auto" the "abc" is
    // never read.
    EXPECT_EQ(XMin, 0.5f);
    EXPECT_FALSE(CurvePlot);
    EXPECT_TRUE(LogScale);
    // The width is rounded half to even, so "2.5" gives 2.
    EXPECT_EQ(LineWidth, 2);
    EXPECT_EQ(PlotTitle, "new title");
}

TEST_F(PeakPlotTest, OptionsLineWidthAndTheCloseBox) {
    struct Case {
        const char* text;
        int width;
    } cases[] = {{"0", 1}, {"5", 1}, {"-2", 1}, {"1e9", 1}, {"3.5", 4}, {"2.5", 2}, {"4", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // OK unloads the dialog, so each case shows a fresh one.
        ShowOptions();
        Options* dlg = OptionsForm();
        dlg->Text4->setText(c.text);
        dlg->Command3D2_Click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(LineWidth, c.width);
    }
    {
        ShowOptions();
        Options* dlg = OptionsForm();
        // Text that is no number gets the "Incorrect Format" box and leaves the dialog open.
        dlg->Text4->setText("wide");
        DialogScript script;
        script.answer(platform::vbOK);
        dlg->Command3D2_Click();
        EXPECT_EQ(script.last().title, "Incorrect Format");
        EXPECT_TRUE(dlg->isVisible());
        // The close box applies nothing.
        dlg->Graphtype[2]->setChecked(true);
        dlg->Text3->setText("never");
        dlg->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        // Escape closes it too; the next showing loads the settings afresh.
        ShowOptions();
        QPointer<Options> dlg = OptionsForm();
        dlg->Text4->setText("1");
        // Escape closes the dialog without applying the width "1".
        QTest::keyClick(dlg, Qt::Key_Escape);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dlg.isNull());
        ShowOptions();
        // "4" is the width stored by the last loop case, so neither the close box nor Escape
        // changed it.
        EXPECT_EQ(OptionsForm()->Text4->text(), "4");
    }
    // The close box left GraphType and PlotTitle as they were.
    EXPECT_EQ(GraphType, "TwoTheta");
    EXPECT_EQ(PlotTitle, "");
    EXPECT_EQ(LineWidth, 4);
}

TEST_F(PeakPlotTest, ThePlotButtonPlotsTheActiveSheetAndClosesTheDialog) {
    fill(quartzLines());
    ShowOptions();
    Options* dlg = OptionsForm();
    dlg->Appear[0]->setChecked(true);
    dlg->Label[1]->setChecked(true);
    QPointer<Options> gone = dlg;
    // Command3D1 is Plot: it applies the choices (Label[1] becomes "TwoTheta" labels), plots and
    // unloads the dialog.
    dlg->Command3D1->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    ASSERT_EQ(Graph2Count, 1);
    Graph2* w = window(1);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->GraphCurvePlot);
    EXPECT_EQ(w->GraphLabelType, "TwoTheta");
    const std::vector<Drawn> all = redrawn(w);
    // 26.64 is quartz's strongest line, drawn as a two-theta label.
    EXPECT_NE(findText(all, "26.64"), nullptr);
    EXPECT_EQ(platform::MousePointer(), platform::vbDefault);

    // A refused plot closes the dialog as well.
    sheet->Grid1->setReDraw(false);
    for (int r = 2; r <= 40; ++r)
        for (int c = 1; c <= 8; ++c) sheet->Grid1->SetText(c, r, "");
    sheet->Grid1->setReDraw(true);
    ShowOptions();
    gone = OptionsForm();
    DialogScript script;
    script.answer(platform::vbOK);
    gone->Command3D1_Click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(script.last().title, "Bad Data");
    // The refused plot made no window, so the count stays at the one from the first plot.
    EXPECT_EQ(Graph2Count, 1);
}
