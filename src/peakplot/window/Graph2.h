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

class Graph2 : public QMainWindow, public PlotModel {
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

    // ---- Zoom -------------------------------------------------------------
    // The zoom drag: its start in whole units and the rectangle dragged so
    // far (empty until the pointer moves right of the start on the screen).
    int ZoomStartX = 0;
    int ZoomStartY = 0;
    ZoomBand ZoomDrag;
    // Zoom mode on or off, with the menu item's check mark.
    void mnuZoom_Click();
    // The mouse on the picture in zoom mode: the press starts a drag, a move
    // with the left button down pulls the rubber band, the release makes the
    // zoom request.  Every move sets the pointer: the up arrow in zoom mode,
    // the cross otherwise.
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

    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_buttons;
    QHash<QString, std::function<void(int)>> m_menuHandlers;
    QHash<QString, std::function<void()>> m_toolHandlers;
    bool m_unloaded = false;
};
