#include "match/SearchMatch1.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "match/MatchValues.h"
#include "minerals/MineralData.h"
#include "platform/Vb.h"
#include "platform/Desktop.h"

const QStringList& MatchDataSets() {
    static const QStringList sets = [] {
        QStringList s;
        for (const MineralTable& t : MineralTables) s << QString::fromLatin1(t.dataSet);
        return s;
    }();
    return sets;
}

SearchMatch1::SearchMatch1(QWidget* parent) : AnalysisDialog(parent) {
    setObjectName(QStringLiteral("SearchMatch1"));
    setWindowTitle(QStringLiteral("Search/Match"));

    Label7 = new QLabel(QStringLiteral("Set Filter"), this);
    QFont bold = Label7->font();
    bold.setBold(true);
    Label7->setFont(bold);

    Frame1 = new QGroupBox(this);
    static const char* const captions[4] = {
        "Accurate Match for Single Phase Sample. Match d1, d2 and d3. Search Strongest 6 Peaks.",
        "Accurate Match for Multiphase Sample. Match, d1, d2 and d3. Search Strongest 50 Peaks.",
        "Expanded Match for Single Phase Sample. Match d1, d2 or d3. Search Strongest 6 Peaks.",
        "Expanded Match for Multiphase Sample. Match d1, d2 or d3. Search Strongest 50 Peaks.",
    };
    auto* options = new QVBoxLayout(Frame1);
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(captions[i]), Frame1);
        options->addWidget(Option1[i]);
    }

    Label1 = new QLabel(QStringLiteral("Search for d-spacings within plus/minus:"), this);
    Text1 = new QLineEdit(QStringLiteral("0.01"), this);
    Text1->setFixedWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    Label1->setBuddy(Text1);
    Label2 = new QLabel(QStringLiteral("Angstroms"), this);
    auto* tolerance = new QHBoxLayout;
    tolerance->addWidget(Label1);
    tolerance->addWidget(Text1);
    tolerance->addWidget(Label2);
    tolerance->addStretch(1);

    Label4 = new QLabel(QStringLiteral("Data Set to Search:"), this);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(false);
    Label4->setBuddy(Combo1);
    auto* dataSet = new QHBoxLayout;
    dataSet->addWidget(Label4);
    dataSet->addWidget(Combo1);
    dataSet->addStretch(1);

    Label3 = noteLabel(QStringLiteral("This option will perform a search/match on extracted peaks using the inbuilt "
                                      "minerals database.  This may take a minute."),
                       this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label7);
    layout->addWidget(Frame1);
    layout->addLayout(tolerance);
    layout->addLayout(dataSet);
    layout->addWidget(Label3);
    layout->addLayout(makeButtons());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Load: option 0, the five data sets with the first shown.
    Option1[0]->setChecked(true);
    Combo1->addItems(MatchDataSets());
    Combo1->setCurrentIndex(0);
    platform::FitAndCentreOnScreen(this);
}

SearchMatch1::~SearchMatch1() = default;

void SearchMatch1::Command1_Click(int index) {
    if (unloaded()) return;
    if (index == 0) {
        const float tolerance = vb::ValS(Text1->text());
        if (tolerance < 0.0f) {
            refuseNumber();
            return;
        }
        CancelFlag = false;
        int chosen = -1;
        for (int i = 0; i < 4 && chosen < 0; ++i)
            if (Option1[i]->isChecked()) chosen = i;
        SetMatchOption(chosen);
        DataSet = Combo1->currentText();
        SearchTolerance = tolerance;
        unload();
    } else if (index == 1) {
        cancel();
    }
}

void ShowSearchMatch1() { ShowAnalysisDialog<SearchMatch1>(); }
