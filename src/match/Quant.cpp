/*
 * Estimates what share of a window's total peak intensity the picked peaks make up.
 * mnuQuantitative_Click runs the Quant dialog, which stores Background, then copies the picked
 * peaks into a QuantList, sorts it by 2θ and rounds the 2θ values. Quantitative1 then sums the
 * intensities at or above the background into TotalArea and PeakArea and stores their ratio as
 * QuantPercent, and QuantResults displays those values. The stages pass everything through
 * program-wide values rather than return values.
 */
#include "match/Quant.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "match/MatchValues.h"
#include "peakplot/window/Graph2.h"
#include "platform/Desktop.h"
#include "platform/Vb.h"

using namespace platform;

namespace {

// NaN marks a value the calculation did not reach; valueText shows it as empty text.
constexpr float kNotReached = std::numeric_limits<float>::quiet_NaN();

QString valueText(float v) { return std::isfinite(v) ? vb::CStr(v) : QString(); }

float rounded3(float v) {
    static const vb::NumberPattern pattern(QStringLiteral("##0.000"));
    // Rounds by going through the three-decimal pattern and reading the text back as a single, so
    // 27.12345 becomes 27.123.
    return vb::ReadBackSingle(v, pattern);
}

}  // namespace

Quant::Quant(QWidget* parent) : AnalysisDialog(parent) {
    setObjectName(QStringLiteral("Quant"));
    setWindowTitle(QStringLiteral("Quantitative Analysis"));
    Frame1 = new QGroupBox(QStringLiteral("Set BackGround"), this);
    Auto1[0] = new QRadioButton(QStringLiteral("Automatic"), Frame1);
    Auto1[1] = new QRadioButton(QStringLiteral("Enter background intensity:"), Frame1);
    Text1 = new QLineEdit(QStringLiteral("0"), Frame1);
    Text1->setFixedWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    auto* entry = new QHBoxLayout;
    entry->addWidget(Auto1[1]);
    entry->addWidget(Text1);
    entry->addStretch(1);
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Auto1[0]);
    frame->addLayout(entry);
    QHBoxLayout* buttons = makeButtons();
    Command1[0]->setText(QStringLiteral("Calculate"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitAndCentreOnScreen(this);
}

Quant::~Quant() = default;

void Quant::Command1_Click(int index) {
    // A click that arrives after the dialog was unloaded does nothing.
    if (unloaded()) return;
    if (index == 0) {
        // Held in 32 bits: scan intensities pass the 16-bit range.
        int32_t value = 0;
        // Automatic leaves the value at 0, which Background treats as automatic.
        if (!Auto1[0]->isChecked()) {
            float typed = 0;
            // The text must parse as a single, be non-negative and fit a 32-bit integer; otherwise
            // the dialog stays open with OKFlag false.
            if (!vb::TryCSng(Text1->text(), typed) || typed < 0.0f || !vb::TryCLng(double(typed), value)) {
                MsgBox(QStringLiteral("The background is incorrect.  You must use a value > 0 "), vbExclamation,
                       QStringLiteral("Bad Data"));
                OKFlag = false;
                return;
            }
        }
        // Stored only on success, so Cancel leaves Background as it was.
        Background = value;
        CancelFlag = false;
        OKFlag = true;
        unload();
    } else if (index == 1) {
        OKFlag = false;
        cancel();
    }
}

QuantResults::QuantResults(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("QuantResults"));
    setWindowTitle(QStringLiteral("Quantitative Analysis"));
    setModal(true);
    Frame1 = new QGroupBox(QStringLiteral("Results"), this);
    Label1 = new QLabel(QStringLiteral("Using Selected Peaks"), Frame1);
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Label1);
    const QString captions[3] = {QStringLiteral("Total Area: "), QStringLiteral("Peak Area: "),
                                 QStringLiteral("Percentage: ")};
    // These values are read when the dialog is built, so it has to be constructed after
    // Quantitative1 has set them.
    const float values[3] = {TotalArea, PeakArea, QuantPercent};
    for (int i = 0; i < 3; ++i) {
        Label2[i] = new QLabel(captions[i] + valueText(values[i]), Frame1);
        frame->addWidget(Label2[i]);
    }
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    connect(Command1, &QPushButton::clicked, this, [this] { accept(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(centredRow({Command1}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FitAndCentreOnScreen(this);
}

QuantResults::~QuantResults() = default;

void ShowQuant() { ShowAnalysisDialog<Quant>(); }

void ShowQuantResults() {
    // Built anew on the stack each time, so it always shows the current values.
    QuantResults dialog(frameWidget());
    ShowModal(&dialog);
}

void SortT2(QuantList& q) {
    SetMousePointer(vbHourglass);
    const int n = q.count();
    // A bubble sort by rising 2θ over entries 1..n that carries d and intensity along and stops
    // after a pass with no exchange; for example, 30, 10, 20 becomes 10, 30, 20 after the first
    // pass and 10, 20, 30 after the second.
    for (int pass = 2; pass <= n; ++pass) {
        bool exchanged = false;
        for (int j = n; j >= pass; --j) {
            const size_t a = size_t(j) - 1, b = size_t(j);
            if (q.twoTheta[a] > q.twoTheta[b]) {
                std::swap(q.twoTheta[a], q.twoTheta[b]);
                std::swap(q.d[a], q.d[b]);
                std::swap(q.intensity[a], q.intensity[b]);
                exchanged = true;
            }
        }
        if (!exchanged) break;
    }
    SetMousePointer(vbDefault);
}

void FormatData1(PlotModel& w, QuantList& q) {
    SetMousePointer(vbHourglass);
    for (int i = 1; i <= q.count(); ++i) q.twoTheta[size_t(i)] = rounded3(q.twoTheta[size_t(i)]);
    // The window's own range and peak 2θ values are rounded in place as well, so the change stays
    // with the window.
    for (int i = 1; i <= w.RangeCount; ++i) w.RangeTwoTheta.at(size_t(i)) = rounded3(w.RangeTwoTheta[size_t(i)]);
    for (int i = 1; i <= w.GraphPeakCount; ++i) w.GraphTwoTheta.at(size_t(i)) = rounded3(w.GraphTwoTheta[size_t(i)]);
    SetMousePointer(vbDefault);
}

void Quantitative1(const PlotModel& w, const QuantList& q) {
    // Values not reached by a failed calculation are shown as none.
    TotalArea = PeakArea = QuantPercent = kNotReached;
    try {
        TotalArea = 0.0f;
        long long n = 0;
        if (Background == 0) {
            // The window keeps no low and high intensity levels: both are 0.
            const double low = 0, high = 0;
            // With both levels at 0 this gives 0, so Background remains 0.
            Background = vb::CIntUnchecked(low + 0.03 * high);
        }
        for (int i = 1; i <= w.GraphPeakCount; ++i) {
            const float v = w.GraphIntensity.at(size_t(i));
            // Only intensities at or above Background count, each reduced by Background; for
            // example, Background 5 with intensities 10, 3 and 8 gives 18 − 10 = 8.
            if (v >= float(Background)) {
                TotalArea += v;
                n += Background;
            }
        }
        TotalArea = float(double(TotalArea) - double(n));
        PeakArea = 0.0f;
        long long m = 0;
        for (int i = 1; i <= q.count(); ++i) {
            const float v = q.intensity[size_t(i)];
            if (v >= float(Background)) {
                PeakArea += v;
                m += Background;
            }
        }
        PeakArea = float(double(PeakArea) - double(m));
        // A zero total would divide by zero, so it is reported through the catch below.
        if (TotalArea == 0.0f) throw std::domain_error("Division by zero");
        const float percent = PeakArea / TotalArea * 100.0f;
        // Catches an infinite or NaN quotient, such as one produced by a very small total.
        if (!std::isfinite(percent)) throw std::overflow_error("Overflow");
        QuantPercent = percent;
    } catch (const std::exception&) {
        SetMousePointer(vbDefault);
        MsgBox(QStringLiteral("  Error Quantifying Peaks"), vbExclamation, QStringLiteral("Calculation Error"));
    }
}

void mnuQuantitative_Click(Graph2& w) {
    ShowQuant();
    if (CancelFlag) {
        CancelFlag = false;
        return;
    }
    // By the time this check refuses, the dialog has already stored Background.
    if (w.PickedCount == 0) {
        MsgBox(QStringLiteral("No Peaks Are Selected"), vbExclamation, QStringLiteral("No Peaks Selected"));
        return;
    }
    QuantList q;
    for (int i = 1; i <= w.PickedCount; ++i) {
        const size_t k = size_t(i);
        q.twoTheta.push_back(w.PickedTwoTheta.at(k));
        q.d.push_back(w.PickedD.at(k));
        q.intensity.push_back(w.PickedIntensity.at(k));
    }
    w.QuantPeakCount = q.count();
    // The order matters: sort, round, calculate, then show the results that the calculation
    // stored.
    SortT2(q);
    FormatData1(w, q);
    CancelFlag = false;
    Quantitative1(w, q);
    ShowQuantResults();
}
