#include "sheet/NumberFormat.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <exception>
#include <vector>

#include "app/AppState.h"
#include "app/FrameServices.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/CellRow.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"
#include "platform/CommandRegistry.h"

using namespace platform;

QString PrecisionPattern(int precision) {
    switch (precision) {
    case 0: return QStringLiteral("##");
    case 1: return QStringLiteral("#0.0");
    case 2: return QStringLiteral("#0.00");
    case 3: return QStringLiteral("#0.000");
    case 4: return QStringLiteral("#0.0000");
    case 5: return QStringLiteral("#0.00000");
    case 6: return QStringLiteral("#0.000000");
    default: return QString();
    }
}

bool FormatWritesNumber(int precision) { return precision >= 1 && precision <= 6; }

namespace {

// One cell by one precision: 0 formats the (trimmed) text, 1..6 the number,
// anything else keeps the trimmed text.
void formatCell(QString& cell, int precision, float number) {
    if (!cell.isEmpty() && (cell.at(0) == u' ' || cell.at(cell.size() - 1) == u' ')) cell = vb::Trim(cell);
    // Written into the cell: a text that stays the same makes no new string.
    if (precision == 0)
        vb::FormatTextInto(cell, PrecisionPattern(0));
    else if (FormatWritesNumber(precision))
        vb::FormatSingleInto(cell, number, PrecisionPattern(precision));
}

// A number column's cell of row r: a value equal to the one of the row above
// has its text, shared (a column of one value, as the d-spacings of a scan,
// then holds one string); others are formatted.  Only where the three number
// columns are distinct, so that no other column has changed the text above.
void formatNumberCell(int col, int r, int precision, const std::vector<float>& values, bool distinct) {
    QString& cell = SheetText(col, r);
    if (distinct && r > 1 && FormatWritesNumber(precision) && values.at(size_t(r)) == values.at(size_t(r) - 1)) {
        cell = SheetText(col, r - 1);
        return;
    }
    formatCell(cell, precision, values.at(size_t(r)));
}

// Rows 1..PeakCount where the three number columns are distinct cells of
// the table and each writes its number: the texts of a row are formatted
// into buffers kept from row to row (a value equal to the one of the row
// above keeps its text) and set at once.
void formatNumberRows(const int (&columns)[3], const int (&precisions)[3]) {
    const std::vector<float>* values[3] = {&PeakD, &PeakTwoTheta, &PeakIntensity};
    const vb::NumberPattern patterns[3] = {vb::NumberPattern(PrecisionPattern(precisions[0])),
                                           vb::NumberPattern(PrecisionPattern(precisions[1])),
                                           vb::NumberPattern(PrecisionPattern(precisions[2]))};
    vb::NumberText texts[3];
    float last[3] = {};
    const platform::CellRow::Batch batch;
    for (int r = 1; r <= PeakCount; ++r) {
        QLatin1StringView views[3];
        for (int k = 0; k < 3; ++k) {
            const float v = values[k]->at(size_t(r));
            if (r == 1 || !(v == last[k])) vb::FormatSingleTo(texts[k], v, patterns[k]);
            last[k] = v;
            views[k] = QLatin1StringView(texts[k].data(), texts[k].size());
        }
        SetSheetTexts(r, columns, views, 3);
    }
}

}  // namespace

void FormatPeakTable() {
    try {
        // Headings 1 to the active grid's column count, as far as the list
        // goes (it may hold the headings of a narrower sheet, or none); the
        // cells are formatted all the same.
        const Main1* sheet = ActiveSheet();
        const int n = std::min(sheet ? sheet->Grid1->MaxCols() : INT_MAX, int(ColHeaders.size()) - 1);
        for (int c = 1; c <= n; ++c) ColHeaders[size_t(c)] = vb::Trim(ColHeaders[size_t(c)]);
        const bool distinct = DCol != TwoTCol && DCol != IntensityCol && TwoTCol != IntensityCol;
        const int columns[3] = {DCol, TwoTCol, IntensityCol};
        const int precisions[3] = {dPrec, TTPrec, INTPrec};
        bool rows = distinct;
        for (int k = 0; k < 3; ++k)
            rows = rows && columns[k] >= 0 && columns[k] < SheetTextCols && FormatWritesNumber(precisions[k]);
        if (rows) {
            formatNumberRows(columns, precisions);
            return;
        }
        for (int r = 1; r <= PeakCount; ++r) {
            formatNumberCell(DCol, r, dPrec, PeakD, distinct);
            formatNumberCell(TwoTCol, r, TTPrec, PeakTwoTheta, distinct);
            formatNumberCell(IntensityCol, r, INTPrec, PeakIntensity, distinct);
        }
    } catch (const std::exception&) {
        // A column map outside the table: the rows done so far stay done.
    }
}

// ---------------------------------------------------------------------------

namespace {
}

Precision::Precision() : QDialog(frameWidget()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Precision"));
    setWindowTitle(QStringLiteral("Numeric Format"));
    setModal(false);

    Frame1 = new QGroupBox(this);
    Label1 = new QLabel(QStringLiteral("d-spacing:"), Frame1);
    Label2 = new QLabel(QStringLiteral("two-theta:"), Frame1);
    Label3 = new QLabel(QStringLiteral("intensity:"), Frame1);
    Text1 = new QLineEdit(Frame1);
    Text2 = new QLineEdit(Frame1);
    Text3 = new QLineEdit(Frame1);
    Label4 = new QLabel(QStringLiteral("decimal places"), Frame1);
    Label5 = new QLabel(QStringLiteral("decimal places"), Frame1);
    Label6 = new QLabel(QStringLiteral("decimal places"), Frame1);
    Command3D1 = new QPushButton(QStringLiteral("Format"), this);
    Command3D3 = new QPushButton(QStringLiteral("Save"), this);
    Command3D2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command3D1->setDefault(true);

    QLabel* names[] = {Label1, Label2, Label3};
    QLineEdit* boxes[] = {Text1, Text2, Text3};
    QLabel* units[] = {Label4, Label5, Label6};
    auto* grid = new QGridLayout(Frame1);
    for (int i = 0; i < 3; ++i) {
        boxes[i]->setMaximumWidth(boxes[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        names[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        names[i]->setBuddy(boxes[i]);
        grid->addWidget(names[i], i, 0);
        grid->addWidget(boxes[i], i, 1);
        grid->addWidget(units[i], i, 2);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command3D1);
    buttons->addWidget(Command3D3);
    buttons->addWidget(Command3D2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command3D1, &QPushButton::clicked, this, platform::Guarded([this] { Command3D1_Click(); }));
    connect(Command3D3, &QPushButton::clicked, this, platform::Guarded([this] { Command3D3_Click(); }));
    connect(Command3D2, &QPushButton::clicked, this, platform::Guarded([this] { Command3D2_Click(); }));
}

Precision::~Precision() = default;

void Precision::Form_Load() {
    Text1->setText(QString::number(dPrec));
    Text2->setText(QString::number(TTPrec));
    Text3->setText(QString::number(INTPrec));
    FitAndCentreOnScreen(this);
}

bool Precision::takeValues() {
    int16_t values[3] = {};
    QLineEdit* boxes[] = {Text1, Text2, Text3};
    for (int i = 0; i < 3; ++i) {
        double v = 0;
        if (!vb::TryCDbl(boxes[i]->text(), v) || !vb::TryCInt(v, values[i]) || values[i] < 0 || values[i] > 6) {
            MsgResult = MsgBox(QStringLiteral("Enter a number between 0 and 6"), vbInformation,
                               QStringLiteral("Incorrect Format"));
            return false;
        }
    }
    dPrec = values[0];
    TTPrec = values[1];
    INTPrec = values[2];
    return true;
}

void Precision::Command3D1_Click() {
    if (!takeValues()) return;
    // A refused or failed read formats nothing; the dialog stays open.
    if (!ReadGrid()) {
        CancelFlag = false;
        SetMousePointer(vbDefault);
        return;
    }
    FormatPeakTable();
    WriteGrid();
    if (SheetStatus* record = SheetRecord(ActiveSheet())) record->Dirty = true;
    close();
    SetUndoEnabled(false);
}

void Precision::Command3D3_Click() {
    if (!takeValues()) return;
    close();
}

void Precision::Command3D2_Click() { close(); }

// Escape and the close box count as Cancel: the dialog just closes.
void Precision::reject() { Command3D2_Click(); }
void Precision::closeEvent(QCloseEvent* event) { event->accept(); }

void ShowPrecision() {
    Precision::Show();
}
