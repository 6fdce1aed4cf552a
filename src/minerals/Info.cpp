/*
 * Runs the mineral information window: a grid bound to its own read-only data control, an OK
 * button and an Edit menu whose commands hand off to the shared editing and printing helpers.
 * Form_Load narrows the [Minerals] records to names like a pattern built from MineralInfoName,
 * falls back to every record when none match, and shows "No Info" when the read fails. Editing
 * starts off. Enable and Disable go through SwitchMineralEditing, which calls back into setEditing
 * so the ticks, the record commands and the control's write access change together. Both closing
 * and destruction call forget on this window.
 */
#include "minerals/Info.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include "minerals/MineralData.h"
#include "minerals/MineralEditing.h"
#include "minerals/MineralPrint.h"
#include "platform/CommandRegistry.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/RuntimeError.h"

using platform::MsgBox;
using platform::RuntimeError;

namespace {

// The whole table in name order, used by Display All Minerals and Save Changes; the clause follows
// the bracket with no space between them.
const QString kAllMinerals = QStringLiteral("SELECT * From [Minerals]Order By [Mineral Name] ASC");

}  // namespace

void Info::showInfo() { Show(); }

// The window deletes itself when closed; until Form_Load runs, the control reads the plain
// Minerals table, read-only.
Info::Info() : QMainWindow(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Mineral Info"));
    QWidget* area = platform::SetFixedTwipsArea(this, 6030, 3525, 8);

    vaSpread1 = new platform::DataGrid(area);
    platform::PlaceTwips(vaSpread1, 120, 120, 5775, 2775);
    Data1 = new platform::DataControl(area);
    Data1->setCaption(QStringLiteral("Data1"));
    Data1->setReadOnly(true);
    Data1->setRecordSource(QStringLiteral("Minerals"));
    platform::PlaceTwips(Data1, 480, 3120, 1140, 300);
    vaSpread1->setDataSource(Data1);
    OKButton = new QPushButton(QStringLiteral("OK"), area);
    platform::PlaceTwips(OKButton, 2520, 3000, 1215, 375);
    connect(OKButton, &QPushButton::clicked, this, platform::Guarded([this] { OKButton_Click(); }));

    mnuEdit = menuBar()->addMenu(QStringLiteral("Edit"));
    mnuEdit4 = mnuEdit->addAction(QStringLiteral("&Display All Minerals"));
    connect(mnuEdit4, &QAction::triggered, this, platform::Guarded([this] { mnuEdit4_Click(); }));
    mnuEdit2 = mnuEdit->addMenu(QStringLiteral("&Edit"));
    const char* editCaptions[2] = {"&Enable", "&Disable"};
    for (int i = 0; i < 2; ++i) {
        mnuEdit3[i] = mnuEdit2->addAction(QString::fromLatin1(editCaptions[i]));
        mnuEdit3[i]->setCheckable(true);
        connect(mnuEdit3[i], &QAction::triggered, this, platform::Guarded([this, i] { mnuEdit3_Click(i); }));
    }
    const char* recordCaptions[3] = {"&Add New Record", "&Delete Record", "&Save Changes"};
    for (int i = 0; i < 3; ++i) {
        mnuEdit1[i] = mnuEdit2->addAction(QString::fromLatin1(recordCaptions[i]));
        connect(mnuEdit1[i], &QAction::triggered, this, platform::Guarded([this, i] { mnuEdit1_Click(i); }));
    }
    // Called only after all five Edit actions exist, since ShowMineralEditing touches both ticks
    // and all three record commands; the window starts with Disable ticked, the record commands
    // greyed and the control read-only.
    setEditing(false);
    mnuPrintAll = mnuEdit->addAction(QStringLiteral("Print &All..."));
    connect(mnuPrintAll, &QAction::triggered, this, platform::Guarded([this] { mnuPrintAll_Click(); }));
    mnuPrint = mnuEdit->addAction(QStringLiteral("&Print Current Row..."));
    connect(mnuPrint, &QAction::triggered, this, platform::Guarded([this] { mnuPrint_Click(); }));
    mnuEdit->addSeparator();
    mnuClose = mnuEdit->addAction(QStringLiteral("&Close"));
    connect(mnuClose, &QAction::triggered, this, platform::Guarded([this] { mnuClose_Click(); }));
    adjustSize();
}

Info::~Info() {
    forget(this);
}

// Forgets the instance before accepting the close, so this window stops being the shared one as it
// goes; WA_DeleteOnClose then deletes it.
void Info::closeEvent(QCloseEvent* event) {
    forget(this);
    event->accept();
}

void Info::Form_Load() {
    try {
        openMineralDatabase(*Data1);
        Data1->setReadOnly(true);
        // The handed-over name becomes a Like pattern of its first eight characters: "Quartz"
        // gives "*Quartz*" and "Plagioclase" gives "*Plagiocl*". The pattern replaces
        // MineralInfoName and is bound as a parameter, so quotes in a name need no escaping.
        MineralInfoName = QStringLiteral("*") + MineralInfoName.left(8) + QStringLiteral("*");
        Data1->setRecordSource(
            QStringLiteral("SELECT * FROM [Minerals]Where [Mineral Name] Like ? Order By [Mineral Name] ASC"),
            {MineralInfoName});
        Data1->Refresh();
        // Nothing matched: after the message the window lists every mineral rather than staying
        // empty.
        if (Data1->recordset().RecordCount() == 0) {
            MsgBox(QStringLiteral("No Info"), platform::vbExclamation, QStringLiteral("No Information"));
            Data1->setRecordSource(QStringLiteral("SELECT * FROM [Minerals] Order By [Mineral Name] ASC"));
            Data1->Refresh();
            platform::SetMousePointer(platform::vbDefault);
        }
    } catch (const RuntimeError&) {
        MsgBox(QStringLiteral("No Info"), platform::vbExclamation, QStringLiteral("No Info"));
        platform::SetMousePointer(platform::vbDefault);
    }
}

// The three record commands (Add, Delete, Save Changes) follow the Enable tick.
void Info::setEditing(bool on) { ShowMineralEditing(*Data1, mnuEdit3, {mnuEdit1[0], mnuEdit1[1], mnuEdit1[2]}, on); }

// Reloads every mineral in name order; MoveLast then MoveFirst walks to the end of the result and
// leaves the first record current.
void Info::showAll() {
    Data1->setRecordSource(kAllMinerals);
    Data1->Refresh();
    Data1->recordset().MoveLast();
    Data1->recordset().MoveFirst();
}

void Info::mnuEdit4_Click() {
    try {
        showAll();
    } catch (const RuntimeError& e) {
        MsgBox(e.description(), platform::vbExclamation, QStringLiteral("Database Error"));
    }
}

// Index 0 is Enable and 1 is Disable; SwitchMineralEditing reports its own failures, so nothing is
// caught here.
void Info::mnuEdit3_Click(int Index) {
    SwitchMineralEditing(*Data1, Index, [this](bool on) { setEditing(on); });
}

// 0 adds an empty record, 1 deletes the current one after asking (field 0 holds its name), and 2
// reloads the whole table; any other index does nothing.
void Info::mnuEdit1_Click(int Index) {
    auto& rs = Data1->recordset();
    try {
        switch (Index) {
        case 0:
            AddEmptyMineralRecord(*Data1);
            break;
        case 1:
            DeleteMineralRecord(rs, 0);
            break;
        // Save Changes writes nothing itself: edits go to the database as they are made, so it
        // only reloads the list.
        case 2:
            showAll();
            break;
        default:
            break;
        }
    } catch (const RuntimeError& e) {
        MsgBox(e.description(), platform::vbExclamation, QStringLiteral("Database Error"));
        platform::SetMousePointer(platform::vbDefault);
    }
}

// Both print the three columns Mineral Name, Formula and Crystal System under one fixed title.
void Info::mnuPrint_Click() { printInfoRecords(*vaSpread1, MineralPrintKind::CurrentRow); }
void Info::mnuPrintAll_Click() { printInfoRecords(*vaSpread1, MineralPrintKind::All); }
void Info::mnuClose_Click() { Unload(); }
void Info::OKButton_Click() { Unload(); }
