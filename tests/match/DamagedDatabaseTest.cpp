// The searches of a sheet on a reference database that is missing or
// damaged (a copy of the shipped one in a folder of its own), and the count
// the automatic search reports for the sheet it makes, with the peaks typed
// into the sheet and the commands chosen from the menus by keys.
#include "match/MatchTestSupport.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QFile>
#include <QRandomGenerator>

#include "files/FileCommands.h"
#include "match/MatchValues.h"
#include "sheet/PeakTable.h"
#include "peakplot/MenuKeys.h"
#include "platform/Desktop.h"
#include "support/SqlTools.h"

using namespace testing_support;
using namespace match_test;
using namespace platform;

namespace {

// Kinds of damage done to the copy of the database.
enum class Damage { Missing, Truncated, Empty, RandomBytes, TableDropped };

// A copy of the shipped database in a folder of its own, damaged; the
// program's data folder from then on.
void useDamagedCopy(Damage damage) {
    setMineralDataFolder(QString());
    const QString shipped = shippedMineralDB();
    const QString folder = tempFolder();
    const QString path = folder + "/" + MineralDBFileName;
    if (damage != Damage::Missing) ASSERT_TRUE(QFile::copy(shipped, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    switch (damage) {
    case Damage::Missing:
        break;
    case Damage::Truncated: {
        // The first pages stay (the file still opens); the tables' pages go.
        QFile f(path);
        ASSERT_TRUE(f.resize(8192));
        break;
    }
    case Damage::Empty: {
        QFile f(path);
        ASSERT_TRUE(f.resize(0));
        break;
    }
    case Damage::RandomBytes: {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray bytes(64 * 1024, '\0');
        QRandomGenerator rng(34);
        for (char& b : bytes) b = char(rng.generate() & 0xff);
        ASSERT_EQ(f.write(bytes), bytes.size());
        break;
    }
    case Damage::TableDropped:
        execOn(path, "DROP TABLE [xray 2012]");
        break;
    }
    setMineralDataFolder(folder);
}

class DamagedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetMineralState();
        setMineralDataFolder(QString());
        f = startFrame();
    }
    // Types a text into a cell of the active sheet as a hand does: the cell
    // made current, the keys, Enter.
    void typeCell(Main1* sheet, int col, int row, const QString& text) {
        platform::Grid* g = sheet->Grid1;
        g->clearSelection();
        g->Col = col;
        g->Row = row;
        g->Action(0);
        g->setFocus();
        for (QChar ch : text) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : g;
            QTest::keyClick(target, ch.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : g, Qt::Key_Return);
        ASSERT_EQ(g->GetText(col, row), text);
    }
    // Two-theta and intensity typed into rows 2.. of the active sheet.
    Main1* typePeaks(const QStringList& twoTheta, const QStringList& intensity) {
        Main1* sheet = ActiveSheet();
        for (int i = 0; i < twoTheta.size(); ++i) {
            typeCell(sheet, TwoTCol, i + 2, twoTheta[i]);
            typeCell(sheet, IntensityCol, i + 2, intensity[i]);
        }
        return sheet;
    }
    // A frame menu item by keys: Alt and the menu's letter, Right until the
    // menu is open (two menus share the letter O), then the item's letter.
    void chooseFrameItem(const QString& menu, const QString& item) {
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == f; }));
        // The keys go to the sheet in front, as after a click into it.
        if (Main1* sheet = ActiveSheet()) sheet->Grid1->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f, menu_keys::mnemonic(menu).toLatin1(), Qt::AltModifier);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (int guard = 0; popup && popup->title() != menu && guard < 12; ++guard) {
            QTest::keyClick(popup, Qt::Key_Right);
            popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        }
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->title(), menu);
        QTest::keyClick(popup, menu_keys::mnemonic(item).toLatin1());
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << item.toStdString();
    }
    void searchMatch(int messages) {
        answerSearchMatch(script, 0, "0.01", "XRD Minerals A");
        for (int i = 0; i < messages; ++i) script.answer(vbOK);
        chooseFrameItem("&Options", "Search/&Match...");
    }
    void autoSearch(int messages, int option = 0) {
        answerAutoSearch(script, option, "XRD Minerals A");
        for (int i = 0; i < messages; ++i) script.answer(vbOK);
        chooseFrameItem("&Options", "&Auto Search/Match...");
    }
    // The reason the browser gives for the database (its one message when
    // opened from the frame's Database menu).
    QString browserReason() {
        DialogScript own;
        own.answer(vbOK);
        f->menuItem("mnuMinerals")->trigger();
        Minerals::Unload();
        QApplication::processEvents();
        EXPECT_EQ(own.messages().size(), 1u);
        if (own.messages().empty()) return {};
        EXPECT_EQ(own.last().title, "Database Error");
        return own.last().prompt;
    }
    int sheetCount() const { return int(f->mdiArea->subWindowList().size()); }

    MDIForm1* f = nullptr;
    DialogScript script;
    ShippedDatabaseAfter restore;
};

TEST_F(DamagedDatabaseTest, AFailedReadEndsTheSearchWithTheDatabasesReason) {
    Main1* searched = typePeaks({"26.64", "20.86", "50.14"}, {"100", "22", "14"});
    const struct {
        const char* what;
        Damage damage;
        const char* reasonStart;
    } cases[] = {
        {"missing", Damage::Missing, "Could not find file"},
        {"truncated", Damage::Truncated, ""},
        {"empty", Damage::Empty, "The database has no table"},
        {"random bytes", Damage::RandomBytes, ""},
        {"table dropped", Damage::TableDropped, "The database has no table 'xray 2012'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useDamagedCopy(c.damage);
        const QString reason = browserReason();
        ASSERT_FALSE(reason.isEmpty());
        EXPECT_TRUE(reason.startsWith(c.reasonStart)) << reason.toStdString();
        const int sheets = sheetCount();
        // Options > Search/Match... and Options > Auto Search/Match...: one
        // message each, the command's own with the reason below it, and
        // nothing searched, no sheet, the browser not left behind.
        const struct {
            bool automatic;
            const char* text;
            const char* title;
        } commands[] = {{false, "  Search/Match Error", "Calculation Error"},
                        {true, "  Search/Match", "Search/Match Error"}};
        for (const auto& command : commands) {
            SCOPED_TRACE(command.text);
            script.clear();
            MatchCount = 5;
            if (command.automatic) autoSearch(1);
            else searchMatch(1);
            ASSERT_EQ(script.messages().size(), 1u) << script.last().prompt.toStdString();
            EXPECT_EQ(script.last().prompt, QString(command.text) + "\n\n" + reason);
            EXPECT_EQ(script.last().title, command.title);
            EXPECT_EQ(script.last().style, vbExclamation);
            EXPECT_EQ(MatchCount, 0);
            EXPECT_EQ(ActiveSheet(), searched);
            EXPECT_EQ(sheetCount(), sheets);
            EXPECT_EQ(Minerals::loaded(), nullptr);
            EXPECT_EQ(MousePointer(), vbDefault);
            EXPECT_FALSE(AllowManyRows);
        }
    }
}

TEST_F(DamagedDatabaseTest, TheCountShownIsTheCountOfTheSheetMade) {
    // Quartz's six strongest lines as typed by a user, strongest first, on
    // the shipped database at the start-up wavelength.
    Main1* typed = typePeaks({"31.06", "24.28", "58.99", "42.71", "46.19", "49.75"},
                             {"100", "22", "14", "8", "8", "6"});
    // The number in the completion message, and the distinct names of the
    // sheet active afterwards when the command made one.
    const auto shownCount = [this] {
        const QString prompt = script.messages().back().prompt;
        return prompt.section(' ', 2, 2).toInt();
    };
    const auto namesOf = [](Main1* sheet) {
        QStringList distinct;
        for (const QString& cell : resultNames(sheet))
            for (const QString& name : cell.split(' ', Qt::SkipEmptyParts))
                if (!distinct.contains(name)) distinct << name;
        return distinct;
    };

    // Search/Match finds Quartz through its first line: one match, one sheet.
    searchMatch(2);
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(shownCount(), 1);
    ASSERT_NE(ActiveSheet(), typed);
    EXPECT_EQ(namesOf(ActiveSheet()), QStringList({"Quartz"}));

    // Calc > D-spacings, then Auto Search/Match with each option: the scan
    // picking takes the points higher than both neighbours (one here, the
    // third line), which matches nothing; the message says 0 and no sheet is
    // made.
    f->mdiArea->setActiveSubWindow(typed->subWindow());
    chooseFrameItem("&Calc", "&D-spacings");
    Main1* scan = ActiveSheet();
    ASSERT_NE(scan, typed);
    EXPECT_EQ(scan->Grid1->GetText(DCol, 2), "3.343");  // three decimals since Search/Match
    for (int option = 0; option < 4; ++option) {
        SCOPED_TRACE(option);
        f->mdiArea->setActiveSubWindow(scan->subWindow());
        const int sheets = sheetCount();
        script.clear();
        autoSearch(2, option);
        ASSERT_EQ(script.messages().size(), 2u);
        EXPECT_EQ(shownCount(), MatchCount);
        EXPECT_EQ(MatchCount, 0);
        EXPECT_EQ(ActiveSheet(), scan);
        EXPECT_EQ(sheetCount(), sheets);
        EXPECT_EQ(resultNames(scan).join(""), "");
    }
}

}  // namespace
