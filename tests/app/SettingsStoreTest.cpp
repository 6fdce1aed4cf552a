// The settings store's catalogue (read at start-up, written at shutdown) and
// the factory settings (Restore Settings).
#include <gtest/gtest.h>

#include <array>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "app/SettingsStore.h"
#include "app/ShellCommands.h"
#include "files/FileCommands.h"
#include "peakplot/PlotSettings.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace platform;

namespace {

// Application name under which GetSetting, SaveSetting and HasSetting address the store; the tests
// also expect it as the ini file's name, Korvane.ini.
const QString kApp = "Korvane";

// The fonts kept under their own keys: axis numbers, axis titles, plot title.
struct NamedFont {
    // Every member but key is a reference bound to a program global, so reading or assigning
    // through a NamedFont reads or changes that global itself; key is the prefix to which
    // catalogue appends Bold, Size, Italic, Underline and Color.
    QString key;
    QString& name;
    bool& bold;
    float& size;
    bool &italic, &underline;
    long& color;
};
// Binds the three groups in a fixed order (axis numbers, axis titles, title), which the away table
// in setEveryValueAwayFromItsDefault follows index by index; copies of the array still refer to
// the same globals.
std::array<NamedFont, 3> namedFonts() {
    return {{{"AxesLFont", AxesLFont, AxesLFontBold, AxesLFontSize, AxesLFontItalic, AxesLFontUnderline, AxesLFontColor},
             {"AxesTFont", AxesTFont, AxesTFontBold, AxesTFontSize, AxesTFontItalic, AxesTFontUnderline, AxesTFontColor},
             {"TitleFont", TitleFont, TitleFontBold, TitleFontSize, TitleFontItalic, TitleFontUnderline,
              TitleFontColor}}};
}

// Every value of the catalogue as text, by key name.
QMap<QString, QString> catalogue() {
    QMap<QString, QString> v;
    // Nine significant digits keep a float's full widened value, so 0.007f prints as
    // 0.00700000022, the text the empty-store test expects; bools print as 0 or 1.
    auto num = [](double x) { return QString::number(x, 'g', 9); };
    // Files, Colors and Wavelengths are read from index 1; slot 0 never enters the catalogue.
    for (int i = 1; i <= 4; ++i) v["File" + QString::number(i)] = Files[size_t(i)];
    v["DataBase"] = DataBase;
    v["Convert"] = Convert;
    v["HomePage"] = HomePage;
    v["UpdatePage"] = UpdatePage;
    v["SysInfo"] = SysInfo;
    v["CurvePlot"] = num(CurvePlot);
    v["DCol"] = num(DCol);
    v["IntensityCol"] = num(IntensityCol);
    v["TwoTCol"] = num(TwoTCol);
    v["NameCol"] = num(NameCol);
    v["ColorCol"] = num(ColorCol);
    v["hklCol"] = num(hklCol);
    v["Peakwidth"] = num(Peakwidth);
    v["AxesColor"] = num(AxesColor);
    v["XRDColor"] = num(XRDColor);
    // The leading :: picks the global flag, not the platform::Grid type that the using directive
    // brings in.
    v["Grid"] = num(::Grid);
    v["Headers"] = Headers;
    v["Wavelength"] = Wavelength;
    // The key Number holds WaveCount, the count of wavelength entries.
    v["Number"] = num(WaveCount);
    v["dPrec"] = num(dPrec);
    v["TTPrec"] = num(TTPrec);
    v["INTPrec"] = num(INTPrec);
    v["FontName"] = FontName;
    v["FontBold"] = num(FontBold);
    v["FontSize"] = num(FontSize);
    v["FontItalic"] = num(FontItalic);
    v["FontColor"] = num(FontColor);
    for (const NamedFont& f : namedFonts()) {
        v[f.key] = f.name;
        v[f.key + "Bold"] = num(f.bold);
        v[f.key + "Size"] = num(f.size);
        v[f.key + "Italic"] = num(f.italic);
        v[f.key + "Underline"] = num(f.underline);
        v[f.key + "Color"] = num(f.color);
    }
    v["AxesTitleX"] = AxesTitle[0];
    v["AxesTitleY"] = AxesTitle[1];
    for (int i = 1; i <= 43; ++i) v["Color" + QString::number(i)] = num(Colors[size_t(i)]);
    // Only entries present in the list are listed, so a list of size 1 (just slot 0) adds no
    // WavelengthN keys.
    for (int i = 1; i < int(Wavelengths.size()); ++i) v["Wavelength" + QString::number(i)] = Wavelengths[size_t(i)];
    return v;
}

// A value other than the default for every key of the catalogue.
void setEveryValueAwayFromItsDefault() {
    // Every value set here must differ from what an empty store gives; the round-trip test checks
    // this key by key and names any key that matches its default.
    for (int i = 1; i <= 4; ++i) Files[size_t(i)] = "/data/peaks" + QString::number(i) + ".kvn";
    DataBase = "/opt/xrd/database";
    Convert = "/opt/xrd/convert";
    HomePage = "https://home.example.net/";
    UpdatePage = "https://home.example.net/update";
    SysInfo = "/usr/bin/sysinfo";
    CurvePlot = false;
    DCol = 7;
    IntensityCol = 8;
    TwoTCol = 0;
    NameCol = 1;
    ColorCol = 2;
    hklCol = 6;
    Peakwidth = 0.015f;
    // Opposite channels make the stored numbers show the packing: RGBValue(255, 0, 0) is written
    // as 255 and RGBValue(0, 0, 255) as 16711680, that is 255 × 65536.
    AxesColor = RGBValue(0, 0, 255);
    XRDColor = RGBValue(255, 0, 0);
    ::Grid = true;
    Headers = "Numbers";
    Wavelength = "CuKa1=1.540562";
    WaveCount = 2;
    // Slot 0 stays empty, as in the list ReadSettings builds, and WaveCount 2 matches the two
    // entries after it.
    Wavelengths = {QString(), "CuKa1=1.540562", "MoKa=0.710730"};
    dPrec = 2;
    TTPrec = 6;
    INTPrec = 0;
    FontName = "Courier";
    FontBold = true;
    FontSize = 9.5f;
    FontItalic = true;
    FontColor = RGBValue(128, 0, 128);
    // Each named font away from its default in every part.
    const struct {
        const char* name;
        bool bold;
        float size;
        bool italic, underline;
        long color;
    } away[] = {{"Times", true, 11, true, true, 1}, {"Helvetica", false, 14, true, false, 2},
                {"Serif", false, 16.25f, true, true, 3}};
    // Assigning through these references writes straight into the font globals.
    const std::array<NamedFont, 3> fonts = namedFonts();
    for (size_t i = 0; i < fonts.size(); ++i) {
        fonts[i].name = away[i].name;
        fonts[i].bold = away[i].bold;
        fonts[i].size = away[i].size;
        fonts[i].italic = away[i].italic;
        fonts[i].underline = away[i].underline;
        fonts[i].color = away[i].color;
    }
    AxesTitle = {"2-Theta (deg)", "Counts"};
    // 1000 + i keeps all 43 colours distinct, and later checks such as Colors[16] == 1016 show
    // which entries a command left alone.
    for (int i = 1; i <= 43; ++i) Colors[size_t(i)] = 1000 + i;
}

// Clears the globals first so nothing carried over from an earlier test survives the read; the
// result is the default set only when the store is empty at the time of the call.
QMap<QString, QString> defaultsFromAnEmptyStore() {
    resetProgramState();
    ReadSettings();
    return catalogue();
}

// A stale wavelength list is seeded first to show that ReadSettings replaces it even when the
// store holds no wavelengths, leaving only slot 0.
TEST(SettingsStore, AnEmptyStoreGivesEveryDefault) {
    Wavelengths = {QString(), "stale"};
    ReadSettings();
    const QMap<QString, QString> v = catalogue();
    const std::pair<const char*, QString> expected[] = {
        {"File1", ""},        {"File4", ""},         {"CurvePlot", "1"},          {"DCol", "3"},
        {"IntensityCol", "2"}, {"TwoTCol", "1"},      {"NameCol", "5"},            {"ColorCol", "6"},
        {"hklCol", "4"},      {"Peakwidth", "0.00700000022"}, {"AxesColor", "0"}, {"XRDColor", "0"},
        {"Grid", "0"},        {"Headers", "LETTERS"}, {"Wavelength", "CoKa=1.790260"}, {"Number", "0"},
        {"dPrec", "5"},       {"TTPrec", "3"},       {"INTPrec", "3"},            {"FontName", "Arial"},
        {"FontBold", "0"},    {"FontSize", "8"},     {"FontColor", "0"},          {"AxesLFontSize", "8"},
        {"AxesLFontUnderline", "0"}, {"AxesTFontBold", "1"}, {"AxesTFontSize", "10"},
        {"AxesTFontUnderline", "1"}, {"AxesTitleX", "Two Theta"}, {"AxesTitleY", "Intensity"},
        {"TitleFontBold", "1"}, {"TitleFontSize", "10"}, {"TitleFontUnderline", "0"},
        {"Color4", QString::number(RGBValue(128, 255, 255))},
        {"Color27", QString::number(RGBValue(152, 209, 6))},
        {"Color43", QString::number(RGBValue(185, 67, 62))},
        {"HomePage", "https://korvane.example.org/"}, {"SysInfo", ""}};
    // v.value gives an empty string for a key the catalogue lacks, so a mistyped key here would
    // pass only where the expected text is empty, as for File1.
    for (const auto& [key, value] : expected) EXPECT_EQ(v.value(key), value) << key;
    EXPECT_EQ(Wavelengths.size(), 1u) << "the wavelength list is empty";
    // Only the file-name endings of the two program paths are fixed by this test.
    EXPECT_TRUE(DataBase.endsWith("/ruvaldo.exe"));
    EXPECT_TRUE(Convert.endsWith("/zelvor.exe"));
}

TEST(SettingsStore, EveryValueSurvivesARoundTripInItsEncoding) {
    // The defaults come from a fresh read so that the loop below catches any key that
    // setEveryValueAwayFromItsDefault leaves at its default.
    const QMap<QString, QString> defaults = defaultsFromAnEmptyStore();
    setEveryValueAwayFromItsDefault();
    const QMap<QString, QString> written = catalogue();
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it)
        EXPECT_NE(written.value(it.key()), it.value()) << it.key().toStdString() << " is not exercised";

    // WriteSettings stores each value in its own text form, which the table checks: CurvePlot and
    // the font flags as True or False, Grid as -1, sizes and widths in short form (0.015, 9.5) and
    // colours as plain integers.
    WriteSettings();
    // The store's texts.
    const std::tuple<const char*, const char*, const char*> texts[] = {
        {"Options", "CurvePlot", "False"},     {"Fonts", "FontBold", "True"},
        {"Fonts", "AxesTFontUnderline", "False"}, {"Fonts", "AxesLFontUnderline", "True"},
        {"Options", "Grid", "-1"},              {"Options", "XRDColor", "255"},
        {"Options", "AxesColor", "16711680"},   {"Options", "PeakWidth", "0.015"},
        {"Fonts", "FontSize", "9.5"},           {"Fonts", "TitleFontSize", "16.25"},
        {"Options", "Headers", "Numbers"},      {"Options", "dPrec", "2"},
        {"Paths", "Database", "/opt/xrd/database"}, {"Wavelengths", "Number", "2"},
        {"Wavelengths", "Wavelength2", "MoKa=0.710730"}, {"Colors", "Color43", "1043"},
        {"AxesTitle", "AxesTitleX", "2-Theta (deg)"}};
    // Store keys do not always match catalogue names in letter case: Database and PeakWidth are
    // looked up here as written, while the catalogue uses DataBase and Peakwidth.
    for (const auto& [section, key, text] : texts) EXPECT_EQ(GetSetting(kApp, section, key), text) << key;

    // Resetting before the read means every catalogue value must come from the store rather than
    // from what the globals still hold.
    resetProgramState();
    ReadSettings();
    EXPECT_EQ(catalogue(), written);
    ::Grid = false;
    WriteSettings();
    EXPECT_EQ(GetSetting(kApp, "Options", "Grid"), "0");
}

TEST(SettingsStore, KeysAreFoundWhateverTheirLetterCaseAndWrittenOnce) {
    const QString folder = settingsFolder();
    {
        // Hand-written ini whose keys differ in letter case from those WriteSettings uses,
        // DataBase instead of Database and Peakwidth instead of PeakWidth.
        QFile file(folder + "/Korvane.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write("[Paths]\nDataBase=/opt/old/db\n[Options]\nPeakwidth=0.01\n");
    }
    setSettingsFolder(folder);  // reopen the store on the file
    ReadSettings();
    EXPECT_EQ(DataBase, "/opt/old/db");
    EXPECT_FLOAT_EQ(Peakwidth, 0.01f);

    DataBase = "/opt/new/db";
    Peakwidth = 0.02f;
    WriteSettings();
    setSettingsFolder(folder);  // flush
    QFile file(folder + "/Korvane.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString ini = QString::fromUtf8(file.readAll());
    // Counting case-insensitive line starts shows the write replaced the old key rather than
    // adding a second line beside it.
    EXPECT_EQ(ini.count(QRegularExpression("^database=", QRegularExpression::CaseInsensitiveOption |
                                                              QRegularExpression::MultilineOption)),
              1)
        << ini.toStdString();
    EXPECT_EQ(ini.count(QRegularExpression("^peakwidth=", QRegularExpression::CaseInsensitiveOption |
                                                               QRegularExpression::MultilineOption)),
              1);
    EXPECT_FALSE(ini.contains("/opt/old/db"));
    // Written under the names the shutdown gives.
    EXPECT_TRUE(ini.contains("\nDatabase=/opt/new/db")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("\nPeakWidth=0.02")) << ini.toStdString();
    // A second read after the rewrite must find the keys under their new spelling.
    ReadSettings();
    EXPECT_EQ(DataBase, "/opt/new/db");
    EXPECT_FLOAT_EQ(Peakwidth, 0.02f);
}

TEST(SettingsStore, AShortenedWavelengthListLeavesTheHigherKeys) {
    // Fifteen entries are stored so the list can be cut to ten and the five above it watched.
    SaveSetting(kApp, "Wavelengths", "Number", "15");
    for (int i = 1; i <= 15; ++i) SaveSetting(kApp, "Wavelengths", "Wavelength" + QString::number(i), "W" + QString::number(i));
    ReadSettings();
    ASSERT_EQ(WaveCount, 15);
    // Size 11 is slot 0 plus ten entries, which WaveCount must match.
    Wavelengths.resize(11);
    Wavelengths[10] = "X10";
    WaveCount = 10;
    WriteSettings();
    EXPECT_EQ(GetSetting(kApp, "Wavelengths", "Number"), "10");
    EXPECT_EQ(GetSetting(kApp, "Wavelengths", "Wavelength10"), "X10");
    // WriteSettings leaves keys above Number in place, so Wavelength11 to Wavelength15 keep their
    // old texts.
    for (int i = 11; i <= 15; ++i)
        EXPECT_EQ(GetSetting(kApp, "Wavelengths", "Wavelength" + QString::number(i)), "W" + QString::number(i));
    // The read goes by Number rather than by the keys present, so the leftover entries do not come
    // back.
    ReadSettings();
    EXPECT_EQ(WaveCount, 10);
    EXPECT_EQ(Wavelengths.size(), 11u);
}

// A stored text that does not convert gives that key's default; the other
// keys keep what was stored.
TEST(SettingsStore, AValueThatDoesNotConvertFallsBackForItsKeyAlone) {
    // value reads the global after ReadSettings; expected is the text it must give, the key's
    // default whenever the stored text is rejected.
    struct Case {
        const char* section;
        const char* key;
        const char* text;
        std::function<QString()> value;
        QString expected;
    };
    // Besides unreadable text, numbers the key does not accept fall back too: NameCol 12, dPrec 7,
    // TTPrec 99999, a zero TitleFontSize, a negative XRDColor or Number; CurvePlot reads 0 and
    // false as false, and Grid gives 0 for both yes and 1.
    const Case cases[] = {
        {"Options", "DCol", "abc", [] { return QString::number(DCol); }, "3"},
        {"Options", "DCol", "", [] { return QString::number(DCol); }, "3"},
        {"Options", "NameCol", "12", [] { return QString::number(NameCol); }, "5"},
        {"Options", "dPrec", "7", [] { return QString::number(dPrec); }, "5"},
        {"Options", "TTPrec", "99999", [] { return QString::number(TTPrec); }, "3"},
        {"Options", "CurvePlot", "maybe", [] { return QString::number(CurvePlot); }, "1"},
        {"Options", "CurvePlot", "0", [] { return QString::number(CurvePlot); }, "0"},
        {"Options", "CurvePlot", "false", [] { return QString::number(CurvePlot); }, "0"},
        {"Fonts", "AxesTFontBold", "-1", [] { return QString::number(AxesTFontBold); }, "1"},
        {"Fonts", "FontSize", "big", [] { return QString::number(FontSize); }, "8"},
        {"Fonts", "TitleFontSize", "0", [] { return QString::number(TitleFontSize); }, "10"},
        {"Options", "Peakwidth", "", [] { return QString::number(Peakwidth, 'g', 3); }, "0.007"},
        {"Options", "XRDColor", "-5", [] { return QString::number(XRDColor); }, "0"},
        {"Colors", "Color4", "red", [] { return QString::number(Colors[4]); },
         QString::number(RGBValue(128, 255, 255))},
        {"Wavelengths", "Number", "-3", [] { return QString::number(WaveCount); }, "0"},
        {"Options", "Grid", "yes", [] { return QString::number(::Grid); }, "0"},
        {"Options", "Grid", "1", [] { return QString::number(::Grid); }, "0"},
        {"Files", "File2", "", [] { return Files[2]; }, ""},
        {"AxesTitle", "AxesTitleX", "", [] { return AxesTitle[0]; }, ""},
    };
    // Each case starts from reset globals and a fresh temporary folder, so no stored text from an
    // earlier case is read.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.text + "\"");
        resetProgramState();
        setSettingsFolder(tempFolder());
        // Four keys in other sections are seeded as neighbours and checked after every case,
        // showing a rejected value costs only its own key.
        SaveSetting(kApp, "Files", "File1", "/data/a.kvn");
        SaveSetting(kApp, "Options", "IntensityCol", "7");
        SaveSetting(kApp, "Options", "Headers", "Numbers");
        SaveSetting(kApp, "Colors", "Color5", "255");
        SaveSetting(kApp, c.section, c.key, c.text);
        ReadSettings();
        EXPECT_EQ(c.value(), c.expected);
        EXPECT_EQ(Files[1], "/data/a.kvn");
        EXPECT_EQ(IntensityCol, 7);
        EXPECT_EQ(Headers, "Numbers");
        EXPECT_EQ(Colors[5], 255);
    }
}

// ---- Restore Settings ----------------------------------------------------

MDIForm1* startFrame() {
    // Creates and shows the main frame and waits until it is active, so the menu actions and
    // dialogs driven next find a live window.
    MDIForm1* f = createFrame();
    f->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return f;
}

TEST(RestoreSettings, CancelChangesNothing) {
    MDIForm1* f = startFrame();
    setEveryValueAwayFromItsDefault();
    // AutoColors is set off as well because it is not in the catalogue but Restore Settings turns
    // it on.
    AutoColors = false;
    const QMap<QString, QString> before = catalogue();
    {
        DialogScript script;
        // The script answers the confirmation box with Cancel and records every message shown
        // while it exists.
        script.answer(vbCancel);
        f->menuItem("mnuDefaults")->trigger();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().prompt, "Restore all program settings to their factory settings?");
        EXPECT_EQ(script.last().title, "Restore Settings?");
        EXPECT_EQ(script.last().style, vbOKCancel) << "OK and Cancel, no icon";
    }
    // MsgResult keeps the answer to the last message box; after OK the next test expects 1.
    EXPECT_EQ(MsgResult, 2);
    EXPECT_EQ(catalogue(), before);
    EXPECT_FALSE(AutoColors);
}

TEST(RestoreSettings, OKPutsTheFactoryValuesBackAndTheCheckMarksFollow) {
    MDIForm1* f = startFrame();
    Main1* sheet = ActiveSheet();
    // The Headers and Grid menus are moved to their second item first, so the check marks have
    // something to move back.
    f->menuItem("mnuHeaders1", 1)->trigger();
    f->menuItem("mnuGrid1", 1)->trigger();
    f->menuItem("mnuAutoColors")->setChecked(false);
    setEveryValueAwayFromItsDefault();
    AutoColors = false;
    // Values outside the catalogue are changed too, since Restore Settings resets many of them;
    // PlotTitle and GridFontName are set only to show they are left alone.
    GraphType = "dSpacing";
    GraphWidth = "Normal";
    LabelType = "Intensity";
    ScaleType = "Manual";
    XAscending = false;
    LineWidth = 3;
    LogScale = true;
    SheetNumber = 7;
    FontUnderline = true;
    NormColumn = 4;
    NormValue = 50;
    PlotTitle = "My plot";
    GridFontName = "Courier";
    {
        DialogScript script;
        script.answer(vbOK);
        f->menuItem("mnuDefaults")->trigger();
    }
    EXPECT_EQ(MsgResult, 1);
    EXPECT_EQ(Headers, "Letters");
    EXPECT_EQ(dPrec, 5);
    EXPECT_EQ(TTPrec, 3);
    EXPECT_EQ(INTPrec, 3);
    EXPECT_EQ(GraphType, "TwoTheta");
    EXPECT_EQ(LabelType, "NoLabels");
    EXPECT_EQ(ScaleType, "Auto");
    EXPECT_EQ(GraphWidth, "ExtraWide");
    EXPECT_FLOAT_EQ(Peakwidth, 0.007f);
    EXPECT_EQ(XRDColor, 0);
    EXPECT_EQ(AxesColor, 0);
    EXPECT_TRUE(CurvePlot);
    EXPECT_TRUE(XAscending);
    EXPECT_EQ(LineWidth, 1);
    EXPECT_TRUE(AutoColors);
    EXPECT_FALSE(LogScale);
    EXPECT_EQ(SheetNumber, 0);
    EXPECT_FALSE(::Grid);
    EXPECT_EQ(std::vector<int>({TwoTCol, IntensityCol, DCol, hklCol, NameCol, ColorCol}),
              std::vector<int>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(FontName, "Arial");
    EXPECT_FALSE(FontBold || FontItalic || FontUnderline);
    EXPECT_EQ(FontSize, 8.0f);
    EXPECT_EQ(FontColor, 0);
    EXPECT_EQ(AxesLFont, "Arial");
    EXPECT_FALSE(AxesLFontBold || AxesLFontItalic || AxesLFontUnderline);
    EXPECT_EQ(AxesLFontSize, 8.0f);
    EXPECT_EQ(AxesLFontColor, 0);
    EXPECT_EQ(AxesTFont, "Arial");
    EXPECT_TRUE(AxesTFontBold);
    EXPECT_FALSE(AxesTFontItalic || AxesTFontUnderline);
    EXPECT_EQ(AxesTFontSize, 10.0f);
    EXPECT_EQ(AxesTFontColor, 0);
    EXPECT_EQ(TitleFont, "Arial");
    EXPECT_TRUE(TitleFontBold);
    EXPECT_FALSE(TitleFontItalic || TitleFontUnderline);
    EXPECT_EQ(TitleFontSize, 10.0f);
    EXPECT_EQ(TitleFontColor, 0);
    EXPECT_EQ(AxesTitle[0], "Two Theta");
    EXPECT_EQ(AxesTitle[1], "Intensity");
    EXPECT_EQ(NormColumn, 1);
    EXPECT_EQ(NormValue, 100.0);
    // Only Colors 1 to 15 get factory values; every entry was 1000 + i before, so Colors[16] still
    // holding 1016 shows the rest stay untouched.
    const int palette[15][3] = {{0, 0, 0},     {0, 0, 255},   {128, 128, 0}, {0, 255, 255},  {255, 0, 255},
                                {255, 255, 0}, {0, 128, 0},   {255, 0, 0},   {0, 255, 0},    {0, 64, 128},
                                {0, 128, 128}, {128, 0, 0},   {128, 0, 128}, {127, 127, 127}, {0, 128, 0}};
    for (int i = 1; i <= 15; ++i)
        EXPECT_EQ(Colors[size_t(i)], RGBValue(palette[i - 1][0], palette[i - 1][1], palette[i - 1][2])) << i;
    EXPECT_EQ(Colors[16], 1016) << "entries 16 to 43 keep their values";
    // The factory list fills slots 1 to 15 after the unused slot 0, hence size 16, and Wavelength
    // becomes its first entry.
    EXPECT_EQ(WaveCount, 15);
    const QStringList waves{"CuKa=1.541838", "CuKa1=1.540562", "CuKa2=1.544390", "CoKa=1.790260",
                            "CoKa1=1.788965", "CoKa2=1.792850", "FeKa=1.937355", "FeKa1=1.936042",
                            "FeKa2=1.939980", "CrKa=2.291002", "CrKa1=2.28970",  "CrKa2=2.293606",
                            "MoKa=0.710730",  "MoKa1=0.709300", "MoKa2=0.713590"};
    ASSERT_EQ(Wavelengths.size(), 16u);
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(Wavelengths[size_t(i)], waves[i - 1]);
    EXPECT_EQ(Wavelength, "CuKa=1.541838");
    // The frame's status label follows the restored wavelength at once.
    EXPECT_EQ(f->Label1->text(), "Rad: CuKa=1.541838");
    // The recent-file menu entries are emptied along with Files but stay visible.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Files[size_t(i) + 1], "");
        EXPECT_EQ(f->menuItem("mnuFileUpdate", i)->text(), "");
        EXPECT_TRUE(f->menuItem("mnuFileUpdate", i)->isVisible());
    }
    // Left alone.
    EXPECT_EQ(DataBase, "/opt/xrd/database");
    EXPECT_EQ(Convert, "/opt/xrd/convert");
    EXPECT_EQ(PlotTitle, "My plot");
    EXPECT_EQ(GridFontName, "Courier");
    EXPECT_EQ(sheet->Grid1->ColHeaderDisplay(), 1) << "open sheets keep their headings";
    // The check marks follow the restored values.
    EXPECT_TRUE(f->menuItem("mnuAutoColors")->isChecked());
    EXPECT_TRUE(f->menuItem("mnuHeaders1", 0)->isChecked());
    EXPECT_FALSE(f->menuItem("mnuHeaders1", 1)->isChecked());
    EXPECT_TRUE(f->menuItem("mnuGrid1", 0)->isChecked());
    EXPECT_FALSE(f->menuItem("mnuGrid1", 1)->isChecked());
    // Nothing reached the store.
    EXPECT_FALSE(HasSetting(kApp, "Options", "Headers"));
}

// Restore Settings writes nothing to the store, so this checks that the shutdown write of the
// restored values is what the next start reads.
TEST(RestoreSettings, TheNextStartReadsTheFactoryValues) {
    MDIForm1* f = startFrame();
    setEveryValueAwayFromItsDefault();
    {
        DialogScript script;
        script.answer(vbOK);
        f->menuItem("mnuDefaults")->trigger();
    }
    // Closing the frame writes the settings; settingsWritten confirms it before the frame is
    // destroyed.
    f->close();
    ASSERT_TRUE(f->settingsWritten());
    destroyFrame();
    // With the globals cleared, every value checked below comes from the read done by the next
    // start.
    resetProgramState();

    f = startFrame();
    EXPECT_FLOAT_EQ(Peakwidth, 0.007f);
    EXPECT_EQ(FontColor, 0);
    EXPECT_EQ(TitleFontSize, 10.0f);
    EXPECT_EQ(dPrec, 5);
    EXPECT_EQ(DCol, 3);
    EXPECT_EQ(Headers, "Letters");
    EXPECT_FALSE(::Grid);
    EXPECT_EQ(WaveCount, 15);
    EXPECT_EQ(Wavelengths[11], "CrKa1=2.28970");
    EXPECT_EQ(Wavelength, "CuKa=1.541838");
    EXPECT_EQ(f->Label1->text(), "Rad: CuKa=1.541838");
    EXPECT_EQ(Colors[15], RGBValue(0, 128, 0));
    EXPECT_EQ(Colors[16], 1016);
    EXPECT_EQ(AxesTitle[1], "Intensity");
    EXPECT_EQ(f->menuItem("mnuFileUpdate", 0)->text(), "");
    EXPECT_EQ(DataBase, "/opt/xrd/database") << "the program paths are not factory settings";
}

}  // namespace

namespace {

// The settings cannot be written where the store lives (here its folder
// would have to be made inside a file, as a folder without write rights or
// a full disk refuses it too): closing the program by the frame's close box
// says so and names the file, instead of losing every change in silence.
TEST(SettingsStore, ASettingsFileThatCannotBeWrittenIsReportedAtShutdown) {
    // A plain file under the name the settings folder would need makes that folder impossible to
    // create.
    const QString blocker = tempFolder() + "/not-a-folder";
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    setSettingsFolder(blocker + "/Korvane");
    MDIForm1* f = startFrame();
    DialogScript script;
    script.answer(vbOK);
    // The close box starts the shutdown write; it fails here, and the single message names the
    // full path of the ini file.
    f->close();
    EXPECT_TRUE(f->settingsWritten());
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().prompt, "Your settings could not be saved to " + blocker + "/Korvane/Korvane.ini");
    EXPECT_EQ(script.last().title, "Save Failed");
    EXPECT_EQ(script.last().style, vbExclamation);

    // Where the store can be written, the program closes without a word.
    setSettingsFolder(tempFolder());
    // The second frame runs on a writable folder, and a DialogScript given no answers shows that
    // closing puts up no message.
    destroyFrame();
    resetProgramState();
    f = startFrame();
    DialogScript quiet;
    f->close();
    EXPECT_TRUE(f->settingsWritten());
    EXPECT_TRUE(quiet.messages().empty());
}

}  // namespace
