// The peak-pattern window: one peak list drawn as a diffraction pattern,
// with the list of its peaks in a grid.  A top-level window with its own
// menu bar; it copies the peak table and the plot settings when it loads and
// from then on draws only from its own copy (PlotModel).
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>

#include "peakplot/engine/PlotModel.h"
#include "peakplot/window/AnnotationTools.h"
#include "peakplot/zoom/ZoomView.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;
class QToolBar;

namespace platform {
class Grid;
class PictureBox;
}  // namespace platform

class Graph2 : public QMainWindow, public PlotModel, public AnnotationTools {
    Q_OBJECT
public:
    explicit Graph2(QWidget* parent = nullptr);
    ~Graph2() override;

    // ---- Controls ---------------------------------------------------------
    QWidget* Picture4 = nullptr;     // top bar
    QToolBar* Toolbar1 = nullptr;    // annotation tools
    QLabel* Label5 = nullptr;        // "2θ:"
    QLabel* Label6 = nullptr;        // "d:"
    QLabel* Label7 = nullptr;        // "I:"
    QLabel* Label1 = nullptr;        // pointer read-out: two-theta
    QLabel* Label2 = nullptr;        // d-spacing
    QLabel* Label3 = nullptr;        // intensity
    QLabel* Label4 = nullptr;        // the wavelength entry
    QFrame* Panel3D2 = nullptr;      // frame of the plotting area
    QWidget* Picture2 = nullptr;     // viewport of the drawing surface
    platform::PictureBox* Picture1 = nullptr;  // the drawing surface
    QScrollBar* HScroll1 = nullptr;  // scrolls an extra-wide picture
    QGroupBox* Frame1 = nullptr;     // "Labels"
    std::array<QPushButton*, 6> Command3D5{};
    std::array<QLabel*, 6> Label8{};
    platform::Grid* Grid1 = nullptr;  // the plotted peaks
    QPushButton* Command3D1 = nullptr;  // "Print"
    QPushButton* Command3D3 = nullptr;  // "OK"

    // The file of the sheet the window was made from (empty for an unnamed
    // sheet).
    QString FilePath;

    // A menu item by name (and index for item arrays), a menu by name.
    QAction* menuItem(const QString& name, int index = -1) const;
    QMenu* menu(const QString& name) const;
    // A toolbar button by key.
    QAction* toolButton(const QString& key) const;

    // Commands of the menu items (by item name; the handler gets the item's
    // index) and of the toolbar buttons (by key).  Choosing an item or a
    // button runs its command; one without a command does nothing.
    void onMenu(const QString& name, std::function<void(int index)> handler);
    void onToolButton(const QString& key, std::function<void()> handler);
    bool hasMenuHandler(const QString& name) const { return bool(m_menuHandlers.value(name)); }
    bool hasToolButtonHandler(const QString& key) const { return bool(m_toolHandlers.value(key)); }
    void Toolbar1_ButtonClick(const QString& key);

    // ---- Life cycle -------------------------------------------------------
    // Copies the peak table and the settings, shapes the grid, sets up the
    // scale and draws.  A failure is reported ("Plotting Error"), the window
    // closes itself and the result is false.
    bool Load();
    // Lays the picture out again and redraws (only once the window is ready).
    void Form_Resize();
    void HScroll1_Change();
    void Command3D3_Click();
    void mnuClose_Click();
    void mnuView1_Click();
    void mnuContents_Click();
    void mnuAbout_Click();

    // Erases the picture and draws the pattern (sticks or curve profiles).
    void Redraw();
    // Writes the placed labels once more on the picture.
    void ReplayLabels();

    // ---- Peak grid --------------------------------------------------------
    void FillPeakGrid() override;
    void LoadPeakGrid() override;
    void FillPeakGridAuto() override;
    void PlaceText4();
    void Grid1_Click(int col, int row);
    void Grid1_DblClick(int col, int row);

    // The placed label of the peak in the grid's current row.
    void DrawPeakLabels();

    void SizePicture(bool extraWide) override;

    // ---- Display commands (Graph2Display.cpp) ------------------------------
    void mnu1_Click(int index);  // line width 1..4
    void mnuAxesColor_Click();
    void mnuColor_Click();
    void mnuClear_Click();
    void mnuGraphtype2_Click(int index);  // 0 two-theta, 1 d-spacing
    void mnuGraphWidth2_Click(int index);  // 0 normal, 1 extra-wide
    void mnuGrid_Click();
    void mnuLogScale_Click();
    void mnuSize2_Click(int index);  // 0 "Large", 1 "Small"
    void mnuWave_Click();
    // Empties the placed labels.
    void ClearPlacedLabels();

    // ---- Picture to clipboard and file (Graph2Picture.cpp) ----------------
    void mnuCopyGraph_Click();
    void mnuSaveGraphAs_Click();

    // ---- Title, peak width and labels (Graph2Labels.cpp) ------------------
    void mnuTitle_Click();
    void mnuPeakWidth_Click();
    void mnuLabels2_Click(int index);  // 0 Set Labels..., 1 Clear Labels
    void Command3D5_Click(int index);  // the six label buttons

    // ---- Fonts (Graph2Fonts.cpp) ------------------------------------------
    void mnuAxesLabels_Click();
    void mnuAxesTitles_Click();

    // ---- Annotations (Graph2Annotations.cpp; the tools, Undo and the font
    // of new texts are the shared AnnotationTools) ---------------------------
    void DeleteAll();
    // Mouse and keys of the picture, positions in its user scale.
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Picture1_MouseMove(int button, int shift, double x, double y);
    void Picture1_MouseUp(int button, int shift, double x, double y);
    void Picture1_KeyPress(int& keyAscii);

    float ReadoutX = 0;          // the x value the read-out shows
    // The signed extent of the zoom drag (ZoomDrag's width and height).
    int ZoomWidth = 0, ZoomHeight = 0;

    // ---- Printing (Graph2Print.cpp) ---------------------------------------
    void PrintGraph();    // "&Print XRD..." and the "Print" button
    void PrintBitmap1();  // "Print &Bitmap..."
    float PrintPixelRatio = 0;  // printer pixels per screen pixel of the last job

    // Draws the pattern (curve profiles or sticks) without erasing first.
    void DrawPattern();
    // ---- Zoom -------------------------------------------------------------
    // The zoom drag: its start in whole units (also the fixed corner of the
    // box tool's rubber band) and the rectangle dragged so far (empty until
    // the pointer moves right of the start on the screen).
    int ZoomStartX = 0;
    int ZoomStartY = 0;
    ZoomBand ZoomDrag;
    // Zoom mode on or off, with the menu item's check mark.
    void mnuZoom_Click();
    // Zoom mode switched as by the menu item (which no control of the window
    // offers), then no drawing tool (AnnotationTools::releaseDrawingTools).
    void ToggleZoomTool();
    // The zoom steps of the picture's mouse handlers (Graph2Annotations.cpp):
    // the press starts a drag, a move with the left button down pulls the
    // rubber band, the release makes the zoom request.
    void ZoomMouseDown(int button, int shift, double x, double y);
    void ZoomMouseMove(int button, int shift, double x, double y);
    void ZoomMouseUp(int button, int shift, double x, double y);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void wireZoom();
    void layoutControls();
    void SetPeakColors();
    void CloseGraph();
    void setGridCell(int col, int row, const QString& text);
    // One row of the peak grid: its number and the five peak cells.
    void setGridRow(int row, const QString& label, const QString& twoTheta, const QString& d, float intensity,
                    const QString& hkl, const QString& name);

    // Connects the commands of the menus, buttons and picture.
    void wireCommands();
    void wireDisplayCommands();
    void wirePictureCommands();
    void wireLabelCommands();
    void wireFontCommands();
    void wireAnnotationCommands();
    void wirePrintCommands();
    // A menu command whose check marks move only as the command sets them.
    void onCommand(const QString& name, std::function<void(int index)> handler);
    void setChecked(const QString& name, int index, bool on);
    bool isChecked(const QString& name, int index) const;
    void Readout(double x, double y);

    // What the shared drawing tools use of the window.
    DrawingObjects& drawing() override { return *this; }
    platform::PictureBox& drawingSurface() override { return *Picture1; }
    void setUndoEnabled(bool on) override;
    void redrawAnnotated() override { Redraw(); }
    // Moves the box tool's rubber band with the pointer, by the zoom drag's
    // rule (it follows only ahead of the fixed corner).
    void followBand(double x, double y) override;

    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_buttons;
    QHash<QString, std::function<void(int)>> m_menuHandlers;
    QHash<QString, std::function<void()>> m_toolHandlers;
    bool m_unloaded = false;
};
