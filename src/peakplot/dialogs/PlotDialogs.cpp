// The Title, Set Peak Width and Peak Labels dialogs (see PlotDialogs.h).
#include "peakplot/dialogs/PlotDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "app/AppState.h"
#include "peakplot/dialogs/Font1.h"
#include "peakplot/PlotSettings.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "platform/Desktop.h"
#include "platform/CommandRegistry.h"

using namespace platform;

namespace {

// The object name carries the control's name with its index, as in "Command3D2(1)". Auto-default
// is off, so Enter in a field does not click whichever button last had the focus.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// ---- Title --------------------------------------------------------------------

SETTITLE::SETTITLE(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SETTITLE"));
    setWindowTitle(QStringLiteral("Title"));
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Title:"), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMinimumWidth(320);
    Command3D1 = button(QStringLiteral("OK"), QStringLiteral("Command3D1"), this);
    Command3D2[1] = button(QStringLiteral("Font"), QStringLiteral("Command3D2(1)"), this);
    Command3D2[0] = button(QStringLiteral("Cancel"), QStringLiteral("Command3D2(0)"), this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1, 1, 3);
    grid->addWidget(Command3D1, 1, 1);
    grid->addWidget(Command3D2[1], 1, 2);
    grid->addWidget(Command3D2[0], 1, 3);
    connect(Command3D1, &QPushButton::clicked, this, platform::Guarded([this] { Command3D1_Click(); }));
    // Each lambda captures its own index by value, so button 0 reaches Cancel and button 1 reaches
    // Font.
    for (int i = 0; i < 2; ++i)
        connect(Command3D2[size_t(i)], &QPushButton::clicked, this, platform::Guarded([this, i] { Command3D2_Click(i); }));
}

// OKFlag is cleared at each load because callers test it after ShowTitleDialog returns. A true
// value left from an earlier OK would otherwise read as OK for a cancelled showing.
void SETTITLE::Form_Load() {
    OKFlag = false;  // only OK sets it
    FitAndCentreOnScreen(this);
    Text1->setText(PlotTitle);
}

// The title font changes only when Font was used in this showing and its last Fonts dialog ended
// with OK. m_font lives in this instance, and each showing builds a new one, so no earlier choice
// carries over.
void SETTITLE::Command3D1_Click() {
    OKFlag = true;
    PlotTitle = Text1->text();
    if (m_font) {
        TitleFont = m_font->name;
        TitleFontSize = float(m_font->size);
        TitleFontBold = m_font->bold;
        TitleFontItalic = m_font->italic;
        TitleFontUnderline = m_font->underline;
        TitleFontColor = m_font->color;
        FontForTitle = true;
    }
    QDialog::done(Accepted);
}

// Font keeps the dialog open. A Cancel in the Fonts dialog sets m_font to empty, which also drops
// a font picked earlier in this same showing. Cancel clears FontForTitle, so no window takes a
// title font from this showing.
void SETTITLE::Command3D2_Click(int index) {
    if (index == 1) {
        m_font = ChooseFontChoice();
        return;
    }
    OKFlag = false;
    FontForTitle = false;
    QDialog::done(Rejected);
}

// Escape and the close box go through Cancel, so OKFlag and FontForTitle are cleared on every way
// out but OK.
void SETTITLE::reject() { Command3D2_Click(0); }

// ---- Set Peak Width ---------------------------------------------------------------

SetPeak::SetPeak(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SetPeak"));
    setWindowTitle(QStringLiteral("Set Peak Width"));
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Peak Width (0.005 to 0.02):"), this);
    Label2 = new QLabel(QStringLiteral("Peak width is a percentage of the full scale"), this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Command3D1[0] = button(QStringLiteral("OK"), QStringLiteral("Command3D1(0)"), this);
    Command3D1[1] = button(QStringLiteral("Default"), QStringLiteral("Command3D1(1)"), this);
    Command3D2 = button(QStringLiteral("Cancel"), QStringLiteral("Command3D2"), this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Label2, 1, 0, 1, 2);
    auto* row = new QHBoxLayout();
    row->addWidget(Command3D1[0]);
    row->addWidget(Command3D1[1]);
    row->addWidget(Command3D2);
    grid->addLayout(row, 2, 0, 1, 2);
    for (int i = 0; i < 2; ++i)
        connect(Command3D1[size_t(i)], &QPushButton::clicked, this, platform::Guarded([this, i] { Command3D1_Click(i); }));
    connect(Command3D2, &QPushButton::clicked, this, platform::Guarded([this] { Command3D2_Click(); }));
}

// The field always starts empty and is not filled from Peakwidth. Default puts ".007" into it
// without closing the dialog.
void SetPeak::Form_Load() {
    OKFlag = false;
    FitAndCentreOnScreen(this);
    Text1->clear();
}

// Index 1 is Default and index 0 is OK.
void SetPeak::Command3D1_Click(int index) {
    if (index == 1) {
        Text1->setText(QStringLiteral(".007"));
        return;
    }
    // Both bounds are accepted. For example, ".007" gives 0.007 and is stored as Peakwidth. "0.03"
    // is above 0.02, so the message shows, the dialog stays open and OKFlag stays false.
    const double width = vb::Val(Text1->text());
    if (width < 0.005 || width > 0.02) {
        MsgBox(QStringLiteral("The peak width is incorrect.  You must use values between 0.005 and 0.02"),
               vbExclamation, QStringLiteral("Bad Data"));
        return;
    }
    OKFlag = true;
    Peakwidth = float(width);
    QDialog::done(Accepted);
}

void SetPeak::Command3D2_Click() {
    OKFlag = false;
    QDialog::done(Rejected);
}

void SetPeak::reject() { Command3D2_Click(); }

// ---- Peak Labels ------------------------------------------------------------------

SetLabels::SetLabels(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SetLabels"));
    setWindowTitle(QStringLiteral("Peak Labels"));
    auto* box = new QVBoxLayout(this);

    auto* user = new QGroupBox(QStringLiteral("User Label"), this);
    auto* userBox = new QVBoxLayout(user);
    Text1 = new QLineEdit(user);
    Text1->setObjectName(QStringLiteral("Text1"));
    userBox->addWidget(Text1);
    box->addWidget(user);

    auto* types = new QGroupBox(QStringLiteral("Peak Labels"), this);
    auto* typeBox = new QGridLayout(types);
    // Captions are in index order 1 to 6, and LabelOpt[0] stays null. The buttons fill three rows
    // per column, so i = 4 ("hkl") lands in row 0, column 1.
    const char* const captions[6] = {"two-theta", "d-spacing", "intensity", "hkl", "crystal name", "user label"};
    for (int i = 1; i <= 6; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(captions[i - 1]), types);
        b->setObjectName(QStringLiteral("LabelOpt(%1)").arg(i));
        typeBox->addWidget(b, (i - 1) % 3, (i - 1) / 3);
        connect(b, &QRadioButton::clicked, this, platform::Guarded([this, i] { LabelOpt_Click(i); }));
        LabelOpt[size_t(i)] = b;
    }
    box->addWidget(types);

    auto* which = new QGroupBox(QStringLiteral("Plot Labels"), this);
    auto* whichBox = new QHBoxLayout(which);
    const char* const whichCaptions[2] = {"all peaks", "current peak"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(whichCaptions[i]), which);
        b->setObjectName(QStringLiteral("Option3D1(%1)").arg(i));
        whichBox->addWidget(b);
        connect(b, &QRadioButton::clicked, this, platform::Guarded([this, i] { Option3D1_Click(i); }));
        Option3D1[size_t(i)] = b;
    }
    box->addWidget(which);

    auto* row = new QHBoxLayout();
    const char* const buttons[3] = {"Cancel", "OK", "Font..."};
    // Buttons are made in the order 2, 0, 1, so the row reads "Font...", "Cancel", "OK" from left
    // to right. The indices keep Cancel at 0, OK at 1 and Font at 2.
    for (int i : {2, 0, 1}) {
        Command3D2[size_t(i)] = button(QString::fromLatin1(buttons[i]), QStringLiteral("Command3D2(%1)").arg(i), this);
        row->addWidget(Command3D2[size_t(i)]);
        connect(Command3D2[size_t(i)], &QPushButton::clicked, this, platform::Guarded([this, i] { Command3D2_Click(i); }));
    }
    box->addLayout(row);
}

// No radio button starts checked. m_type is None and m_all is true even though "all peaks" is not
// ticked, so OK without any click turns labels on with LabelType None for all peaks. The
// user-label field stays disabled until "user label" is picked.
void SetLabels::Form_Load() {
    Text1->setEnabled(false);
    Text1->setText(UserLabel);
    m_all = true;
    m_type = LabelKind::None;
}

// Slot 0 of the table is unused, so each button index maps straight to its kind; index 6 maps to
// Text. Indices outside 1 to 6 change nothing.
void SetLabels::LabelOpt_Click(int index) {
    static const QLatin1String types[7] = {QLatin1String(""), LabelKind::TwoTheta, LabelKind::dSpacing, LabelKind::Intensity,
                                           LabelKind::hkl,    LabelKind::Name,     LabelKind::Text};
    if (index < 1 || index > 6) return;
    m_type = types[index];
    Text1->setEnabled(index == 6);
}

// Index 0 ("all peaks") sets m_all; index 1 ("current peak") clears it.
void SetLabels::Option3D1_Click(int index) { m_all = index == 0; }

// Font (index 2) keeps the dialog open. Its result replaces any earlier font of this showing, and
// a Cancel in the Fonts dialog clears it.
void SetLabels::Command3D2_Click(int index) {
    if (index == 2) {
        m_font = ChooseFontChoice();
        return;
    }
    if (index == 1) {
        ShowLabels = true;
        LabelType = m_type;
        UserLabel = Text1->text();
        LabelAllPeaks = m_all;
        if (m_font) {
            FontName = m_font->name;
            FontItalic = m_font->italic;
            FontBold = m_font->bold;
            FontUnderline = false;  // peak labels are never underlined
            FontSize = float(m_font->size);
            FontColor = m_font->color;
        }
        QDialog::done(Accepted);
        return;
    }
    // Cancel and the close box leave ShowLabels as it was: it also decides
    // whether the scan windows draw their placed labels.
    QDialog::done(Rejected);
}

// Escape and the close box take the Cancel path through index 0.
void SetLabels::reject() { Command3D2_Click(0); }

// ---- Showing ----------------------------------------------------------------------

namespace {

// Each showing builds a new dialog, which unique_ptr destroys once ShowModal returns. No field or
// font choice outlives a showing. Form_Load must run first because it sets the flags and fields
// the dialog opens with.
template <class Dialog>
void showOnce() {
    auto dialog = std::make_unique<Dialog>();
    dialog->Form_Load();
    ShowModal(dialog.get());
}

}  // namespace

void ShowTitleDialog() { showOnce<SETTITLE>(); }
void ShowPeakWidthDialog() { showOnce<SetPeak>(); }
bool ShowLabelsDialog() {
    auto dialog = std::make_unique<SetLabels>();
    dialog->Form_Load();
    ShowModal(dialog.get());
    // Only the OK branch of Command3D2_Click calls done(Accepted). Cancel, Escape and the close
    // box all end with Rejected.
    return dialog->result() == QDialog::Accepted;  // only OK accepts
}
