/*
 * Builds the Search/Match options dialog and the helpers it shares with other dialogs: the four
 * match-option radio buttons and the data set row. Calculate (index 0) checks the tolerance, then
 * stores the option, the data set and the tolerance in the program-wide settings and unloads the
 * dialog. Cancel (index 1) cancels. ShowSearchMatch1 shows the dialog through ShowAnalysisDialog.
 */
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
    // The list is built on the first call, from MineralTables in table order, and the same list is
    // returned from then on.
    static const QStringList sets = [] {
        QStringList s;
        for (const MineralTable& t : MineralTables) s << QString::fromLatin1(t.dataSet);
        return s;
    }();
    return sets;
}

void addMatchOptions(QRadioButton* (&Option1)[4], const char* const (&captions)[4], QVBoxLayout* into,
                     QWidget* parent) {
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(captions[i]), parent);
        into->addWidget(Option1[i]);
    }
    // The first option starts checked, so chosenMatchOption gives -1 only if every button has been
    // unchecked.
    Option1[0]->setChecked(true);
}

int chosenMatchOption(QRadioButton* const (&Option1)[4]) {
    for (int i = 0; i < 4; ++i)
        if (Option1[i]->isChecked()) return i;
    // -1 means no option is checked.
    return -1;
}

QHBoxLayout* dataSetRow(QLabel*& Label4, QComboBox*& Combo1, QWidget* parent) {
    Label4 = new QLabel(QStringLiteral("Data Set to Search:"), parent);
    Combo1 = new QComboBox(parent);
    Combo1->setEditable(false);
    Combo1->addItems(MatchDataSets());
    // The first data set is selected, so the combo never offers an empty choice.
    Combo1->setCurrentIndex(0);
    // Links the label to the combo, so focus from the label goes to the list.
    Label4->setBuddy(Combo1);
    auto* row = new QHBoxLayout;
    row->addWidget(Label4);
    row->addWidget(Combo1);
    row->addStretch(1);
    return row;
}

SearchMatch1::SearchMatch1(QWidget* parent) : AnalysisDialog(parent) {
    setObjectName(QStringLiteral("SearchMatch1"));
    setWindowTitle(QStringLiteral("Search/Match"));

    Label7 = headingLabel(QStringLiteral("Set Filter"), this);

    Frame1 = new QGroupBox(this);
    static const char* const captions[4] = {
        "Accurate Match for Single Phase Sample. Match d1, d2 and d3. Search Strongest 6 Peaks.",
        "Accurate Match for Multiphase Sample. Match, d1, d2 and d3. Search Strongest 50 Peaks.",
        "Expanded Match for Single Phase Sample. Match d1, d2 or d3. Search Strongest 6 Peaks.",
        "Expanded Match for Multiphase Sample. Match d1, d2 or d3. Search Strongest 50 Peaks.",
    };
    addMatchOptions(Option1, captions, new QVBoxLayout(Frame1), Frame1);

    Label1 = new QLabel(QStringLiteral("Search for d-spacings within plus/minus:"), this);
    Text1 = new QLineEdit(QStringLiteral("0.01"), this);
    Label2 = new QLabel(QStringLiteral("Angstroms"), this);
    QHBoxLayout* tolerance = valueRow(Label1, Text1, Label2);

    QHBoxLayout* dataSet = dataSetRow(Label4, Combo1, this);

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
    // The dialog keeps the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    platform::FitAndCentreOnScreen(this);
}

SearchMatch1::~SearchMatch1() = default;

void SearchMatch1::Command1_Click(int index) {
    if (unloaded()) return;
    if (index == 0) {
        float tolerance = 0.0f;
        // A refused entry returns here with no setting changed and the dialog still open.
        if (!readNonNegative(Text1, tolerance)) return;
        CancelFlag = false;
        // The settings are stored only after the tolerance is accepted, so a refused entry leaves
        // the option, the data set and the tolerance as they were.
        SetMatchOption(chosenMatchOption(Option1));
        DataSet = Combo1->currentText();
        SearchTolerance = tolerance;
        // The dialog unloads only after every setting has been stored.
        unload();
    } else if (index == 1) {
        cancel();
    }
}

void ShowSearchMatch1() { ShowAnalysisDialog<SearchMatch1>(); }
