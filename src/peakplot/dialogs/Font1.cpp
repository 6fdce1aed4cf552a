// The Fonts dialog (see Font1.h).
#include "peakplot/dialogs/Font1.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "platform/StartValues.h"
#include "platform/CommandRegistry.h"

using namespace platform;

namespace {

// An error of the Fonts dialog, shown under "Font Error".
void fontError(const QString& text) {
    MsgBox(text, vbExclamation, QStringLiteral("Font Error"));
    SetMousePointer(vbDefault);
}

}  // namespace

namespace {
// The values of the start (their initialisers); the reset restores them.
const auto kAtStart = KORVANE_START_VALUES(ChosenFontName, ChosenFontSize, ChosenFontBold, ChosenFontItalic, ChosenFontUnderline, ChosenFontColor, FontForTitle);
}  // namespace

// Restores the chosen font values to their start values and deletes the loaded dialog. That also
// drops its m_formLoaded flag, so the next Form_Load fills the face and size lists again.
void resetFontChoice() {
    kAtStart.restore();
    Font1::Unload();
}

// ---- OpenList ---------------------------------------------------------------

OpenList::OpenList(QWidget* parent) : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    edit = new QLineEdit(this);
    list = new QListWidget(this);
    box->addWidget(edit);
    box->addWidget(list);
    // The clicked text goes into the edit field before onClick runs, so the handler reads the
    // clicked value through text().
    connect(list, &QListWidget::itemClicked, this, platform::Guarded([this](QListWidgetItem* item) {
        edit->setText(item->text());
        if (onClick) onClick();
    }));
}

QString OpenList::text() const { return edit->text(); }
void OpenList::setText(const QString& text) { edit->setText(text); }
void OpenList::addItem(const QString& item) { list->addItem(item); }

// ---- Font1 ------------------------------------------------------------------

const std::array<long, Font1::SwatchCount> Font1::SwatchColors = {
    long(RGB(0, 0, 0)),       long(RGB(0, 255, 255)), long(RGB(0, 128, 128)), long(RGB(0, 0, 255)),
    long(RGB(0, 64, 128)),    long(RGB(255, 0, 0)),   long(RGB(255, 0, 255)), long(RGB(255, 255, 0)),
    long(RGB(128, 255, 128)), long(RGB(0, 128, 0)),   long(RGB(0, 64, 0)),    long(RGB(127, 127, 127)),
    long(RGB(128, 0, 0)),     long(RGB(128, 0, 128)),
};

void Font1::Unload() { delete loaded(); }

Font1::Font1() : QDialog(nullptr) {
    setObjectName(QStringLiteral("Font1"));
    setWindowTitle(QStringLiteral("Fonts"));
    setFixedSize(TwipsToPixelsX(5400), TwipsToPixelsY(4700));

    Frame2 = new QGroupBox(this);
    PlaceTwips(Frame2, 120, 60, 3720, 3060);
    Label1 = new QLabel(QStringLiteral("Fonts"), Frame2);
    PlaceTwips(Label1, 120, 120, 1900, 240);
    Combo1 = new OpenList(Frame2);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    PlaceTwips(Combo1, 120, 360, 2100, 1800);
    Label2 = new QLabel(QStringLiteral("Size"), Frame2);
    PlaceTwips(Label2, 2340, 120, 900, 240);
    Combo2 = new OpenList(Frame2);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    PlaceTwips(Combo2, 2340, 360, 1260, 1800);
    const char* const boxes[3] = {"Bold", "Italic", "Underline"};
    for (int i = 0; i < 3; ++i) {
        auto* c = new QCheckBox(QString::fromLatin1(boxes[i]), Frame2);
        c->setObjectName(QStringLiteral("Check3D1(%1)").arg(i));
        PlaceTwips(c, 120 + 1200 * i, 2220, 1150, 270);
        connect(c, &QCheckBox::clicked, this, platform::Guarded([this] { TakeChoice(); }));
        Check3D1[size_t(i)] = c;
    }
    Picture1 = new PictureBox(Frame2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    PlaceTwips(Picture1, 120, 2520, 3480, 480);

    Frame1 = new QGroupBox(this);
    PlaceTwips(Frame1, 120, 3180, 3720, 1380);
    for (int i = 0; i < SwatchCount; ++i) {
        auto* l = new QLabel(Frame1);
        l->setObjectName(QStringLiteral("Label4(%1)").arg(i));
        // The swatches sit seven to a row. For example, i = 9 gives column 2 and row 1, so it is
        // placed at left 180 + 1000 = 1180 and top 180 + 560 = 740 twips. Fourteen swatches fill
        // two rows.
        PlaceTwips(l, 180 + 500 * (i % 7), 180 + 560 * (i / 7), 420, 420);
        l->setAutoFillBackground(true);
        l->setFrameShape(QFrame::Box);
        l->installEventFilter(this);
        Label4[size_t(i)] = l;
    }

    const char* const buttons[2] = {"Cancel", "OK"};
    // Index 1 (OK) sits at the top, at 240, and Cancel sits below it at 1080.
    const int tops[2] = {1080, 240};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(buttons[i]), this);
        b->setObjectName(QStringLiteral("Command3D2(%1)").arg(i));
        // Neither button becomes the default, so Enter never clicks one; keyPressEvent swallows
        // Enter as well.
        b->setAutoDefault(false);
        PlaceTwips(b, 4020, tops[i], 1200, 600);
        connect(b, &QPushButton::clicked, this, platform::Guarded([this, i] { Command3D2_Click(i); }));
        Command3D2[size_t(i)] = b;
    }

    // Clicks in either list and on the check boxes redraw the sample at once. A size typed in the
    // field is only checked on Enter or OK.
    Combo1->onClick = [this] { TakeChoice(); };
    Combo2->onClick = [this] { TakeChoice(); };
    connect(Combo2->edit, &QLineEdit::returnPressed, this, platform::Guarded([this] { Combo2_KeyEnter(); }));
}

Font1::~Font1() { forget(this); }

void Font1::Form_Load() {
    // The guard makes everything below run once per dialog instance, so a second call does not
    // append the faces and sizes again.
    if (m_formLoaded) return;
    m_formLoaded = true;
    raise();
    DialogCancel = false;
    FitAndCentreOnScreen(this);
    if (!ChosenFontName.isEmpty()) {
        Combo1->setText(ChosenFontName);
        Combo2->setText(QString::number(ChosenFontSize));
    } else {
        Combo1->setText(QStringLiteral("Arial"));
        Combo2->setText(QStringLiteral("8"));
    }
    Check3D1[0]->setEnabled(true);
    Check3D1[1]->setEnabled(true);
    // The user cannot tick Underline, but readControls still reads its state.
    Check3D1[2]->setEnabled(false);
    for (int i = 0; i < SwatchCount; ++i) {
        QPalette pal = Label4[size_t(i)]->palette();
        pal.setColor(QPalette::Window, toQColor(uint32_t(SwatchColors[size_t(i)])));
        Label4[size_t(i)]->setPalette(pal);
        Label4[size_t(i)]->setLineWidth(1);
    }
    QStringList faces = QFontDatabase::families();
    faces.sort(Qt::CaseInsensitive);
    for (const QString& face : faces) Combo1->addItem(face);
    // This offers 6 to 12 in steps of 1, then 14 to 72 in steps of 2: 7 + 30 = 37 sizes.
    for (int size = 6; size <= 12; ++size) Combo2->addItem(QStringLiteral(" %1").arg(size));
    for (int size = 14; size <= 72; size += 2) Combo2->addItem(QStringLiteral(" %1").arg(size));
}

bool Font1::swatchMarked(int index) const {
    // A swatch counts as marked when its frame is thicker than 1. Label4_Click gives the chosen
    // swatch width 3 and resets the others to 1. An out-of-range index is never marked.
    return index >= 0 && index < SwatchCount && Label4[size_t(index)]->lineWidth() > 1;
}

bool Font1::readControls() {
    int16_t size = 0;
    // The size goes through Val and then an int16 conversion. If the conversion fails, "Overflow"
    // is shown and the check returns before anything is assigned, so every chosen value stays as
    // it was. The 6–72 range is not checked here.
    if (!vb::TryCInt(vb::Val(Combo2->text()), size)) {
        fontError(QStringLiteral("Overflow"));
        return false;
    }
    ChosenFontName = Combo1->text();
    ChosenFontSize = size;
    ChosenFontBold = Check3D1[0]->isChecked();
    ChosenFontItalic = Check3D1[1]->isChecked();
    ChosenFontUnderline = Check3D1[2]->isChecked();
    return true;
}

void Font1::drawSample() {
    PictureBox& s = *Picture1;
    s.setFontSize(ChosenFontSize);
    s.setFontName(ChosenFontName);
    s.setFontSize(ChosenFontSize);
    s.setFontItalic(ChosenFontItalic);
    s.setFontBold(ChosenFontBold);
    s.setFontUnderline(ChosenFontUnderline);
    s.setForeColor(uint32_t(ChosenFontColor));
    s.Cls();
    const QString sample = QStringLiteral("Sample");
    // The text is centred in the box. For example, a scale width of 200 and a text width of 60
    // give CurrentX = 100 − 30 = 70.
    s.CurrentX = s.ScaleWidth() / 2 - s.TextWidth(sample) / 2;
    s.CurrentY = s.ScaleHeight() / 2 - s.TextHeight(sample) / 2;
    s.Print(sample);
}

// readControls has already stored the new values when drawing runs, so a face that fails to draw
// stays in the Chosen variables. An invalid-property error is reported as an unusable font; any
// other error shows its own description.
bool Font1::TakeChoice() {
    if (!readControls()) return false;
    try {
        drawSample();
    } catch (const RuntimeError& e) {
        if (e.number() == errInvalidPropertyValue)
            fontError(QStringLiteral("This font is not available. Please select a True Type font"));
        else
            fontError(e.description());
        return false;
    }
    return true;
}

void Font1::Label4_Click(int index) {
    if (index < 0 || index >= SwatchCount) return;
    Label4[size_t(MarkedSwatch)]->setLineWidth(1);
    Label4[size_t(index)]->setLineWidth(3);
    MarkedSwatch = index;
    // The colour is stored before the redraw, so the sample is drawn in the newly picked swatch
    // colour.
    ChosenFontColor = SwatchColors[size_t(index)];
    TakeChoice();
}

void Font1::Combo2_KeyEnter() {
    const double value = vb::Val(Combo2->text());
    // An out-of-range size is replaced by 16 without a redraw, and a valid size is left as typed,
    // also without a redraw.
    if (value < 6 || value > 72) {
        MsgBox(QStringLiteral("Enter a Value Between 6 and 72"), vbOKOnly, QStringLiteral("Incorrect Size"));
        Combo2->setText(QStringLiteral("16"));
    }
}

void Font1::Command3D2_Click(int index) {
    // OK checks, in order, the size range, the int16 conversion and whether the face is usable.
    // Any failure keeps the dialog open. Cancel does not undo values that earlier clicks already
    // wrote into the Chosen variables; it only sets DialogCancel and clears FontForTitle.
    if (index == 1) {
        // OK: the size must lie in the offered range.
        const double value = vb::Val(Combo2->text());
        if (value < 6 || value > 72) {
            MsgBox(QStringLiteral("Enter a Value Between 6 and 72"), vbOKOnly, QStringLiteral("Incorrect Size"));
            Combo2->setText(QStringLiteral("16"));
            return;
        }
        if (!readControls()) return;
        if (!Surface::isUsableFace(ChosenFontName)) {
            fontError(QStringLiteral("Please select a True Type font"));
            return;
        }
        QDialog::done(Accepted);
    } else {
        DialogCancel = true;
        FontForTitle = false;
        QDialog::done(Rejected);
    }
}

// Escape and the close button go through Cancel, so DialogCancel is set for ChooseFont.
void Font1::reject() { Command3D2_Click(0); }

// Enter in the size field runs its check; Enter anywhere else does nothing
// (no button is the dialog's default).
void Font1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Font1::eventFilter(QObject* watched, QEvent* event) {
    // A mouse release over a swatch label counts as its click and is consumed. Every other event
    // goes on to QDialog.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < SwatchCount; ++i)
            if (watched == Label4[size_t(i)]) {
                Label4_Click(i);
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}

bool ChooseFont() {
    Font1* dialog = Font1::instance();
    dialog->Form_Load();
    ShowModal(dialog);
    // The flag is cleared once read, so the next call does not see this cancel. Form_Load resets
    // it only on an instance's first load.
    if (DialogCancel) {
        DialogCancel = false;
        return false;
    }
    return true;
}

// The underline is always false here, matching StoreAxesLFont and StoreAxesTFont.
FontSpec ChosenAxisFont() {
    return FontSpec{ChosenFontName, ChosenFontItalic, false, float(ChosenFontSize), ChosenFontBold,
                    double(ChosenFontColor)};
}

std::optional<FontChoice> ChooseFontChoice() {
    // Returns nullopt when the dialog was cancelled. Otherwise it returns the values that OK last
    // read from the controls.
    if (!ChooseFont()) return std::nullopt;
    return FontChoice{ChosenFontName,   ChosenFontSize,      ChosenFontBold,
                      ChosenFontItalic, ChosenFontUnderline, ChosenFontColor};
}
