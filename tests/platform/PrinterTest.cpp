// The printer object: the printer list, paper codes and orientation as they
// reach the PDF, the document (pages, end, abort), text output with page
// overflow, and refused settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "support/PdfTools.h"
#include "support/TestSupport.h"
#include "platform/Printer.h"

using namespace platform;
using namespace testing_support;

namespace {

// True when one line of the text, without its surrounding blanks, is `line`.
bool hasLine(const QString& text, const QString& line) {
    for (const QString& l : text.split('\n'))
        if (l.trimmed() == line) return true;
    return false;
}

}  // namespace

// The run expects exactly one printer, the PDF one, which is also the current printer and is found
// by its device name; an unknown name gives null, and no file has been printed yet.
TEST(PrinterList, TestRunsPrintOnlyToPdfFiles) {
    const auto printers = Printers();
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_EQ(printers[0]->DeviceName(), "Print to PDF");
    EXPECT_EQ(&CurrentPrinter(), printers[0]);
    EXPECT_EQ(findPrinter("Print to PDF"), printers[0]);
    EXPECT_EQ(findPrinter("No such printer"), nullptr);
    EXPECT_TRUE(printedFiles().isEmpty());
}

// Twips are 20 per point, so A4 portrait 11906 x 16838 twips must come out as a PDF page of about
// 595 x 842 pt; orientation 2 swaps the two sides.
TEST(PrinterPaper, CodesAndOrientationGiveThePageSizeInTwipsAndInThePdf) {
    struct Case {
        int code;
        int orientation;
        double userWidth, userHeight;  // code 256 only
        double twipsW, twipsH;
    } cases[] = {
        {vbPRPSLetter, 1, 0, 0, 12240, 15840},     {vbPRPSA3, 1, 0, 0, 16838, 23811},
        {vbPRPSA4, 1, 0, 0, 11906, 16838},         {vbPRPSA4, 2, 0, 0, 16838, 11906},
        {vbPRPSA5, 1, 0, 0, 8391, 11906},          {vbPRPSCSheet, 1, 0, 0, 24480, 31680},
        {vbPRPSDSheet, 1, 0, 0, 31680, 48960},     {vbPRPSESheet, 1, 0, 0, 48960, 63360},
        {vbPRPSUser, 1, 23811, 33676, 23811, 33676},  // A2
        {vbPRPSUser, 2, 33676, 47679, 47679, 33676},  // A1, landscape
    };
    Printer& p = CurrentPrinter();
    for (const Case& c : cases) {
        p.setOrientation(c.orientation);
        p.setPaperSize(c.code);
        // For the user code the size is set explicitly in twips; in the A1 case a portrait size is
        // given under landscape, and the expected twips have the sides swapped.
        if (c.code == vbPRPSUser) {
            p.setScaleMode(vbTwips);
            p.setWidth(c.userWidth);
            p.setHeight(c.userHeight);
        }
        EXPECT_EQ(p.PaperSize(), c.code);
        EXPECT_NEAR(p.Width(), c.twipsW, 1) << "code " << c.code;
        EXPECT_NEAR(p.Height(), c.twipsH, 1) << "code " << c.code;
        // The printable area lies inside the page.
        EXPECT_LT(p.ScaleWidth(), p.Width());
        EXPECT_GT(p.ScaleWidth(), p.Width() * 0.9);
        p.Print("Paper " + QString::number(c.code));
        // Each case ends its own document, so one PDF is added per case and the final count equals
        // the ten cases.
        p.EndDoc();
        const PdfInfo info = pdfInfo(printedFiles().back());
        EXPECT_EQ(info.pages, 1);
        // The PDF size is in points: Letter's 12240 twips / 20 = 612 pt.
        EXPECT_NEAR(info.width, c.twipsW / 20, 1) << "code " << c.code;
        EXPECT_NEAR(info.height, c.twipsH / 20, 1) << "code " << c.code;
    }
    EXPECT_EQ(printedFiles().size(), std::size(cases));
}

TEST(PrinterPaper, RefusedSettingsChangeNothing) {
    Printer& p = CurrentPrinter();
    // A3 landscape is set first so that any refused setter that still changed something shows in
    // the checks after the loop.
    p.setOrientation(2);
    p.setPaperSize(vbPRPSA3);
    struct Case {
        const char* what;
        std::function<void()> set;
    } cases[] = {
        {"orientation 0", [&] { p.setOrientation(0); }},
        {"paper code 0", [&] { p.setPaperSize(0); }},
        {"paper code 3", [&] { p.setPaperSize(3); }},
        {"copies 0", [&] { p.setCopies(0); }},
        {"colour mode 3", [&] { p.setColorMode(3); }},
        {"width 0", [&] { p.setWidth(0); }},
    };
    // Every setter must throw RuntimeError with errInvalidPropertyValue; one that returns normally
    // is reported as accepted.
    for (const Case& c : cases) {
        try {
            c.set();
            ADD_FAILURE() << c.what << " accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errInvalidPropertyValue) << c.what;
        }
    }
    // The earlier settings remain, copies and colour mode remain at 1 and colour, and no document
    // was opened by the failed calls.
    EXPECT_EQ(p.Orientation(), 2);
    EXPECT_EQ(p.PaperSize(), vbPRPSA3);
    EXPECT_EQ(p.Copies(), 1);
    EXPECT_EQ(p.ColorMode(), vbPRCMColor);
    EXPECT_FALSE(p.documentOpen());
}

TEST(PrinterDocument, PagesOverflowNewPageEndDocAndKillDoc) {
    Printer& p = CurrentPrinter();
    p.setPaperSize(vbPRPSA4);
    p.setOrientation(1);
    p.setFontName("Arial");
    p.setFontSize(10);
    // 150 lines of 10-point text do not fit on one A4 page: the text goes on
    // at the top of the next page by itself.
    for (int i = 1; i <= 150; ++i) p.Print({"Line", i});
    EXPECT_GE(p.Page(), 2);
    p.NewPage();
    p.Print("After the new page");
    // The page count is read while the document is still open and must equal the PDF's page count.
    const int pages = p.Page();
    p.EndDoc();
    EXPECT_FALSE(p.documentOpen());
    ASSERT_EQ(printedFiles().size(), 1);
    const QString file = printedFiles().back();
    EXPECT_EQ(pdfInfo(file).pages, pages);
    EXPECT_TRUE(hasLine(pdfText(file, 1), "Line 1"));
    EXPECT_FALSE(hasLine(pdfText(file, 1), "Line 150"));
    EXPECT_TRUE(hasLine(pdfText(file, pages - 1), "Line 150"));
    EXPECT_TRUE(pdfText(file, pages).trimmed().startsWith("After the new page"));

    // EndDoc without output sends nothing.
    p.EndDoc();
    EXPECT_EQ(printedFiles().size(), 1);

    // KillDoc throws the document away.
    p.Print("Discarded");
    // The file name is taken while the document is open, because KillDoc must delete that file and
    // add nothing to the printed list.
    const QString discarded = p.outputFileName();
    EXPECT_TRUE(p.documentOpen());
    p.KillDoc();
    EXPECT_FALSE(p.documentOpen());
    EXPECT_FALSE(QFileInfo::exists(discarded));
    EXPECT_EQ(printedFiles().size(), 1);
}

TEST(PrinterDocument, ScaleModesMeasureThePrintableArea) {
    Printer& p = CurrentPrinter();
    p.setPaperSize(vbPRPSA4);
    p.setOrientation(1);
    const double dpi = p.dpiX();
    p.setScaleMode(vbPixels);
    const double pixels = p.ScaleWidth();
    p.setScaleMode(vbInches);
    EXPECT_NEAR(p.ScaleWidth(), pixels / dpi, 1e-9);
    // A4 is 8.27 in wide; two 10 pt margins take 20/72 in, leaving about 7.99 in.
    EXPECT_NEAR(p.ScaleWidth(), 8.27 - 2 * 10.0 / 72, 0.02);  // A4 less Qt's 10 pt margins
    p.setScaleMode(vbTwips);
    // 1440 twips per inch, so the twips width is the pixel width over dpi times 1440.
    EXPECT_NEAR(p.ScaleWidth(), pixels / dpi * 1440, 1e-6);
    // A pen of 3 device pixels stays 3 device pixels whatever the scale.
    p.Scale(0, 100, 100, 0);
    // The width is set after Scale changed the user units and must still read back as 3.
    p.setDrawWidth(3);
    EXPECT_EQ(p.DrawWidth(), 3);
}

TEST(PrinterDocument, AnUnwritableOutputIsAPrinterErrorAndNoDocument) {
    // The folder does not exist, so the first drawing call, which opens the document, must fail
    // with errPrinterError and leave neither an open document nor a printed file.
    setPrintOutputFolder(QDir(testing_support::tempFolder()).filePath("missing/folder"));
    Printer& p = CurrentPrinter();
    try {
        p.Line(0, 0, 1000, 1000);
        ADD_FAILURE() << "a document started on an unwritable file";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errPrinterError);
        EXPECT_TRUE(e.description().startsWith("Printer error"));
    }
    EXPECT_FALSE(p.documentOpen());
    EXPECT_TRUE(printedFiles().isEmpty());
}

TEST(PrinterDocument, TextStaysUprightOnTheMirroredPageScale) {
    // The printer axes of a descending pattern: y upward, x to the left.
    Printer& p = CurrentPrinter();
    p.setOrientation(2);
    p.setPaperSize(vbPRPSA4);
    // ScaleTop 150 with ScaleHeight -200 runs y upward from 150 to -50; ScaleLeft 672 with
    // ScaleWidth -680 runs x leftward from 672 to -8, so text widths and heights measure negative.
    p.setScaleTop(150);
    p.setScaleHeight(-200);
    p.setScaleLeft(672);
    p.setScaleWidth(-680);
    p.setFontName("Arial");
    p.setFontSize(12);
    EXPECT_LT(p.TextWidth("Two-Theta"), 0);
    EXPECT_LT(p.TextHeight("1"), 0);
    // Half of a negative width is subtracted, so CurrentX lands above 332, that is to its left on
    // this axis, and the word printed from there is centred on 332.
    p.CurrentX = 332 - p.TextWidth("Two-Theta") / 2;
    p.CurrentY = -14;
    p.Print("Two-Theta");
    p.Line(68, 0, 596, 0);
    p.EndDoc();
    const QString file = printedFiles().back();
    EXPECT_TRUE(pdfText(file).contains("Two-Theta"));
    // The word is centred on x = 332 of the page scale (10 pt margin).
    const double centre = 10 + p.toDeviceX(332) / p.dpiX() * 72;
    const QString boxes = pdfBoxes(file);
    // The word's box in pdfBoxes output gives xMin and xMax; their midpoint must lie within 2 pt
    // of the expected centre.
    const QRegularExpressionMatch m =
        QRegularExpression(R"re(xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">Two-Theta<)re").match(boxes);
    ASSERT_TRUE(m.hasMatch()) << boxes.toStdString();
    EXPECT_NEAR((m.captured(1).toDouble() + m.captured(2).toDouble()) / 2, centre, 2);
}
