/*
 * Imports a delimited or fixed-width text file into a new sheet and provides the dialog that
 * chooses the delimiter and the first row. The OK button stores the chosen delimiter and start row
 * in ImportDelimiter and ImportStartRow, then runs ImportText. ImportText asks for the file, and
 * the filter entry picked there can replace the delimiter. It then makes the sheet, reads the
 * lines, splits them into cells through ImportTextRows and SeparatorsToTabs, and pastes them with
 * redrawing switched off. The reset puts both shared values back to their start values.
 */
#include "files/Import2.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdint>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "files/FileCommands.h"
#include "files/ImportScan.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "platform/StartValues.h"
#include "platform/CommandRegistry.h"

using namespace platform;
using scanfile::ScanError;
using scanfile::ScanRows;

namespace {

// Its six entries are the filter indexes 1 to 6 that ImportText maps to delimiters.
const QString kTextFilter = QStringLiteral(
    "Tab delimited file(*.dat, *.txt,*.*)|*.dat;*.txt;*.*|Comma delimited file (*.csv,*.*)|*.csv;*.*|"
    "Space delimited file (*.dat, *.txt,*.*)|*.dat;*.txt;*.*|"
    "Semi-colon delimited file (*.dat,*.txt,*.*)|*.dat;*.txt;*.*|"
    "Fixed width file (*.dat, *.txt,*.*)|*.dat,*.txt;*.*|All files (*.*)|*.*");

// The three arrays run in parallel, indexed by the radio button.
const char* const kOptionCaptions[5] = {"Comma", "Space", "Tab", "Semi Colon",
                                        "Fixed Width with Spaces Separating Fields"};
const char* const kSamples[5] = {"10,20,30,40,50,60,70,80,90", "10 20 30 40 50 60 70 80 90",
                                 "10  20  30  40  50  60  70  80  90", "10;20;30;40;50;60;70;80;90",
                                 "10   20   30   40   50   60   70   80   90"};
// "notreq" leaves a line as it is, because tabs already separate its cells. "fixed" selects the
// rule for runs of spaces in SeparatorsToTabs.
const char* const kDelimiters[5] = {",", " ", "notreq", ";", "fixed"};

constexpr int kMostCells = 100;

// Any cells after the 100th are dropped. For example, a line of 130 fields keeps its first 100.
QStringList cellsOf(const QString& line, const QString& delimiter) {
    QStringList cells = SeparatorsToTabs(line, delimiter).split(u'\t');
    if (cells.size() > kMostCells) cells.erase(cells.begin() + kMostCells, cells.end());
    return cells;
}

ScanRows failed(ScanRows rows, ScanError error, const QString& detail, int line) {
    rows.error = error;
    rows.detail = detail;
    rows.line = line;
    return rows;
}

}  // namespace

// Only the last space of each run becomes a tab in fixed mode. For example, "10   20" becomes
// "10", two spaces, a tab, then "20", which splits into the cells "10  " and "20". A line that
// ends in spaces therefore gets an empty last cell. Any other delimiter longer than one character
// leaves the line unchanged.
QString SeparatorsToTabs(const QString& line, const QString& delimiter) {
    if (delimiter == QLatin1String("notreq")) return line;
    QString out = line;
    if (delimiter == QLatin1String("fixed")) {
        for (qsizetype i = 0; i < out.size(); ++i) {
            if (out.at(i) != u' ') continue;
            if (i + 1 == out.size() || line.at(i + 1) != u' ') out[i] = u'\t';
        }
        return out;
    }
    if (delimiter.size() == 1) out.replace(delimiter.at(0), u'\t');
    return out;
}

ScanRows ImportTextRows(const QStringList& lines, const QString& startRow, const QString& delimiter) {
    ScanRows rows;
    int16_t s = 0;
    // The start row must fit in 16 bits. For example, "40000" fails with "the start row is too
    // large". Values below 1 count as row 1.
    if (!vb::TryCInt(vb::Val(startRow), s))
        return failed(rows, ScanError::CannotOpen, QStringLiteral("the start row is too large"), 0);
    const int first = s < 1 ? 1 : int(s);
    // The line reported is the number of lines in the file.
    if (lines.size() < first)
        return failed(rows, ScanError::CannotOpen, QStringLiteral("the file ends before line %1").arg(first),
                      int(lines.size()));
    rows.rows.push_back(cellsOf(lines.at(first - 1), delimiter));
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QString line = vb::LTrim(lines.at(i));
        if (line.isEmpty()) continue;
        rows.rows.push_back(cellsOf(line, delimiter));
    }
    return rows;
}

void ImportText() {
    FileDialogRequest request;
    request.filter = kTextFilter;
    request.filterIndex = CMDialog1FilterIndex;
    const FileDialogResult chosen = ShowFileDialog(request);
    if (chosen.cancelled) return;
    CMDialog1FilterIndex = chosen.filterIndex;
    // The file dialog's entry replaces the delimiter chosen in the Import dialog. Entry 6, "All
    // files", keeps the Import dialog's choice.
    switch (chosen.filterIndex) {
    case 1: ImportDelimiter = QStringLiteral("\t"); break;
    case 2: ImportDelimiter = QStringLiteral(","); break;
    case 3: ImportDelimiter = QStringLiteral(" "); break;
    case 4: ImportDelimiter = QStringLiteral(";"); break;
    case 5: ImportDelimiter = QStringLiteral("fixed"); break;
    default: break;  // "All files": the dialog's separator
    }
    const QString path = chosen.fileName;
    FileName = path;

    Main1* sheet = FileNew();
    if (!sheet) return;
    // FileNew empties FileName, so the path is stored again.
    FileName = path;
    SetMousePointer(vbHourglass);
    // The destructor switches redrawing back on and restores the pointer on every return path.
    struct Restore {
        Main1* sheet;
        ~Restore() {
            if (sheet) sheet->Grid1->setReDraw(true);
            SetMousePointer(vbDefault);
        }
    } restore{sheet};
    sheet->Grid1->setReDraw(false);

    QStringList lines;
    ScanRows rows;
    if (!scanfile::readLines(path, lines, &rows.detail)) rows.error = ScanError::CannotOpen;
    else rows = ImportTextRows(lines, ImportStartRow, ImportDelimiter);
    // Every failure path shown leaves the row list empty. The sheet already made is not closed
    // here.
    PasteImportRows(sheet, rows.rows, 1, int(rows.rows.size()) - 1);
    if (!rows.ok()) {
        // The pointer is reset before the message appears, so the box is not shown under the
        // hourglass.
        SetMousePointer(vbDefault);
        MsgBox(rows.error == ScanError::TooLarge ? FileTooLargeText : CannotOpenFileText, vbExclamation,
               OpenFileErrorTitle);
        return;
    }
    // FinishImport and SetSheetSource run only after a successful read.
    FinishImport(sheet);
    SetSheetSource(sheet, path);
}

// ---- The dialog ----------------------------------------------------------------

Import2::Import2() : QDialog(frameWidget(), Qt::Dialog) {
    // Deleted on close, so each showing builds a new dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Import2"));
    setWindowTitle(QStringLiteral("Import File"));

    Label3 = new QLabel(QStringLiteral("To Import a Text File Select the Following Options:"), this);
    Label1 = new QLabel(QStringLiteral("Delimiter:"), this);
    auto* options = new QVBoxLayout;
    for (int i = 0; i < 5; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(kOptionCaptions[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        connect(Option1[i], &QRadioButton::clicked, this, platform::Guarded([this, i] { Option1_Click(i); }));
        options->addWidget(Option1[i]);
    }
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Label2 = new QLabel(QStringLiteral("Begin Import at Row#:"), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaximumWidth(80);
    Label4 = new QLabel(QStringLiteral("in Order to Skip File Headings"), this);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);
    connect(OKButton, &QPushButton::clicked, this, platform::Guarded([this] { OKButton_Click(); }));
    connect(CancelButton, &QPushButton::clicked, this, platform::Guarded([this] { CancelButton_Click(); }));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    auto* middle = new QGridLayout;
    middle->addWidget(Label1, 0, 0, Qt::AlignTop);
    middle->addLayout(options, 0, 1);
    middle->setColumnStretch(1, 1);
    layout->addLayout(middle);
    layout->addWidget(Text2);
    auto* start = new QHBoxLayout;
    start->addWidget(Label2);
    start->addWidget(Text1);
    start->addWidget(Label4);
    start->addStretch();
    layout->addLayout(start);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    Form_Load();
}

Import2::~Import2() = default;

// Each new dialog starts on Comma, with its sample shown and the start row set to 1.
void Import2::Form_Load() {
    Option1[0]->setChecked(true);
    Text2->setText(QString::fromLatin1(kSamples[0]));
    Text1->setText(QStringLiteral("1"));
}

void Import2::Option1_Click(int index) {
    // An index outside 0 to 4 is ignored.
    if (index < 0 || index > 4) return;
    Option1[index]->setChecked(true);
    Text2->setText(QString::fromLatin1(kSamples[index]));
}

void Import2::OKButton_Click() {
    // The first checked option decides the delimiter. When none is checked, ImportDelimiter keeps
    // its previous value.
    for (int i = 0; i < 5; ++i) {
        if (Option1[i]->isChecked()) {
            ImportDelimiter = QString::fromLatin1(kDelimiters[i]);
            break;
        }
    }
    ImportStartRow = Text1->text();
    ImportText();
}

void Import2::CancelButton_Click() { close(); }

// Escape goes through close(), so the dialog is deleted in the same way as with Cancel.
void Import2::reject() { close(); }

void Import2::closeEvent(QCloseEvent* event) { event->accept(); }

void ShowImport2() {
    Import2::Show();
}

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(ImportDelimiter, ImportStartRow);
}  // namespace

void resetImportValues() {
    kAtStart.restore();
}
