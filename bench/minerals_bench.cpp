// Times the mineral database: a d-spacing window query on each line table,
// run as search/match runs it (50 per search), and the opening of the
// browser on the whole table.
// Run by hand: build with -DKORVANE_BENCH=ON, then ./bench/minerals_bench [data folder]
#include <QApplication>
#include <QDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"
#include "minerals/MineralData.h"
#include "minerals/Minerals.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "platform/Settings.h"

namespace {


double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setSettingsFolder(QDir::tempPath() + "/korvane-bench-settings");
    // The database the build made (build/data, beside build/bench), or a folder given.
    setMineralDataFolder(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../data"));
    std::printf("database: %s\n", qPrintable(shippedMineralDB()));

    // Opening the browser: the load runs the whole table [xray 2012] by name.
    DataSet = QStringLiteral("XRD Minerals A");
    double open = millis([] { Minerals::instance(); });
    Minerals* w = Minerals::instance();
    std::printf("browser load (window + whole table, %d records): %.2f ms\n", w->Data1->recordset().RecordCount(), open);
    std::vector<double> whole;
    for (int i = 0; i < 20; ++i) whole.push_back(millis([w] {
        w->Data1->setRecordSource(QStringLiteral("SELECT * From [xray 2012]Order By [Mineral Name] ASC"));
        w->Data1->Refresh();
    }));
    std::printf("whole-table refresh of [xray 2012], median of 20: %.3f ms\n", median(whole));

    // 50 observed d-spacings between 1.5 and 9 A, tolerance 0.02 (expanded
    // mode: any of d1, d2, d3 inside), and the accurate mode's d1 window.
    std::vector<double> peaks;
    for (int i = 0; i < 50; ++i) peaks.push_back(1.5 + 7.5 * i / 49.0);
    const double tol = 0.02;
    for (bool shown : {false, true}) {
        if (shown) {
            w->show();
            QApplication::processEvents();
        }
        std::printf("\nbrowser %s\n%-14s %10s %10s %12s %12s\n", shown ? "shown" : "hidden (loaded only)", "table",
                    "records", "hits/q", "d1 ms/q", "d1-d3 ms/q");
        for (const MineralTable& t : MineralTables) {
            auto* c = w->Data1;
            auto* g = w->vaSpread1;
            long hits = 0;
            auto run = [&](bool expanded) {
                return millis([&] {
                    for (double d : peaks) {
                        const QVariant lo = sqlNumber(float(d - tol)), hi = sqlNumber(float(d + tol));
                        c->Refresh();
                        if (expanded)
                            c->setRecordSource(findSelect(t) + QStringLiteral(
                                                   "Where [D1] >= ? And [D1] <= ? Or [D2] >= ? And [D2] <= ? "
                                                   "Or [D3] >= ? And [D3] <= ? Order By [Mineral Name] ASC"),
                                               {lo, hi, lo, hi, lo, hi});
                        else
                            c->setRecordSource(findSelect(t) + QStringLiteral(
                                                   "Where [d1] >= ? And [d1] <= ? Order By [Mineral Name] ASC"),
                                               {lo, hi});
                        c->Refresh();
                        const int n = c->recordset().RecordCount();
                        for (int r = 0; r < n; ++r) {
                            g->setRow(r);
                            for (int col : {0, 2, 4, 6}) {
                                g->setCol(col);
                                (void)g->Text();
                            }
                        }
                        hits += n;
                    }
                });
            };
            run(true);  // warm-up: statements prepared
            hits = 0;
            const double d1 = run(false) / 50.0;
            const long d1Hits = hits;
            hits = 0;
            const double any = run(true) / 50.0;
            c->setRecordSource(wholeTableSelect(t));
            c->Refresh();
            std::printf("%-14s %10d %6ld/%-4ld %12.3f %12.3f\n", t.table, c->recordset().RecordCount(), d1Hits / 50,
                        hits / 50, d1, any);
        }
    }
    std::printf("(each query: refresh, new record source, refresh, count, and every row read through the grid)\n");
    Minerals::Unload();
    return 0;
}
