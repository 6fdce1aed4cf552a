// The peak-pattern window's commands driven as a user drives them: menus by
// their keys, toolbar and label buttons by clicks, the grid and the picture
// by the mouse, text by typing.  Each test checks the window's values and
// what the picture draws.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "peakplot/WindowFixture.h"
#include "platform/SafeSave.h"

using namespace plot_test;
using platform::Drawn;
using testing_support::DialogScript;
using menu_keys::choose;
using window_test::WindowCommands;


// Each Options submenu is driven through choose() with its menu captions. The window's field, the
// global setting where there is one, and the menu checks are then read back. The picture is
// re-recorded only where the drawing itself should change.
TEST_F(WindowCommands, LineWidthGridWidthAndSizeFromTheOptionsMenu) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    choose(w, {"&Options", "&Line Width", "&3"});
    EXPECT_EQ(w->GraphLineWidth, 3);
    EXPECT_EQ(LineWidth, 3);
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(w->menuItem("mnu1", i)->isChecked());
    int wide = 0;
    // sticksOf keeps vertical lines that rise from y 0 with x between 112 and 552. Every one of
    // the 31 quartz sticks must come back 3 wide, and axis or tick lines are not counted.
    for (const Drawn& d : sticksOf(redrawn(w))) wide += d.width == 3;
    EXPECT_EQ(wide, 31);

    // Show Grid toggles: the first choice turns it on and the second turns it off, with the menu
    // check following each time.
    choose(w, {"&Options", "Show &Grid"});
    EXPECT_TRUE(w->ShowGrid);
    EXPECT_TRUE(w->menuItem("mnuGrid")->isChecked());
    choose(w, {"&Options", "Show &Grid"});
    EXPECT_FALSE(w->ShowGrid);
    EXPECT_FALSE(w->menuItem("mnuGrid")->isChecked());

    // The normal width is taken before the change so the ExtraWide picture can be compared with
    // it. The check accepts a width within 2 pixels of twice this value.
    const int narrow = w->Picture1->width();
    choose(w, {"&Options", "XRD &Width", "&Extrawide"});
    EXPECT_EQ(w->GraphWidthMode, "ExtraWide");
    // Item 0 of mnuGraphWidth2 is Normal and item 1 is Extrawide. The horizontal scroll bar shows
    // only while the width is ExtraWide.
    EXPECT_FALSE(w->menuItem("mnuGraphWidth2", 0)->isChecked());
    EXPECT_TRUE(w->menuItem("mnuGraphWidth2", 1)->isChecked());
    EXPECT_TRUE(w->HScroll1->isVisible());
    EXPECT_NEAR(w->Picture1->width(), 2 * narrow, 2);
    choose(w, {"&Options", "XRD &Width", "&Normal"});
    EXPECT_EQ(w->GraphWidthMode, "Normal");
    EXPECT_FALSE(w->HScroll1->isVisible());

    // XRD Size uses item 1 of mnuSize2 for Small and item 0 for the Normal caption, whose stored
    // value is "Large".
    choose(w, {"&Options", "XRD Si&ze", "Small"});
    EXPECT_EQ(w->PrintSize, "Small");
    EXPECT_TRUE(w->menuItem("mnuSize2", 1)->isChecked());
    EXPECT_FALSE(w->menuItem("mnuSize2", 0)->isChecked());
    choose(w, {"&Options", "XRD Si&ze", "Normal"});
    EXPECT_EQ(w->PrintSize, "Large");  // "Normal" is the large print
    EXPECT_TRUE(w->menuItem("mnuSize2", 0)->isChecked());
}

TEST_F(WindowCommands, ColoursFromTheColourDialog) {
    // A manual 20..40 scale gives the window a range that is separate from its whole peak list.
    // That is what lets the test see that XRD Color repaints only the peaks in range.
    ScaleType = "Manual";
    XMin = 20;
    XMax = 40;
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    // GraphColor[1] is kept so the test can show two things: the window-wide peak colours stay as
    // they were, and after a cancel RangeColor[1] still equals this value.
    const float before = w->GraphColor[1];
    DialogScript script;

    // A cancelled colour dialog leaves GraphXRDColor at 0 and the range colours unchanged.
    script.cancelColor();
    choose(w, {"&Edit", "XRD &Color"});
    EXPECT_EQ(w->GraphXRDColor, 0);
    EXPECT_EQ(w->RangeColor[1], before);

    // platform::RGB packs the channels into one number. The window keeps it as a double, the
    // global XRDColor as a long and the range colours as floats, so each comparison casts to the
    // matching type.
    const long green = long(platform::RGB(0, 200, 0));
    script.chooseColor(green);
    choose(w, {"&Edit", "XRD &Color"});
    EXPECT_EQ(w->GraphXRDColor, double(green));
    EXPECT_EQ(XRDColor, green);
    // Under a manual scale only the peaks in range change colour.
    for (int i = 1; i <= w->RangeCount; ++i) EXPECT_EQ(w->RangeColor[size_t(i)], float(green));
    EXPECT_EQ(w->GraphColor[1], before);
    // Under the manual scale only the range peaks are drawn as sticks, so every recorded stick
    // must carry green.
    for (const Drawn& d : sticksOf(redrawn(w))) EXPECT_EQ(d.color, uint32_t(green));

    const long blue = long(platform::RGB(0, 0, 255));
    script.chooseColor(blue);
    choose(w, {"&Edit", "&Axes Color"});
    EXPECT_EQ(w->GraphAxesColor, double(blue));
    EXPECT_EQ(AxesColor, blue);
    // Lines are counted by colour after a redraw; more than ten blue lines must appear once the
    // axes take the new colour.
    int axisLines = 0;
    for (const Drawn& d : redrawn(w)) axisLines += d.kind == Drawn::Line && d.color == uint32_t(blue);
    EXPECT_GT(axisLines, 10);
    // The colour dialogs open with no colour of the window's.
    for (long c : script.colorRequests()) EXPECT_EQ(c, 0);
}

TEST_F(WindowCommands, XrdTypeConvertsTheManualLimits) {
    ScaleType = "Manual";
    GraphType = "dSpacing";
    XMin = 1.0f;
    XMax = 5.0f;
    XAscending = false;
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->menuItem("mnuGraphtype2", 1)->isChecked());
    const int inRange = w->RangeCount;
    DialogScript script;

    // On Cancel the Warning is still shown, but the d-spacing type and its limits stay as they
    // were. So the question comes before any conversion.
    script.answer(platform::vbCancel);
    choose(w, {"&Options", "&XRD Type", "&2-theta/I"});
    EXPECT_EQ(w->GraphXType, "dSpacing");
    EXPECT_FLOAT_EQ(w->GraphXMin, 1.0f);
    EXPECT_EQ(script.last().prompt, "All Drawing Objects and Labels will be deleted");
    EXPECT_EQ(script.last().title, "Warning");

    // On OK the d limits become two-theta limits. The smaller d gives the larger angle, so d 1.0
    // ends up in GraphXMax and d 5.0 in GraphXMin.
    script.answer(platform::vbOK);
    choose(w, {"&Options", "&XRD Type", "&2-theta/I"});
    EXPECT_EQ(w->GraphXType, "TwoTheta");
    EXPECT_FALSE(w->GraphXAscending);  // the direction the window opened with
    // d 1.0 and 5.0 at 1.540562: 2 atan(s / sqrt(1 - s^2)) / 0.017453.
    EXPECT_FLOAT_EQ(w->GraphXMax, 100.759949f);
    EXPECT_FLOAT_EQ(w->GraphXMin, 17.7244244f);
    EXPECT_TRUE(w->menuItem("mnuGraphtype2", 0)->isChecked());
    EXPECT_FALSE(w->menuItem("mnuGraphtype2", 1)->isChecked());
    EXPECT_EQ(w->RangeCount, inRange);  // the same peaks stay in range
    // Descending with a manual range, the grid lists just the range peaks, so its row count equals
    // the range count.
    EXPECT_EQ(w->Grid1->MaxRows(), inRange);

    // Converting back to d/I returns the limits to 1 and 5 within 1e-3. This time the window
    // ascends, unlike the two-theta step, which kept the opening direction.
    script.answer(platform::vbOK);
    choose(w, {"&Options", "&XRD Type", "&d/I"});
    EXPECT_EQ(w->GraphXType, "dSpacing");
    EXPECT_TRUE(w->GraphXAscending);
    EXPECT_NEAR(w->GraphXMin, 1.0, 1e-3);
    EXPECT_NEAR(w->GraphXMax, 5.0, 1e-3);

    // The marked item again: it asks and clears, converts nothing.
    clickTool(w, "Box Draw");
    // drag takes picture coordinates, so the box covers user units 200..300 by 20..60 whatever the
    // window's size in pixels.
    drag(w, 200, 20, 300, 60);
    ASSERT_EQ(w->BoxCount, 1);
    script.answer(platform::vbOK);
    choose(w, {"&Options", "&XRD Type", "&d/I"});
    EXPECT_EQ(w->BoxCount, 0);
    EXPECT_NEAR(w->GraphXMin, 1.0, 1e-3);
}

// The first intensity is zeroed and a box is drawn before the type change. A refusal that comes
// before the Warning must then leave the box in place and show only the Bad Data message.
TEST_F(WindowCommands, XrdTypeRefusesAWindowWithoutItsFirstValuesBeforeAsking) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    w->GraphIntensity[1] = 0;
    clickTool(w, "Box Draw");
    drag(w, 200, 20, 300, 60);
    DialogScript script;
    script.answer(platform::vbOK);
    choose(w, {"&Options", "&XRD Type", "&d/I"});
    // Exactly one message means the Warning, which would delete drawings, was never shown.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().prompt, "There is missing data.  Check your data before retrying this operation ");
    EXPECT_EQ(script.last().title, "Bad Data");
    EXPECT_EQ(w->GraphXType, "TwoTheta");
    EXPECT_EQ(w->BoxCount, 1);
    EXPECT_TRUE(w->menuItem("mnuGraphtype2", 0)->isChecked());
    EXPECT_FALSE(w->menuItem("mnuGraphtype2", 1)->isChecked());
}

TEST_F(WindowCommands, LogScaleAsksAndDropsOnlyTheLabels) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    // Row 2 is the strongest quartz line. Label button 1 places a label on it, and then a box is
    // drawn, so both kinds of drawing exist before Log Scale is chosen.
    clickRow(w, 2);
    QTest::mouseClick(w->Command3D5[1], Qt::LeftButton);
    clickTool(w, "Box Draw");
    drag(w, 200, 20, 300, 60);
    ASSERT_EQ(w->LabelCount, 1);
    DialogScript script;

    // Cancel keeps the linear scale, the unchecked menu item and the label.
    script.answer(platform::vbCancel);
    choose(w, {"&Options", "Log &Scale"});
    EXPECT_FALSE(w->GraphLogScale);
    EXPECT_FALSE(w->menuItem("mnuLogScale")->isChecked());
    EXPECT_EQ(w->LabelCount, 1);

    script.answer(platform::vbOK);
    choose(w, {"&Options", "Log &Scale"});
    EXPECT_EQ(script.last().prompt, "Any Labels will be deleted");
    EXPECT_TRUE(w->GraphLogScale);
    EXPECT_TRUE(w->menuItem("mnuLogScale")->isChecked());
    EXPECT_EQ(w->LabelCount, 0);
    // The box stays: Log Scale drops only labels, while XRD Type clears boxes as well.
    EXPECT_EQ(w->BoxCount, 1);
    // The strongest line stands at 50 x log10(100).
    float top = 0;
    // 50 x log10(100) = 50 x 2 = 100, so the tallest stick's top y2 is exactly 100, the same
    // height as on the linear scale.
    for (const Drawn& d : sticksOf(redrawn(w))) top = std::max(top, float(d.y2));
    EXPECT_FLOAT_EQ(top, 100);
}

TEST_F(WindowCommands, ClearXrdRemovesAnnotationsLabelsAndPicksAndRefillsTheGrid) {
    XAscending = false;
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    clickRow(w, 1);
    QTest::mouseClick(w->Command3D5[2], Qt::LeftButton);
    clickTool(w, "Line Draw");
    drag(w, 150, 10, 250, 80);
    // PickedCount and PeaksExtracted are set directly rather than through double clicks or
    // extraction, so that Clear XRD's reset of them can be checked.
    w->PickedCount = 2;
    w->PeaksExtracted = true;
    choose(w, {"&Edit", "&Clear XRD"});
    EXPECT_EQ(w->LabelCount, 0);
    EXPECT_EQ(w->LineCount, 0);
    EXPECT_EQ(w->PickedCount, 0);
    EXPECT_EQ(w->ExtractCount, 0);
    EXPECT_FALSE(w->PeaksExtracted);
    EXPECT_EQ(w->GraphLabelType, "None");
    // A descending window lists the highest angle first again, so a row
    // still marks the peak it shows.
    EXPECT_EQ(w->Grid1->GetText(1, 1), vb::Format(w->GraphTwoTheta[31], QStringLiteral("#0.0#")));
    // Clicking row 1 again highlights the largest two-theta peak. Its stick stands at x 552, the
    // right end of the axis in user units.
    clickRow(w, 1);
    EXPECT_FLOAT_EQ(w->StickX, 552);
}

// The wavelength dialog is rejected, yet Label4, GraphWavelength and WavelengthValue are all set
// from the global Wavelength given in SetUp. The "stale" text is therefore replaced.
TEST_F(WindowCommands, SetWavelengthRewritesTheLabelEvenAfterCancel) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    w->Label4->setText("stale");
    DialogScript script;
    script.onModal([](QDialog* d) {
        d->reject();
        return 0;
    });
    choose(w, {"&Options", "Set &Wavelength..."});
    EXPECT_EQ(w->Label4->text(), "CuKa1=1.540562");
    EXPECT_EQ(w->GraphWavelength, "CuKa1=1.540562");
    EXPECT_NEAR(WavelengthValue, 1.540562, 1e-6);
}

TEST_F(WindowCommands, CopyPutsThePictureOnTheClipboardAndSaveWritesABitmap) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    // Text is put on the clipboard first, so a picture read back afterwards can only come from
    // Copy XRD.
    platform::ClipboardSetText("something else");
    choose(w, {"&Edit", "&Copy XRD"});
    const QImage copied = platform::ClipboardPicture();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), w->Picture1->size());
    // Not blank: the peaks' colour is on it.
    const QColor stick = platform::toQColor(uint32_t(std::llround(w->GraphColor[2])));
    // Only every other pixel row is scanned; more than 50 pixels of the stick colour must be
    // found.
    int coloured = 0;
    for (int y = 0; y < copied.height(); y += 2)
        for (int x = 0; x < copied.width(); ++x) coloured += copied.pixelColor(x, y) == stick;
    EXPECT_GT(coloured, 50);

    DialogScript script;
    // The chosen name has no extension, so the test can see that the file is written under exactly
    // that name.
    const QString plain = testing_support::tempFolder() + "/pattern";
    script.chooseFile(plain);
    choose(w, {"&File", "&Save XRD As..."});
    EXPECT_EQ(script.fileRequests().back().filter, "Bitmap File (*.bmp)|*.bmp|");
    EXPECT_TRUE(script.fileRequests().back().save);
    EXPECT_EQ(w->SavedBitmapName, plain);
    EXPECT_FALSE(QFileInfo::exists(plain + ".bmp"));  // no extension added
    // The BMP format is passed explicitly because the file name carries no suffix.
    const QImage saved(plain, "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), w->Picture1->size());
    int inked = 0;
    for (int y = 0; y < saved.height(); y += 2)
        for (int x = 0; x < saved.width(); ++x) inked += saved.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(inked, 200);

    const QString withExt = testing_support::tempFolder() + "/pattern2.bmp";
    script.chooseFile(withExt);
    choose(w, {"&File", "&Save XRD As..."});
    EXPECT_FALSE(QImage(withExt).isNull());

    // A cancelled file dialog writes nothing and shows no message.
    script.cancelFile();
    choose(w, {"&File", "&Save XRD As..."});
    EXPECT_TRUE(script.messages().empty());

    // A path inside a folder that does not exist makes the write fail. The failure is reported
    // with the title "Save Error".
    script.answer(platform::vbOK);
    script.chooseFile(testing_support::tempFolder() + "/no/such/folder/x.bmp");
    choose(w, {"&File", "&Save XRD As..."});
    EXPECT_EQ(script.last().title, "Save Error");
}

// Save XRD As over an existing bitmap that a failing write, sync or close
// stops: "Save Error" with the system's reason, and the old file intact.
TEST_F(WindowCommands, AFailedSaveXrdAsKeepsTheOldBitmapAndSaysWhy) {
    // Each kSaveFaults entry carries a step name, an error number and the expected reason text.
    // The hook returns that error only when the save reaches the matching step, and 0 at every
    // other step.
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    const QString dir = testing_support::tempFolder();
    const QString path = dir + "/pattern.bmp";
    {
        // The existing file holds plain text, not a bitmap, so any change to it would show in the
        // content check.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the old bitmap");
    }
    for (const testing_support::SaveFault& c : testing_support::kSaveFaults) {
        SCOPED_TRACE(c.step);
        // The lambda captures c by reference. The hook is reset to nullptr after the loop so that
        // later saves run without faults.
        SaveStepFaultHook = [&c](const QString& step) { return step == c.step ? c.error : 0; };
        DialogScript script;
        script.chooseFile(path);
        script.answer(platform::vbOK);
        choose(w, {"&File", "&Save XRD As..."});
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().title, "Save Error");
        EXPECT_EQ(script.last().prompt, c.reason);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "the old bitmap");
        // The listing includes hidden files and must hold only pattern.bmp, so the failed save
        // leaves no other file in the folder.
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"pattern.bmp"});
    }
    SaveStepFaultHook = nullptr;
}
