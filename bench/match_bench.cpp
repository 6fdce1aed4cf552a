// Times search/match as the frame runs it:
//  1. Options > Search/Match... of a 50-peak multiphase list (the strongest
//     lines of quartz, calcite, halite and corundum mixed in equal parts)
//     against [xray 2012], accurate and expanded: the search itself (the 50
//     queries and the name appends) and the whole command (read, sort,
//     search, result sheet);
//  2. Options > Auto Search/Match... of a 25000-point scan in a sheet: the
//     measured TiO2 + ZnO scan of the test fixtures laid onto 25000 points,
//     once smooth and once with counting noise.
// Each prints the first run and the median, the memory added, and checks
// that the known minerals are among the names.
// Run by hand: build with -DKORVANE_BENCH=ON, then ./bench/match_bench
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "BenchSupport.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "match/AutoSearch.h"
#include "match/MatchValues.h"
#include "match/SearchEngine.h"
#include "minerals/MineralData.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Resident memory in KiB.
long rssKiB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

QString fixtures() { return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../../tests/fixtures/real"); }

struct Line {
    QString mineral;
    double twoTheta, intensity;
};

std::vector<Line> readLines(const QString& path) {
    std::vector<Line> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    QTextStream in(&f);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList p = in.readLine().split(u',');
        if (p.size() >= 7) out.push_back({p[0], p[6].toDouble(), p[2].toDouble()});
    }
    return out;
}

// Fills the active sheet's grid with rows of two-theta and intensity.
void fillSheet(const std::vector<std::pair<double, double>>& rows) {
    Main1* sheet = FileNew();
    if (int(rows.size()) + 1 > sheet->Grid1->MaxRows()) sheet->Grid1->setMaxRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        sheet->Grid1->SetText(1, int(i) + 2, QString::number(rows[i].first, 'f', 5));
        sheet->Grid1->SetText(2, int(i) + 2, QString::number(rows[i].second, 'f', 0));
    }
}

// The names of the result sheet (the active one).
QString resultNames() {
    Main1* sheet = ActiveSheet();
    QString all;
    for (int r = 2; !sheet->Grid1->GetText(TwoTCol, r).isEmpty(); ++r) all += u' ' + sheet->Grid1->GetText(NameCol, r);
    return all + u' ';
}

bool found(const QString& names, const char* mineral) {
    return names.contains(u' ' + QString::fromLatin1(mineral) + u' ');
}

void closeResultSheets(Main1* keep) {
    for (auto& s : Sheets)
        if (s && s != keep) s->closeWithoutPrompt();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setSettingsFolder(QDir::tempPath() + "/korvane-bench-settings");
    setMineralDataFolder(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../data"));
    platform::DialogHandler answers;
    answers.msgBox = [](const QString&, int, const QString&) { return int(platform::vbOK); };
    platform::setDialogHandler(answers);
    std::printf("database: %s\n", qPrintable(shippedMineralDB()));

    createFrame();
    Wavelength = "CuKa1=1.540562";

    // ---- 1. 50 peaks, multiphase, both modes --------------------------------
    std::vector<Line> lines = readLines(fixtures() + "/quartz_lines.csv");
    for (const Line& l : readLines(fixtures() + "/reference_lines.csv")) lines.push_back(l);
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.intensity > b.intensity; });
    std::map<QString, int> perMineral;
    std::vector<std::pair<double, double>> peaks;
    for (const Line& l : lines)
        if (peaks.size() < 50 && perMineral[l.mineral]++ < 13) peaks.push_back({l.twoTheta, l.intensity});
    if (peaks.size() != 50) {
        std::printf("fixtures not found under %s\n", qPrintable(fixtures()));
        return 1;
    }
    fillSheet(peaks);
    Main1* listSheet = ActiveSheet();
    DataSet = QStringLiteral("XRD Minerals A");
    Multiphase = true;
    SearchTolerance = 0.01f;
    std::printf("\n50-peak multiphase list against [xray 2012], tolerance 0.01 A\n");
    for (int mode : {-1, 0}) {
        AccurateMatch = mode;
        // The search itself, on the peak table the command prepared.
        std::vector<double> whole, itself;
        const long before = rssKiB();
        QString names;
        for (int run = 0; run < 11; ++run) {
            frame()->mdiArea->setActiveSubWindow(listSheet->subWindow());
            whole.push_back(millis([] { SearchMatchSheet(); }));
            names = resultNames();
            const std::vector<float> d = PeakD;
            for (int k = 1; k <= 50; ++k) SheetText(NameCol, k).clear();
            MatchCount = 0;
            itself.push_back(millis([&] { SearchPeaks(d, 50, searchOfSettings(SearchTolerance)); }));
            closeResultSheets(listSheet);
        }
        const bool ok = found(names, "Quartz") && found(names, "Calcite") && found(names, "Halite") &&
                        found(names, "Corundum");
        std::printf("%-9s search itself: first %7.2f ms, median %7.2f ms | whole command: first %7.2f ms, "
                    "median %7.2f ms | matches %d | memory added %ld KiB | quartz, calcite, halite, corundum "
                    "found: %s\n",
                    mode == -1 ? "accurate" : "expanded", itself.front(), median(itself), whole.front(),
                    median(whole), MatchCount, rssKiB() - before, ok ? "yes" : "NO");
    }

    // ---- 2. Automatic search of a 25000-point scan -------------------------
    std::vector<std::pair<double, double>> measured;
    {
        QFile f(fixtures() + "/dara_TiO2_ZnO_2min.rruff");
        if (!f.open(QIODevice::ReadOnly)) return 1;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.startsWith("##") || line.trimmed().isEmpty()) continue;
            const QList<QByteArray> p = line.split(',');
            if (p.size() == 2) measured.push_back({p[0].trimmed().toDouble(), p[1].trimmed().toDouble()});
        }
    }
    std::printf("\nAutomatic search of a 25000-point scan (the measured %zu-point TiO2 + ZnO scan laid onto "
                "25000 points), single phase, [xray 2012]\n",
                measured.size());
    for (bool noisy : {false, true}) {
        std::vector<std::pair<double, double>> scan;
        const double a = measured.front().first, b = measured.back().first;
        unsigned seed = 12345;
        size_t j = 0;
        for (int i = 0; i < 25000; ++i) {
            const double x = a + (b - a) * i / 24999.0;
            while (j + 2 < measured.size() && measured[j + 1].first < x) ++j;
            const double t = (x - measured[j].first) / (measured[j + 1].first - measured[j].first);
            double y = measured[j].second + t * (measured[j + 1].second - measured[j].second);
            if (noisy) {  // counting statistics: about one standard deviation
                seed = seed * 1103515245u + 12345u;
                y += std::sqrt(y) * (double((seed >> 8) & 0xffff) / 32768.0 - 1.0);
            }
            scan.push_back({x, std::round(y)});
        }
        fillSheet(scan);
        Main1* scanSheet = ActiveSheet();
        AccurateMatch = -1;
        Multiphase = false;
        std::vector<double> times;
        const long before = rssKiB();
        QString names;
        for (int run = 0; run < 5; ++run) {
            frame()->mdiArea->setActiveSubWindow(scanSheet->subWindow());
            DataSet = QStringLiteral("XRD Minerals A");
            times.push_back(millis([] { AutoSearchSheet(); }));
            names = resultNames();
            closeResultSheets(scanSheet);
        }
        std::printf("%-6s first %8.2f ms, median %8.2f ms | peaks kept %d | matches %d | memory added %ld KiB | "
                    "zincite found: %s\n",
                    noisy ? "noisy" : "smooth", times.front(), median(times), PeakCount, MatchCount,
                    rssKiB() - before, found(names, "Zincite") ? "yes" : "NO");
    }
    destroyFrame();
    return 0;
}
