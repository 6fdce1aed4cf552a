/*
 * Builds the Auto Search/Match dialog: a framed note, the four match-mode radio buttons, the
 * data-set list and the shared Continue and Cancel row. Continue writes the chosen mode and data
 * set to the program-wide settings and clears CancelFlag; Cancel only sets CancelFlag. The dialog
 * is shown through ShowAnalysisDialog, which makes a new instance for each showing.
 */
#include "match/AutoSearchM.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "match/MatchValues.h"
#include "match/SearchMatch1.h"
#include "minerals/MineralData.h"
#include "platform/Desktop.h"

AutoSearchM::AutoSearchM(QWidget* parent) : AnalysisDialog(parent) {
    setObjectName(QStringLiteral("AutoSearchM"));
    setWindowTitle(QStringLiteral("Auto Search/Match"));

    Frame1 = new QGroupBox(this);
    Label1 = noteLabel(QStringLiteral("This option will perform a search/match on digital scan files using the "
                                      "inbuilt minerals database.  This may take a minute."),
                       Frame1);
    Label6 = headingLabel(QStringLiteral("Set Filter"), Frame1);
    // The searches take 50 peaks where the captions say 30.
    static const char* const captions[4] = {
        "Accurate Match for Single Phase Sample. Match d1, d2 and d3. Search Strongest 6 Peaks. Range 0.03A.",
        "Accurate Match for Multiphase Sample. Match d1, d2 and d3. Search Strongest 30 Peaks. Range 0.03A.",
        "Expanded Match for Single Phase Sample. Match d1, d2 and d3. Search Strongest 6 Peaks. Range 0.08A.",
        "Expanded Match for Multiphase Sample. Match d1, d2 and d3. Search Strongest 30 Peaks, Range 0.08A.",
    };
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Label1);
    frame->addWidget(Label6);
    addMatchOptions(Option1, captions, frame, Frame1);
    frame->addLayout(dataSetRow(Label4, Combo1, Frame1));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(makeButtons());
    // The dialog keeps the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    platform::FitAndCentreOnScreen(this);
}

AutoSearchM::~AutoSearchM() = default;

void AutoSearchM::Command1_Click(int index) {
    // Ignores a click that arrives after the dialog has already closed.
    if (unloaded()) return;
    if (index == 0) {
        CancelFlag = false;
        // A negative result, meaning no option chosen, leaves AccurateMatch and Multiphase as they
        // were.
        if (const int chosen = chosenMatchOption(Option1); chosen >= 0) SetMatchOption(chosen);
        DataSet = Combo1->currentText();
        unload();
    } else if (index == 1) {
        cancel();
    }
}

void ShowAutoSearchM() { ShowAnalysisDialog<AutoSearchM>(); }
