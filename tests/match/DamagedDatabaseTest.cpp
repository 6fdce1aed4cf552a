// The searches of a sheet on a reference database that is missing or
// damaged (a copy of the shipped one in a folder of its own), and the count
// the automatic search reports for the sheet it makes, with the peaks typed
// into the sheet and the commands chosen from the menus by keys.
#include "match/MatchTestSupport.h"

#include <QApplication>
#include <QMdiArea>

#include "files/FileCommands.h"
#include "match/MatchValues.h"
#include "sheet/PeakTable.h"
#include "platform/Desktop.h"

using namespace testing_support;
using namespace match_test;
using namespace platform;

namespace {

class DamagedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetMineralState();
        setMineralDataFolder(QString());
        f = startFrame();
    }
    void chooseFrameItem(const QString& menu, const QString& item) { chooseByKeys(f, {menu, item}); }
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
        const char* reasonHolds;
    } cases[] = {
        {"missing", Damage::Missing, "Could not find file"},
        {"truncated", Damage::Truncated,
         "is not a database file the program can read (database disk image is malformed)"},
        {"truncated to its header", Damage::TruncatedToHeader, "is not a database file the program can read ("},
        {"empty", Damage::Empty, "The database has no table"},
        {"random bytes", Damage::RandomBytes, "is not a database file the program can read (file is not a database)"},
        {"table dropped", Damage::TableDropped, "The database has no table 'xray 2012'"},
        {"locked", Damage::Locked, "is in use by another program and cannot be read now (database is locked)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto damage = useDamagedCopy(c.damage);
        const QString reason = browserReason();
        ASSERT_FALSE(reason.isEmpty());
        EXPECT_TRUE(reason.contains(c.reasonHolds)) << reason.toStdString();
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
    ASSERT_EQ(script.messages().size(), 2u) << script.last().prompt.toStdString();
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


// A command of a window by keys, and the one message a failed read ends it
// with: the command's own text, the database's reason below it.
struct FailingCommand {
    QStringList keys;
    bool automatic;
    const char* text;
    const char* title;
};
const FailingCommand kSearch{{"&Options", "Search/&Match..."}, false, "  Search/Match Error", "Calculation Error"};
const FailingCommand kAutoSearch{{"&Options", "&Auto Search/Match..."}, true, "  Search/Match", "Search/Match Error"};

// Every route of the searches after the browser has failed on the database
// (opened through the route's own menu item by keys, then closed by its File
// > Exit or left open): the frame's two searches (an automatic search that
// picks no peak included), the peak-pattern window's and the scan window's.
// Each ends with its one message and the browser's reason: nothing found,
// no "Opening Database", no count, no sheet.
TEST_F(DamagedDatabaseTest, AFailedBrowserIsNoEmptyDatabaseOnAnyRoute) {
    typePeaks({"26.64", "20.86", "50.14"}, {"100", "22", "14"});
    chooseFrameItem("&Calc", "&D-spacings");
    Main1* points = ActiveSheet();  // the scan picking takes no peak of it
    Graph2* pattern = plotPeaksByHand(f);
    ASSERT_NE(pattern, nullptr);
    Graph3* scan = plotScanByHand(f, script, demoQuartzScan());
    ASSERT_NE(scan, nullptr);
    ASSERT_GT(scan->ScanPeakCount, 0);
    ASSERT_EQ(ActiveSheet(), points);

    const FailingCommand kPatternSearch{{"&Options", "&Search/&Match..."}, false, "  Search/Match Error",
                                        "Calculation Error"};
    const FailingCommand kScanSearch{{"&Options", "&Search/Match..."}, false, "  Search/Match Error",
                                     "Calculation Error"};
    const struct {
        const char* what;
        QMainWindow* window;
        QStringList openBrowser;
        std::vector<FailingCommand> commands;
    } routes[] = {
        {"frame", f, {"&Database", "Open Minerals X-ray Database"}, {kSearch, kAutoSearch}},
        {"peak-pattern window", pattern, {"&File", "&Open Database"}, {kPatternSearch}},
        {"scan window", scan, {"&File", "&Open Mineral XRD Database"}, {kScanSearch, kAutoSearch}},
    };
    for (const NamedDamage& d : kDamages) {
        SCOPED_TRACE(d.what);
        const auto damage = useDamagedCopy(d.damage);
        for (const auto& route : routes) {
            SCOPED_TRACE(route.what);
            // Waiting for a lock takes its time: the frame alone for it.
            if (d.damage == Damage::Locked && route.window != f) continue;
            for (const bool closed : {true, false}) {
                SCOPED_TRACE(closed ? "browser closed" : "browser left open");
                script.clear();
                script.answer(vbOK);
                chooseByKeys(route.window, route.openBrowser);
                ASSERT_EQ(script.messages().size(), 1u);
                EXPECT_EQ(script.last().title, "Database Error");
                const QString reason = script.last().prompt;
                Minerals* browser = Minerals::loaded();
                ASSERT_NE(browser, nullptr);
                EXPECT_TRUE(browser->isVisible());
                EXPECT_EQ(browser->Label5->text(), "Label5");
                if (closed) {
                    menu_keys::choose(browser, {"&File", "&Exit"});
                    EXPECT_EQ(Minerals::loaded(), nullptr);
                }
                for (const FailingCommand& c : route.commands) {
                    SCOPED_TRACE(c.text);
                    script.clear();
                    if (c.automatic) answerAutoSearch(script, 0, "XRD Minerals A");
                    else answerSearchMatch(script, 0, "0.01", "XRD Minerals A");
                    script.answer(vbOK);
                    const int sheets = sheetCount();
                    MatchCount = 5;
                    chooseByKeys(route.window, c.keys);
                    EXPECT_EQ(script.messages().size(), 1u) << script.last().prompt.toStdString();
                    EXPECT_EQ(script.last().prompt, QString(c.text) + "\n\n" + reason);
                    EXPECT_EQ(script.last().title, c.title);
                    EXPECT_EQ(script.last().style, vbExclamation);
                    EXPECT_EQ(MatchCount, 0);
                    EXPECT_EQ(sheetCount(), sheets);
                    EXPECT_EQ(MousePointer(), vbDefault);
                    if (route.window == scan) {
                        EXPECT_EQ(scan->Label8[3]->text(), "No. of Matches: 0");
                    }
                }
                Minerals::Unload();
            }
        }
    }
    pattern->close();
    scan->close();
}

// The browser open on a good database is the search's query engine; once
// the database has become unreadable behind it, the search says why (the
// reason the browser gives when it opens again) instead of counting what it
// could not read.  A browser whose load failed, left open, with the
// database mended since, is no hindrance: the search reads the database.
TEST_F(DamagedDatabaseTest, AnOpenBrowserIsNoProofThatTheDatabaseCanBeRead) {
    // Quartz's six strongest lines as typed by a user, strongest first.
    Main1* typed = typePeaks({"31.06", "24.28", "58.99", "42.71", "46.19", "49.75"},
                             {"100", "22", "14", "8", "8", "6"});
    const QString path = useShippedCopy();
    const auto openBrowser = [this] {
        chooseFrameItem("&Database", "Open Minerals X-ray Database");
        Minerals* browser = Minerals::loaded();
        EXPECT_NE(browser, nullptr);
        return browser;
    };
    const auto findsQuartz = [&] {
        f->mdiArea->setActiveSubWindow(typed->subWindow());
        script.clear();
        searchMatch(2);
        ASSERT_EQ(script.messages().size(), 2u);
        EXPECT_EQ(script.messages()[1].prompt, "There are 1 matches.  Strongest matches shown in spreadsheet.");
        ASSERT_NE(ActiveSheet(), typed);
        EXPECT_TRUE(resultNames(ActiveSheet()).join("").contains("Quartz"));
        EXPECT_EQ(Minerals::loaded(), nullptr) << "the search closes the browser it used";
    };

    Minerals* browser = openBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->Label5->text().endsWith(" Records"));
    findsQuartz();

    f->mdiArea->setActiveSubWindow(typed->subWindow());
    for (const NamedDamage& d : kDamages) {
        SCOPED_TRACE(d.what);
        for (const bool automatic : {false, true}) {
            SCOPED_TRACE(automatic ? "Auto Search/Match" : "Search/Match");
            repairCopy(path);
            ASSERT_NE(openBrowser(), nullptr);
            DatabaseDamage damage(path, d.damage);
            script.clear();
            MatchCount = 5;
            const int sheets = sheetCount();
            if (automatic) autoSearch(1);
            else searchMatch(1);
            EXPECT_EQ(script.messages().size(), 1u) << script.last().prompt.toStdString();
            const QString shown = script.last().prompt;
            Minerals::Unload();
            const QString text = automatic ? "  Search/Match" : "  Search/Match Error";
            EXPECT_EQ(shown, text + "\n\n" + browserReason());
            EXPECT_EQ(MatchCount, 0);
            EXPECT_EQ(sheetCount(), sheets);
            EXPECT_EQ(ActiveSheet(), typed);
        }
    }

    {
        DatabaseDamage damage(path, Damage::RandomBytes);
        script.clear();
        script.answer(vbOK);
        ASSERT_NE(openBrowser(), nullptr);
        ASSERT_EQ(script.messages().size(), 1u);
    }
    repairCopy(path);
    findsQuartz();
}

}  // namespace
