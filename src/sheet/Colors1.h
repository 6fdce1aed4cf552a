// The colour palette window and the colour commands of the frame's Options
// menu: Colors... (the window), Assign Crystal Colors (colour numbers by
// crystal name written into the sheet) and Auto Colors (the same numbering
// at every plot).  The palette Colors and AutoColors are in
// sheet/SheetValues.h; the numbering itself is AssignColors (sheet/Colors.h).
#pragma once

#include <QDialog>
#include <array>

#include "platform/SharedWindow.h"

class QCloseEvent;
class QLabel;
class QPushButton;

// "Colors": one shared instance, shown without waiting, so that the user can
// go on working in the sheets while it is open.
class Colors1 : public QDialog, public platform::SharedWindow<Colors1> {
    Q_OBJECT
public:
    static constexpr int SwatchCount = 42;

    ~Colors1() override;

    // Swatches 0..41 in 6 columns of 7, numbered down each column: swatch k
    // shows palette entry k + 1.
    std::array<QLabel*, SwatchCount> Label1{};
    // (0) "Insert", (1) "OK", (2) "Edit..."
    std::array<QPushButton*, 3> Command3D1{};

    // The colour number that Insert writes and Edit... changes (1..42), and
    // the swatch clicked last (0..41).
    int SelectedColor = 1;
    int SelectedSwatch = 0;

    void Form_Load();
    // A click on swatch k: it takes the selected look, the swatch selected
    // before gets its border back.
    void Label1_Click(int index);
    void Command3D1_Click(int index);
    // Insert: SelectedColor into the colour cell of the active sheet's active
    // row (below the headings), then the cell below becomes active; the
    // sheet is marked changed.
    void Insert();
    // Edit...: the selected palette entry through the colour dialog.
    void EditColor();
    // Whether swatch k shows the selected look.
    bool swatchSelected(int index) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class platform::SharedWindow<Colors1>;
    Colors1();
    void paintSwatch(int index);
    void setSwatchBorder(int index, bool border);
};

// Options > Colors...: shows the shared window.
void ShowColors();
// Options > Assign Crystal Colors: numbers the active sheet's rows by crystal
// name (2, 3, ..., 43, then 2 again) into its colour column, each number
// with one leading blank, and marks the sheet changed.  A sheet of more than
// 250 rows is refused and left as it was.
void AssignCrystalColors();
// Options > Auto Colors, after the click has moved the item's check mark:
// AutoColors follows the mark.
void mnuAutoColors_Click();
