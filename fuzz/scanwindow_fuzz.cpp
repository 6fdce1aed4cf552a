// The scan window's reading of a scan file, as a user goes: Options > Plot
// Scan File... (Browse, Plot) opens the file in a scan window, Overlay >
// Import Overlay... reads it again as an overlay, Extract Peaks > All Peaks
// Above... (5 %) extracts its peaks, File > Save Peak File As... saves them,
// and the frame's File > Open... opens that file in a sheet, whose values
// are read as the sheet commands read them (through the column map: the
// factory one, the other orders of columns 1 to 3, or further columns).
//
// Oracles, nothing aborting on the way:
// - the window opens exactly when the independent reading of the text
//   (ScanOracle) finds points, all at diffraction angles (below); its
//   points are those points, the intensities exactly and each two-theta as
//   the window keeps it: the seven significant digits of the single's text,
//   rounded to three decimals, half away from zero, read back as a single
//   (worked out here digit by digit, and compared exactly);
// - the overlay is taken exactly when that reading finds such points, and
//   holds them exactly (two-theta advanced in double precision);
// - the sheet holds as many peaks as the window, and each peak's two-theta,
//   d-spacing and intensity read from it equal the window's as far as the
//   text written allows (seven significant digits: a relative difference of
//   1e-6); the file's wavelength entry, read back as the frame's, is the
//   window's radiation as the file holds it (a Sietronics scan's lines 5
//   and 6 joined by "=", else the frame's entry when the window opened),
//   tabs made blanks.
// A scan with a point at or below 0 or at or above 180 degrees two-theta
// describes no diffraction angle: it opens no window and is taken as no
// overlay.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "ScanOracle.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "match/ExtractDialogs.h"
#include "platform/Dialogs.h"
#include "platform/MenuTable.h"
#include "scan/Graph3.h"
#include "scan/ScanOptions.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"

namespace {

// Within the precision of a single written with seven significant digits.
bool sameAsWritten(float read, float shown) {
    if (read == shown) return true;
    if (!std::isfinite(read) || !std::isfinite(shown)) return false;
    return std::fabs(double(read) - double(shown)) <= 1e-6 * std::fabs(double(shown)) + 1e-37;
}

QString number(double v) { return QString::number(v, 'g', 9); }

void closeWindows() {
    for (const auto& s : Sheets)
        if (s) s->closeWithoutPrompt();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<Graph3*>(w)) g->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the file in a scan window as the Scan Plot Options dialog does;
// the window, or none.
Graph3* plot(const QString& path, int type) {
    const int before = Graph3Count;
    frame()->menuItem(QStringLiteral("mnuPlotScan"))->trigger();
    ScanOptions* dialog = ScanOptions::instance();
    fuzz::chosenFile = path;
    fuzz::chosenFilter = type;
    dialog->Command1->click();
    // Browse refuses the DBW type (but keeps it): its path is typed.
    if (type == 4) dialog->Text1->setText(path);
    dialog->Title->clear();
    dialog->Check1->setChecked(false);
    dialog->Plot[0]->click();
    return Graph3Count > before ? LastScanWindow() : nullptr;
}

// The independent reading of the text in a type of the scan window.
oracle::Points expected(const QByteArray& bytes, int type, bool overlay) {
    static const oracle::Layout layouts[] = {oracle::Layout::Rruff, oracle::Layout::XyProcessed,
                                             oracle::Layout::Sietronics, oracle::Layout::Dbw,
                                             oracle::Layout::ScanPI};
    // The scan window reads one header line more than the sheet import.
    const int skip = type == 1 ? 4 : type == 2 ? 5 : 0;
    bool nul = false;
    const QStringList lines = oracle::linesOf(bytes, &nul);
    return overlay ? oracle::readPoints(lines, layouts[type - 1], skip, oracle::Stepping::Double, 25002, 0, 0, nul)
                   : oracle::readPoints(lines, layouts[type - 1], skip, oracle::Stepping::Single, 25000, 50000, 0, nul);
}

// Points of a diffraction scan, at least one.
bool opens(const oracle::Points& p) { return p.outcome == oracle::Outcome::Read && !p.x.empty() && !p.outside; }

// A two-theta as the scan window keeps it.  Its seven significant digits
// (the C library's correctly rounded text), then three decimals: the digits
// dropped round half away from zero; that text read back as a single.
float keptTwoTheta(float x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6e", std::fabs(double(x)));  // "d.dddddde+XX"
    int64_t digits = text[0] - '0';
    for (int i = 2; i < 8; ++i) digits = digits * 10 + (text[i] - '0');
    // x = digits x 10^(exponent - 6), in thousandths digits x 10^(exponent - 3).
    const int shift = std::atoi(text + 9) - 3;
    int64_t thousandths = digits;
    if (shift >= 0) {
        for (int i = 0; i < shift; ++i) thousandths *= 10;
    } else if (shift >= -7) {
        int64_t unit = 1;
        for (int i = 0; i < -shift; ++i) unit *= 10;
        thousandths = (digits + unit / 2) / unit;
    } else {
        thousandths = 0;  // below half a thousandth
    }
    const QString kept = QString("%1%2.%3")
                             .arg(x < 0 ? "-" : "")
                             .arg(thousandths / 1000)
                             .arg(int(thousandths % 1000), 3, 10, QChar(u'0'));
    float read = 0;
    FUZZ_CHECK(oracle::leadingSingle(kept, read), kept);
    return read;
}

void checkScan(Graph3* w, const oracle::Points& want) {
    if (!w) {
        FUZZ_CHECK(!opens(want), QString("the window did not open: %1 points read independently; %2")
                                                     .arg(want.x.size())
                                                     .arg(fuzz::messages.join('\n')));
        FUZZ_CHECK(!fuzz::messages.isEmpty(), "the window did not open and said nothing");
        return;
    }
    FUZZ_CHECK(opens(want), QString("the window opened on %1 points; the oracle: outcome %2 at line %3%4")
                                .arg(w->ScanPoints)
                                .arg(int(want.outcome))
                                .arg(want.line)
                                .arg(want.outside ? ", a point outside 0 to 180 degrees" : ""));
    FUZZ_CHECK(w->ScanPoints == int(want.x.size()),
               QString("%1 points, the oracle %2").arg(w->ScanPoints).arg(want.x.size()));
    for (int i = 1; i <= w->ScanPoints; ++i) {
        const float x = w->ScanX[size_t(i)], y = w->ScanY[size_t(i)];
        const float wx = keptTwoTheta(want.x[size_t(i) - 1]), wy = want.y[size_t(i) - 1];
        FUZZ_CHECK(y == wy && x == wx, QString("point %1: window %2, %3; oracle %4 (read %5), %6")
                                           .arg(i)
                                           .arg(number(x), number(y), number(wx), number(want.x[size_t(i) - 1]),
                                                number(wy)));
    }
}

void checkOverlay(Graph3* w, const oracle::Points& want, int countBefore) {
    if (w->OverlayCount == countBefore) {
        FUZZ_CHECK(!opens(want), QString("the overlay was not taken: %1 points read independently").arg(want.x.size()));
        return;
    }
    FUZZ_CHECK(opens(want) && w->OverlayCount == countBefore + 1, "an overlay taken where the oracle reads none");
    const size_t k = size_t(w->OverlayCount);
    FUZZ_CHECK(w->OverlayPoints[k] == int(want.x.size()),
               QString("%1 overlay points, the oracle %2").arg(w->OverlayPoints[k]).arg(want.x.size()));
    for (size_t i = 1; i <= want.x.size(); ++i)
        FUZZ_CHECK(w->OverlayX[k][i] == want.x[i - 1] && w->OverlayY[k][i] == want.y[i - 1],
                   QString("overlay point %1: %2, %3; oracle %4, %5")
                       .arg(i)
                       .arg(number(w->OverlayX[k][i]), number(w->OverlayY[k][i]), number(want.x[i - 1]),
                            number(want.y[i - 1])));
}

// The peaks saved and opened in the frame, read through the column map.
// `entry`: the wavelength entry the file must hold.
void checkSavedPeaks(Graph3* w, const QString& entry) {
    const QString saved = fuzz::runFolder() + "/peaks.kvn";
    fuzz::chosenFile = saved;
    fuzz::chosenFilter = 1;
    fuzz::messages.clear();
    w->menuItem(QStringLiteral("mnuSavePeak"))->trigger();
    FUZZ_CHECK(fuzz::messages.isEmpty(), "Save Peak File As: " + fuzz::messages.join('\n'));

    const int sheetsBefore = int(Sheets.size());
    frame()->activateWindow();
    platform::runMenuHandler(QStringLiteral("mnuOpen"));
    FUZZ_CHECK(fuzz::messages.isEmpty(), "File > Open: " + fuzz::messages.join('\n'));
    Main1* sheet = ActiveSheet();
    FUZZ_CHECK(sheet && int(Sheets.size()) > sheetsBefore && sheet->FilePath == saved, "the saved file did not open");
    FUZZ_CHECK(Wavelength == entry,
               QString("wavelength entry read back \"%1\", expected \"%2\"").arg(Wavelength, entry));

    AllowManyRows = true;
    CancelFlag = false;
    const bool read = ReadGrid();
    AllowManyRows = false;
    FUZZ_CHECK(read && !CancelFlag, "the sheet could not be read: " + fuzz::messages.join('\n'));
    const int n = w->ScanPeakCount;
    // A first row of three zeros makes an empty table.
    const bool zeroFirst = n > 0 && w->ScanPeakTwoTheta[1] == 0 && w->ScanPeakD[1] == 0 && w->ScanPeakIntensity[1] == 0;
    FUZZ_CHECK(PeakCount == (zeroFirst ? 0 : n), QString("%1 peaks read back, the window %2").arg(PeakCount).arg(n));
    for (int i = 1; i <= PeakCount; ++i) {
        const size_t k = size_t(i);
        FUZZ_CHECK(sameAsWritten(PeakTwoTheta[k], w->ScanPeakTwoTheta[k]) && sameAsWritten(PeakD[k], w->ScanPeakD[k]) &&
                       sameAsWritten(PeakIntensity[k], w->ScanPeakIntensity[k]),
                   QString("peak %1 (two-theta in column %2, d-spacing %3, intensity %4): read back %5, %6, %7; "
                           "the window %8, %9, %10")
                       .arg(i)
                       .arg(TwoTCol)
                       .arg(DCol)
                       .arg(IntensityCol)
                       .arg(number(PeakTwoTheta[k]), number(PeakD[k]), number(PeakIntensity[k]),
                            number(w->ScanPeakTwoTheta[k]), number(w->ScanPeakD[k]),
                            number(w->ScanPeakIntensity[k])));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int runs = 0;
    static QString factoryWavelength;
    if (runs == 0) {
        fuzz::ensureApplication();
        // Extract Peaks > All Peaks Above...: 5 %, Continue.
        platform::dialogHandler().showModal = [](QDialog* d) {
            if (auto* extract = qobject_cast<Extract*>(d)) {
                extract->Text1->setText(QStringLiteral("5"));
                extract->Command1[0]->click();
                return 1;
            }
            return 0;
        };
    }
    fuzz::ensureFrame(++runs % 500 == 0);
    if (runs == 1) factoryWavelength = Wavelength;
    Wavelength = factoryWavelength;

    fuzz::Input in{data, size};
    const uint8_t choice = in.byte();
    const QByteArray bytes = in.rest();
    const int type = 1 + choice % 5;
    // The column map of two-theta, d-spacing and intensity: the factory
    // map, the other orders of columns 1 to 3, and maps that put them in
    // further columns, also in those of hkl, name and colour.
    static const int maps[12][3] = {{1, 3, 2}, {1, 2, 3}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1},
                                    {4, 1, 7}, {8, 6, 5}, {2, 8, 4}, {5, 3, 1}, {7, 2, 6}, {3, 5, 8}};
    const int* map = maps[(choice / 5) % 12];
    TwoTCol = map[0];
    DCol = map[1];
    IntensityCol = map[2];

    static const char* const extensions[] = {"rruff", "txt", "cpi", "dat", "dat"};
    const QString path = fuzz::writeRunFile(QStringLiteral("scan.") + extensions[type - 1], bytes);
    fuzz::messages.clear();
    Graph3* w = plot(path, type);
    const oracle::Points scan = expected(bytes, type, false);
    checkScan(w, scan);
    if (w) {
        fuzz::chosenFile = path;
        fuzz::chosenFilter = type;
        fuzz::messages.clear();
        const int overlays = w->OverlayCount;
        w->menuItem(QStringLiteral("mnuOverlay1"), 0)->trigger();
        checkOverlay(w, expected(bytes, type, true), overlays);

        fuzz::messages.clear();
        w->menuItem(QStringLiteral("mnuExtractPeaks2"), 1)->trigger();
        // The window's radiation: a Sietronics scan's own, else the entry
        // the window opened with; a peak file's line holds no tab.
        QString entry = type == 3 ? scan.radiation : factoryWavelength;
        for (QChar& c : entry)
            if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
        checkSavedPeaks(w, entry);
    }
    closeWindows();
    fuzz::messages.clear();
    fuzz::chosenFile.clear();
    return 0;
}
