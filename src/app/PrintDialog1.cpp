/*
 * Builds the modal Print dialog, which picks the printer, paper, orientation, colour mode and copy
 * count and writes them into the program-wide print settings. Form_Load fills the printer list and
 * resets the controls from the current settings. Choosing a printer or a colour button acts on the
 * current printer at once, while paper, orientation and copies are stored only through the Print
 * button. m_confirmed and m_cancelled record how the dialog ended, and ShowPrintDialog1 treats
 * every ending except a confirmed Print as a Cancel.
 */
#include "app/PrintDialog1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/PrintSupport.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/Vb.h"
#include "platform/CommandRegistry.h"

using namespace platform;

namespace {

// What each paper entry sets: the paper code and, for the large sheets,
// the sheet's name.
struct PaperEntry {
    const char* code;
    const char* name;  // nullptr: PaperName unchanged
};
// The rows line up by position with paperTexts(). A2 and A1 share code 256 and differ only by the
// name they write into PaperName.
const PaperEntry kPapers[] = {
    {"1", nullptr}, {"11", nullptr}, {"9", nullptr}, {"8", nullptr}, {"256", "A2"},
    {"256", "A1"},  {"24", nullptr}, {"25", nullptr}, {"26", nullptr},
};

}  // namespace

// The list is built once on first use and serves both to fill List1 and to size it.
const QStringList& PrintDialog1::paperTexts() {
    static const QStringList texts{
        "Letter, 81/2 x 11 in.",       "A5, 148 x 210 mm",          "A4, 210 x 297 mm",
        "A3, 297 x 420 mm",            "A2 (N/A), 420 x 594 mm",    "A1 (N/A), 594 x 841 mm",
        "C Sheet, 431.8 x 558.8 mm",   "D Sheet, 558.8 x 863.6 mm", "E Sheet, 863.6 x 1117.6 mm",
    };
    return texts;
}

PrintDialog1::PrintDialog1(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Print"));
    setModal(true);

    Label3 = new QLabel(QStringLiteral("Printer:"), this);
    Combo1 = new QComboBox(this);
    Label1 = new QLabel(QStringLiteral("Paper Size:"), this);
    List1 = new QListWidget(this);
    Label2 = new QLabel(QStringLiteral("Paper Orientation:"), this);
    Option1[0] = new QRadioButton(QStringLiteral("Portrait"), this);
    Option1[1] = new QRadioButton(QStringLiteral("LandScape"), this);
    Label4 = new QLabel(QStringLiteral("Color:"), this);
    Picture1 = new QWidget(this);
    Option2[0] = new QRadioButton(QStringLiteral("Monochrome"), Picture1);
    Option2[1] = new QRadioButton(QStringLiteral("Color"), Picture1);
    Label5 = new QLabel(QStringLiteral("Number of Copies:"), this);
    Text1 = new QLineEdit(QStringLiteral("1"), this);
    OKButton = new QPushButton(QStringLiteral("Print"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    OKButton->setDefault(true);

    // The colour buttons form a group of their own inside Picture1.
    auto* orientation = new QButtonGroup(this);
    orientation->addButton(Option1[0], 0);
    orientation->addButton(Option1[1], 1);
    auto* colour = new QButtonGroup(this);
    colour->addButton(Option2[0], 0);
    colour->addButton(Option2[1], 1);
    auto* colourLayout = new QHBoxLayout(Picture1);
    colourLayout->setContentsMargins(0, 0, 0, 0);
    colourLayout->addWidget(Option2[0]);
    colourLayout->addWidget(Option2[1]);
    colourLayout->addStretch();

    // The list is ten text lines tall and as wide as the last paper text plus 40 pixels.
    List1->setMinimumHeight(List1->fontMetrics().height() * 10);
    List1->setMinimumWidth(List1->fontMetrics().horizontalAdvance(paperTexts().last()) + 40);
    Text1->setMaximumWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);

    auto* grid = new QGridLayout;
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(Combo1, 0, 1, 1, 2);
    grid->addWidget(Label1, 1, 0, Qt::AlignTop);
    grid->addWidget(List1, 1, 1, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Option1[0], 2, 1);
    grid->addWidget(Option1[1], 2, 2);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(Picture1, 3, 1, 1, 2);
    grid->addWidget(Label5, 4, 0);
    grid->addWidget(Text1, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Clearing and refilling the combo in Form_Load emits currentIndexChanged. m_loading
    // suppresses Combo1_Click then, so the current printer is not switched to whichever device is
    // added first.
    connect(Combo1, &QComboBox::currentIndexChanged, this, platform::Guarded([this](int) {
        if (!m_loading) Combo1_Click();
    }));
    connect(Option2[0], &QRadioButton::clicked, this, platform::Guarded([this] { Option2_Click(0); }));
    connect(Option2[1], &QRadioButton::clicked, this, platform::Guarded([this] { Option2_Click(1); }));
    connect(OKButton, &QPushButton::clicked, this, platform::Guarded([this] { OKButton_Click(); }));
    connect(CancelButton, &QPushButton::clicked, this, platform::Guarded([this] { CancelButton_Click(); }));
}

PrintDialog1::~PrintDialog1() = default;

void PrintDialog1::showColorMode() {
    // Any colour mode other than vbPRCMColor is shown as Monochrome.
    const bool colour = CurrentPrinter().ColorMode() == vbPRCMColor;
    Option2[1]->setChecked(colour);
    Option2[0]->setChecked(!colour);
}

void PrintDialog1::Form_Load() {
    m_confirmed = false;
    m_cancelled = false;
    m_loading = true;
    Combo1->clear();
    const std::vector<Printer*> printers = Printers();
    int current = -1;
    for (size_t i = 0; i < printers.size(); ++i) {
        Combo1->addItem(printers[i]->DeviceName());
        if (printers[i]->DeviceName() == CurrentPrinter().DeviceName()) current = int(i);
    }
    m_loading = false;
    Combo1->setCurrentIndex(current);
    // The direct call is needed when the current printer is the first entry, because the index is
    // already 0 and no signal fires. For other entries the signal has already run Combo1_Click, so
    // it runs twice on the same printer. If the current printer is not listed, current stays −1
    // and nothing is selected.
    if (current >= 0) Combo1_Click();
    CancelFlag = false;
    // Orientation 2 shows Landscape, and any other value shows Portrait, matching the 1/2 mapping
    // stored by OKButton_Click.
    if (Orientation == 2)
        Option1[1]->setChecked(true);
    else
        Option1[0]->setChecked(true);
    showColorMode();
    List1->clear();
    List1->addItems(paperTexts());
    // No paper row starts selected, so a Print without a choice falls back to code "9" below.
    List1->setCurrentRow(-1);
    List1->clearSelection();
    Text1->setText(QStringLiteral("1"));
}

void PrintDialog1::Combo1_Click() {
    const int index = Combo1->currentIndex();
    const std::vector<Printer*> printers = Printers();
    if (index < 0 || index >= int(printers.size())) return;
    setCurrentPrinter(*printers[size_t(index)]);
    showColorMode();
}

void PrintDialog1::Option2_Click(int) {
    try {
        CurrentPrinter().setColorMode(Option2[1]->isChecked() ? vbPRCMColor : vbPRCMMonochrome);
    } catch (const RuntimeError& e) {
        MsgBox(e.description(), vbExclamation, QStringLiteral("Print Error"));
    }
}

void PrintDialog1::OKButton_Click() {
    // The number of copies is checked before anything takes effect.
    double value = 0;
    int16_t copies = 0;
    // The text must parse as a number and convert to a 16-bit integer of at least 1. Input such as
    // "0", "-3" or "abc" shows the message and leaves every setting as it was.
    if (!vb::TryCDbl(Text1->text(), value) || !vb::TryCInt(value, copies) || copies < 1) {
        SetMousePointer(vbDefault);
        MsgBox(QStringLiteral("Enter a Value Greater than Zero"), vbExclamation, QStringLiteral("Incorrect Value"));
        return;
    }
    // "9" is also the A4 row's code, and it applies whenever no row is selected.
    PaperSize = QStringLiteral("9");
    const int paper = List1->currentRow();
    // Both the current row and its selection are checked, since a row can be current without being
    // selected.
    if (paper >= 0 && paper < int(std::size(kPapers)) && List1->item(paper)->isSelected()) {
        PaperSize = QString::fromLatin1(kPapers[paper].code);
        if (kPapers[paper].name) PaperName = QString::fromLatin1(kPapers[paper].name);
    }
    Orientation = Option1[0]->isChecked() ? 1 : 2;
    const std::vector<Printer*> printers = Printers();
    const int index = Combo1->currentIndex();
    // By this point PaperSize, PaperName and Orientation have already been written, even though
    // the dialog stays open.
    if (index < 0 || index >= int(printers.size())) return;  // no printer chosen: the dialog stays open
    Printer& printer = *printers[size_t(index)];
    setCurrentPrinter(printer);
    try {
        printer.setColorMode(Option2[1]->isChecked() ? vbPRCMColor : vbPRCMMonochrome);
    } catch (const RuntimeError&) {
        return;
    }
    Copies = copies;
    m_confirmed = true;
    done(QDialog::Accepted);
}

void PrintDialog1::CancelButton_Click() {
    CancelFlag = true;
    m_cancelled = true;
    done(QDialog::Rejected);
}

// The close box and Escape count as Cancel.
void PrintDialog1::reject() {
    if (!m_confirmed && !m_cancelled) {
        CancelButton_Click();
        return;
    }
    QDialog::reject();
}

void PrintDialog1::closeEvent(QCloseEvent* event) {
    // A close that comes without either button being pressed is recorded as a Cancel before the
    // base handler runs.
    if (!m_confirmed && !m_cancelled) {
        CancelFlag = true;
        m_cancelled = true;
    }
    QDialog::closeEvent(event);
}

void ShowPrintDialog1() {
    // The dialog lives on the stack with the active window as parent, and Form_Load has to run
    // before it is shown.
    PrintDialog1 dialog(QApplication::activeWindow());
    dialog.Form_Load();
    ShowModal(&dialog);
    // Closed other than by a confirmed OK: that is a Cancel.
    if (!dialog.confirmed()) CancelFlag = true;
}
