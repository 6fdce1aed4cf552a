/*
 * Checks whether a mineral chosen from the database has all three of its listed d-spacings among a
 * set of measured peaks. runCheck drives every check: readableDialog makes sure the database can
 * be read, the modal Plotmin stores the chosen d1, d2, d3, name and tolerance in program-wide
 * values, a caller-supplied reader fills a 1-based d-spacing list, CheckMineral sets MinMatchCount
 * and the matched peaks, and MinMatch1 builds its text from those values. The three entry points
 * differ only in where the peaks come from, and CancelFlag carries the dialog's answer.
 */
#include "match/MineralCheck.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "app/AppState.h"
#include "match/AnalysisDialog.h"
#include "match/MatchValues.h"
#include "minerals/MineralData.h"
#include "peakplot/engine/PlotModel.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/RuntimeError.h"
#include "platform/Vb.h"
#include "sheet/PeakTable.h"
#include "platform/StartValues.h"
#include "platform/CommandRegistry.h"

using namespace platform;

namespace {

// The dialog with its list of minerals read from the database as it is now;
// none when the database cannot be read (the reason shown once, and neither
// a list nor the result of an earlier check left behind).
Plotmin* readableDialog() {
    // An empty failure text means the database can be read; otherwise the shared dialog is not
    // even created.
    const QString failure = mineralDatabaseFailure(&MineralTables[0]);
    Plotmin* dialog = failure.isEmpty() ? Plotmin::instance() : nullptr;
    // A dialog whose own Form_Load failed has already shown "Database Error", so it is unloaded
    // below without a second message.
    if (dialog && !dialog->loadFailed()) return dialog;
    // A list read earlier is no list of this database; a failed load said why.
    Plotmin::Unload();
    MinMatch1::Unload();
    if (!failure.isEmpty()) {
        SetMousePointer(vbDefault);
        MsgBox(failure, vbExclamation, QStringLiteral("Database Error"));
    }
    return nullptr;
}

// Runs a check: the dialog, then (unless cancelled) `peaks` gives the
// d-spacings (false: nothing to check) and the result window shows the
// outcome.  A failure is reported once.
template <class Peaks>
void runCheck(Peaks&& peaks) {
    Plotmin* dialog = readableDialog();
    if (!dialog) return;
    // answered() stays false only when the dialog closed without going through Command1_Click.
    dialog->beginShowing();
    ShowModal(dialog);
    if (!dialog->answered()) CancelFlag = true;  // closed without a button
    if (CancelFlag) {
        CancelFlag = false;
        return;
    }
    try {
        // Index 0 is a placeholder so the peaks sit at 1..n as CheckMineral reads them; for
        // example, four peaks give size 5 and n = 4.
        std::vector<float> d{0.0f};
        // A false return means nothing is checked and the result window is not touched.
        if (!peaks(d)) return;
        CheckMineral(d, int(d.size()) - 1);
        MinMatch1* result = MinMatch1::instance();
        // Rebuilds the text from the values CheckMineral has just set, so it has to follow the
        // check.
        result->Form_Load();
        result->show();
        result->raise();
    } catch (const std::exception& e) {
        MinMatch1::Unload();  // no result of an earlier check stays
        SetMousePointer(vbDefault);
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Search/Match Error"));
    }
}

}  // namespace

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(MinD1, MinD2, MinD3, MinName, MinMatchCount, MinPeak1, MinPeak2, MinPeak3);
}  // namespace

void resetMineralCheckValues() {
    kAtStart.restore();
}

// ---------------------------------------------------------------------------

void Plotmin::Unload() { delete loaded(); }

Plotmin::Plotmin() : QDialog(frameWidget()) {
    setObjectName(QStringLiteral("Plotmin"));
    setWindowTitle(QStringLiteral("Mineral Search"));
    setModal(true);

    Frame1 = new QGroupBox(QStringLiteral("Select Mineral"), this);
    Text1 = new QLineEdit(QStringLiteral("Abelsonite"), Frame1);
    Text1->setReadOnly(true);
    vaSpread1 = new DataGrid(Frame1);
    Data1 = new DataControl(Frame1);
    Data1->setVisible(false);
    vaSpread1->setDataSource(Data1);
    vaSpread1->setMinimumSize(TwipsToPixelsX(2600), TwipsToPixelsY(2600));
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Text1);
    frame->addWidget(vaSpread1);

    Label1 = new QLabel(QStringLiteral("Search for d-spacings within plus/minus:"), this);
    Text2 = new QLineEdit(QStringLiteral("0.01"), this);
    Label2 = new QLabel(QStringLiteral("Angstroms"), this);
    QHBoxLayout* tolerance = valueRow(Label1, Text2, Label2);

    Command1[0] = new QPushButton(QStringLiteral("Find"), this);
    Command1[1] = new QPushButton(QStringLiteral("Cancel"), this);
    Command1[0]->setDefault(true);
    QHBoxLayout* buttons = centredRow({Command1[0], Command1[1]});
    // Both buttons go through Command1_Click, as do Escape and the close box.
    connect(Command1[0], &QPushButton::clicked, this, platform::Guarded([this] { Command1_Click(0); }));
    connect(Command1[1], &QPushButton::clicked, this, platform::Guarded([this] { Command1_Click(1); }));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(tolerance);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The text box shows the name of the current record.
    connect(Data1, &DataControl::currentChanged, this, platform::Guarded([this](int row) {
        // Column 6 holds the mineral name; a row below 0 means there is no current record and
        // clears the box.
        Text1->setText(row >= 0 ? vaSpread1->CellText(row, 6) : QString());
    }));
    FitAndCentreOnScreen(this);
}

Plotmin::~Plotmin() = default;

void Plotmin::Form_Load() {
    m_loadFailed = false;
    try {
        // Any failing step throws RuntimeError; the catch records the failure so that
        // readableDialog discards this instance.
        openMineralDatabase(*Data1);
        ActiveDataSet = QStringLiteral("XRD Minerals A");
        Data1->setRecordSource(wholeTableSelect(MineralTables[0]) + QStringLiteral(" Order By [Mineral Name] ASC"));
        Data1->Refresh();
        // Moving to the last record and back leaves the alphabetically first mineral current.
        Data1->recordset().MoveLast();
        Data1->recordset().MoveFirst();
        Data1->setReadOnly(true);
        LayOutMineralColumns(*vaSpread1);
        // The list shows the mineral names only.
        for (int c = 0; c < vaSpread1->Cols(); ++c) vaSpread1->Columns(c).setVisible(c == 6);
        vaSpread1->setCol(6);
    } catch (const RuntimeError& e) {
        m_loadFailed = true;
        MsgBox(e.description(), vbExclamation, QStringLiteral("Database Error"));
        SetMousePointer(vbDefault);
    }
}

void Plotmin::Command1_Click(int index) {
    if (index == 0) {
        const int row = vaSpread1->Row();
        // Returning here keeps the dialog open and leaves the earlier choice unchanged.
        if (row < 0) return;  // no mineral to take
        float tolerance = 0.0f;
        if (!readNonNegative(Text2, tolerance)) return;
        // Nothing is stored until both the row check and the tolerance check have passed.
        MinD1 = vb::ValS(vaSpread1->CellText(row, 0));
        MinD2 = vb::ValS(vaSpread1->CellText(row, 2));
        MinD3 = vb::ValS(vaSpread1->CellText(row, 4));
        MinName = vaSpread1->CellText(row, 6);
        SearchTolerance = tolerance;
        CancelFlag = false;
    } else if (index == 1) {
        CancelFlag = true;
    } else {
        // Any other index neither answers nor hides the dialog.
        return;
    }
    // Set before hiding so that closeEvent does not run Cancel again; both buttons end with
    // Accepted, so only CancelFlag tells them apart.
    m_answered = true;
    hide();
    done(QDialog::Accepted);
}

void Plotmin::reject() { Command1_Click(1); }

void Plotmin::closeEvent(QCloseEvent* event) {
    // A close after a button was pressed keeps that button's outcome.
    if (!m_answered) Command1_Click(1);
    event->accept();
}

// ---------------------------------------------------------------------------

MinMatch1::MinMatch1() : QDialog(frameWidget()) {
    setObjectName(QStringLiteral("MinMatch1"));
    setWindowTitle(QStringLiteral("Mineral Match"));
    // Closing the window, OK included, destroys it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Placeholder text that Form_Load replaces before the window is shown.
    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(TwipsToPixelsX(4000));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    connect(OKButton, &QPushButton::clicked, this, platform::Guarded([this] { OKButton_Click(); }));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(centredRow({OKButton}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

MinMatch1::~MinMatch1() = default;

QString MinMatch1::ResultText() {
    // One or two matched lines give the same message as none.
    if (MinMatchCount < 3) return MinName + QStringLiteral(" does not match peaks, Your search was unsuccesful.");
    return MinName + QStringLiteral(" matches 3 peaks. The following peaks match:") + u'\r' +
           QStringLiteral("Peak1: ") + vb::CStr(MinPeak1) + u'\r' + QStringLiteral("Peak2: ") + vb::CStr(MinPeak2) +
           u'\r' + QStringLiteral("Peak3: ") + vb::CStr(MinPeak3);
}

void MinMatch1::Form_Load() {
    // A carriage return starts a new line.
    Label1->setText(ResultText().replace(u'\r', u'\n'));
}

void MinMatch1::OKButton_Click() { close(); }

// ---------------------------------------------------------------------------

void CheckMineral(const std::vector<float>& d, int n) {
    // The count restarts at zero each check, but MinPeak1..3 of lines not found keep their earlier
    // values; ResultText shows them only when all three are found.
    MinMatchCount = 0;
    bool found[3] = {false, false, false};
    const float lines[3] = {MinD1, MinD2, MinD3};
    float* peaks[3] = {&MinPeak1, &MinPeak2, &MinPeak3};
    // Peaks are taken in list order, so each line keeps the first peak in its window, and one peak
    // may match two lines whose windows overlap.
    for (int i = 1; i <= n; ++i) {
        const float p = d.at(size_t(i));
        for (int k = 0; k < 3; ++k) {
            // The bounds are computed in double and rounded to single; for example, MinD1 3.03
            // with tolerance 0.01 gives about 3.02 and 3.04, and because both tests are strict, a
            // peak equal to a bound does not match.
            const float lo = vb::CSng(double(lines[k]) - double(SearchTolerance));
            const float hi = vb::CSng(double(lines[k]) + double(SearchTolerance));
            if (lo < p && p < hi && !found[k]) {
                ++MinMatchCount;
                found[k] = true;
                *peaks[k] = p;
            }
        }
    }
}

void mnuSearchMin_Click() {
    if (!ActiveSheet()) return;
    runCheck([](std::vector<float>& d) {
        if (!ReadGrid()) {
            // Cleared so that a later command does not start out cancelled.
            CancelFlag = false;  // the reader said why
            return false;
        }
        // PeakD is 1-based like d, so the copy starts at index 1.
        for (int i = 1; i <= PeakCount; ++i) d.push_back(PeakD.at(size_t(i)));
        return true;
    });
}

void WindowSearchMineral(const std::vector<float>& peaks, const int& count) {
    // The captured references must stay valid through the modal dialog, because the window's
    // arrays are read only when the lambda runs.
    runCheck([&peaks, &count](std::vector<float>& d) {
        for (int i = 1; i <= count; ++i) d.push_back(peaks.at(size_t(i)));
        return true;
    });
}

void PatternSearchMineral(PlotModel& w) { WindowSearchMineral(w.ExtractD, w.ExtractCount); }
