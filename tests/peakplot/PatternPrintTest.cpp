// Printing a peak pattern: the geometry on the recording surface against the
// page layout, and whole jobs from the real window into PDF files read back
// with pdftotext.
#include <gtest/gtest.h>

#include <cerrno>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QRadioButton>

#include "app/PrintDialog1.h"
#include "app/PrintSupport.h"
#include "files/FilesTestHelpers.h"
#include "peakplot/WindowFixture.h"
#include "peakplot/engine/CurvePlot.h"
#include "peakplot/engine/Scale.h"
#include "peakplot/print/PrintCurves.h"
#include "peakplot/print/PrintAxes.h"
#include "peakplot/print/PrintJob.h"
#include "peakplot/print/PrintSticks.h"
#include "platform/Printer.h"
#include "platform/SafeSave.h"
#include "support/PdfTools.h"

using namespace plot_test;
using platform::Drawn;
using platform::RecordingSurface;
using testing_support::DialogScript;
using window_test::WindowCommands;

namespace {

const uint32_t Axes = platform::RGB(0, 0, 128);

// Five peaks, sorted and scaled as a window has them.
void fivePeaks(PlotModel& m, const char* scale = "Auto") {
    setPeaks(m, {{20, 0.5f, 100, "a", "1 0 0", float(platform::RGB(255, 0, 0))},
                 {25, 0.4f, 70, "b", "1 1 0", float(platform::RGB(0, 128, 0))},
                 {30, 0.33f, 12.5f, "c", "", float(platform::RGB(0, 0, 255))},
                 {40, 0.25f, 50, "d", "2 0 0", 0},
                 {50, 0.2f, 10, "e", "1 1 1", 0}});
    m.GraphScaleType = scale;
    m.GraphXMin = 22;
    m.GraphXMax = 45;
    m.GraphAxesColor = Axes;
    m.GraphTitle = "Quartz";
    m.GraphLineWidth = 2;
    SetupPeakScale(m);
}

// A recording page: 8 x 10.5 inches at 600 dpi.
struct Page {
    RecordingSurface s{QSize(4800, 6300), 600};
    PrintPage page;
    explicit Page(float ratio = 2.5f, int orientation = 1) {
        page.PrintPixelRatio = ratio;
        page.orientation = orientation;
        s.setRecording(true);
    }
};

std::vector<Drawn> linesOfColour(const platform::Surface& s, uint32_t c) {
    std::vector<Drawn> out;
    for (const Drawn& d : s.drawn())
        if (d.kind == Drawn::Line && d.color == c) out.push_back(d);
    return out;
}

const Drawn* text(const platform::Surface& s, const QString& t) {
    for (const Drawn& d : s.drawn())
        if (d.kind == Drawn::Text && d.text == t) return &d;
    return nullptr;
}

// The print dialog confirmed with the given orientation and paper (none
// chosen: A4).
void confirmPrint(DialogScript& script, bool landscape, int paperRow = -1) {
    script.onModal([landscape, paperRow](QDialog* d) {
        auto* dlg = dynamic_cast<PrintDialog1*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return 0;
        EXPECT_EQ(dlg->Combo1->currentText(), platform::PdfPrinterName);
        if (paperRow >= 0) dlg->List1->setCurrentRow(paperRow);
        dlg->Option1[landscape ? 1 : 0]->setChecked(true);
        dlg->OKButton->click();
        return int(dlg->result());
    });
}

}  // namespace

TEST(PatternPrint, PixelRatioCountsWholeInchesAndPensRoundHalfToEven) {
    // 7.5 and 8.4 inches both count as 8.
    EXPECT_FLOAT_EQ(PixelRatio(7.5, 4800, 8.4, 800), 6.0f);
    EXPECT_FLOAT_EQ(PixelRatio(8.4, 4800, 7.5, 800), 6.0f);
    const std::pair<float, std::array<int, 2>> pens[] = {
        {6.25f, {6, 19}}, {2.5f, {2, 8}}, {3.5f, {4, 10}}, {0.3f, {1, 1}}};
    for (const auto& [ratio, expected] : pens) {
        PrintPage p;
        p.PrintPixelRatio = ratio;
        EXPECT_EQ(PrinterPen(p, 1), expected[0]) << ratio;
        EXPECT_EQ(PrinterPen(p, 3), expected[1]) << ratio;
    }
    // A window half an inch wide or narrower counts as 0 inches.
    try {
        PixelRatio(8, 4800, 0.5, 48);
        ADD_FAILURE() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::errDivisionByZero);
    }
}

TEST(PatternPrint, PageWindowsByOrientationSizeAndDirection) {
    struct Case {
        int orientation;
        const char* size;
        PageWindow ascending;
    } cases[] = {{2, "Large", {-8, 150, 680, -200}},
                 {2, "Small", {-218, 200, 1100, -300}},
                 {1, "Large", {-8, 265, 680, -430}},
                 {1, "Small", {-118, 325, 900, -550}},
                 {0, "Large", {-8, 265, 680, -430}}};
    for (const Case& c : cases) {
        const PageWindow a = PrintPageWindow(c.orientation, c.size, true);
        const PageWindow d = PrintPageWindow(c.orientation, c.size, false);
        EXPECT_EQ(a.left, c.ascending.left);
        EXPECT_EQ(a.top, c.ascending.top);
        EXPECT_EQ(a.width, c.ascending.width);
        EXPECT_EQ(a.height, c.ascending.height);
        EXPECT_EQ(d.left, c.ascending.left + c.ascending.width);
        EXPECT_EQ(d.width, -c.ascending.width);
        EXPECT_EQ(a.left + a.width / 2, 332);  // the page centre
        EXPECT_EQ(a.top + a.height / 2, 50);
    }
}

TEST(PatternPrint, AxesFrameTicksTitlesAndScales) {
    PlotModel m;
    fivePeaks(m);
    m.ShowGrid = true;
    Page p;
    PrintAxesAscending(m, p.page, p.s);
    EXPECT_EQ(m.PlotLeft, 68);
    EXPECT_EQ(p.s.ScaleTop(), 265);
    const std::vector<Drawn> axes = linesOfColour(p.s, Axes);
    // The frame: three lines at three times the one-pixel pen, no top line.
    int frame = 0;
    for (const Drawn& d : axes) frame += d.width == 8;
    EXPECT_EQ(frame, 3);
    EXPECT_EQ(axes[0].x1, 68);
    EXPECT_EQ(axes[0].x2, 596);
    EXPECT_EQ(axes[1].y2, 100);  // sticks stand on 0: the scale starts there
    // Eleven x ticks of 2 units (portrait) under the tick numbers.
    for (int i = 0; i <= 10; ++i) {
        const QString t = vb::Format(20.0f + 3.0f * i, QStringLiteral("#0.0"));
        const Drawn* n = text(p.s, t);
        ASSERT_NE(n, nullptr) << t.toStdString();
        EXPECT_EQ(n->y1, -4);
    }
    int xticks = 0;
    for (const Drawn& d : axes) xticks += d.y1 == 0 && d.y2 == -2 && d.x1 == d.x2;
    EXPECT_EQ(xticks, 11);
    // Grid: 61 vertical and 52 horizontal grey lines.
    int vertical = 0, horizontal = 0;
    for (const Drawn& d : linesOfColour(p.s, platform::RGB(105, 105, 105))) (d.x1 == d.x2 ? vertical : horizontal)++;
    EXPECT_EQ(vertical, 61);
    EXPECT_EQ(horizontal, 52);
    ASSERT_NE(text(p.s, "Quartz"), nullptr);
    ASSERT_NE(text(p.s, "Intensity"), nullptr);
    ASSERT_NE(text(p.s, "Two-Theta"), nullptr);
    int hundreds = 0;
    for (const Drawn& d : p.s.drawn()) hundreds += d.kind == Drawn::Text && d.text == "100";
    EXPECT_EQ(hundreds, 2);  // one each side

    // Log scale: "10" and "100" once on each side, centred on y = 50 and 100.
    m.GraphLogScale = true;
    m.ShowGrid = false;
    Page log(2.5f, 2);
    PrintAxesDescending(m, log.page, log.s);
    EXPECT_EQ(log.s.ScaleLeft(), 672);
    EXPECT_EQ(log.s.ScaleWidth(), -680);
    int tens = 0;
    for (const Drawn& d : log.s.drawn()) tens += d.kind == Drawn::Text && (d.text == "10" || d.text == "100");
    EXPECT_EQ(tens, 4);
}

TEST(PatternPrint, FontsThePrinterCannotUseBecomeArialWithOneMessage) {
    PlotModel m;
    fivePeaks(m);
    m.GraphTitleFont.Name = "No Such Face Korvane";
    m.GraphAxesTFont.Name = "Another Missing Face";
    DialogScript script;
    script.answer(platform::vbOK);
    Page p;
    PrintAxesAscending(m, p.page, p.s);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().prompt,
              "You are trying to print screen fonts.  Korvane will substitute these with true type fonts.");
    EXPECT_EQ(script.last().title, "Print Error");
    EXPECT_TRUE(p.page.FontWarningShown);
    const Drawn* title = text(p.s, "Quartz");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontName, "Arial");
    EXPECT_NE(text(p.s, "Two-Theta"), nullptr);  // the axes are complete
}

TEST(PatternPrint, SticksAtTheWindowsPlacesWithScaledPensAndLabels) {
    PlotModel m;
    fivePeaks(m, "Manual");
    m.GraphLabelType = "Code";
    Page p;
    ASSERT_TRUE(PrintSticks(m, p.page, p.s));
    std::vector<Drawn> st;
    for (const Drawn& d : p.s.drawn())
        if (d.kind == Drawn::Line && d.width == 5 && d.x1 == d.x2 && d.y1 == 0 && d.y2 > 0) st.push_back(d);
    // 25, 30 and 40 degrees lie inside 22 to 45; LineWidth 2 at 2.5: pen 5.
    ASSERT_EQ(st.size(), 3u);
    EXPECT_NEAR(st[0].x1, 112 + 3 * 440.0 / 23, 1e-3);
    EXPECT_NEAR(st[2].x1, 112 + 18 * 440.0 / 23, 1e-3);
    EXPECT_FLOAT_EQ(float(st[0].y2), 70);
    EXPECT_EQ(st[0].color, platform::RGB(0, 128, 0));
    // The first peak in range is the window's second: its label reads 2,
    // standing on the stick's top.
    const Drawn* label = text(p.s, "2");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->x1, st[0].x1, 1e-3);
    EXPECT_GT(label->y1, 70);
    EXPECT_EQ(label->color, platform::RGB(0, 128, 0));
}

TEST_F(WindowCommands, PrintXrdPrintsPatternAnnotationsAndPlacedLabelsOnce) {
    PlotTitle = "Quartz from Brazil";
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    clickRow(w, 2);
    QTest::mouseClick(w->Command3D5[5], Qt::LeftButton);  // "Quartz" on 26.64
    clickTool(w, "Insert Text");
    QTest::mouseClick(w->Picture1, Qt::LeftButton, {}, at(w, 400, 60));
    QTest::keyClicks(w->Picture1, "Sample7");
    clickTool(w, "Box Draw");
    drag(w, 300, 80, 200, 30);

    DialogScript script;
    confirmPrint(script, true);
    QTest::mouseClick(w->Command3D1, Qt::LeftButton);
    ASSERT_EQ(platform::printedFiles().size(), 1);
    const QString file = platform::printedFiles().front();
    EXPECT_GT(w->PrintPixelRatio, 1);
    const QString info = testing_support::runTool("pdfinfo", {file});
    EXPECT_TRUE(QRegularExpression(R"(Pages:\s+1\n)").match(info).hasMatch()) << info.toStdString();
    EXPECT_TRUE(info.contains("842 x 595")) << info.toStdString();  // A4 landscape
    const QString words = testing_support::runTool("pdftotext", {file, "-"});
    for (const char* t : {"Quartz from Brazil", "Intensity", "Two-Theta", "Sample7", "20.9"})
        EXPECT_TRUE(words.contains(t)) << t;
    EXPECT_EQ(words.count("Quartz"), 2);  // the title and the placed label, printed once
    EXPECT_EQ(platform::CurrentPrinter().Orientation(), 2);
    EXPECT_EQ(w->LabelCount, 1);  // the window keeps its data

    // Cancel prints nothing.
    script.onModal([](QDialog* d) {
        dynamic_cast<PrintDialog1*>(d)->CancelButton->click();
        return 0;
    });
    menu_keys::choose(w, {"&File", "&Print XRD..."});
    EXPECT_EQ(platform::printedFiles().size(), 1);
    EXPECT_FALSE(CancelFlag);
}

TEST_F(WindowCommands, PrintBitmapPutsThePictureOnThePage) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    DialogScript script;
    confirmPrint(script, false, 1);  // A5
    menu_keys::choose(w, {"&File", "Print &Bitmap..."});
    ASSERT_EQ(platform::printedFiles().size(), 1);
    const QString file = platform::printedFiles().front();
    const QString images = testing_support::runTool("pdfimages", {"-list", file});
    EXPECT_EQ(images.count(QStringLiteral("image ")), 1) << images.toStdString();
    EXPECT_TRUE(testing_support::runTool("pdfinfo", {file}).contains("420 x 595")) << "A5 portrait";
}

TEST_F(WindowCommands, ADSpacingWindowPrintsItsAxisTitleAndLabels) {
    GraphType = "dSpacing";
    LabelType = "dSpacing";
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    DialogScript script;
    confirmPrint(script, false);
    menu_keys::choose(w, {"&File", "&Print XRD..."});
    ASSERT_EQ(platform::printedFiles().size(), 1);
    const QString words = testing_support::runTool("pdftotext", {platform::printedFiles().front(), "-"});
    EXPECT_TRUE(words.contains("D-Spacing"));
    EXPECT_FALSE(words.contains("Two-Theta"));
    EXPECT_TRUE(words.contains(vb::Format(w->GraphD[1], QStringLiteral("#0.0##"))));  // a peak label
}

TEST_F(WindowCommands, AFailingPrintIsReportedAndNothingIsSent) {
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    DialogScript script;
    confirmPrint(script, false);
    script.answer(platform::vbOK);
    // A client area under half an inch has no resolution to scale from.
    ::PrintGraph(*w, platform::CurrentPrinter(), 40, 96, w->PrintPixelRatio);
    EXPECT_EQ(script.last().title, "Print Error");
    EXPECT_TRUE(platform::printedFiles().isEmpty());
    EXPECT_FALSE(platform::CurrentPrinter().documentOpen());
    EXPECT_EQ(w->GraphPeakCount, 31);
}

TEST(PatternPrint, CurvesOnPaperAreTheScreensCurves) {
    // Two peaks far apart and two close ones (joined through a valley), along
    // d-spacing (no baseline noise on either) and along two-theta with a
    // manual range.
    for (const char* type : {"dSpacing", "TwoTheta"}) {
        SCOPED_TRACE(type);
        PlotModel m;
        setPeaks(m, {{20, 4.4f, 100, "a", "", float(platform::RGB(255, 0, 0))},
                     {30, 3.0f, 40, "b", "", float(platform::RGB(0, 128, 0))},
                     {30.3f, 2.95f, 50, "c", "", float(platform::RGB(0, 0, 255))},
                     {45, 2.0f, 70, "d", "", float(platform::RGB(128, 0, 128))}});
        m.GraphCurvePlot = true;
        m.PlotTopOffset = 4;
        m.GraphXType = type;
        m.GraphScaleType = QString(type) == "TwoTheta" ? "Manual" : "Auto";
        m.GraphXMin = QString(type) == "TwoTheta" ? 15 : 1;
        m.GraphXMax = QString(type) == "TwoTheta" ? 50 : 5;
        m.GraphPeakWidth = 0.02f;
        m.GraphLineWidth = 2;
        SetupPeakScale(m);

        RecordingSurface screen(QSize(1000, 600));
        screen.setRecording(true);
        PlotCurvedTwoTheta(m, screen);
        Page p;
        ASSERT_TRUE(PrintCurvedTwoTheta(m, p.page, p.s));

        // The segments of each peak's colour: the same points in the same
        // picture units, whatever each surface's scale makes of them.
        for (uint32_t colour : {platform::RGB(255, 0, 0), platform::RGB(0, 128, 0), platform::RGB(0, 0, 255),
                                platform::RGB(128, 0, 128)}) {
            const std::vector<Drawn> a = linesOfColour(screen, colour), b = linesOfColour(p.s, colour);
            ASSERT_GT(a.size(), 5u);
            ASSERT_EQ(a.size(), b.size()) << colour;
            for (size_t k = 0; k < a.size(); ++k) {
                EXPECT_NEAR(a[k].x1, b[k].x1, 1e-3);
                EXPECT_NEAR(a[k].y1, b[k].y1, 1e-3);
                EXPECT_NEAR(a[k].x2, b[k].x2, 1e-3);
                EXPECT_NEAR(a[k].y2, b[k].y2, 1e-3);
            }
            // The printer's pen: one screen pixel along d-spacing, the
            // window's line width along two-theta, scaled by 2.5.
            EXPECT_EQ(b.front().width, QString(type) == "dSpacing" ? 2 : 5);
        }
        EXPECT_EQ(m.PlotLeft, 68);
    }
}

TEST_F(WindowCommands, ACurveWindowPrintsItsProfiles) {
    CurvePlot = true;
    PlotTitle = "Quartz profiles";
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    DialogScript script;
    confirmPrint(script, true);
    QTest::mouseClick(w->Command3D1, Qt::LeftButton);
    ASSERT_EQ(platform::printedFiles().size(), 1);
    const QString words = testing_support::runTool("pdftotext", {platform::printedFiles().front(), "-"});
    EXPECT_TRUE(words.contains("Quartz profiles"));
    EXPECT_TRUE(words.contains("Two-Theta"));
    EXPECT_EQ(w->PlotLeft, 68);
}

// Print XRD into a PDF whose file is refused or whose name is not given: the
// file is asked for once, before the page is drawn; a refusal is one "Print
// Error" with the reason, Cancel says nothing, and the window and the plot
// settings stay as they were.
TEST_F(WindowCommands, APdfFileRefusedOrCancelledEndsTheJobOnceAndChangesNoSetting) {
    LineWidth = 3;
    FontName = "DejaVu Serif";
    FontSize = 11;
    Graph2* w = plotQuartz();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->GraphCurvePlot);
    const int lineWidth = w->GraphLineWidth;
    const float peakWidth = w->GraphPeakWidth;
    const double fontColour = w->DrawFontColor;
    platform::setPrintOutputFolder(QString());  // the user names the file
    const QString dir = testing_support::tempFolder();
    const QString old = dir + "/pattern.pdf";
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 the old pattern\n%%EOF\n");
    }

    struct Case {
        const char* what;
        QString file;       // "" cancels the file name step
        int openError;      // injected into the temporary file's creation
        const char* prompt;  // "" for no message
    } cases[] = {
        {"a folder that cannot be written", old, EACCES, "Permission denied"},
        {"a folder that does not exist", dir + "/no/such/folder/p.pdf", 0, "No such file or directory"},
        {"cancel", QString(), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveStepFaultHook = [&c](const QString& step) { return step == "open" ? c.openError : 0; };
        DialogScript script;
        confirmPrint(script, false);
        if (c.file.isEmpty())
            script.cancelFile();
        else
            script.chooseFile(c.file);
        if (*c.prompt) script.answer(platform::vbOK);
        menu_keys::choose(w, {"&File", "&Print XRD..."});
        EXPECT_EQ(script.fileRequests().size(), 1u) << "the file is asked for once";
        if (*c.prompt) {
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.last().title, "Print Error");
            EXPECT_EQ(script.last().prompt, "Printer error: cannot write " + c.file + ": " + c.prompt);
        } else {
            EXPECT_TRUE(script.messages().empty()) << script.last().prompt.toStdString();
        }
        EXPECT_FALSE(platform::CurrentPrinter().documentOpen());
        EXPECT_EQ(files_test::readBytes(old), "%PDF-1.4 the old pattern\n%%EOF\n");
        EXPECT_EQ(LineWidth, 3);
        EXPECT_EQ(FontName, "DejaVu Serif");
        EXPECT_EQ(FontSize, 11);
        EXPECT_EQ(w->GraphLineWidth, lineWidth);
        EXPECT_EQ(w->GraphPeakWidth, peakWidth);
        EXPECT_EQ(w->DrawFontColor, fontColour);
        EXPECT_EQ(w->GraphPeakCount, 31);
    }
    SaveStepFaultHook = nullptr;
}
