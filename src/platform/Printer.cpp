/*
 * Wraps QPrinter in Printer objects held by one registry for the run; the list is built lazily
 * from the system's printers plus a PDF printer. A Printer keeps its paper code, user sheet size
 * in twips, orientation, copies and colour mode. It pushes them into the QPrinter through
 * applyLayout, rolling back its own fields when Qt refuses. Drawing opens a document lazily
 * through painter() and StartDoc. EndDoc finishes it and, for the PDF printer, checks the
 * temporary file and moves it over the chosen file; KillDoc discards it. ShowPrintDialog lets a
 * handler answer instead of QPrintDialog.
 */
#include "platform/Printer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Dialogs.h"
#include "platform/SafeSave.h"

namespace platform {

namespace {

// current points into printers. A non-empty folder makes the list hold only the PDF printer and
// sends its output to numbered files there, which files records.
struct Registry {
    std::vector<std::unique_ptr<Printer>> printers;
    Printer* current = nullptr;
    bool built = false;
    QString folder;
    int counter = 0;
    QStringList files;
};

// Kept for the whole run (printer objects outlive every window).
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

void build() {
    Registry& r = registry();
    // Built once until setPrintOutputFolder clears built; the list is emptied first so a rebuild
    // starts clean.
    if (r.built) return;
    r.built = true;
    r.printers.clear();
    r.current = nullptr;
    if (r.folder.isEmpty()) {
        for (const QString& name : QPrinterInfo::availablePrinterNames())
            r.printers.push_back(std::make_unique<Printer>(name));
    }
    // The PDF printer is always last, and becomes current when no default printer matches or an
    // output folder is set.
    r.printers.push_back(std::make_unique<Printer>(PdfPrinterName));
    if (r.folder.isEmpty()) {
        const QString def = QPrinterInfo::defaultPrinterName();
        // The loop does not stop at a match, so the last printer with the default's name wins.
        for (auto& p : r.printers)
            if (!def.isEmpty() && p->DeviceName() == def) r.current = p.get();
    }
    if (!r.current) r.current = r.printers.back().get();
}

int codeForPageSize(QPageSize::PageSizeId id) {
    switch (id) {
    case QPageSize::Letter: return vbPRPSLetter;
    case QPageSize::A3: return vbPRPSA3;
    case QPageSize::A4: return vbPRPSA4;
    case QPageSize::A5: return vbPRPSA5;
    case QPageSize::AnsiC: return vbPRPSCSheet;
    case QPageSize::AnsiD: return vbPRPSDSheet;
    case QPageSize::AnsiE: return vbPRPSESheet;
    // Sizes with no code give 0, which the constructor ignores, keeping its default paper.
    default: return 0;
    }
}

QPageSize::PageSizeId pageSizeIdFor(int code) {
    switch (code) {
    case vbPRPSLetter: return QPageSize::Letter;
    case vbPRPSA3: return QPageSize::A3;
    case vbPRPSA4: return QPageSize::A4;
    case vbPRPSA5: return QPageSize::A5;
    case vbPRPSCSheet: return QPageSize::AnsiC;
    case vbPRPSDSheet: return QPageSize::AnsiD;
    case vbPRPSESheet: return QPageSize::AnsiE;
    // Unknown codes map to Custom, which setPaperSize treats as invalid.
    default: return QPageSize::Custom;
    }
}

RuntimeError cannotWrite(const QString& file, const QString& reason) {
    return RuntimeError::printerError(QStringLiteral("cannot write %1: %2").arg(file, reason));
}

// Why a PDF file the printer finished is not a whole document, "" when it
// is: it must end with the end-of-file mark after the offset of its
// cross-reference table, and that table must stand at that offset (a write
// lost on the way shortens the file or moves the table).
QString incompletePdf(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return f.errorString();
    const QString incomplete = QStringLiteral("the document was not written completely");
    const qint64 size = f.size();
    if (size == 0) return incomplete;
    // Reads up to the last 1024 bytes, trimmed; a tail ending "startxref\n12345\n%%EOF" yields
    // offset 12345, and the 4 bytes there must read "xref".
    const qint64 tailSize = std::min<qint64>(size, 1024);
    if (!f.seek(size - tailSize)) return f.errorString();
    const QByteArray tail = f.read(tailSize).trimmed();
    const qsizetype mark = tail.lastIndexOf("startxref");
    if (!tail.endsWith("%%EOF") || mark < 0) return incomplete;
    // sizeof counts the terminating zero, so digits is the index just past the 9 letters of
    // startxref; the mid() length stops 5 bytes short of the end, before %%EOF.
    const qsizetype digits = mark + qsizetype(sizeof("startxref")) - 1;
    bool isNumber = false;
    const qint64 offset = tail.mid(digits, tail.size() - 5 - digits).trimmed().toLongLong(&isNumber);
    if (!isNumber || offset < 0 || offset + 4 > size || !f.seek(offset) || f.read(4) != "xref") return incomplete;
    return QString();
}

PrintDialogResult realPrintDialog(const PrintDialogRequest& request) {
    PrintDialogResult result;
    Printer* current = findPrinter(request.printerName);
    QPrinter qp(QPrinter::HighResolution);
    // A PDF or unknown current printer opens the dialog on PDF output; a system printer is
    // preselected by name.
    if (current && !current->isPdf())
        qp.setPrinterName(current->DeviceName());
    else
        qp.setOutputFormat(QPrinter::PdfFormat);
    qp.setCopyCount(std::max(1, request.copies));
    qp.setPageOrientation(request.orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPrintDialog dialog(&qp, QApplication::activeWindow());
    dialog.setWindowTitle(request.setup ? QStringLiteral("Print Setup") : QStringLiteral("Print"));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintShowPageSize;
    // Collate is offered only in the print dialog, not print setup; both allow printing to a file
    // and choosing a page size.
    if (!request.setup) options |= QAbstractPrintDialog::PrintCollateCopies;
    dialog.setOptions(options);
    // Rejection returns the result as declared, with cancelled untouched.
    if (dialog.exec() != QDialog::Accepted) return result;
    result.cancelled = false;
    if (qp.outputFormat() == QPrinter::PdfFormat) {
        result.printerName = PdfPrinterName;
        result.outputFile = qp.outputFileName();
    } else {
        result.printerName = qp.printerName();
    }
    result.copies = qp.copyCount();
    result.orientation = qp.pageLayout().orientation() == QPageLayout::Landscape ? vbPRORLandscape : vbPRORPortrait;
    return result;
}

}  // namespace

PrintDialogResult ShowPrintDialog(const PrintDialogRequest& request) {
    const DialogHandler& h = dialogHandler();
    // A registered printDialog handler answers instead of the real dialog.
    return h.printDialog ? h.printDialog(request) : realPrintDialog(request);
}

// ---- Printer ------------------------------------------------------------

Printer::Printer(const QString& deviceName)
    : m_deviceName(deviceName), m_pdf(deviceName == PdfPrinterName), m_printer(QPrinter::HighResolution) {
    // The PDF printer only switches to PDF output; a system printer also takes its default colour
    // mode and, when it maps to a code, its default paper.
    if (m_pdf) {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
        m_printer.setPrinterName(deviceName);
        m_colorMode = info.defaultColorMode() == QPrinter::GrayScale ? vbPRCMMonochrome : vbPRCMColor;
        const int code = codeForPageSize(info.defaultPageSize().id());
        if (code != 0) m_paperCode = code;
    }
    m_printer.setFullPage(false);
    m_printer.setDocName(QStringLiteral("Korvane"));
    setDefaultFont(QStringLiteral("Arial"), 10);
    try {
        applyLayout();
    } catch (const RuntimeError&) {
        // A printer that refuses our default paper keeps its own.
    }
}

Printer::~Printer() { KillDoc(); }

// The user code returns the stored user size; others convert from the size's defining units, e.g.
// A4 at 210 by 297 mm gives 11906 by 16838 twips and Letter at 8.5 by 11 inches gives 12240 by
// 15840.
QSizeF Printer::sheetTwips() const {
    if (m_paperCode == vbPRPSUser) return m_userTwips;
    // From the size's own definition (millimetres or inches): Qt's point
    // sizes are whole points.
    const QPageSize size(pageSizeIdFor(m_paperCode));
    const QSizeF def = size.definitionSize();
    // Any unit other than millimetres or inches is taken as points, 20 twips each.
    double k = 20.0;  // twips per unit
    if (size.definitionUnits() == QPageSize::Millimeter) k = 1440.0 / 25.4;
    else if (size.definitionUnits() == QPageSize::Inch) k = 1440.0;
    return QSizeF(std::round(def.width() * k), std::round(def.height() * k));
}

QPageSize Printer::pageSizeFor(int code) const {
    // Twips / 20 gives points; ExactMatch keeps Qt from snapping the user size to a nearby
    // standard size.
    if (code == vbPRPSUser)
        return QPageSize(QSizeF(m_userTwips.width() / 20.0, m_userTwips.height() / 20.0), QPageSize::Point,
                         QStringLiteral("User"), QPageSize::ExactMatch);
    return QPageSize(pageSizeIdFor(code));
}

void Printer::applyLayout() {
    const QPageSize size = pageSizeFor(m_paperCode);
    // An invalid size or one the QPrinter refuses throws; the setters that change fields first
    // restore them on this throw.
    if (!size.isValid() || !m_printer.setPageSize(size)) throw RuntimeError::invalidPropertyValue();
    if (!m_printer.setPageOrientation(m_orientation == vbPRORLandscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait))
        throw RuntimeError::invalidPropertyValue();
}

void Printer::setOrientation(int orientation) {
    if (orientation != vbPRORPortrait && orientation != vbPRORLandscape) throw RuntimeError::invalidPropertyValue();
    const int old = m_orientation;
    m_orientation = orientation;
    try {
        applyLayout();
    } catch (...) {
        m_orientation = old;
        throw;
    }
}

void Printer::setPaperSize(int code) {
    if (code != vbPRPSUser && pageSizeIdFor(code) == QPageSize::Custom) throw RuntimeError::invalidPropertyValue();
    const int oldCode = m_paperCode;
    const QSizeF oldUser = m_userTwips;
    // Entering the user code from a standard paper seeds the user size with the current sheet, so
    // a later setWidth keeps the current height.
    if (code == vbPRPSUser && m_paperCode != vbPRPSUser) m_userTwips = sheetTwips();
    m_paperCode = code;
    try {
        applyLayout();
    } catch (...) {
        m_paperCode = oldCode;
        m_userTwips = oldUser;
        throw;
    }
}

void Printer::setColorMode(int mode) {
    if (mode != vbPRCMMonochrome && mode != vbPRCMColor) throw RuntimeError::invalidPropertyValue();
    m_colorMode = mode;
    m_printer.setColorMode(mode == vbPRCMColor ? QPrinter::Color : QPrinter::GrayScale);
}

void Printer::setCopies(int copies) {
    if (copies < 1 || copies > 32767) throw RuntimeError::invalidPropertyValue();
    m_copies = copies;
    m_printer.setCopyCount(copies);
}

double Printer::Width() const {
    const QSizeF s = sheetTwips();
    return m_orientation == vbPRORLandscape ? s.height() : s.width();
}

double Printer::Height() const {
    const QSizeF s = sheetTwips();
    return m_orientation == vbPRORLandscape ? s.width() : s.height();
}

void Printer::setWidth(double twips) {
    // The negated test also rejects NaN; values are rounded to whole twips, and setting a size
    // switches to the user paper first.
    if (!(twips >= 1) || twips > 1e6) throw RuntimeError::invalidPropertyValue();
    if (m_paperCode != vbPRPSUser) setPaperSize(vbPRPSUser);
    const QSizeF old = m_userTwips;
    m_userTwips.setWidth(std::round(twips));
    try {
        applyLayout();
    } catch (...) {
        m_userTwips = old;
        throw;
    }
}

void Printer::setHeight(double twips) {
    if (!(twips >= 1) || twips > 1e6) throw RuntimeError::invalidPropertyValue();
    if (m_paperCode != vbPRPSUser) setPaperSize(vbPRPSUser);
    const QSizeF old = m_userTwips;
    m_userTwips.setHeight(std::round(twips));
    try {
        applyLayout();
    } catch (...) {
        m_userTwips = old;
        throw;
    }
}

// The paint rectangle inside the margins (full page is off), in device pixels at the printer's
// resolution.
QSizeF Printer::deviceSize() const {
    return QSizeF(m_printer.pageLayout().paintRectPixels(m_printer.resolution()).size());
}

double Printer::dpiX() const { return m_printer.resolution(); }
double Printer::dpiY() const { return m_printer.resolution(); }

QPaintDevice* Printer::metricDevice() const { return const_cast<QPrinter*>(&m_printer); }

QPainter* Printer::painter() {
    // Drawing starts a document on first use, so any drawing call may open a file dialog or throw.
    if (!m_painter) StartDoc();
    return m_painter;
}

void Printer::StartDoc() {
    if (m_painter) return;
    QString temporary;
    if (m_pdf) {
        Registry& r = registry();
        QString file;
        // PDF target in order: a numbered file in the output folder (print-001.pdf, print-002.pdf,
        // ...), the file set by setNextOutputFile, used once, or a save dialog whose cancel throws
        // the cancelled error.
        if (!r.folder.isEmpty()) {
            file = QDir(r.folder).filePath(QStringLiteral("print-%1.pdf").arg(++r.counter, 3, 10, QLatin1Char('0')));
        } else if (!m_nextOutputFile.isEmpty()) {
            file = m_nextOutputFile;
            m_nextOutputFile.clear();
        } else {
            FileDialogRequest request;
            request.save = true;
            request.title = PdfPrinterName;
            request.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
            request.defaultExt = QStringLiteral("pdf");
            request.fileName = QStringLiteral("Korvane.pdf");
            const FileDialogResult chosen = ShowFileDialog(request);
            if (chosen.cancelled || chosen.fileName.isEmpty()) throw RuntimeError::cancelled();
            file = chosen.fileName;
        }
        m_outputFile = file;
        QString error;
        // Output goes to a temporary file beside the target, which EndDoc moves over the target
        // only after the PDF checks pass.
        temporary = CreateTemporaryBeside(file, error);
        if (temporary.isEmpty()) throw cannotWrite(file, error);
        m_printer.setOutputFileName(temporary);
    }
    m_printer.setCopyCount(m_copies);
    m_printer.setColorMode(m_colorMode == vbPRCMColor ? QPrinter::Color : QPrinter::GrayScale);
    auto* p = new QPainter;
    // On failure the painter is deleted and any temporary file removed before throwing, so no
    // document stays open.
    if (!p->begin(&m_printer)) {
        delete p;
        if (m_pdf) {
            QFile::remove(temporary);
            throw cannotWrite(m_outputFile, QStringLiteral("the document could not be started"));
        }
        throw RuntimeError::printerError(QStringLiteral("cannot start a document on ") + m_deviceName);
    }
    m_painter = p;
    m_temporaryFile = temporary;
    m_page = 1;
}

void Printer::NewPage() {
    painter();  // a document starts if none is open (its first page stays blank)
    if (!m_printer.newPage()) throw RuntimeError::printerError(QStringLiteral("cannot start a new page"));
    ++m_page;
    Drawn d;
    d.kind = Drawn::NewPage;
    record(d);
    // Each new page restarts the print position at the scale's top-left.
    CurrentX = ScaleLeft();
    CurrentY = ScaleTop();
}

void Printer::EndDoc() {
    // The print position resets even when no document is open.
    CurrentX = 0;
    CurrentY = 0;
    if (!m_painter) return;
    const bool ok = m_painter->end();
    delete m_painter;
    m_painter = nullptr;
    m_page = 0;
    // Taking the name out first means a throw below leaves no temporary name behind for KillDoc.
    const QString temporary = std::exchange(m_temporaryFile, QString());
    if (!ok) {
        if (!temporary.isEmpty()) QFile::remove(temporary);
        throw RuntimeError::printerError(QStringLiteral("the document could not be finished"));
    }
    if (!m_pdf) return;
    // The printer's own writes report no failure: the file shows them.
    QString error = incompletePdf(temporary);
    if (!error.isEmpty()) {
        QFile::remove(temporary);
        throw cannotWrite(m_outputFile, error);
    }
    // Only a complete file replaces the target, and the finished path is then recorded for
    // printedFiles.
    if (!ReplaceWithTemporary(temporary, m_outputFile, error)) throw cannotWrite(m_outputFile, error);
    registry().files.push_back(m_outputFile);
}

void Printer::KillDoc() {
    CurrentX = 0;
    CurrentY = 0;
    if (!m_painter) return;
    // abort() cancels the job before end(), and the temporary PDF, if any, is removed.
    m_printer.abort();
    m_painter->end();
    delete m_painter;
    m_painter = nullptr;
    m_page = 0;
    const QString temporary = std::exchange(m_temporaryFile, QString());
    if (!temporary.isEmpty()) QFile::remove(temporary);
}

// ---- Printer list -------------------------------------------------------

std::vector<Printer*> Printers() {
    build();
    std::vector<Printer*> list;
    // System printers in their order, then the PDF printer.
    for (auto& p : registry().printers) list.push_back(p.get());
    return list;
}

Printer& CurrentPrinter() {
    build();
    // Not null after build(), which sets current to the PDF printer when nothing else matched.
    return *registry().current;
}

void setCurrentPrinter(Printer& printer) {
    build();
    registry().current = &printer;
}

Printer* findPrinter(const QString& deviceName) {
    build();
    for (auto& p : registry().printers)
        if (p->DeviceName() == deviceName) return p.get();
    return nullptr;
}

void setPrintOutputFolder(const QString& folder) {
    Registry& r = registry();
    // Clearing the list also destroys the Printer objects, whose destructors discard open
    // documents; the next list function rebuilds.
    r.folder = folder;
    r.counter = 0;
    r.files.clear();
    r.built = false;  // the list is made again when next used
    r.printers.clear();
    r.current = nullptr;
}

QString printOutputFolder() { return registry().folder; }

QStringList printedFiles() { return registry().files; }

}  // namespace platform
