// The own peak file: opened into a sheet, a sheet command run on it, saved
// and opened again.  Oracle: the reopened sheet holds the same cells (the
// twelve columns a peak file keeps) and the same wavelength entry.
#include <QApplication>

#include "FuzzSupport.h"
#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "files/FileCommands.h"
#include "files/PeakFile.h"
#include "platform/Grid.h"
#include "sheet/Main1.h"
#include "sheet/SheetValues.h"

namespace {

QStringList cellsOf(platform::Grid* g) {
    QStringList out;
    const int rows = g->cells()->lastUsedRow();
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= PeakFileColumns; ++c) out << PeakFileField(g->GetText(c, r));
    return out;
}

Main1* open(const QString& path) {
    fuzz::messages.clear();
    FileName = path;
    OpenPeakFile();
    Main1* sheet = ActiveSheet();
    return fuzz::messages.isEmpty() && sheet && sheet->FilePath == path ? sheet : nullptr;
}

void closeSheets() {
    for (const auto& s : Sheets)
        if (s) s->closeWithoutPrompt();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int runs = 0;
    fuzz::ensureApplication();
    fuzz::ensureFrame(++runs % 2000 == 0);
    fuzz::Input in{data, size};
    const uint8_t command = in.byte();
    const QString path = fuzz::writeRunFile(QStringLiteral("in.kvn"), in.rest());

    Main1* sheet = open(path);
    if (sheet) {
        platform::Grid* g = sheet->Grid1;
        g->Row = 2 + (command >> 3) % 4;
        g->Col = 1;
        g->Action(0);
        static const char* const commands[] = {"", "mnuInsert", "mnuDelete", "mnuTwoTheta", "mnuName"};
        const char* name = commands[command % 5];
        if (*name) platform::runMenuHandler(QString::fromLatin1(name), 0);
        const QStringList cells = cellsOf(g);
        // The file keeps a Tab or line break of the radiation, as of a cell, as a space.
        const QString wavelength = PeakFileField(Wavelength);

        const QString saved = fuzz::runFolder() + "/saved.kvn";
        QString error;
        FUZZ_CHECK(WritePeakFile(*g, saved, PeakFileFormat::Own, error), error);
        Main1* again = open(saved);
        FUZZ_CHECK(again, "the saved file does not open: " + fuzz::messages.join('\n'));
        const QStringList reread = cellsOf(again->Grid1);
        if (reread != cells) {
            QString diff;
            for (qsizetype i = 0; i < std::min(cells.size(), reread.size()) && diff.size() < 400; ++i)
                if (cells[i] != reread[i]) diff += QString("[%1] \"%2\" -> \"%3\"\n").arg(i).arg(cells[i], reread[i]);
            fuzz::fail("the reopened sheet differs", QString("%1 then %2 cells\n").arg(cells.size()).arg(reread.size()) + diff);
        }
        FUZZ_CHECK(Wavelength == wavelength, wavelength + " became " + Wavelength);
    }
    closeSheets();
    fuzz::messages.clear();
    return 0;
}
