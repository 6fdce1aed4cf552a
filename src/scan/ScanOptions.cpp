/*
 * Builds the single Scan Plot Options dialog and routes its buttons to program-wide values. Browse
 * writes FileName, FileTitle and the two filter indexes and shows the path. Get runs the
 * wavelength dialog and shows the Wavelength value. Plot sets PlotFromSheet, FileName and
 * PlotTitle, then creates a Graph3 and calls Load on it; a window that loads is appended to
 * Graph3Windows at Graph3Count. LastScanWindow reads that slot back. Menu and toolbar commands
 * open the dialog, and resetScanValues restores its three values to their initial state.
 */
#include "scan/ScanOptions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <new>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "platform/CommandRegistry.h"
#include "files/FileCommands.h"
#include "files/ImportScan.h"
#include "peakplot/PlotSettings.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "scan/Graph3.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"
#include "platform/StartValues.h"

using namespace platform;

namespace {

// Description|pattern pairs. Their positions 1..6 are the filter indexes: 4 is the DBW type that
// Browse refuses, and 5 shares its *.dat pattern.
const QString kScanFilter = QStringLiteral(
    "RRuff file (*.rruff)|*.rruff|XY Processed File (*.txt)|*.txt|Sietronics file (*.cpi)|*.cpi|"
    "DBW Type file (*.dat)|*.dat|ScanPI file (*.dat)|*.dat|All files (*.*)|*.*|");

// The file name the sheet shows: its document or the file it was imported
// from, else its caption.
QString sheetFileName(Main1* sheet) {
    // An empty source name falls back to the sheet window's caption.
    const QString source = SheetSourceFile(sheet);
    return source.isEmpty() ? sheet->windowTitle() : source;
}

}  // namespace

ScanOptions::ScanOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ScanOptions"));
    setWindowTitle(QStringLiteral("Scan Plot Options"));
    // Qt deletes the dialog once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);

    Label1 = new QLabel(QStringLiteral("Scan File to Plot:"), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // The minimum width is given in twips and converted to pixels.
    Text1->setMinimumWidth(TwipsToPixelsX(4800));
    Command1 = new QPushButton(QStringLiteral("Browse"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Label2 = new QLabel(QStringLiteral("Set Wavelength:"), this);
    Radiation = new QLineEdit(this);
    Radiation->setObjectName(QStringLiteral("Radiation"));
    // Read-only: only Get fills it.
    Radiation->setReadOnly(true);
    Command2 = new QPushButton(QStringLiteral("Get"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Label3 = new QLabel(QStringLiteral("Title:"), this);
    Title = new QLineEdit(this);
    Title->setObjectName(QStringLiteral("Title"));
    Frame1 = new QGroupBox(QStringLiteral("Options"), this);
    Check1 = new QCheckBox(QStringLiteral("Plot From Spreadsheet"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(Check1);
    Plot[0] = new QPushButton(QStringLiteral("Plot"), this);
    Plot[0]->setObjectName(QStringLiteral("Plot(0)"));
    Plot[1] = new QPushButton(QStringLiteral("Cancel"), this);
    Plot[1]->setObjectName(QStringLiteral("Plot(1)"));
    // With no auto-default button, Enter in a line edit does not press Plot.
    for (QPushButton* b : {Command1, Command2, Plot[0], Plot[1]}) b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 1, 0, 1, 2);
    grid->addWidget(Command1, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Radiation, 3, 0, 1, 2);
    grid->addWidget(Command2, 3, 2);
    grid->addWidget(Label3, 4, 0);
    grid->addWidget(Title, 5, 0, 1, 3);
    grid->addWidget(Frame1, 6, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Plot[0]);
    buttons->addWidget(Plot[1]);
    grid->addLayout(buttons, 7, 0, 1, 3);

    connect(Command1, &QPushButton::clicked, this, platform::Guarded([this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, platform::Guarded([this] { Command2_Click(); }));
    connect(Plot[0], &QPushButton::clicked, this, platform::Guarded([this] { Plot_Click(0); }));
    connect(Plot[1], &QPushButton::clicked, this, platform::Guarded([this] { Plot_Click(1); }));
}

ScanOptions::~ScanOptions() = default;

void ScanOptions::Command1_Click() {
    FileDialogRequest request;
    request.filter = kScanFilter;
    // The dialog opens on the last filter and the last file name used.
    request.filterIndex = CMDialog1FilterIndex;
    request.fileName = FileName;
    const FileDialogResult chosen = ShowFileDialog(request);
    // A cancel sets the global CancelFlag and leaves Text1 and FileName as they were.
    if (chosen.cancelled) {
        SetMousePointer(vbDefault);
        CancelFlag = true;
        return;
    }
    CMDialog1FilterIndex = chosen.filterIndex;
    // Both indexes are stored before the DBW check, so a refused DBW choice still becomes the next
    // dialog's starting filter.
    ScanFilterIndex = chosen.filterIndex;
    if (ScanFilterIndex == 4) {
        MsgBox(UnableToOpenFormatText, vbExclamation, OpenFileErrorTitle);
        SetMousePointer(vbDefault);
        return;
    }
    FileName = chosen.fileName;
    // The name without its folder.
    FileTitle = QFileInfo(chosen.fileName).fileName();
    Text1->setText(FileName);
}

void ScanOptions::Command2_Click() {
    ShowWave();
    Radiation->setText(Wavelength);
}

// Index 0 is Plot, 1 is Cancel.
void ScanOptions::Plot_Click(int index) {
    if (index == 1) {
        close();
        return;
    }
    try {
        if (Check1->isChecked()) {
            PlotFromSheet = true;
            // Fills PeakCount from the active sheet's grid. Fewer than 2 rows stops here, before
            // any window is made. FileName changes only when a sheet is active.
            ReadScanGridForPlot();
            if (Main1* sheet = ActiveSheet()) FileName = sheetFileName(sheet);
            if (PeakCount < 2) {
                MsgBox(QStringLiteral("Insufficient Data"), vbExclamation, QStringLiteral("Error Reading Grid"));
                return;
            }
        } else {
            PlotFromSheet = false;
            // PlotTitle is taken only on the file path; plotting from the sheet keeps the previous
            // title.
            PlotTitle = Title->text();
            FileName = Text1->text();
            // The name shown is the one of the file plotted, also when its
            // path was typed rather than browsed.
            if (!FileName.isEmpty()) FileTitle = QFileInfo(FileName).fileName();
            if (FileName.isEmpty()) {
                MsgBox(QStringLiteral("Enter a Valid Filename"), vbExclamation,
                       QStringLiteral("Enter a Valid Filename"));
                return;
            }
        }
        // Created without a parent. Once loaded, it is reached through Graph3Windows.
        auto* window = new Graph3;
        // A window whose scan could not be read has said why and closed.
        if (!window->Load()) return;
        ++Graph3Count;
        // Graph3Windows counts from 1 and is resized so Graph3Count is its last index, which
        // LastScanWindow relies on.
        Graph3Windows.resize(size_t(Graph3Count) + 1);
        Graph3Windows[size_t(Graph3Count)] = window;
        window->show();
    } catch (const std::bad_alloc&) {
        SetMousePointer(vbDefault);
        MsgBox(QStringLiteral("Out of memory  . Close some windows"), vbOKOnly, QStringLiteral("Error"));
    }
}

// Every close is accepted, so the close box acts as Cancel.
void ScanOptions::closeEvent(QCloseEvent* event) { event->accept(); }

void ShowScanOptions() { ScanOptions::Show(); }

Graph3* LastScanWindow() {
    // Both the count and the vector size are checked before indexing. A null entry passed to
    // qobject_cast gives nullptr.
    if (Graph3Count < 1 || Graph3Count >= int(Graph3Windows.size())) return nullptr;
    return qobject_cast<Graph3*>(Graph3Windows[size_t(Graph3Count)].data());
}

void ShowScanHelp() { ShowHelpContents(); }

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(FileTitle, ScanFilterIndex, PlotFromSheet);
}  // namespace

// Puts FileTitle, ScanFilterIndex and PlotFromSheet back to the initialisers captured in kAtStart.
void resetScanValues() {
    kAtStart.restore();
}

void registerScanCommands() {
    // The menu handler ignores its integer argument.
    registerMenuHandler(QStringLiteral("mnuPlotScan"), [](int) { ShowScanOptions(); });
    registerToolbarHandler(QStringLiteral("Plot Scanfile"), [] { ShowScanOptions(); });
}
