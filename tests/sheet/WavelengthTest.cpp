/*
 * Tests reading a wavelength entry of the form name=value into WavelengthValue, the built-in list
 * of fifteen entries, and the Set Wavelength dialog. SetWaveTest opens the dialog from its menu
 * item, and a DialogScript hands it to a lambda that works the combo box and buttons. The checks
 * then read the globals Wavelength, WavelengthValue, Wavelengths and WaveCount and the frame's
 * status labels. As these tests use them, Command3D1 is OK, Command3D2 is Add, Command3D3 is
 * Delete and Command3D4 is Cancel.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "sheet/Wavelength.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;

namespace {

// The list FactoryWavelengths must return, in this order; SetUp copies its first three entries
// into the list the dialog offers.
const QStringList kFactory{"CuKa=1.541838", "CuKa1=1.540562", "CuKa2=1.544390", "CoKa=1.790260",
                           "CoKa1=1.788965", "CoKa2=1.792850", "FeKa=1.937355", "FeKa1=1.936042",
                           "FeKa2=1.939980", "CrKa=2.291002", "CrKa1=2.28970",  "CrKa2=2.293606",
                           "MoKa=0.710730",  "MoKa1=0.709300", "MoKa2=0.713590"};

// A number at the start of an entry wins and the rest is ignored, so "2nd=1.54" gives 2. Only when
// that start reads as zero is the text after the first equals sign read, so "0=1.5" gives 1.5 and
// "CuKa=1.54=2" gives 1.54. A comma ends the number, so "1,54" gives 1, and an entry with no
// number gives 0.
TEST(ParseWavelength, TheLeadingNumberWinsAndOnlyZeroLooksAfterTheEqualsSign) {
    struct Case {
        const char* entry;
        float value;
    } cases[] = {
        {"CuKa=1.541838", 1.541838f},
        {"CoKa=1.7902", 1.7902f},
        {"2nd=1.54", 2.0f},
        {"1.54 CuKa", 1.54f},
        {"1.7902", 1.7902f},
        {"CuKa=1.54=2", 1.54f},
        {"Cu Ka = 1.7902", 1.7902f},
        {"Copper K-alpha, weighted mean of alpha1 and alpha2 lines=1.541838", 1.541838f},
        {"X=-1.5", -1.5f},
        {"CuKa=", 0.0f},
        {"CuKa", 0.0f},
        {"", 0.0f},
        {"0=1.5", 1.5f},
        {"CuKa=1,54", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Wavelength = QString::fromLatin1(c.entry);
        // No case expects this value, so each case shows that ParseWavelength wrote its result;
        // the hourglass set next must be back to the default pointer afterwards.
        WavelengthValue = 99.0;
        SetMousePointer(vbHourglass);
        ParseWavelength();
        EXPECT_EQ(WavelengthValue, double(c.value));
        EXPECT_EQ(MousePointer(), vbDefault);
    }
}

// None of the fifteen factory entries starts with a number, so each must parse to the text after
// its equals sign read as a float.
TEST(ParseWavelength, TheFactoryListHoldsFifteenEntriesThatAllParse) {
    ASSERT_EQ(FactoryWavelengths(), kFactory);
    for (const QString& entry : FactoryWavelengths()) {
        SCOPED_TRACE(entry.toStdString());
        EXPECT_EQ(WavelengthOf(entry), entry.section('=', 1).toFloat());
    }
}

class SetWaveTest : public ::testing::Test {
protected:
    // Every case starts from the same three-entry list with CuKa chosen and shown; Label2 gets a
    // marker so a test can tell whether the status line was refreshed.
    void SetUp() override {
        createFrame();
        // list() reads from index 1 upward, so these entries are meant to sit at indices 1 to 3.
        for (int i = 0; i < 3; ++i) Wavelengths.push_back(kFactory[i]);
        WaveCount = 3;
        Wavelength = "CuKa=1.541838";
        WavelengthValue = 1.541838f;
        frame()->ShowWavelength();
        frame()->Label2->setText("unchanged");
    }
    // Opens Set Wavelength from the menu; `act` works the dialog.
    void runDialog(DialogScript& script, std::function<void(SetWave*)> act) {
        // The script calls this when the program shows its modal dialog. A dialog of another type
        // fails the test and yields 0; otherwise the dialog's own result is returned, as left by
        // whichever button act clicked.
        script.onModal([act](QDialog* d) {
            auto* dlg = dynamic_cast<SetWave*>(d);
            EXPECT_NE(dlg, nullptr);
            if (dlg) act(dlg);
            return dlg ? dlg->result() : 0;
        });
        frame()->menuItem("mnuWave")->trigger();
    }
    static QStringList list() {
        QStringList l;
        for (int k = 1; k <= WaveCount; ++k) l << Wavelengths[size_t(k)];
        return l;
    }
    static QStringList items(SetWave* dlg) {
        QStringList l;
        for (int i = 0; i < dlg->Combo1->count(); ++i) l << dlg->Combo1->itemText(i);
        return l;
    }
};

TEST_F(SetWaveTest, OkTakesTheChosenEntryAndRefreshesTheStatusLine) {
    Main1* sheet = ActiveSheet();
    // Row and Col are set to 1 so that the expected "ROW: 7  COL: 4" can only come from the grid's
    // current index, whose zero-based (6, 3) is shown one-based.
    sheet->Grid1->Row = 1;
    sheet->Grid1->Col = 1;
    sheet->Grid1->setCurrentIndex(sheet->Grid1->model()->index(6, 3));  // grid row 7, column 4
    frame()->Label2->setText("stale");
    DialogScript script;
    runDialog(script, [](SetWave* dlg) {
        EXPECT_EQ(dlg->windowTitle(), "Set Wavelength");
        EXPECT_EQ(items(dlg), kFactory.mid(0, 3));
        EXPECT_EQ(dlg->Combo1->currentText(), "CuKa=1.541838");
        dlg->Combo1->setCurrentIndex(1);
        dlg->Command3D1_Click();
    });
    EXPECT_EQ(Wavelength, "CuKa1=1.540562");
    EXPECT_EQ(WavelengthValue, double(1.540562f));
    EXPECT_EQ(list(), kFactory.mid(0, 3));
    EXPECT_EQ(frame()->Label1->text(), "Rad: CuKa1=1.540562");
    EXPECT_EQ(frame()->Label2->text(), "ROW: 7  COL: 4");
}

TEST_F(SetWaveTest, AddedEntriesJoinTheListOnlyWithOk) {
    DialogScript script;
    runDialog(script, [](SetWave* dlg) {
        // Add puts the typed text into the combo only. The two additions reach Wavelengths and
        // WaveCount because OK follows, and OK appends nothing itself, so the retyped AgKa entry
        // appears once.
        dlg->Combo1->setEditText("AgKa=0.560883");
        dlg->Command3D2_Click();
        dlg->Combo1->setEditText("");
        dlg->Command3D2_Click();  // an empty text is appended as it is
        dlg->Combo1->setEditText("AgKa=0.560883");
        dlg->Command3D1_Click();
    });
    EXPECT_EQ(list(), (kFactory.mid(0, 3) + QStringList{"AgKa=0.560883", ""}));
    EXPECT_EQ(WaveCount, 5);
    EXPECT_EQ(Wavelength, "AgKa=0.560883");
    EXPECT_EQ(frame()->Label1->text(), "Rad: AgKa=0.560883");
}

TEST_F(SetWaveTest, WhatIsTypedIsWhatIsAdded) {
    // A short form of an entry of the list is not completed into it.
    DialogScript script;
    runDialog(script, [](SetWave* dlg) {
        dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
        dlg->activateWindow();
        dlg->Combo1->setFocus();
        // Ctrl+A selects the current edit text so the keys typed next replace it instead of being
        // added to it.
        QTest::keyClick(dlg->Combo1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dlg->Combo1, "CuKa1=1.54");
        // The combo must not complete the typed short form into the longer CuKa1 entry already in
        // the list.
        EXPECT_EQ(dlg->Combo1->currentText(), "CuKa1=1.54");
        QTest::mouseClick(dlg->Command3D2, Qt::LeftButton);  // Add
        QTest::mouseClick(dlg->Command3D1, Qt::LeftButton);  // OK
    });
    EXPECT_EQ(list(), (kFactory.mid(0, 3) + QStringList{"CuKa1=1.54"}));
    EXPECT_EQ(Wavelength, "CuKa1=1.54");
}

TEST_F(SetWaveTest, CancelAndTheCloseBoxLeaveEverythingAsItWas) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        DialogScript script;
        runDialog(script, [closeBox](SetWave* dlg) {
            dlg->Combo1->setEditText("AgKa=0.560883");
            dlg->Command3D2_Click();
            // Both the added entry and this deletion are dropped when the dialog closes without
            // OK.
            dlg->Combo1->setCurrentIndex(0);
            dlg->Command3D3_Click();
            if (closeBox)
                dlg->close();
            else
                dlg->Command3D4_Click();
        });
        EXPECT_EQ(list(), kFactory.mid(0, 3));
        EXPECT_EQ(Wavelength, "CuKa=1.541838");
        EXPECT_EQ(WavelengthValue, double(1.541838f));
        EXPECT_EQ(frame()->Label1->text(), "Rad: CuKa=1.541838");
        EXPECT_EQ(frame()->Label2->text(), "unchanged");
    }
}

TEST_F(SetWaveTest, AnEntryWithoutAUsableNumberIsRefused) {
    // Each entry reads as zero: no number after the sign, no sign at all, an empty entry, or an
    // explicit 0.0.
    for (const char* entry : {"CuKa=", "CuKa", "", "CuKa=0.0"}) {
        SCOPED_TRACE(entry);
        DialogScript script;
        script.answer(vbOK);
        bool stayedOpen = false;
        runDialog(script, [&](SetWave* dlg) {
            dlg->Combo1->setEditText(QString::fromLatin1(entry));
            dlg->Command3D2_Click();
            dlg->Command3D1_Click();
            // A refused OK leaves the dialog neither accepted nor given a result, so Cancel is
            // clicked next to close it.
            stayedOpen = !dlg->accepted() && dlg->result() == 0;
            dlg->Command3D4_Click();
        });
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "Enter a valid wavelength");
        EXPECT_EQ(script.last().title, "Wavelength Not Set");
        EXPECT_EQ(script.last().style, vbExclamation);
        EXPECT_EQ(Wavelength, "CuKa=1.541838");
        EXPECT_EQ(WavelengthValue, double(1.541838f));
        EXPECT_EQ(list(), kFactory.mid(0, 3));
        EXPECT_EQ(MousePointer(), vbDefault);
    }
}

// Only a zero value is refused; a negative value is taken as it parses.
TEST_F(SetWaveTest, ANegativeWavelengthIsAccepted) {
    DialogScript script;
    runDialog(script, [](SetWave* dlg) {
        dlg->Combo1->setEditText("X=-1.5");
        dlg->Command3D1_Click();
    });
    EXPECT_EQ(Wavelength, "X=-1.5");
    EXPECT_EQ(WavelengthValue, -1.5);
}

TEST_F(SetWaveTest, DeleteRemovesOnlyASelectedItem) {
    DialogScript script;
    runDialog(script, [](SetWave* dlg) {
        // The typed text matches no item, so Delete removes nothing, as the unchanged count of 3
        // shows.
        dlg->Combo1->setEditText("typed, not chosen");
        dlg->Command3D3_Click();
        EXPECT_EQ(dlg->Combo1->count(), 3);
        dlg->Combo1->setCurrentIndex(1);
        EXPECT_EQ(dlg->ListIndex(), 1);
        dlg->Command3D3_Click();
        EXPECT_EQ(items(dlg), (QStringList{"CuKa=1.541838", "CuKa2=1.544390"}));
        // OK takes the typed text as the wavelength even though it is not an item of the list.
        dlg->Combo1->setEditText("CoKa=1.790260");
        dlg->Command3D1_Click();
    });
    EXPECT_EQ(list(), (QStringList{"CuKa=1.541838", "CuKa2=1.544390"}));
    EXPECT_EQ(Wavelength, "CoKa=1.790260");
}

TEST_F(SetWaveTest, OkAfterDeletingEveryItemKeepsTheTypedEntryAndAnEmptyList) {
    DialogScript script;
    runDialog(script, [](SetWave* dlg) {
        // Deleting index 0 until nothing is left empties the combo; OK then sets the typed entry
        // without adding it, leaving WaveCount at 0.
        while (dlg->Combo1->count() > 0) {
            dlg->Combo1->setCurrentIndex(0);
            dlg->Command3D3_Click();
        }
        dlg->Combo1->setEditText("MoKa=0.710730");
        dlg->Command3D1_Click();
    });
    EXPECT_EQ(WaveCount, 0);
    EXPECT_EQ(Wavelength, "MoKa=0.710730");
    EXPECT_EQ(frame()->Label1->text(), "Rad: MoKa=0.710730");
}

TEST_F(SetWaveTest, TheFactoryListIsOfferedInOrder) {
    Wavelengths = {QString()};
    for (const QString& e : FactoryWavelengths()) Wavelengths.push_back(e);
    WaveCount = 15;
    DialogScript script;
    runDialog(script, [](SetWave* dlg) {
        EXPECT_EQ(items(dlg), kFactory);
        // Index 10 of the factory order is CrKa1=2.28970, whose value is kept as a float.
        dlg->Combo1->setCurrentIndex(10);
        dlg->Command3D1_Click();
    });
    EXPECT_EQ(Wavelength, "CrKa1=2.28970");
    EXPECT_EQ(WavelengthValue, double(2.2897f));
}

}  // namespace
