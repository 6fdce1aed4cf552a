// The scan window's commands on the window and its appearance: read-out,
// About, help, viewer, Copy XRD, Save XRD As, colours, axis titles, width
// and grid, driven from the window's menus and mouse.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "app/frmAbout.h"
#include "files/View1.h"
#include "peakplot/zoom/ZoomGraph.h"
#include "peakplot/PlotSettings.h"
#include "platform/Desktop.h"
#include "platform/Vb.h"
#include "scan/AxesT.h"
#include "scan/ScanTestSupport.h"
#include "sheet/SheetValues.h"

using namespace scan_test;
using platform::Drawn;
using testing_support::DialogScript;

namespace {

class ScanCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        createFrame();
        Wavelength = "CuKa1=1.540562";
        path = testing_support::tempFolder() + "/commands.rruff";
        w = onePeakScan(script, path);
        ASSERT_NE(w, nullptr);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    // The pointer moved over the picture to the data position (x, y).
    void moveTo(double x, double y) {
        const QPointF p = w->Picture1->toDevice(x, y);
        moveMouse(w->Picture1, p.toPoint());
    }

    DialogScript script;
    QString path;
    Graph3* w = nullptr;
};

}  // namespace

TEST_F(ScanCommandsTest, ThePointerReadsTwoThetaSpacingAndIntensity) {
    // A real move: the read-out of the pixel's position.
    moveTo(30.0, 200.0);
    EXPECT_NEAR(vb::Val(w->Label1->text()), 30.0, 0.05);
    EXPECT_NEAR(vb::Val(w->Label2->text()), 2.976, 0.006);
    EXPECT_NEAR(vb::Val(w->Label3->text()), 200.0, 5.0);
    EXPECT_EQ(w->Picture1->MousePointer(), platform::vbCrosshair);
    w->Picture1_MouseMove(0, 0, 30.0, 200.0);
    EXPECT_EQ(w->Label1->text(), "30.00");
    EXPECT_EQ(w->Label2->text(), "2.976");
    EXPECT_EQ(w->Label3->text(), "200.0");
    // Left of two-theta 1 the read-out stays at 1.
    w->Picture1_MouseMove(0, 0, 0.5, 10.0);
    EXPECT_EQ(w->Label1->text(), "1.00");
    EXPECT_EQ(w->Label3->text(), "10.0");
}

TEST_F(ScanCommandsTest, WindowCommands) {
    // Copy XRD: the plot's picture on the clipboard.
    w->menuItem("mnuCopyGraph")->trigger();
    const QImage copied = platform::ClipboardPicture();
    EXPECT_EQ(copied.size(), w->Picture1->size());
    bool drawn = false;
    for (int y = 0; y < copied.height() && !drawn; y += 3)
        for (int x = 0; x < copied.width() && !drawn; x += 3)
            drawn = copied.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(drawn);

    // Save XRD As writes a bitmap under the name as typed.
    const QString bmp = testing_support::tempFolder() + "/plot";
    script.chooseFile(bmp, 1);
    w->menuItem("mnuSaveAs")->trigger();
    EXPECT_EQ(w->BitmapFile, bmp);
    QImage saved;
    ASSERT_TRUE(saved.load(bmp, "BMP"));
    EXPECT_EQ(saved.size(), w->Picture1->size());
    script.cancelFile();
    w->menuItem("mnuSaveAs")->trigger();
    EXPECT_EQ(w->BitmapFile, bmp);
    script.chooseFile(testing_support::tempFolder() + "/missing/plot.bmp", 1);
    script.answer(platform::vbOK);
    w->menuItem("mnuSaveAs")->trigger();
    EXPECT_EQ(script.last().title, "Save Error");

    // The viewer shows the scan's file; About is one shared box.
    w->menuItem("mnuView")->trigger();
    ASSERT_NE(View1::loaded(), nullptr);
    EXPECT_EQ(View1::loaded()->heldFile(), path);
    w->menuItem("mnuABout")->trigger();
    w->menuItem("mnuABout")->trigger();
    EXPECT_TRUE(frmAbout::instance()->isVisible());
    w->menuItem("mnuContents")->trigger();

    // The window's OK and Close close it.
    QPointer<Graph3> gone(w);
    w->menuItem("mnuClose")->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(ScanCommandsTest, ColoursTitlesWidthAndGrid) {
    // XRD Color: the curve in the chosen colour, here and for later windows.
    const long green = long(platform::RGB(0, 160, 0));
    script.chooseColor(green);
    w->menuItem("mnuColor")->trigger();
    EXPECT_EQ(XRDColor, green);
    int curve = 0;
    for (const Drawn& d : redrawn(w))
        if (d.kind == Drawn::Line && d.color == uint32_t(green)) ++curve;
    EXPECT_EQ(curve, 500);
    script.chooseColor(long(platform::RGB(200, 0, 0)));
    w->menuItem("mnuAxesColor")->trigger();
    EXPECT_EQ(w->WinAxesColor, double(platform::RGB(200, 0, 0)));
    script.cancelColor();
    w->menuItem("mnuAxesColor")->trigger();
    EXPECT_EQ(AxesColor, long(platform::RGB(200, 0, 0)));

    // Axes Titles: OK takes the texts, drawn under and above the axes.
    AxesTitle = {"Two Theta", "Intensity"};
    script.onModal([](QDialog* d) {
        auto* t = qobject_cast<AxesT*>(d);
        EXPECT_EQ(t->Text1[0]->text(), "");  // this window's own titles
        t->Text1[0]->setText("2-theta (deg)");
        t->Text1[1]->setText("Counts");
        t->OKButton->click();
        return int(t->result());
    });
    w->menuItem("mnuAxesT")->trigger();
    EXPECT_EQ(w->WinAxesTitle[0], "2-theta (deg)");
    EXPECT_EQ(w->WinAxesTitle[1], "Counts");
    const std::vector<Drawn> all = redrawn(w);
    for (const Drawn& t : all) {
        if (t.text == "2-theta (deg)") {
            EXPECT_LT(t.y1, w->ScanYMin);
        }
        if (t.text == "Counts") {
            EXPECT_GT(t.y1, w->ScanYMax);
        }
    }
    // Cancel, and the close box, change neither the window nor the program.
    for (bool closeBox : {false, true}) {
        script.onModal([closeBox](QDialog* d) {
            auto* t = qobject_cast<AxesT*>(d);
            t->Text1[0]->setText("ignored");
            if (closeBox)
                t->close();
            else
                t->CancelButton->click();
            return int(t->result());
        });
        w->menuItem("mnuAxesT")->trigger();
        EXPECT_EQ(w->WinAxesTitle[0], "2-theta (deg)");
        EXPECT_EQ(AxesTitle[0], "2-theta (deg)");
        EXPECT_FALSE(CancelFlag);
    }

    // XRD Width and Show Grid follow their check marks.
    w->menuItem("mnuGraphwidth2", 1)->trigger();
    w->menuItem("mnuGraphwidth2", 1)->trigger();
    EXPECT_EQ(w->PlotWidth, "ExtraWide");
    EXPECT_TRUE(w->menuItem("mnuGraphwidth2", 1)->isChecked());
    EXPECT_FALSE(w->menuItem("mnuGraphwidth2", 0)->isChecked());
    EXPECT_TRUE(w->HScroll1->isVisible());
    w->menuItem("mnuGraphwidth2", 0)->trigger();
    EXPECT_FALSE(w->HScroll1->isVisible());
    for (bool on : {true, false}) {
        w->menuItem("mnuGrid")->trigger();
        EXPECT_EQ(w->ShowGrid, on);
        EXPECT_EQ(w->menuItem("mnuGrid")->isChecked(), on);
        int grey = 0;
        for (const Drawn& d : redrawn(w))
            if (d.kind == Drawn::Line && d.color == platform::RGB(105, 105, 105)) ++grey;
        EXPECT_EQ(grey, on ? 102 : 0);
    }
}

TEST_F(ScanCommandsTest, AZoomDragShowsItsRegionEitherWay) {
    auto drag = [this](QPointF from, QPointF to) {
        const QPoint a = w->Picture1->toDevice(from.x(), from.y()).toPoint();
        const QPoint b = w->Picture1->toDevice(to.x(), to.y()).toPoint();
        QTest::mousePress(w->Picture1, Qt::LeftButton, {}, a);
        moveMouse(w->Picture1, (a + b) / 2, Qt::LeftButton);
        EXPECT_TRUE(w->Picture1->bandVisible());
        moveMouse(w->Picture1, b, Qt::LeftButton);
        QTest::mouseRelease(w->Picture1, Qt::LeftButton, {}, b);
    };
    QRectF first;
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        w->menuItem("mnuZoom")->trigger();
        EXPECT_TRUE(w->ZoomMode);
        if (ZoomGraph* old = ZoomGraph::loaded()) old->Picture1->setRecording(true);
        const QPointF upperLeft(28.0, 500.0), lowerRight(32.0, 100.0);
        if (reversed)
            drag(lowerRight, upperLeft);
        else
            drag(upperLeft, lowerRight);
        EXPECT_FALSE(w->ZoomMode);
        EXPECT_FALSE(w->Picture1->bandVisible());
        ZoomGraph* zoom = ZoomGraph::loaded();
        ASSERT_NE(zoom, nullptr);
        EXPECT_TRUE(zoom->isVisible());
        EXPECT_DOUBLE_EQ(zoom->Picture1->ScaleLeft(), w->Picture1->ScaleLeft());
        EXPECT_DOUBLE_EQ(zoom->Picture1->ScaleHeight(), w->Picture1->ScaleHeight());
        EXPECT_NEAR(w->BandLeft, 28.0, 0.05);
        EXPECT_NEAR(w->BandTop, 500.0, 5.0);
        EXPECT_GT(w->BandWidth, 0.0f);
        EXPECT_GT(w->BandHeight, 0.0f);
        // The region copied upright: the same source both ways.
        const QRectF band(w->Picture1->toDevice(w->BandLeft, w->BandTop),
                          w->Picture1->toDevice(w->BandLeft + w->BandWidth, w->BandTop - w->BandHeight));
        if (reversed)
            EXPECT_EQ(band.normalized(), first);
        else
            first = band.normalized();
        // The zoom picture shows the peak: some of it is drawn.
        const QImage shown = zoom->Picture1->image();
        int dark = 0;
        for (int y = 0; y < shown.height(); y += 2)
            for (int x = 0; x < shown.width(); x += 2)
                if (qGray(shown.pixel(x, y)) < 128) ++dark;
        EXPECT_GT(dark, 20);
    }
    // A click without a drag shows nothing and ends the zoom mode.
    ZoomGraph::loaded()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w->menuItem("mnuZoom")->trigger();
    const QPoint at = w->Picture1->toDevice(30.0, 300.0).toPoint();
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, at);
    EXPECT_FALSE(w->ZoomMode);
    EXPECT_TRUE(ZoomGraph::loaded() == nullptr || !ZoomGraph::loaded()->isVisible());
}
