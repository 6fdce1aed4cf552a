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
    Label6 = new QLabel(QStringLiteral("Set Filter"), Frame1);
    QFont bold = Label6->font();
    bold.setBold(true);
    Label6->setFont(bold);
    // The searches take 50 peaks where the captions say 30.
    static const char* const captions[4] = {
        "Accurate Match for Single Phase Sample. Match d1, d2 and d3. Search Strongest 6 Peaks. Range 0.03A.",
        "Accurate Match for Multiphase Sample. Match d1, d2 and d3. Search Strongest 30 Peaks. Range 0.03A.",
        "Expanded Match for Single Phase Sample. Match d1, d2 and d3. Search Strongest 6 Peaks. Range 0.08A.",
        "Expanded Match for Multiphase Sample. Match d1, d2 and d3. Search Strongest 30 Peaks, Range 0.08A.",
    };
    Label4 = new QLabel(QStringLiteral("Data Set to Search:"), Frame1);
    Combo1 = new QComboBox(Frame1);
    Combo1->setEditable(false);
    Label4->setBuddy(Combo1);

    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Label1);
    frame->addWidget(Label6);
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(captions[i]), Frame1);
        frame->addWidget(Option1[i]);
    }
    auto* dataSet = new QHBoxLayout;
    dataSet->addWidget(Label4);
    dataSet->addWidget(Combo1);
    dataSet->addStretch(1);
    frame->addLayout(dataSet);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(makeButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Load: option 0, the five data sets with the first shown.
    Option1[0]->setChecked(true);
    Combo1->addItems(MatchDataSets());
    Combo1->setCurrentIndex(0);
    platform::FitAndCentreOnScreen(this);
}

AutoSearchM::~AutoSearchM() = default;

void AutoSearchM::Command1_Click(int index) {
    if (unloaded()) return;
    if (index == 0) {
        CancelFlag = false;
        for (int i = 0; i < 4; ++i) {
            if (!Option1[i]->isChecked()) continue;
            SetMatchOption(i);
            break;
        }
        DataSet = Combo1->currentText();
        unload();
    } else if (index == 1) {
        cancel();
    }
}

void ShowAutoSearchM() { ShowAnalysisDialog<AutoSearchM>(); }
