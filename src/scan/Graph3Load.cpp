// The scan window's load: the copies of the settings, the scan, the first
// extraction, the grid, the plot and the information labels.
#include <QLabel>
#include <QLayout>
#include <exception>

#include "app/AppState.h"
#include "files/FileCommands.h"
#include "peakplot/PlotSettings.h"
#include "match/MatchValues.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "scan/Graph3.h"
#include "scan/ScanOptions.h"
#include "scan/ScanPeaks.h"
#include "scan/ScanPlot.h"
#include "scan/ScanRead.h"
#include "sheet/SheetValues.h"

using namespace platform;

namespace {

// Copies one font's settings into a WinFont. Underline is always off, and the colour is stored as
// a double.
WinFont fontOf(const QString& name, bool italic, float size, bool bold, long color) {
    WinFont f;
    f.Name = name;
    f.Italic = italic;
    f.Underline = false;
    f.Size = size;
    f.Bold = bold;
    f.Color = double(color);
    return f;
}

}  // namespace

// The window's copies of the settings are set before the scan is read. The scan is read before
// peaks are extracted, and peaks are extracted before they are formatted, gridded and plotted. A
// failed file read closes the window and returns false without a message here. Any std::exception
// shows "Plotting Error" and also closes the window.
bool Graph3::Load() {
    SetMousePointer(vbHourglass);
    try {
        // The layout is applied first, so the panel's contents rectangle has its final size before
        // both pictures are placed in it.
        if (layout()) layout()->activate();
        layoutControls();
        const QRect inner = Panel3D2->contentsRect();
        Picture2->setGeometry(inner);
        Picture1->setGeometry(0, 0, inner.width(), inner.height());

        OverlayCount = 0;
        WinAxesColor = double(AxesColor);
        DrawFontColor = double(FontColor);
        WinXRDColor = double(XRDColor);
        WinAxesLFont = fontOf(AxesLFont, AxesLFontItalic, AxesLFontSize, AxesLFontBold, AxesLFontColor);
        WinAxesTFont = fontOf(AxesTFont, AxesTFontItalic, AxesTFontSize, AxesTFontBold, AxesTFontColor);
        WinTitleFont = fontOf(TitleFont, TitleFontItalic, TitleFontSize, TitleFontBold, TitleFontColor);
        ScanTitle = PlotTitle;
        ScanWavelength = Wavelength;
        ScanFileName = FileName;
        ScanFileType = ScanFilterIndex;
        ScanShortName = FileTitle;
        ShowOverlays = false;
        ScanThreshold = 0.1f;

        // The minimums start high and the maximums low, so ordinary scan values compared with them
        // take their place.
        ScanYMin = 9999999.0f;
        ScanYMax = -9999.0f;
        ScanXMin = 9999999.0f;
        ScanXMax = -9999.0f;

        if (!PlotFromSheet) {
            // The reader has reported why it failed.
            if (!ReadScanFile(*this)) {
                CloseGraph();
                return false;
            }
        } else {
            // A failed sheet read throws, which reaches the catch below.
            if (!ReadScanFromTable(*this)) throw std::range_error("Subscript out of range");
            ScanShortName = FileName;
            const int dot = vb::InStr(ScanShortName, QStringLiteral("."));
            // For "scan.xy" the dot is at 5, so the type reads "*.xy". A name without a dot
            // follows "*." whole.
            ScanFileTypeText = QStringLiteral("*.") + (dot > 0 ? vb::Mid(ScanShortName, dot + 1) : ScanShortName);
            // A name longer than 20 characters keeps only its last 25.
            if (ScanShortName.size() > 20) ScanShortName = vb::Right(ScanShortName, 25);
        }

        Background = 4;
        ScanLabelType = LabelType;
        PlotWidth = PlotMode::Normal;
        PrintSize = QStringLiteral("Large");
        MarkedPeak = 1;
        setWindowTitle(QStringLiteral("Plot-") + FileName);
        ShowGrid = false;

        // Column 0 holds the row numbers that FillPeakGrid writes; columns 1 to 5 get their
        // headings in row 0.
        Grid1->setMaxRows(2);
        Grid1->setMaxCols(5);
        Grid1->setColWidth(0, 4);
        for (int c = 1; c <= 4; ++c) Grid1->setColWidth(c, 8);
        Grid1->setColWidth(5, 10);
        const char* const headings[5] = {"2-Theta", "D-Spacing", "Inten", "hkl", "Name"};
        for (int c = 1; c <= 5; ++c) Grid1->SetHeaderText(c, 0, QString::fromLatin1(headings[c - 1]));

        ExtractPeaks();
        FormatData1(*this);
        FillPeakGrid();
        Picture1->Cls();
        // A tick failure only warns; the scan is still plotted.
        if (!ComputeScanTicks(*this))
            MsgBox(QStringLiteral("Check scale and data for incorrect values"), vbExclamation,
                   QStringLiteral("Plotting Error"));
        PlotScan();
        ShowScanInfo();
        Picture1->Refresh();
        // PlotReady is set only after every step above has succeeded.
        PlotReady = 1;
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Plotting Error"), vbExclamation, QStringLiteral("Plotting Error"));
        SetMousePointer(vbDefault);
        CloseGraph();
        return false;
    }
    SetMousePointer(vbDefault);
    return true;
}

void Graph3::ShowScanInfo() {
    Label8[0]->setText(QStringLiteral("Filename: ") + ScanShortName);
    Label8[1]->setText(QStringLiteral("Date: ") + ScanFileDate);
    Label8[2]->setText(QStringLiteral("FileType: ") + ScanFileTypeText);
    Label8[3]->setText(PeakCountText(*this));
    Label8[4]->setText(QStringLiteral("Wavelength: ") + ScanWavelength);
    // When OverlayCount is 0 the label shows "None", even if OverlayNames still holds text.
    Label8[5]->setText(QStringLiteral("Overlays: ") + (OverlayCount > 0 ? OverlayNames : QStringLiteral("None")));
    Label4->setText(ScanWavelength);
}
