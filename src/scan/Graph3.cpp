// The scan window's controls, menu bar, layout and closing.
#include "scan/Graph3.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <functional>

#include "platform/CommandRegistry.h"
#include "platform/Desktop.h"
#include "platform/ElidedLabel.h"
#include "platform/Grid.h"
#include "platform/MenuTable.h"
#include "platform/PictureBox.h"

using namespace platform;

namespace {

// Short local names for the MenuEntry flag bits, combined with | in the table, as in Checkable |
// Checked.
enum : unsigned {
    Submenu = platform::MenuSubmenu,
    Checkable = platform::MenuCheckable,
    Checked = platform::MenuChecked,
};

// Each entry holds the parent's name (empty for the bar itself), the caption, the item name, an
// index and flags. The index is -1 for a lone item, or 0 and up for the members of an item array
// that share one name. Handlers are found by item name, so all members of an array run one handler
// that receives the index. mnuAxesTitles (font choice) and mnuAxesT (title texts) have near-equal
// captions but run different handlers.
const MenuEntry kMenuBar[] = {
    {"", "&File", "mnuFile", -1, Submenu},
    {"mnuFile", "&Open Mineral XRD Database", "mnuOpenDatabase", -1, 0},
    {"mnuFile", "-", "mnuSep0", -1, 0},
    {"mnuFile", "&Save XRD As...", "mnuSaveAs", -1, 0},
    {"mnuFile", "Save Peak &File As...", "mnuSavePeak", -1, 0},
    {"mnuFile", "-", "mnuSep1", -1, 0},
    {"mnuFile", "Print XRD", "mnuPrint", -1, Submenu},
    {"mnuPrint", "&Small...", "mnuSize", 0, Checkable},
    {"mnuPrint", "&Normal...", "mnuSize", 1, Checkable | Checked},
    {"mnuFile", "Print &Bitmap", "mnuPrintBitmap", -1, Submenu},
    {"mnuPrintBitmap", "&Small...", "mnuPrintBitmap1", 0, Checkable},
    {"mnuPrintBitmap", "&Medium...", "mnuPrintBitmap1", 1, Checkable},
    {"mnuPrintBitmap", "&Normal...", "mnuPrintBitmap1", 2, Checkable | Checked},
    {"mnuFile", "Print Pea&ks...", "mnuPrintPeaks", -1, 0},
    {"mnuFile", "-", "mnuSep2", -1, 0},
    {"mnuFile", "&View/Edit File...", "mnuView", -1, 0},
    {"mnuFile", "-", "mnuSep5", -1, 0},
    {"mnuFile", "&Close", "mnuClose", -1, 0},
    {"", "&Edit", "mnuEdit", -1, Submenu},
    {"mnuEdit", "&Copy XRD", "mnuCopyGraph", -1, 0},
    {"mnuEdit", "Copy &Peaks to Spreadsheet", "mnuCopyPeaks", -1, 0},
    {"mnuEdit", "&Zoom...", "mnuZoom", -1, 0},
    {"mnuEdit", "-", "mnuSep9", -1, 0},
    {"mnuEdit", "&Box Draw", "mnuBox", -1, 0},
    {"mnuEdit", "&Line Draw", "mnuLine", -1, 0},
    {"mnuEdit", "Insert &Text", "mnuTExt", -1, 0},
    {"mnuEdit", "&Undo", "mnuUndo", -1, 0},
    {"mnuEdit", "&Delete All", "mnuDeleteAll", -1, 0},
    {"mnuEdit", "&Clear XRD", "mnuClear", -1, 0},
    {"mnuEdit", "-", "mnuSep6", -1, 0},
    {"mnuEdit", "&Axes Color...", "mnuAxesColor", -1, 0},
    {"mnuEdit", "&XRD Color...", "mnuColor", -1, 0},
    {"mnuEdit", "Axes &Labels...", "mnuAxesLables", -1, 0},
    {"mnuEdit", "Axes &Titles...", "mnuAxesTitles", -1, 0},
    {"mnuEdit", "Axes Tit&les...", "mnuAxesT", -1, 0},
    {"", "&Options", "mnuOptions", -1, Submenu},
    {"mnuOptions", "&Extract Peaks", "mnuEXtractPeaks", -1, Submenu},
    {"mnuEXtractPeaks", "&Selected Peaks", "mnuExtractPeaks2", 0, 0},
    {"mnuEXtractPeaks", "&All Peaks Above...", "mnuExtractPeaks2", 1, 0},
    {"mnuOptions", "&Refine Peaks...", "mnuRefine", -1, 0},
    {"mnuOptions", "&Auto Search/Match...", "mnuAutoSearchM", -1, 0},
    {"mnuOptions", "&Search/Match...", "mnuSearchMatch", -1, 0},
    {"mnuOptions", "Search &Mineral From Database...", "mnuPlotmin", -1, 0},
    {"mnuOptions", "&Refresh Peaks", "mnuRefresh", -1, 0},
    {"mnuOptions", "Set &Wavelength...", "mnuWave", -1, 0},
    {"mnuOptions", "-", "mnuSep3", -1, 0},
    {"mnuOptions", "&Quantitative Analysis...", "mnuQuantitative", -1, 0},
    {"mnuOptions", "-", "mnuSep4", -1, 0},
    {"mnuOptions", "&Overlay", "mnuOverlay", -1, Submenu},
    {"mnuOverlay", "&Import Overlay...", "mnuOverlay1", 0, 0},
    {"mnuOverlay", "&Clear Overlay", "mnuOverlay1", 1, 0},
    {"mnuOptions", "-", "mnuSep7", -1, 0},
    {"mnuOptions", "&XRD Width", "mnuGraphwidth", -1, Submenu},
    {"mnuGraphwidth", "&Normal", "mnuGraphwidth2", 0, Checkable | Checked},
    {"mnuGraphwidth", "&Extrawide", "mnuGraphwidth2", 1, Checkable},
    {"mnuOptions", "Show &Grid", "mnuGrid", -1, Checkable},
    {"mnuOptions", "&Title...", "mnuTitle", -1, 0},
    {"", "&Labels", "mnuLabels", -1, Submenu},
    {"mnuLabels", "Set &Labels...", "mnuLabels2", 0, 0},
    {"mnuLabels", "&Clear All Labels", "mnuLabels2", 1, 0},
    {"", "&Help", "mnuHelp", -1, Submenu},
    {"mnuHelp", "&Contents", "mnuContents", -1, 0},
    {"mnuHelp", "-", "mnuSep8", -1, 0},
    {"mnuHelp", "&About Korvane", "mnuABout", -1, 0},
};


}  // namespace

Graph3::Graph3(QWidget* parent) : QMainWindow(parent), AnnotationTools(1 / 1.2) {
    // Closing the window deletes it, so no code may touch the object after close() returns.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Graph3"));
    buildControls();
    buildMenus();
    buildToolbar();
    // The size is set last, after every control exists. The layout it triggers then finds all the
    // widgets it places; only Toolbar1 is checked for null there.
    ResizeTwips(this, 12000, 8400);
}

Graph3::~Graph3() = default;

void Graph3::buildControls() {
    // Every child of the body is placed by hand in twips by layoutControls, which the body calls
    // back, rather than by a Qt layout.
    auto* body = new platform::ResizingArea([this] { layoutControls(); });
    setCentralWidget(body);

    // Creates a named label on the body; the empty ones (Label1 to Label4) are filled later by the
    // read-out and the radiation entry.
    auto label = [body](const QString& text, const char* name) {
        auto* l = new QLabel(text, body);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label5 = label(QString::fromUtf8("2\u03b8:"), "Label5");
    Label6 = label(QStringLiteral("d:"), "Label6");
    Label7 = label(QStringLiteral("I:"), "Label7");
    Label1 = label(QString(), "Label1");
    Label2 = label(QString(), "Label2");
    Label3 = label(QString(), "Label3");
    Label4 = label(QString(), "Label4");

    Panel3D2 = new QFrame(body);
    Panel3D2->setObjectName(QStringLiteral("Panel3D2"));
    Panel3D2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel3D2->setLineWidth(2);
    // Picture2 is the visible part of the plot inside the sunken frame. Picture1 is its child, so
    // a plot wider than Picture2 is cut off at its edge and can be moved with HScroll1.
    Picture2 = new QWidget(Panel3D2);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture1 = new PictureBox(Picture2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Tracking delivers MouseMove with no button held, which the pointer read-out of two-theta,
    // d-spacing and intensity needs.
    Picture1->setMouseTracking(true);
    connect(Picture1, &PictureBox::MouseMove, this,
            platform::Guarded([this](int button, int shift, double x, double y) { Picture1_MouseMove(button, shift, x, y); }));
    connect(Picture1, &PictureBox::MouseDown, this,
            platform::Guarded([this](int button, int shift, double x, double y) { Picture1_MouseDown(button, shift, x, y); }));
    connect(Picture1, &PictureBox::MouseUp, this,
            platform::Guarded([this](int button, int shift, double x, double y) { Picture1_MouseUp(button, shift, x, y); }));
    connect(Picture1, &PictureBox::KeyPress, this, platform::Guarded([this](int& key) { Picture1_KeyPress(key); }));

    HScroll1 = new QScrollBar(Qt::Horizontal, body);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // Stays hidden until the plot code finds a plot too wide for the visible part.
    HScroll1->setVisible(false);
    connect(HScroll1, &QScrollBar::valueChanged, this, platform::Guarded([this] { HScroll1_Change(); }));

    // A long file name is shortened in the middle to fit beside the grid.
    for (int i = 0; i < 6; ++i) {
        // Six rows for file name, date, file type, peak count, wavelength and overlays.
        auto* l = new platform::ElidedLabel(body);
        l->setObjectName(QStringLiteral("Label8(%1)").arg(i));
        Label8[size_t(i)] = l;
    }

    Grid1 = new platform::Grid(body);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    // A list to look at and pick from: nothing is typed into it.
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // This filter is connected without platform::Guarded. It changes the key through the reference
    // before the grid handles it.
    connect(Grid1, &platform::Grid::KeyDown, this, [](int& key, int shift) {
        // Codes 33 to 40 and 9 count as navigation here.
        const bool navigation = (key >= 33 && key <= 40) || key == 9;
        // Code 67 with shift value 2 counts as the copy chord.
        const bool copy = key == 67 && shift == 2;
        // Any other key is set to 0, so only moving around the list and copying reach the grid.
        if (!navigation && !copy) key = 0;
    });
    // A click marks the row's peak. A double click, which comes after its click, adds the peak to
    // the picked peaks.
    connect(Grid1, &platform::Grid::Click, this, platform::Guarded([this](int col, int row) { Grid1_Click(col, row); }));
    connect(Grid1, &platform::Grid::DblClick, this, platform::Guarded([this](int col, int row) { Grid1_DblClick(col, row); }));

    Command3D1 = new QPushButton(QStringLiteral("Print"), body);
    Command3D1->setObjectName(QStringLiteral("Command3D1"));
    // Print runs the print job directly, without going through the menu table.
    connect(Command3D1, &QPushButton::clicked, this, platform::Guarded([this] { PrintScanJob(); }));
    Command3D3 = new QPushButton(QStringLiteral("OK"), body);
    Command3D3->setObjectName(QStringLiteral("Command3D3"));
    connect(Command3D3, &QPushButton::clicked, this, platform::Guarded([this] { Command3D3_Click(); }));
}

void Graph3::buildMenus() {
    // Names missing here, such as submenus, separators and mnuPrint, have entries in kMenuBar but
    // run nothing when triggered.
    m_handlers = {
        {"mnuClose", [this](int) { mnuClose_Click(); }},
        {"mnuZoom", [this](int) { mnuZoom_Click(); }},
        {"mnuExtractPeaks2", [this](int i) { mnuExtractPeaks2_Click(i); }},
        {"mnuRefine", [this](int) { mnuRefine_Click(); }},
        {"mnuRefresh", [this](int) { mnuRefresh_Click(); }},
        {"mnuWave", [this](int) { mnuWave_Click(); }},
        {"mnuSavePeak", [this](int) { SavePeakAs(); }},
        {"mnuPrintPeaks", [this](int) { mnuPrintPeaks_Click(); }},
        {"mnuCopyPeaks", [this](int) { mnuCopyPeaks_Click(); }},
        {"mnuQuantitative", [this](int) { mnuQuantitative_Click(); }},
        {"mnuOverlay1", [this](int i) { mnuOverlay1_Click(i); }},
        {"mnuLabels2", [this](int i) { mnuLabels2_Click(i); }},
        {"mnuSize", [this](int i) { mnuSize_Click(i); }},
        {"mnuSaveAs", [this](int) { mnuSaveAs_Click(); }},
        {"mnuView", [this](int) { mnuView_Click(); }},
        {"mnuCopyGraph", [this](int) { mnuCopyGraph_Click(); }},
        {"mnuAxesColor", [this](int) { mnuAxesColor_Click(); }},
        {"mnuColor", [this](int) { mnuColor_Click(); }},
        {"mnuAxesT", [this](int) { mnuAxesT_Click(); }},
        {"mnuGraphwidth2", [this](int i) { mnuGraphwidth2_Click(i); }},
        {"mnuGrid", [this](int) { mnuGrid_Click(); }},
        {"mnuBox", [this](int) { BoxDraw1(); }},
        {"mnuLine", [this](int) { LineDraw1(); }},
        {"mnuTExt", [this](int) { InsertText1(); }},
        {"mnuUndo", [this](int) { UndoAnnotation(); }},
        {"mnuDeleteAll", [this](int) { DeleteAll(); }},
        {"mnuClear", [this](int) { mnuClear_Click(); }},
        {"mnuAxesLables", [this](int) { mnuAxesLables_Click(); }},
        {"mnuAxesTitles", [this](int) { mnuAxesTitles_Click(); }},
        {"mnuTitle", [this](int) { mnuTitle_Click(); }},
        {"mnuContents", [this](int) { mnuContents_Click(); }},
        {"mnuABout", [this](int) { mnuAbout_Click(); }},
        {"mnuPrintBitmap1", [this](int i) { mnuPrintBitmap1_Click(i); }},
        {"mnuSearchMatch", [this](int) { mnuSearchMatch_Click(); }},
        {"mnuPlotmin", [this](int) { mnuPlotmin_Click(); }},
        {"mnuAutoSearchM", [this](int) { mnuAutoSearchM_Click(); }},
        {"mnuOpenDatabase", [this](int) { mnuOpenDatabase_Click(); }},
    };
    // The callback looks the name up each time an item is triggered. An item whose name has no
    // handler therefore does nothing rather than failing.
    const MenuTable table = BuildMenuBar(menuBar(), kMenuBar, [this](const QString& name, int index) {
        // The index is the entry's index from kMenuBar: -1 for lone items, or for example 1 for
        // "&Normal..." under mnuSize.
        if (const auto it = m_handlers.find(name); it != m_handlers.end()) (*it)(index);
    });
    // Both maps are kept so that menuItem and menu can find actions and menus by name after the
    // table is gone.
    m_items = table.items;
    m_menus = table.menus;
}

// True only for names in m_handlers, for example "mnuSize" but not "mnuFile".
bool Graph3::hasMenuHandler(const QString& name) const { return m_handlers.contains(name); }

// Members of an item array are found by their index. Lone items are found with the default -1,
// which matches their table entries.
QAction* Graph3::menuItem(const QString& name, int index) const { return m_items.value(menuItemKey(name, index)); }
QMenu* Graph3::menu(const QString& name) const { return m_menus.value(name); }

void Graph3::layoutControls() {
    QWidget* body = centralWidget();
    const int w = body->width(), h = body->height();

    // The read-out row runs along the top, 60 twips down and 300 tall, in the order caption, value
    // for two-theta, d and I, then the radiation entry from 3300.
    PlaceTwips(Label5, 120, 60, 285, 300);
    PlaceTwips(Label1, 405, 60, 700, 300);
    PlaceTwips(Label6, 1140, 60, 210, 300);
    PlaceTwips(Label2, 1350, 60, 700, 300);
    PlaceTwips(Label7, 2100, 60, 210, 300);
    PlaceTwips(Label3, 2310, 60, 900, 300);
    PlaceTwips(Label4, 3300, 60, 2000, 300);
    // The tool bar starts at 5400 twips and stops 60 short of the right edge, but is never
    // narrower than 3000 twips. It may not exist yet on the first layout.
    if (Toolbar1)
        Toolbar1->setGeometry(TwipsToPixelsX(5400), 0, std::max(TwipsToPixelsX(3000), w - TwipsToPixelsX(5460)),
                              TwipsToPixelsY(420));
    // The plot takes what the controls below it leave.
    const int panelLeft = TwipsToPixelsX(60), panelTop = TwipsToPixelsY(420);
    // Room kept under the plot: 330 to the first info row, plus the grid's 2040, gives 2370 of the
    // 2460, with the scroll bar inside the first 330.
    const int below = TwipsToPixelsY(2460);
    const int panelWidth = std::max(TwipsToPixelsX(3000), w - 2 * panelLeft);
    // For a body 6000 twips tall the plot gets 6000 − 420 − 2460 = 3120 twips. Below 4380 twips
    // the 1500 minimum holds, and the controls underneath move past the bottom edge.
    const int panelHeight = std::max(TwipsToPixelsY(1500), h - panelTop - below);
    Panel3D2->setGeometry(panelLeft, panelTop, panelWidth, panelHeight);
    const int top = panelTop + panelHeight;
    // The scroll bar sits 30 twips under the frame and is 240 tall, leaving 60 before the info
    // rows.
    HScroll1->setGeometry(panelLeft, top + TwipsToPixelsY(30), panelWidth, TwipsToPixelsY(240));

    const int infoTop = top + TwipsToPixelsY(330);
    // Rows repeat every 330 twips, so the sixth ends 5 × 330 + 300 = 1950 below infoTop, inside
    // the grid's 2040.
    for (int i = 0; i < 6; ++i)
        Label8[size_t(i)]->setGeometry(TwipsToPixelsX(120), infoTop + i * TwipsToPixelsY(330), TwipsToPixelsX(3900),
                                       TwipsToPixelsY(300));
    // The buttons keep 180 twips from the right edge but never start left of 9000. For a body
    // 12000 twips wide they start at 12000 − 1875 = 10125.
    const int buttonLeft = std::max(TwipsToPixelsX(9000), w - TwipsToPixelsX(1695 + 180));
    Command3D1->setGeometry(buttonLeft, infoTop, TwipsToPixelsX(1695), TwipsToPixelsY(700));
    Command3D3->setGeometry(buttonLeft, infoTop + TwipsToPixelsY(900), TwipsToPixelsX(1695), TwipsToPixelsY(700));
    const int gridLeft = TwipsToPixelsX(4140);
    // The grid fills the space between 4140 and 180 short of the buttons. With buttons at 10125
    // that is 10125 − 180 − 4140 = 5805 twips, and never less than 3000.
    Grid1->setGeometry(gridLeft, infoTop, std::max(TwipsToPixelsX(3000), buttonLeft - TwipsToPixelsX(180) - gridLeft),
                       TwipsToPixelsY(2040));
    // Runs after every control has its place, so it works with the final size of the plot panel.
    Form_Resize();
}

void Graph3::CloseGraph() {
    // Set before close(), because close deletes the window, and nothing may write to it
    // afterwards.
    m_unloaded = true;
    hide();
    close();
}

void Graph3::Command3D3_Click() { close(); }
void Graph3::mnuClose_Click() { close(); }

// Always accepted, so every close ends and deletes the window. The mouse pointer is set back to
// the default so that no other pointer is left showing once the window is gone.
void Graph3::closeEvent(QCloseEvent* event) {
    SetMousePointer(vbDefault);
    event->accept();
}
