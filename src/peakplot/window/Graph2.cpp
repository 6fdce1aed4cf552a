/*
 * Builds and runs the peak-pattern plot window. The constructor creates the controls, the menu bar
 * from kMenuBar and the command wiring. Load copies the program's peak list and plot settings into
 * the window's own fields, sets the menu checks and grid headings, sets up the scale and draws
 * sticks or curve profiles on Picture1. Menu items and tool buttons reach their commands through
 * m_menuHandlers and m_toolHandlers, filled by onMenu and onToolButton. Every layout pass places
 * the controls again and, once PlotReady is 1, redraws the pattern and replays the placed labels.
 */
#include "peakplot/window/Graph2.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <cmath>
#include <stdexcept>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "files/FileCommands.h"
#include "files/ImportScan.h"
#include "files/View1.h"
#include "match/PatternSearch.h"
#include "peakplot/engine/CurvePlot.h"
#include "peakplot/engine/Labels.h"
#include "peakplot/engine/Scale.h"
#include "peakplot/engine/Sticks.h"
#include "peakplot/PlotSettings.h"
#include "platform/CommandRegistry.h"
#include "platform/MenuTable.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/HelpViewer.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"

using namespace platform;

namespace {

// The window's menu bar as it is built.
using platform::MenuEntry;
// Short names for the menu flags used in the table below.
enum : unsigned {
    Submenu = platform::MenuSubmenu,
    Hidden = platform::MenuHidden,
    Disabled = platform::MenuDisabled,
    Checkable = platform::MenuCheckable,
};

// Each entry gives its parent (empty for the bar itself), caption, item name, index and flags.
// Items sharing a name are told apart by index, as the four line widths under "mnu1" with indexes
// 1 to 4; -1 marks an item without one. Extract Peaks and the separator before Search/Match start
// hidden.
const MenuEntry kMenuBar[] = {
    {"", "&File", "mnuFile", -1, Submenu},
    {"mnuFile", "&Save XRD As...", "mnuSaveGraphAs", -1, 0},
    {"mnuFile", "-", "mnuSep1", -1, 0},
    {"mnuFile", "&Open Database", "mnuDatabase", -1, 0},
    {"mnuFile", "-", "mnuSep2", -1, 0},
    {"mnuFile", "&Print XRD...", "mnuPrintGraph", -1, 0},
    {"mnuFile", "Print &Bitmap...", "mnuPrintBitmap", -1, 0},
    {"mnuFile", "-", "mnuSep3", -1, 0},
    {"mnuFile", "&View\\Edit File...", "mnuView1", -1, 0},
    {"mnuFile", "-", "mnuSep4", -1, 0},
    {"mnuFile", "&Close", "mnuClose", -1, 0},
    {"", "&Edit", "mnuEdit", -1, Submenu},
    {"mnuEdit", "&Undo", "mnuUndo", -1, 0},
    {"mnuEdit", "-", "mnuSep5", -1, 0},
    {"mnuEdit", "Axes &Labels...", "mnuAxesLabels", -1, 0},
    {"mnuEdit", "Axes &Titles...", "mnuAxesTitles", -1, 0},
    {"mnuEdit", "-", "mnuSep6", -1, 0},
    {"mnuEdit", "&Axes Color", "mnuAxesColor", -1, 0},
    {"mnuEdit", "XRD &Color", "mnuColor", -1, 0},
    {"mnuEdit", "-", "mnuSep7", -1, 0},
    {"mnuEdit", "&Clear XRD", "mnuClear", -1, 0},
    {"mnuEdit", "-", "mnuSep8", -1, 0},
    {"mnuEdit", "&Copy XRD", "mnuCopyGraph", -1, 0},
    {"mnuEdit", "-", "mnuSep9", -1, 0},
    {"mnuEdit", "&Box Draw", "mnuBoxDraw", -1, 0},
    {"mnuEdit", "&Insert Text", "mnuInsertText", -1, 0},
    {"mnuEdit", "&LineDraw", "mnuLineDraw", -1, 0},
    {"mnuEdit", "-", "mnuSep10", -1, 0},
    {"mnuEdit", "&Zoom...", "mnuZoom", -1, Checkable},
    {"", "&Options", "mnuOptions", -1, Submenu},
    {"mnuOptions", "&Add Noise", "mnuNoise", -1, 0},
    {"mnuOptions", "L&abels", "mnuLabels", -1, Submenu},
    {"mnuLabels", "Set Labels...", "mnuLabels2", 0, 0},
    {"mnuLabels", "Clear Labels", "mnuLabels2", 1, 0},
    {"mnuOptions", "&Line Width", "mnuBarWidth", -1, Submenu},
    {"mnuBarWidth", "&1", "mnu1", 1, 0},
    {"mnuBarWidth", "&2", "mnu1", 2, 0},
    {"mnuBarWidth", "&3", "mnu1", 3, 0},
    {"mnuBarWidth", "&4", "mnu1", 4, 0},
    {"mnuOptions", "Log &Scale", "mnuLogScale", -1, Checkable},
    {"mnuOptions", "P&eak Width...", "mnuPeakWidth", -1, 0},
    {"mnuOptions", "Set &Wavelength...", "mnuWave", -1, 0},
    {"mnuOptions", "Show &Grid", "mnuGrid", -1, Checkable},
    {"mnuOptions", "&Title...", "mnuTitle", -1, 0},
    {"mnuOptions", "XRD Si&ze", "mnuSize", -1, Submenu},
    {"mnuSize", "Normal", "mnuSize2", 0, Checkable},
    {"mnuSize", "Small", "mnuSize2", 1, Checkable},
    {"mnuOptions", "&XRD Type", "mnuGraphtype", -1, Submenu},
    {"mnuGraphtype", "&2-theta/I", "mnuGraphtype2", 0, Checkable},
    {"mnuGraphtype", "&d/I", "mnuGraphtype2", 1, Checkable},
    {"mnuOptions", "XRD &Width", "mnuGraphWidth", -1, Submenu},
    {"mnuGraphWidth", "&Normal", "mnuGraphWidth2", 0, Checkable},
    {"mnuGraphWidth", "&Extrawide", "mnuGraphWidth2", 1, Checkable},
    {"mnuOptions", "-", "mnuSep11", -1, 0},
    {"mnuOptions", "&Extract Peaks", "mnuEXtract", -1, Submenu | Hidden | Disabled},
    {"mnuEXtract", "&Selected Peaks...", "mnuExtract2", 0, 0},
    {"mnuEXtract", "&All Peaks Above...", "mnuExtract2", 1, 0},
    {"mnuOptions", "-", "mnuSep12", -1, Hidden},
    {"mnuOptions", "&Search/&Match...", "mnuSearchMatch", -1, 0},
    {"mnuOptions", "Search &Mineral From Database...", "mnuSearchMin", -1, 0},
    {"mnuOptions", "-", "mnuSep13", -1, 0},
    {"mnuOptions", "&Quantitative...", "mnuQuantitative", -1, 0},
    {"", "&Help", "mnuHelp", -1, Submenu},
    {"mnuHelp", "&Contents", "mnuContents", -1, 0},
    {"mnuHelp", "-", "mnuSep14", -1, 0},
    {"mnuHelp", "&About Korvane", "mnuAbout", -1, 0},
};


// The colour number of a peak as a colour of the window.
float peakColour(float code, double xrdColor, int& style) {
    // Example codes: 0 or 50 give the window's XRD colour with a solid line; 2.5 is returned as
    // the colour itself; 10 takes Colors[10]; 44 gives colour 0 with style 2; 47 gives colour 0
    // solid.
    style = vbSolid;
    if (code < 1 || code > 47) return float(xrdColor);
    if (code != std::floor(code)) return code;
    const int n = int(code);
    if (n <= 42) return float(Colors[size_t(n)]);
    if (n <= 46) style = n - 42;
    return 0.0f;
}

}  // namespace

// New texts step one text height per typed line.
Graph2::Graph2(QWidget* parent) : QMainWindow(parent), AnnotationTools(1.0) {
    // The window is deleted when it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Graph2"));
    buildControls();
    buildMenus();
    wireZoom();
    ResizeTwips(this, 12000, 8400);
}

Graph2::~Graph2() = default;

void Graph2::buildControls() {
    auto* body = new platform::ResizingArea([this] { layoutControls(); });
    setCentralWidget(body);

    Picture4 = new QWidget(body);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    // The bar is ungrouped: its buttons are never checkable, so PressToolButton leaves them as
    // they are.
    Toolbar1 = BuildAnnotationToolbar(Picture4, false, m_buttons,
                                      [this](const QString& key) { Toolbar1_ButtonClick(key); });
    auto label = [](QWidget* parent, const QString& text, const char* name) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label5 = label(Picture4, QString::fromUtf8("2\u03b8:"), "Label5");
    Label6 = label(Picture4, QStringLiteral("d:"), "Label6");
    Label7 = label(Picture4, QStringLiteral("I:"), "Label7");
    // Label1 to Label4 start empty; Load puts the wavelength in Label4.
    Label1 = label(Picture4, QString(), "Label1");
    Label2 = label(Picture4, QString(), "Label2");
    Label3 = label(Picture4, QString(), "Label3");
    Label4 = label(Picture4, QString(), "Label4");

    Panel3D2 = new QFrame(body);
    Panel3D2->setObjectName(QStringLiteral("Panel3D2"));
    Panel3D2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel3D2->setLineWidth(2);
    Picture2 = new QWidget(Panel3D2);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    // Picture1 sits inside Picture2, which is the viewport: SizePicture can make Picture1 twice as
    // wide, and HScroll1 moves it left within Picture2.
    Picture1 = new PictureBox(Picture2);
    Picture1->setObjectName(QStringLiteral("Picture1"));

    HScroll1 = new QScrollBar(Qt::Horizontal, body);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // Without tracking, valueChanged comes only when the thumb is released, not while it is
    // dragged.
    HScroll1->setTracking(false);
    HScroll1->setVisible(false);
    connect(HScroll1, &QScrollBar::valueChanged, this, platform::Guarded([this] { HScroll1_Change(); }));

    Frame1 = new QGroupBox(QStringLiteral("Labels"), body);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    const char* const captions[6] = {"clear labels", "two theta", "d spacing", "intensity", "hkl", "crystal name"};
    // The tops of the buttons and captions inside the frame, in twips: 255 apart, with the last
    // 240 below the one before.
    const int tops[6] = {375, 630, 885, 1140, 1395, 1635};
    for (int i = 0; i < 6; ++i) {
        auto* b = new QPushButton(Frame1);
        b->setObjectName(QStringLiteral("Command3D5(%1)").arg(i));
        PlaceTwips(b, 165, tops[i], 210, 210);
        Command3D5[size_t(i)] = b;
        auto* l = new QLabel(QString::fromLatin1(captions[i]), Frame1);
        l->setObjectName(QStringLiteral("Label8(%1)").arg(i));
        PlaceTwips(l, 480, tops[i], 1680, 210);
        Label8[size_t(i)] = l;
    }

    Grid1 = new platform::Grid(body);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    // The list is for looking and picking: nothing is typed into it.
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only keys 33 to 40 and 9, and key 67 with shift state 2, are kept; any other key is set to
    // 0.
    connect(Grid1, &platform::Grid::KeyDown, this, [](int& key, int shift) {
        const bool navigation = (key >= 33 && key <= 40) || key == 9;
        const bool copy = key == 67 && shift == 2;
        if (!navigation && !copy) key = 0;
    });
    connect(Grid1, &platform::Grid::Click, this, platform::Guarded([this](int col, int row) { Grid1_Click(col, row); }));
    connect(Grid1, &platform::Grid::DblClick, this, platform::Guarded([this](int col, int row) { Grid1_DblClick(col, row); }));

    Command3D1 = new QPushButton(QStringLiteral("Print"), body);
    Command3D1->setObjectName(QStringLiteral("Command3D1"));
    Command3D3 = new QPushButton(QStringLiteral("OK"), body);
    Command3D3->setObjectName(QStringLiteral("Command3D3"));
    connect(Command3D3, &QPushButton::clicked, this, platform::Guarded([this] { Command3D3_Click(); }));
}

void Graph2::buildMenus() {
    platform::MenuTable table = platform::BuildMenuBar(menuBar(), kMenuBar, [this](const QString& name, int index) {
        // Names without a handler do nothing; the index reaches the handler, so one handler serves
        // a group such as the line widths.
        if (auto handler = m_menuHandlers.value(name)) handler(index);
    });
    m_items = table.items;
    m_menus = table.menus;
    onMenu(QStringLiteral("mnuClose"), [this](int) { mnuClose_Click(); });
    onMenu(QStringLiteral("mnuView1"), [this](int) { mnuView1_Click(); });
    onMenu(QStringLiteral("mnuContents"), [this](int) { mnuContents_Click(); });
    onMenu(QStringLiteral("mnuAbout"), [this](int) { mnuAbout_Click(); });
    wireCommands();
    WireMatchCommands(*this);
}

void Graph2::onMenu(const QString& name, std::function<void(int)> handler) {
    m_menuHandlers.insert(name, std::move(handler));
}
void Graph2::onToolButton(const QString& key, std::function<void()> handler) {
    m_toolHandlers.insert(key, std::move(handler));
}
void Graph2::Toolbar1_ButtonClick(const QString& key) {
    // A key without a handler is ignored.
    if (auto handler = m_toolHandlers.value(key)) handler();
}

QAction* Graph2::menuItem(const QString& name, int index) const {
    // For a name and index not in the table the result is a null pointer.
    return m_items.value(platform::menuItemKey(name, index));
}
QMenu* Graph2::menu(const QString& name) const { return m_menus.value(name); }
QAction* Graph2::toolButton(const QString& key) const { return m_buttons.value(key); }

void Graph2::layoutControls() {
    QWidget* body = centralWidget();
    const int w = body->width(), h = body->height();
    const bool maximized = isMaximized();

    Picture4->setGeometry(0, 0, w, TwipsToPixelsY(500));
    // The tool bar starts 5400 twips in, right of the read-out labels, and is never narrower than
    // 3000 twips.
    Toolbar1->setGeometry(TwipsToPixelsX(5400), 0, std::max(TwipsToPixelsX(3000), w - TwipsToPixelsX(5400)),
                          TwipsToPixelsY(500));
    PlaceTwips(Label5, 75, 135, 285, 240);
    PlaceTwips(Label1, 360, 135, 600, 240);
    PlaceTwips(Label6, 1095, 135, 210, 240);
    PlaceTwips(Label2, 1305, 135, 690, 240);
    PlaceTwips(Label7, 2160, 135, 210, 240);
    PlaceTwips(Label3, 2370, 135, 600, 240);
    PlaceTwips(Label4, 3105, 135, 2190, 240);

    // The plotting panel takes what the controls below it leave; they keep
    // their designed places relative to its bottom edge.
    const int panelLeft = TwipsToPixelsX(60), panelTop = TwipsToPixelsY(480);
    const int panelWidth = std::max(TwipsToPixelsX(3000), w - 2 * panelLeft);
    // When the window is not maximized, the controls below need 6540 - 4275 + 60 = 2325 twips
    // under the panel; when it is maximized, only 400 twips stay for the scroll bar.
    const int below = maximized ? TwipsToPixelsY(400) : TwipsToPixelsY(6540 - 4275 + 60);
    const int panelHeight = std::max(TwipsToPixelsY(1200), h - panelTop - below);
    Panel3D2->setGeometry(panelLeft, panelTop, panelWidth, panelHeight);
    // dy is how far the panel's bottom lies from its designed place at 4275 twips; a panel ending
    // exactly there leaves every control below at its designed top.
    const int dy = panelTop + panelHeight - TwipsToPixelsY(4275);

    // The buttons keep 300 twips from the right edge but never start left of 7560 twips.
    const int buttonLeft = std::max(TwipsToPixelsX(7560), w - TwipsToPixelsX(1695 + 300));
    Command3D1->setGeometry(buttonLeft, TwipsToPixelsY(4440) + dy, TwipsToPixelsX(1695), TwipsToPixelsY(855));
    Command3D3->setGeometry(buttonLeft, TwipsToPixelsY(5520) + dy, TwipsToPixelsX(1695), TwipsToPixelsY(855));
    Frame1->setGeometry(TwipsToPixelsX(90), TwipsToPixelsY(4365) + dy, TwipsToPixelsX(2400), TwipsToPixelsY(2040));
    // The grid fills from 2655 twips to 300 twips before the buttons, and is at least 4605 twips
    // wide.
    const int gridWidth = std::max(TwipsToPixelsX(4605), buttonLeft - TwipsToPixelsX(300) - TwipsToPixelsX(2655));
    Grid1->setGeometry(TwipsToPixelsX(2655), TwipsToPixelsY(4680) + dy, gridWidth, TwipsToPixelsY(1860));
    // When maximized, the scroll bar is centred under the panel at the grid's width; otherwise it
    // sits just above the grid at the grid's left.
    if (maximized)
        HScroll1->setGeometry((w - gridWidth) / 2, panelTop + panelHeight + TwipsToPixelsY(45), gridWidth,
                              TwipsToPixelsY(240));
    else
        HScroll1->setGeometry(TwipsToPixelsX(2655), TwipsToPixelsY(4320) + dy, gridWidth, TwipsToPixelsY(240));
    // Form_Resize then resizes the pictures and redraws, but only when PlotReady is 1.
    Form_Resize();
}

bool Graph2::Load() {
    try {
        // Lay the controls out at the window's size before anything is drawn.
        if (layout()) layout()->activate();
        layoutControls();
        // Both pictures fill the panel's inner area.
        const QRect inner = Panel3D2->contentsRect();
        Picture2->setGeometry(inner);
        Picture1->setGeometry(0, 0, inner.width(), inner.height());

        GraphIndex = Graph2Count;
        GraphCurvePlot = CurvePlot;
        // The window keeps its own copies of the program's curve mode, colours and peak width as
        // they stand when it loads.
        GraphAxesColor = double(AxesColor);
        GraphPeakWidth = Peakwidth;
        DrawFontColor = double(FontColor);
        GraphXRDColor = double(XRDColor);

        // The axis-label, axis-title and title fonts are copied the same way, each with its
        // colour.
        GraphAxesLFont = FontSpec{AxesLFont, AxesLFontItalic, AxesLFontUnderline, AxesLFontSize, AxesLFontBold,
                                  double(AxesLFontColor)};
        GraphAxesTFont = FontSpec{AxesTFont, AxesTFontItalic, AxesTFontUnderline, AxesTFontSize, AxesTFontBold,
                                  double(AxesTFontColor)};
        GraphTitleFont = FontSpec{TitleFont, TitleFontItalic, TitleFontUnderline, TitleFontSize, TitleFontBold,
                                  double(TitleFontColor)};

        // New texts start in Arial 10, neither bold nor italic, while their colour comes from the
        // program's FontColor.
        DrawFontName = QStringLiteral("Arial");
        DrawFontSize = 10;
        DrawFontBold = false;
        DrawFontItalic = false;
        Picture1->setBandVisible(false);
        Picture1->setBandLineVisible(false);

        GraphPeakCount = PeakCount;
        // The window's peaks and the extract lists both start as copies of the program's peak
        // list, from index 1 upward.
        ExtractCount = PeakCount;
        for (int i = 1; i <= GraphPeakCount; ++i) {
            // A count past PeakCapacity throws; the handler below reports it and closes the
            // window.
            if (i > PeakCapacity) throw std::out_of_range("Subscript out of range");
            const size_t k = size_t(i);
            GraphName[k] = PeakName.at(k);
            GraphHkl[k] = PeakHkl.at(k);
            GraphTwoTheta[k] = PeakTwoTheta.at(k);
            GraphD[k] = PeakD.at(k);
            GraphIntensity[k] = PeakIntensity.at(k);
            GraphColor[k] = PeakColor.at(k);
            ExtractName[k] = GraphName[k];
            ExtractHkl[k] = GraphHkl[k];
            ExtractTwoTheta[k] = GraphTwoTheta[k];
            ExtractD[k] = GraphD[k];
            ExtractIntensity[k] = GraphIntensity[k];
        }

        ZoomMode = false;
        // Peak Width is offered only for curve profiles and Log Scale only for sticks;
        // PlotTopOffset is 4 for profiles and 0 for sticks.
        if (!GraphCurvePlot) {
            menuItem(QStringLiteral("mnuPeakWidth"))->setEnabled(false);
            PlotTopOffset = 0;
        } else {
            PlotTopOffset = 4;
            menuItem(QStringLiteral("mnuLogScale"))->setEnabled(false);
        }

        // An unset limit of 0 becomes 1 for the minimum and 20 for the maximum.
        GraphXMin = XMin == 0.0f ? 1.0f : XMin;
        GraphXMax = XMax == 0.0f ? 20.0f : XMax;

        ParseWavelength();
        Label4->setText(Wavelength);
        GraphWavelength = Wavelength;
        GraphLabelType = LabelType;
        GraphXAscending = XAscending;
        TwoThetaAscending = XAscending;
        GraphLogScale = LogScale;
        GraphLineWidth = LineWidth;
        GraphWidthMode = PlotMode::Normal;
        GraphXType = GraphType;
        GraphScaleType = ScaleType;
        GraphTitle = PlotTitle;
        // "Large" goes with the Normal size checked below; Print Bitmap uses a 0.05 margin for it
        // and 0.45 for "Small".
        PrintSize = QStringLiteral("Large");
        menuItem(QStringLiteral("mnuSize2"), 0)->setChecked(true);
        menuItem(QStringLiteral("mnuSize2"), 1)->setChecked(false);

        PrintPass = false;
        // PlotReady stays 0 until the first plot is done, so Form_Resize draws nothing before
        // then.
        PlotReady = 0;
        CurrentRow = 1;

        // The file of the sheet the plot was made from: its own document, or
        // the file it was imported from.
        if (Main1* sheet = ActiveSheet()) FileName = SheetSourceFile(sheet);
        FilePath = FileName;
        setWindowTitle(QStringLiteral("Plot-") + FileName);

        const bool twoTheta = GraphXType == PlotMode::TwoTheta;
        menuItem(QStringLiteral("mnuGraphtype2"), 0)->setChecked(twoTheta);
        menuItem(QStringLiteral("mnuGraphtype2"), 1)->setChecked(!twoTheta);
        menuItem(QStringLiteral("mnuLogScale"))->setChecked(GraphLogScale);
        menuItem(QStringLiteral("mnuGraphWidth2"), 0)->setChecked(true);
        menuItem(QStringLiteral("mnuGraphWidth2"), 1)->setChecked(false);

        SetPeakColors();

        // Column 0 is 4 wide, the four number columns 8 and the name column 22; there is one row
        // per peak, row 0 holds the headings, and column 6 has a blank heading.
        Grid1->setMaxRows(1);
        Grid1->setMaxCols(6);
        Grid1->setMaxRows(GraphPeakCount);
        Grid1->setColWidth(0, 4);
        for (int c = 1; c <= 4; ++c) Grid1->setColWidth(c, 8);
        Grid1->setColWidth(5, 22);
        const char* const headings[5] = {"2-Theta", "D-Spacing", "Inten", "hkl", "Name"};
        for (int c = 1; c <= 5; ++c) Grid1->SetHeaderText(c, 0, QString::fromLatin1(headings[c - 1]));
        Grid1->SetHeaderText(6, 0, QStringLiteral(" "));

        // The scale is set up before either plot draws.
        SetupPeakScale(*this);
        if (GraphCurvePlot)
            PlotCurvedTwoTheta(*this, *Picture1);
        else
            PlotSticks(*this, *Picture1);
        // Only a finished plot lets Form_Resize redraw.
        PlotReady = 1;
    } catch (const std::exception& e) {
        // Any failure while loading is reported with a hint about the data, and the window is
        // closed; the caller gets false.
        MsgBox(QString::fromUtf8(e.what()) + QStringLiteral("  Check scale and data for missing or duplicated values"),
               vbExclamation, QStringLiteral("Plotting Error"));
        SetMousePointer(vbDefault);
        CloseGraph();
        return false;
    }
    return true;
}

void Graph2::SetPeakColors() {
    // The line width is reset to the program's value as well.
    GraphLineWidth = LineWidth;
    for (int i = 1; i <= GraphPeakCount; ++i) {
        const size_t k = size_t(i);
        int style = vbSolid;
        // Colours and styles come from the program's PeakColor codes through peakColour, not from
        // the window's copy in GraphColor.
        GraphColor.at(k) = peakColour(PeakColor.at(k), GraphXRDColor, style);
        GraphStyle.at(k) = style;
    }
}

void Graph2::CloseGraph() {
    // The flag is set before hide and close, so it is already true while the close is handled.
    m_unloaded = true;
    hide();
    close();
}

void Graph2::Redraw() {
    // Form_Resize follows each Redraw with ReplayLabels.
    Picture1->Cls();
    if (GraphCurvePlot)
        PlotCurvedTwoTheta(*this, *Picture1);
    else
        PlotSticks(*this, *Picture1);
}

void Graph2::ReplayLabels() {
    try {
        // Each placed label is drawn in its own stored font and colour; CurrentY is LabelY less
        // one text height of "1".
        for (int i = 1; i <= LabelCount; ++i) {
            const size_t k = size_t(i);
            Picture1->setFontSize(LabelSize.at(k));
            Picture1->setFontName(LabelFontName.at(k));
            Picture1->setFontSize(LabelSize.at(k));
            Picture1->setFontItalic(LabelItalic.at(k));
            Picture1->setFontBold(LabelBold.at(k));
            Picture1->setFontUnderline(LabelUnderline.at(k));
            Picture1->setForeColor(uint32_t(LabelColor.at(k)));
            Picture1->CurrentY = LabelY.at(k) - Picture1->TextHeight(QStringLiteral("1"));
            Picture1->CurrentX = LabelX.at(k);
            Picture1->Print(LabelText.at(k));
        }
    } catch (const std::exception& e) {
        // A failing label stops the replay after its message; labels already drawn stay.
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Plotting Error"));
    }
}

void Graph2::Form_Resize() {
    // Nothing is resized or drawn until Load has finished the first plot.
    if (PlotReady != 1) return;
    const QRect inner = Panel3D2->contentsRect();
    // When maximized, the picture takes the whole panel and the buttons and grid are hidden;
    // otherwise they are shown again.
    if (isMaximized()) {
        Picture2->setGeometry(inner);
        Picture1->resize(inner.size());
        Command3D1->hide();
        Command3D3->hide();
        Grid1->hide();
        Redraw();
        ReplayLabels();
    } else {
        Picture2->setGeometry(inner);
        Picture1->setGeometry(0, 0, inner.width(), inner.height());
        Command3D1->show();
        Command3D3->show();
        Grid1->show();
        HScroll1->setEnabled(true);
        Redraw();
        HScroll1->setSingleStep(500);
        HScroll1->setPageStep(3000);
        ReplayLabels();
    }
    HScroll1->setEnabled(true);
    // Any resize ends zoom mode and unchecks Zoom, leaving the crosshair pointer.
    menuItem(QStringLiteral("mnuZoom"))->setChecked(false);
    Picture1->setMousePointer(vbCrosshair);
    ZoomMode = false;
}

void Graph2::SizePicture(bool extraWide) {
    // Example: a 600-pixel viewport at 15 twips per pixel is 9000 twips; in extra-wide mode the
    // picture becomes 18000, and the scroll range runs from 1 to half its Width().
    const double viewport = Picture2->width() * TwipsPerPixelX();  // the viewport's width in twips
    if (extraWide) {
        HScroll1->setVisible(true);
        Picture1->setWidth(2 * viewport);
        HScroll1->setRange(1, vb::CIntUnchecked(Picture1->Width() / 2));
        HScroll1->setSingleStep(500);
        HScroll1->setPageStep(3000);
        // The value is applied by calling HScroll1_Change directly, since setValue emits nothing
        // when the value is already 1.
        HScroll1->setValue(1);
        HScroll1_Change();
    } else {
        // The picture is scrolled back to the left before the bar hides and the width returns to
        // the viewport.
        HScroll1->setValue(1);
        HScroll1_Change();
        HScroll1->setVisible(false);
        Picture1->setWidth(viewport);
    }
}

// Value 1 puts the picture at left 0; each unit more shifts it one unit further left.
void Graph2::HScroll1_Change() { Picture1->setLeft(1 - HScroll1->value()); }

void Graph2::Command3D3_Click() { close(); }
void Graph2::mnuClose_Click() { close(); }

// The viewer shows the file the window was made from.
void Graph2::mnuView1_Click() { ViewFile(FilePath); }

// The help file's start; a help file that cannot be shown shows nothing.
void Graph2::mnuContents_Click() {
    ShowHelpFile(HelpFilePath());
}

void Graph2::mnuAbout_Click() { ShowAbout(); }

void Graph2::closeEvent(QCloseEvent* event) {
    SetMousePointer(vbDefault);
    // Closing is never refused; the pointer is reset first.
    event->accept();
}

