// The scan window's drawing tools, Undo, Delete All, Clear XRD and the font
// commands, driven from its tool bar, menus, mouse and keys.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

#include "app/AppState.h"
#include "peakplot/dialogs/Font1.h"
#include "peakplot/dialogs/PlotDialogs.h"
#include "peakplot/PlotSettings.h"
#include "peakplot/zoom/ZoomGraph.h"
#include "scan/ScanLabels.h"
#include "platform/Desktop.h"
#include "scan/ScanTestSupport.h"
#include "support/FontScript.h"
#include "sheet/SheetValues.h"

using namespace scan_test;
using platform::Drawn;
using testing_support::DialogScript;
using testing_support::onFonts;

namespace {


class ScanAnnotationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame();
        Wavelength = "CuKa1=1.540562";
        path = testing_support::tempFolder() + "/drawn.rruff";
        w = onePeakScan(script, path);
        ASSERT_NE(w, nullptr);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    void TearDown() override {
        if (ZoomGraph* z = ZoomGraph::loaded()) z->close();
    }

    QPoint at(double x, double y) const { return w->Picture1->toDevice(x, y).toPoint(); }
    void clickTool(const char* key) {
        QWidget* b = w->Toolbar1->widgetForAction(w->toolButton(QString::fromLatin1(key)));
        ASSERT_NE(b, nullptr) << key;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A drag with the left button from one data point to another.
    void drag(QPointF from, QPointF to) {
        const QPoint a = at(from.x(), from.y()), b = at(to.x(), to.y());
        QTest::mousePress(w->Picture1, Qt::LeftButton, {}, a);
        moveMouse(w->Picture1, (a + b) / 2, Qt::LeftButton);
        moveMouse(w->Picture1, b, Qt::LeftButton);
        QTest::mouseRelease(w->Picture1, Qt::LeftButton, {}, b);
    }
    // The data point that the pixel of (x, y) stands for.
    QPointF snapped(double x, double y) const {
        const QPoint p = at(x, y);
        return {w->Picture1->toUserX(p.x()), w->Picture1->toUserY(p.y())};
    }
    bool undoEnabled() const { return w->menuItem("mnuUndo")->isEnabled(); }
    std::vector<bool> pressedTools() const {
        std::vector<bool> out;
        for (const char* key : {"Line Draw", "Box Draw", "Insert Text"})
            out.push_back(w->toolButton(QString::fromLatin1(key))->isChecked());
        return out;
    }

    DialogScript script;
    QString path;
    Graph3* w = nullptr;
};

}  // namespace

TEST_F(ScanAnnotationsTest, ABoxALineAndTypedTextsAreDrawnKeptAndRedrawn) {
    EXPECT_FALSE(undoEnabled());
    // The tool bar: eight buttons, separators at 3 and 7.
    const QList<QAction*> buttons = w->Toolbar1->actions();
    ASSERT_EQ(buttons.size(), 8);
    EXPECT_TRUE(buttons[2]->isSeparator());
    EXPECT_TRUE(buttons[6]->isSeparator());
    EXPECT_EQ(w->toolButton("Box Draw")->toolTip(), "Insert Box");

    clickTool("Box Draw");
    EXPECT_EQ(pressedTools(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(w->Picture1->MousePointer(), platform::vbCrosshair);
    drag({25, 400}, {28, 200});
    ASSERT_EQ(w->BoxCount, 1);
    const QPointF p1 = snapped(25, 400), p2 = snapped(28, 200);
    EXPECT_NEAR(w->BoxX1[1], p1.x(), 1e-3);
    EXPECT_NEAR(w->BoxY2[1], p2.y(), 1e-3);
    EXPECT_FALSE(w->Picture1->bandVisible());
    EXPECT_TRUE(undoEnabled());

    // The line ends at the release point, not at the last move.
    w->menuItem("mnuLine")->trigger();
    EXPECT_EQ(pressedTools(), (std::vector<bool>{true, false, false}));
    const QPoint a = at(30, 300), b = at(33, 380);
    QTest::mousePress(w->Picture1, Qt::LeftButton, {}, a);
    EXPECT_TRUE(w->Picture1->bandLineVisible());
    moveMouse(w->Picture1, at(31, 350), Qt::LeftButton);
    QTest::mouseRelease(w->Picture1, Qt::LeftButton, {}, b);
    ASSERT_EQ(w->LineCount, 1);
    EXPECT_NEAR(w->LineX2[1], snapped(33, 380).x(), 1e-3);
    EXPECT_NEAR(w->LineY2[1], snapped(33, 380).y(), 1e-3);
    EXPECT_FALSE(w->Picture1->bandLineVisible());

    // Text: a key before any text is placed is ignored; a click places an
    // empty text centred on it; Backspace does nothing; Enter starts a new
    // text one line (1/1.2 of a text height) lower at the same left edge.
    clickTool("Insert Text");
    QTest::keyClick(w->Picture1, 'x');
    EXPECT_EQ(w->TextCount, 0);
    const QPoint c = at(35, 450);
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, c);
    ASSERT_EQ(w->TextCount, 1);
    const double h = std::fabs(w->Picture1->TextHeight("A"));
    EXPECT_NEAR(w->TextY[1], snapped(35, 450).y() + h / 2, 1e-2);
    QTest::keyClicks(w->Picture1, "ab");
    QTest::keyClick(w->Picture1, Qt::Key_Backspace);
    QTest::keyClick(w->Picture1, Qt::Key_Return);
    QTest::keyClick(w->Picture1, 'c');
    ASSERT_EQ(w->TextCount, 2);
    EXPECT_EQ(w->TextString[1], "ab");
    EXPECT_EQ(w->TextString[2], "c");
    EXPECT_NEAR(w->TextX[2], w->TextX[1], 1e-3);
    EXPECT_NEAR(w->TextY[1] - w->TextY[2], h / 1.2, 1e-2);
    EXPECT_EQ(w->TextFontName[1], "Arial");
    EXPECT_EQ(w->TextFontSize[1], 10.0f);

    // Every redraw draws them again, before the scan curve.
    const std::vector<Drawn> drawn = redrawn(w);
    int box = -1, line = -1, firstCurve = -1;
    QStringList texts;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        if (d.kind == Drawn::Box && std::fabs(d.x1 - w->BoxX1[1]) < 1e-3 && std::fabs(d.y2 - w->BoxY2[1]) < 1e-3)
            box = int(i);
        if (d.kind == Drawn::Line && std::fabs(d.x2 - w->LineX2[1]) < 1e-3 && std::fabs(d.y2 - w->LineY2[1]) < 1e-3)
            line = int(i);
        if (d.kind == Drawn::Line && firstCurve < 0 && std::fabs(d.x1 - w->ScanX[1]) < 1e-3 &&
            std::fabs(d.x2 - w->ScanX[2]) < 1e-3)
            firstCurve = int(i);
        if (d.kind == Drawn::Text) texts << d.text;
    }
    EXPECT_GE(box, 0);
    EXPECT_GE(line, 0);
    EXPECT_LT(box, firstCurve);
    EXPECT_LT(line, firstCurve);
    EXPECT_TRUE(texts.contains("ab"));
    EXPECT_TRUE(texts.contains("c"));
}

TEST_F(ScanAnnotationsTest, UndoRemovesTheNewestOfTheKindLastChosen) {
    clickTool("Box Draw");
    for (int i = 0; i < 3; ++i) drag({22.0 + i, 300}, {23.0 + i, 200});
    ASSERT_EQ(w->BoxCount, 3);
    // Line Draw chosen, no line drawn: Undo removes nothing.
    clickTool("Line Draw");
    clickTool("Undo");
    EXPECT_EQ(w->BoxCount, 3);
    EXPECT_TRUE(undoEnabled());
    // Back to boxes: one by one, then Undo goes off.
    w->menuItem("mnuBox")->trigger();
    for (int left : {2, 1, 0}) {
        w->menuItem("mnuUndo")->trigger();
        EXPECT_EQ(w->BoxCount, left);
    }
    EXPECT_FALSE(undoEnabled());
    // A placed label keeps Undo on, and Undo never removes it.
    clickTool("Box Draw");
    drag({22, 300}, {23, 200});
    ASSERT_TRUE(BuildPeakLabels(*w, 1));
    clickTool("Undo");
    EXPECT_EQ(w->BoxCount, 0);
    EXPECT_EQ(w->LabelCount, 1);
    EXPECT_TRUE(undoEnabled());
}

TEST_F(ScanAnnotationsTest, ZoomReleasesTheToolsAndOneDragCanBoxAndZoom) {
    clickTool("Box Draw");
    w->menuItem("mnuZoom")->trigger();
    EXPECT_FALSE(w->BoxMode);
    EXPECT_EQ(pressedTools(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(w->Picture1->MousePointer(), platform::vbDefault);
    // Zoom mode outlives a tool command: the drag stores the box and zooms.
    clickTool("Box Draw");
    EXPECT_TRUE(w->ZoomMode);
    drag({28, 500}, {32, 100});
    EXPECT_EQ(w->BoxCount, 1);
    EXPECT_FALSE(w->ZoomMode);
    ZoomGraph* zoom = ZoomGraph::loaded();
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->isVisible());
}

TEST_F(ScanAnnotationsTest, DeleteAllAndClearXrd) {
    // An overlay, picks, labels over every peak, a box and a placed label.
    script.chooseFile(path, 1);
    w->menuItem("mnuOverlay1", 0)->trigger();
    ASSERT_EQ(w->OverlayCount, 1);
    const int overlayPoints = w->OverlayPoints[1];
    ASSERT_GT(overlayPoints, 0);
    w->SelCount = 1;
    w->SelTwoTheta[1] = 30.0f;
    w->LabelAll = true;
    w->ScanLabelType = "TwoTheta";
    clickTool("Box Draw");
    drag({22, 300}, {23, 200});
    ASSERT_TRUE(BuildPeakLabels(*w, 1));

    clickTool("Delete All");
    EXPECT_EQ(w->BoxCount, 0);
    EXPECT_EQ(w->LabelCount, 0);
    EXPECT_EQ(w->SelCount, 0);
    EXPECT_EQ(w->OverlayCount, 0);
    EXPECT_FALSE(w->ShowOverlays);
    EXPECT_FALSE(w->BoxMode);
    EXPECT_FALSE(undoEnabled());
    EXPECT_EQ(w->OverlayPoints[1], overlayPoints);  // the values stay
    EXPECT_TRUE(w->LabelAll);                       // and the labels over every peak are drawn
    QStringList texts;
    for (const Drawn& d : redrawn(w))
        if (d.kind == Drawn::Text) texts << d.text;
    EXPECT_TRUE(texts.contains(ScanLabelText(*w, 1)));

    // Clear XRD forgets the overlays as well.
    w->menuItem("mnuClear")->trigger();
    EXPECT_EQ(w->OverlayPoints[1], 0);
    EXPECT_TRUE(w->OverlayNames.isEmpty());
    EXPECT_EQ(w->Label8[5]->text(), "Overlays: ");
    EXPECT_TRUE(w->LabelAll);
}

TEST_F(ScanAnnotationsTest, FontsTitleAndTheRedrawThatShowsPlacedLabels) {
    // Axes Labels, bold and underlined in the dialog: bold, never underlined.
    onFonts(script, [](Font1* f) {
        QTest::mouseClick(f->Check3D1[0], Qt::LeftButton);
        QTest::mouseClick(f->Check3D1[2], Qt::LeftButton);
        QTest::mouseClick(f->Command3D2[1], Qt::LeftButton);
    });
    w->menuItem("mnuAxesLables")->trigger();
    EXPECT_TRUE(w->WinAxesLFont.Bold);
    EXPECT_FALSE(w->WinAxesLFont.Underline);
    EXPECT_TRUE(AxesLFontBold);
    EXPECT_FALSE(AxesLFontUnderline);
    // Axes Titles cancelled: nothing changes.
    const WinFont titles = w->WinAxesTFont;
    onFonts(script, [](Font1* f) { QTest::mouseClick(f->Command3D2[0], Qt::LeftButton); });
    w->menuItem("mnuAxesTitles")->trigger();
    EXPECT_EQ(w->WinAxesTFont.Size, titles.Size);
    EXPECT_FALSE(DialogCancel);

    // The font of new texts from the tool bar; placed texts keep theirs.
    clickTool("Insert Text");
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, at(25, 300));
    onFonts(script, [](Font1* f) {
        f->Combo2->edit->setText("20");
        QTest::mouseClick(f->Command3D2[1], Qt::LeftButton);
    });
    clickTool("Font");
    EXPECT_EQ(w->DrawFontSize, 20.0f);
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, at(35, 300));
    ASSERT_EQ(w->TextCount, 2);
    EXPECT_EQ(w->TextFontSize[1], 10.0f);
    EXPECT_EQ(w->TextFontSize[2], 20.0f);

    // Title: OK takes the title, Cancel leaves the window's own.
    auto title = [this](const QString& typed, bool ok) {
        script.onModal([typed, ok](QDialog* d) {
            auto* t = qobject_cast<SETTITLE*>(d);
            EXPECT_NE(t, nullptr);
            if (!t) return 0;
            t->Text1->setText(typed);
            QTest::mouseClick(ok ? static_cast<QWidget*>(t->Command3D1) : t->Command3D2[0], Qt::LeftButton);
            return t->result();
        });
        w->menuItem("mnuTitle")->trigger();
    };
    title("Zincite", true);
    EXPECT_EQ(w->ScanTitle, "Zincite");
    PlotTitle = "Another window's title";
    title("Cancelled", false);
    EXPECT_EQ(w->ScanTitle, "Zincite");

    // An appearance command draws the placed labels even while labels are
    // not shown.
    ASSERT_TRUE(BuildPeakLabels(*w, 1));
    w->LabelText[1] = "placed";
    ShowLabels = false;
    w->Picture1->setRecording(true);
    w->Picture1->clearDrawn();
    script.chooseColor(platform::RGB(255, 0, 0));
    w->menuItem("mnuAxesColor")->trigger();
    QStringList texts;
    for (const Drawn& d : w->Picture1->drawn())
        if (d.kind == Drawn::Text) texts << d.text;
    EXPECT_TRUE(texts.contains("placed"));
    EXPECT_TRUE(texts.contains("Zincite"));
    // So does XRD Width; Show Grid does not.
    auto drawsPlaced = [this](const char* item) {
        w->Picture1->clearDrawn();
        w->menuItem(item, item == QLatin1String("mnuGraphwidth2") ? 1 : -1)->trigger();
        for (const Drawn& d : w->Picture1->drawn())
            if (d.kind == Drawn::Text && d.text == "placed") return true;
        return false;
    };
    EXPECT_TRUE(drawsPlaced("mnuGraphwidth2"));
    EXPECT_FALSE(drawsPlaced("mnuGrid"));
}
