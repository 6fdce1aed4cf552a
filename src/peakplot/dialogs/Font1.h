// The Fonts dialog: one shared modal dialog through which every font the
// program draws with is chosen (axis numbers and titles, plot title, peak
// labels, annotation texts, in peak-pattern and scan windows alike).
//
// The dialog changes no font itself.  It leaves its choice in the Chosen...
// values below and sets DialogCancel when it was cancelled; each caller
// shows it (ChooseFont), tests the result and copies what it uses.  OK and
// Cancel only hide the dialog, so its controls keep their state from one use
// to the next; its load runs once.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "peakplot/PlotSettings.h"

#include "platform/SharedWindow.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {
class PictureBox;
}

// The choice of the last OK (or of the clicks before a Cancel).
inline QString ChosenFontName;     // empty until a choice was first stored
inline int ChosenFontSize = 0;     // whole points
inline bool ChosenFontBold = false;
inline bool ChosenFontItalic = false;
inline bool ChosenFontUnderline = false;  // never set: the box cannot be ticked
inline long ChosenFontColor = 0;   // RGB of the swatch clicked last
// Set by the Title dialog's Font button, cleared by Cancel of the Fonts
// dialog and by the window that takes the title font over.
inline bool FontForTitle = false;

void resetFontChoice();

// A text field with its list always open below it: a click in the list puts
// the item into the field.
class OpenList : public QWidget {
public:
    explicit OpenList(QWidget* parent = nullptr);
    QLineEdit* edit = nullptr;
    QListWidget* list = nullptr;
    QString text() const;
    void setText(const QString& text);
    void addItem(const QString& item);
    // Run after a click in the list has put its item into the field.
    std::function<void()> onClick;
};

class Font1 : public QDialog, public platform::SharedWindow<Font1, platform::LoadOnCreate::No> {
    Q_OBJECT
public:
    static constexpr int SwatchCount = 14;
    // The swatch colours, RGB, in index order.
    static const std::array<long, SwatchCount> SwatchColors;

    // The shared instance is created on first use (without its load);
    // Unload destroys it.
    static void Unload();
    ~Font1() override;

    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;           // "Fonts"
    OpenList* Combo1 = nullptr;         // face names
    QLabel* Label2 = nullptr;           // "Size"
    OpenList* Combo2 = nullptr;         // sizes " 6" .. " 72"
    std::array<QCheckBox*, 3> Check3D1{};   // "Bold", "Italic", "Underline"
    platform::PictureBox* Picture1 = nullptr;  // the sample
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, SwatchCount> Label4{};  // colour swatches
    std::array<QPushButton*, 2> Command3D2{};   // (0) "Cancel", (1) "OK"

    // The swatch marked last.
    int MarkedSwatch = 0;
    bool swatchMarked(int index) const;

    // Load: runs when the dialog is first shown.
    void Form_Load();
    // The controls' choice into the Chosen... values, and the sample redrawn
    // in it (a click on a box, in a list, or on a swatch).  False after its
    // message when the sample cannot take the font.
    bool TakeChoice();
    void Label4_Click(int index);
    // Enter in the size field: 6 to 72, else a message and "16".
    void Combo2_KeyEnter();
    void Command3D2_Click(int index);

    // Escape and the close box: Cancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class platform::SharedWindow<Font1, platform::LoadOnCreate::No>;
    Font1();
    // Reads the controls into the Chosen... values; false (after its
    // message) when the size does not fit a whole number of points.
    bool readControls();
    void drawSample();
    bool m_formLoaded = false;
};

// Shows the Fonts dialog modally (loading it on first use).  True when a
// font was chosen; after Cancel DialogCancel is reset and the result is
// false, so the caller changes nothing.
bool ChooseFont();

// The dialog's last choice as the font of axis numbers or axis titles: never
// underlined, whatever the dialog's underline box says.
FontSpec ChosenAxisFont();

// A choice of the Fonts dialog as one value, for a dialog that holds it
// until its own OK.
struct FontChoice {
    QString name;
    int size = 0;
    bool bold = false, italic = false, underline = false;
    long color = 0;
};
// ChooseFont, with the choice returned on OK and nothing after Cancel.
std::optional<FontChoice> ChooseFontChoice();
