// The scan window: one diffractometer scan drawn with its axes, the peaks
// extracted from it listed in a grid, with its own menu bar.  A top-level
// window; it copies the scan and the settings when it opens and from then on
// works on its own copy (ScanModel).  Its concerns live in files of their
// own: Graph3.cpp (controls, menus, layout, closing), Graph3Load.cpp (the
// load), Graph3Plot.cpp (redraw, width, scrolling), Graph3Peaks.cpp (the
// extraction commands), Graph3Grid.cpp (the peak grid), Graph3Labels.cpp
// (the Labels menu), Graph3Annotations.cpp (drawing tools, tool bar, Delete
// All, Clear XRD), Graph3Mouse.cpp (mouse, read-out, zoom), Graph3Window.cpp
// (window and appearance commands).
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>

#include "peakplot/window/AnnotationTools.h"
#include "scan/ScanModel.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolBar;

namespace platform {
class Grid;
class PictureBox;
}  // namespace platform

class Graph3 : public QMainWindow, public ScanModel, public AnnotationTools {
    Q_OBJECT
public:
    explicit Graph3(QWidget* parent = nullptr);
    ~Graph3() override;

    // ---- Controls ---------------------------------------------------------
    QToolBar* Toolbar1 = nullptr;     // annotation tools
    QLabel* Label5 = nullptr;         // "2θ:"
    QLabel* Label6 = nullptr;         // "d:"
    QLabel* Label7 = nullptr;         // "I:"
    QLabel* Label1 = nullptr;         // pointer read-out: two-theta
    QLabel* Label2 = nullptr;         // d-spacing
    QLabel* Label3 = nullptr;         // intensity
    QLabel* Label4 = nullptr;         // the window's radiation entry
    QFrame* Panel3D2 = nullptr;       // frame of the plot
    QWidget* Picture2 = nullptr;      // visible part of the plot
    platform::PictureBox* Picture1 = nullptr;  // the plot surface
    QScrollBar* HScroll1 = nullptr;   // scrolls an extra-wide plot
    platform::Grid* Grid1 = nullptr;  // the extracted peaks
    // Information labels: file name, date, file type, number of peaks,
    // wavelength, overlays.
    std::array<QLabel*, 6> Label8{};
    QPushButton* Command3D1 = nullptr;  // "Print"
    QPushButton* Command3D3 = nullptr;  // "OK": closes the window

    // A menu item by name (and index for item arrays), a menu by name.
    QAction* menuItem(const QString& name, int index = -1) const;
    QMenu* menu(const QString& name) const;
    // True when the menu item (or item array) of that name runs a command.
    bool hasMenuHandler(const QString& name) const;
    // A tool bar button by key; whether a key runs a command.
    QAction* toolButton(const QString& key) const;
    bool hasToolButtonHandler(const QString& key) const;
    // Runs the command of a tool bar button's key; other keys do nothing.
    void Toolbar1_ButtonClick(const QString& key);

    // 1 once the picture is drawn; resizes redraw only then.
    int PlotReady = 0;
    // True while the picture holds the last plot drawn in full without a
    // failure.
    bool PlotDrawn = false;

    // ---- Load (Graph3Load.cpp) --------------------------------------------
    // Copies the settings, reads the scan (from the file, or from the peak
    // table when PlotFromSheet), extracts the peaks, fills the grid, draws
    // and fills the labels.  A scan that could not be read (reported by the
    // reader) or a failure of the load ("Plotting Error") closes the window:
    // the result is false and the window is not to be shown.
    bool Load();
    // Shows the information labels of the scan.
    void ShowScanInfo();

    // ---- Plot (Graph3Plot.cpp) --------------------------------------------
    // The picture drawn again on top of what it holds (callers wanting a
    // fresh picture clear it first): width and scroll bar for PlotWidth, then
    // the plot.  A drawing failure is reported under "Plotting Error" unless
    // `quiet` (a redraw of a resize), and the drawing stops where it was.
    void PlotScan(bool quiet = false);
    // Clears the picture and draws it again.
    void Redraw(bool quiet = false);
    // The overlays from `first` on drawn over the kept picture, then the
    // picked peaks' markers again (they lie over every overlay): the picture
    // a full redraw gives, without drawing the rest again.  Without a kept
    // plot (none drawn yet, or the last one failed) the whole picture is
    // drawn again.
    void PlotOverlays(int first);
    void HScroll1_Change();
    void Form_Resize();

    // ---- Peaks (Graph3Peaks.cpp) ------------------------------------------
    // The extraction, with "  Error Extracting Peaks" when it stopped; sets
    // the peak-count label.
    void ExtractPeaks();
    void mnuExtractPeaks2_Click(int index);
    void mnuRefine_Click();
    void mnuRefresh_Click();
    void mnuWave_Click();

    // ---- Peak grid (Graph3Grid.cpp) ---------------------------------------
    // Rewrites the grid from the peak list; rows past the peaks are emptied.
    void FillPeakGrid();
    // A click marks the row's peak (a red line above it); a double click
    // (after its click) appends it to the picked peaks and draws a line
    // through it.  Rows that show no peak are ignored; the picked peaks are
    // limited to SelCapacity.
    void Grid1_Click(int col, int row);
    void Grid1_DblClick(int col, int row);

    // ---- Peak output (Graph3Output.cpp) -----------------------------------
    // Copy Peaks to Spreadsheet: the peaks into a new sheet by the current
    // column map (two-theta, d-spacing, intensity), formatted by the
    // program's decimals, marked changed.
    void mnuCopyPeaks_Click();
    // Save Peak File As: the peaks as an own peak file ("Korvane Peak File"),
    // two-theta, d-spacing, intensity, hkl and name in the columns of the
    // current column map, so that File > Open reads each where it belongs.
    void SavePeakAs();
    // Print Peaks: the print dialog, then the list of peaks Copies times.
    void mnuPrintPeaks_Click();
    void PrintPeaks();

    // ---- Quantification (Graph3Quant.cpp) --------------------------------
    // The Quant dialog, then the picked peaks (at most QuantCapacity) as the
    // quantification list, sorted and rounded, the areas, and the results.
    void mnuQuantitative_Click();
    // TotalArea, PeakArea and QuantPercent from the peak list and the
    // quantification list above Background (0: RawYMin + 3 % of RawYMax,
    // which stays in Background).  A failure ("  Error Quantifying Peaks")
    // leaves the values it did not reach empty and gives false.
    bool Quantitative1();

    // ---- Search/match (Graph3Search.cpp) -----------------------------------
    // Search/Match: the dialog, then the 6 (Multiphase: 50) strongest peaks
    // searched; the window keeps its 50 strongest peaks, by two-theta, the
    // searched ones with the names found; the label shows the match count.
    void mnuSearchMatch_Click();
    // Auto Search/Match: the dialog, then AutoSearch2 and the same ending.
    void mnuAutoSearchM_Click();
    // Search Mineral From Database...: the mineral check of the window's
    // peaks (d-spacings 1..ScanPeakCount).
    void mnuPlotmin_Click();
    // Open Mineral XRD Database: the browser on "XRD Minerals A".
    void mnuOpenDatabase_Click();
    // The window's peaks searched with the mode given; `countRecords`: the
    // expanded mode counts every record a query returns.  With a match a
    // result sheet, marked changed.  A failure is reported ("  Search/Match
    // Error") and the search ends.
    void SearchScanPeaks(int windowAccurate, bool countRecords);
    void SearchMatch3();  // multiphase: records counted
    void SMatch1();       // single phase: names counted
    // The peaks picked again from the scan (strict maxima above 2 % of the
    // strongest), d-spacings at the window's wavelength, near duplicates
    // within 0.01 A dropped, the 50 strongest kept and the 6 (or 50)
    // strongest searched by the accurate test at 0.03 or 0.08 A.  Threshold
    // and PickPeaksFirst are as before afterwards.
    void AutoSearch2();

    // ---- Overlays (Graph3Overlay.cpp) -------------------------------------
    enum class OverlayRead { Cancelled, Failed, Added };
    // Asks for a scan file and reads it as the next overlay (the delimited
    // formats widen the window's intensity range).  A read that fails is
    // reported ("Cannot Open File", "Unable to Open this File Format", or the
    // 51st overlay refused) and takes no slot and no name.
    OverlayRead ImportOverlay();
    // Import Overlay (0): the overlay, drawn over the picture (the whole plot
    // drawn again when the overlay widened the intensity range); a cancelled
    // or failed import changes nothing.  Clear Overlay
    // (1): no overlays, the scan alone.
    void mnuOverlay1_Click(int index);

    // ---- Labels (Graph3Labels.cpp) ----------------------------------------
    // Set Labels (0): the Peak Labels dialog; on OK the window takes the
    // label type and labels either the peak of the grid's current row (a
    // placed label; the all-peak labels go off) or every peak (the placed
    // labels are emptied), then draws the picture afresh with its overlays.
    // Clear All Labels (1): no placed labels, no all-peak labels, and the
    // placed labels of every scan window hidden (ShowLabels off).
    void mnuLabels2_Click(int index);

    // ---- Printing (Graph3Print.cpp) ---------------------------------------
    // The print dialog, the page set-up, the copies, then the drawn page.
    void PrintScanJob();
    // PrintFactor: printer pixels per inch over the window's.
    void GetWidth1();
    // Draws the page and ends the document; a failure is reported
    // ("Printing Error"), the document abandoned, the window kept.
    void PrintScan();
    // "Print XRD" > "&Small..." (0) / "&Normal..." (1).
    void mnuSize_Click(int index);
    // "Print &Bitmap" > "&Small..." (0), "&Medium..." (1), "&Normal..." (2).
    void mnuPrintBitmap1_Click(int index);
    // The plot's picture, centred on the page with the margin of PrintSize.
    void PrintBitmap1();

    // ---- Annotations (Graph3Annotations.cpp; the tools, Undo and the font
    // of new texts are the shared AnnotationTools) ---------------------------
    // Delete All: no drawn objects, placed labels, picked peaks,
    // quantification list or shown overlays (their values stay); redrawn.
    void DeleteAll();
    // Clear XRD: the overlays emptied and forgotten, then Delete All.
    void mnuClear_Click();

    // ---- Mouse and zoom (Graph3Mouse.cpp) ---------------------------------
    // Zoom...: the drawing tools off and released; the next drag on the plot
    // shows its region in the zoom window.
    void mnuZoom_Click();
    // A press records the point (a zoom drag starts in zoom mode; the line
    // tool shows its rubber line); a release stores and draws the box, line
    // or new text of the tool on, and ends a zoom drag.
    void Picture1_MouseDown(int button, int shift, double x, double y);
    // The end of a zoom drag: the dragged rectangle (either direction)
    // stretched over the zoom window's picture; a rectangle without width or
    // height shows nothing.  Zoom mode ends with the drag.
    void Picture1_MouseUp(int button, int shift, double x, double y);
    // The read-out of two-theta, d-spacing and intensity under the pointer;
    // with the left button alone the box or line tool's rubber band follows,
    // and a zoom drag's band whatever the buttons.
    void Picture1_MouseMove(int button, int shift, double x, double y);
    // Typing into the newest text (text tool).
    void Picture1_KeyPress(int& keyAscii);

    // ---- Window and appearance (Graph3Window.cpp) -------------------------
    void Command3D3_Click();
    void mnuClose_Click();
    void mnuAbout_Click();
    void mnuContents_Click();
    // The file viewer for the file the scan came from.
    void mnuView_Click();
    // Copy XRD: the plot drawn on white and its picture on the clipboard.
    void mnuCopyGraph_Click();
    // Save XRD As: the picture as a bitmap file under the name chosen
    // (replacing an old file only once the new one is complete).
    void mnuSaveAs_Click();
    // Axes Color, XRD Color: the colour dialog, then the window's and the
    // program's colour; a cancelled dialog changes nothing.
    void mnuAxesColor_Click();
    void mnuColor_Click();
    // Axes Labels..., Axes Titles... (fonts): the Fonts dialog; OK makes its
    // choice (never underlined) the window's and the program's font.
    void mnuAxesLables_Click();
    void mnuAxesTitles_Click();
    // Title...: the Title dialog; OK takes its title (and its font when one
    // was chosen); Cancel leaves the window as it was.
    void mnuTitle_Click();
    // Axes Titles: the dialog with this window's titles; OK takes its texts,
    // Cancel leaves the window's and the program's titles as they were.
    void mnuAxesT_Click();
    // XRD Width > Normal (0) / Extrawide (1); Show Grid toggles the grid.
    void mnuGraphwidth2_Click(int index);
    void mnuGrid_Click();
    // The redraw after an appearance change: overlays shown again, and
    // every placed label, whether labels are shown or not.
    void CommonRedraw();
    // Every placed label drawn on the picture, whether labels are shown or
    // not (the redraw itself draws them while they are).
    void drawPlacedLabels();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool isPeakRow(int row) const;
    // After a search: peaks by two-theta, grid, DataSet reset, label, plot.
    void showSearchResult();
    void chooseColor(double& windowColor, long& setting);
    void zoomBandTo(double x, double y);
    void buildToolbar();

    // What the shared drawing tools use of the window.
    DrawingObjects& drawing() override { return *this; }
    platform::PictureBox& drawingSurface() override { return *Picture1; }
    void setUndoEnabled(bool on) override;
    void redrawAnnotated() override { Redraw(); }
    void followBand(double x, double y) override { zoomBandTo(x, y); }
    void toolChosen(const QString& key) override;
    void buildControls();
    void buildMenus();
    void layoutControls();
    void CloseGraph();

    QHash<QString, std::function<void(int)>> m_handlers;
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_buttons;
    QHash<QString, std::function<void()>> m_toolHandlers;
    bool m_unloaded = false;
};
