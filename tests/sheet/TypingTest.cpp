// Typing into the real sheet the way a hand does: keys with Shift for
// capitals, function keys, Insert and Ctrl+Z while a cell is open.
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include "EditingFixture.h"
#include "platform/Dialogs.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

namespace {

class TypingTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame()));
        grid->setFocus();
    }
    QWidget* focus() const { return QApplication::focusWidget() ? QApplication::focusWidget() : grid; }
    // One key as a keyboard sends it: capitals and shifted signs with Shift
    // held (Shift goes down first, as on a real keyboard).
    void type(const QString& text) {
        for (QChar ch : text) {
            const char c = ch.toLatin1();
            const bool shifted = ch.isUpper() || QStringLiteral("()_+:\"<>?!@#$%^&*{}|~").contains(ch);
            QTest::keyClick(focus(), c, shifted ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), k, m); }
    void typeCell(int col, int row, const QString& text) {
        activate(col, row);
        grid->setFocus();
        type(text);
        key(Qt::Key_Return);
    }
    bool editorOpen() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }
};

TEST_F(TypingTest, NamesAndFormulasWithCapitalsLandInTheirCells) {
    const struct {
        int col;
        QString text;
    } cells[] = {{NameCol, "Quartz"}, {NameCol, "SiO2"}, {NameCol, "CaCO3"},
                 {hklCol, "1 0 1"},   {NameCol, "Fe2O3 (Hematite)"}, {TwoTCol, "26.636"}};
    int row = 2;
    for (const auto& cell : cells) {
        typeCell(cell.col, row, cell.text);
        EXPECT_EQ(grid->GetText(cell.col, row), cell.text);
        ++row;
    }
    EXPECT_TRUE(dirty());
}

TEST_F(TypingTest, KeysTheOpenCellDoesNotUseLeaveItsTextAlone) {
    // Each key pressed while a cell is open, between two typed halves.  (Alt
    // alone is left out: its release hands the keyboard to the menu bar.)
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {{"Shift", Qt::Key_Shift, Qt::ShiftModifier},   {"Ctrl", Qt::Key_Control, Qt::ControlModifier},
                {"F1", Qt::Key_F1, Qt::NoModifier},            {"F5", Qt::Key_F5, Qt::NoModifier},
                {"Shift+F12", Qt::Key_F12, Qt::ShiftModifier}, {"Insert", Qt::Key_Insert, Qt::NoModifier},
                {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier},    {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier},
                {"Caps Lock", Qt::Key_CapsLock, Qt::NoModifier}};
    int row = 2;
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        activate(NameCol, row);
        grid->setFocus();
        type("Si");
        ASSERT_TRUE(editorOpen());
        key(k.key, k.mods);
        type("O2");
        key(Qt::Key_Return);
        // Ctrl+Z in the open cell takes back what it typed there; every
        // other key leaves the text as typed.
        const QString expected = k.key == Qt::Key_Z ? QStringLiteral("O2") : QStringLiteral("SiO2");
        EXPECT_EQ(grid->GetText(NameCol, row), expected);
        ++row;
    }
    // The sheet still answers: a last name goes in as typed.
    typeCell(NameCol, row, "Calcite");
    EXPECT_EQ(grid->GetText(NameCol, row), "Calcite");
}

TEST_F(TypingTest, ANumberBeyondSinglePrecisionStopsTheReadOfTheSheet) {
    const struct {
        int col;
        const char* text;
        bool refused;
    } cases[] = {{TwoTCol, "1e39", true},        {IntensityCol, "-2E+40", true}, {DCol, "3.5e38", true},
                 {ColorCol, "1e300", true},      {DCol, "3.4e38", false},        {ColorCol, "1e-50", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        frame()->mdiArea->setActiveSubWindow(sheet->subWindow());
        typeCell(TwoTCol, 2, "26.636");
        typeCell(IntensityCol, 2, "100");
        typeCell(c.col, 2, c.text);
        const int sheets = int(frame()->mdiArea->subWindowList().size());
        testing_support::DialogScript script;
        if (c.refused) script.answer(platform::vbOK);
        frame()->menuItem("mnuCalc1", 1)->trigger();  // Calc > D-spacings
        if (c.refused) {
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.last().prompt, "Overflow");
            EXPECT_EQ(script.last().title, "Error Reading Grid");
            EXPECT_EQ(script.last().style, platform::vbExclamation);
            EXPECT_EQ(frame()->mdiArea->subWindowList().size(), sheets);
            EXPECT_EQ(ActiveSheet(), sheet);
        } else {
            EXPECT_TRUE(script.messages().empty());
            EXPECT_EQ(frame()->mdiArea->subWindowList().size(), sheets + 1);
        }
        for (int col : {TwoTCol, IntensityCol, DCol, ColorCol}) grid->SetText(col, 2, QString());
    }
}

}  // namespace
