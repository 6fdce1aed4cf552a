// The number rules: the leading-number rule, the whole-text conversions and
// the formats.  Oracles: results are finite; where a text is a plain decimal
// number as a whole, every rule reads the same value from it.
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "FuzzSupport.h"
#include "platform/Vb.h"

namespace {

const QString kPatterns[] = {"##", "###", "#####", "#0.0", "#0.000", "##0.000", "#0.0#", "#0.0##",
                             "#0.0#####", "########0.0#", "0", "0.00", "0.0000E+00", "#0.000000", ""};

QString show(const QString& text) { return "text: \"" + text + "\""; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        QLocale::setDefault(QLocale::c());
        return true;
    }();
    (void)once;
    fuzz::Input in{data, size};
    const uint8_t pattern = in.byte();
    const QString text = QString::fromUtf8(in.rest());

    const double val = vb::Val(text);
    FUZZ_CHECK(std::isfinite(val), show(text));
    const float vals = vb::ValS(text);
    FUZZ_CHECK(std::isfinite(vals), show(text));
    float tried = 0;
    if (vb::TryValS(text, tried)) FUZZ_CHECK(tried == vals, show(text));

    double whole = 0, read = 0;
    const bool isWhole = vb::TryCDbl(text, whole);
    const bool isNumber = vb::TryFileNumber(text, read);
    if (isWhole) FUZZ_CHECK(std::isfinite(whole), show(text));
    if (isNumber) FUZZ_CHECK(std::isfinite(read), show(text));

    // A plain decimal number (blanks and tabs around it) is read alike by
    // the leading-number rule, the whole-text rule and the scan readers.
    static const QRegularExpression plain(QStringLiteral("^[ \\t]*[+-]?(\\d+\\.?\\d*|\\.\\d+)([EeDd][+-]?\\d+)?[ \\t]*$"));
    if (plain.match(text).hasMatch()) {
        FUZZ_CHECK(isWhole == isNumber, show(text));
        if (isWhole) {
            FUZZ_CHECK(whole == val, show(text) + " whole " + QString::number(whole, 'g', 17) + " leading " +
                                         QString::number(val, 'g', 17));
            FUZZ_CHECK(read == val, show(text));
        }
    } else if (isNumber) {
        FUZZ_CHECK(false, show(text) + " read by the scan readers but not plain");
    }
    float single = 0;
    if (vb::TryFileSingle(text, single)) FUZZ_CHECK(std::isfinite(single) && single == float(read), show(text));
    float typed = 0;
    if (vb::TryCSng(text, typed)) FUZZ_CHECK(std::isfinite(typed), show(text));

    // Formats: a finite number formats to a text that reads back as a
    // number (or to "" where the pattern shows nothing).  Fifteen digits of
    // the very largest doubles round beyond the double range: those are
    // left out.
    const QString& p = kPatterns[pattern % std::size(kPatterns)];
    for (double v : {val, double(vals), whole}) {
        if (std::fabs(v) > 1e300) continue;
        const QString f = vb::Format(v, p);
        double back = 0;
        FUZZ_CHECK(f.isEmpty() || vb::TryCDbl(f, back), show(text) + " format " + p + " gave " + f);
        const QString s = vb::CStrD(v);
        FUZZ_CHECK(vb::TryCDbl(s, back), show(text) + " CStrD gave " + s);
    }
    const QString ft = vb::FormatText(text, p);
    (void)ft;
    (void)vb::Str(vals);
    (void)vb::Mid(text, int(pattern) - 3, int(pattern % 7) - 1);
    return 0;
}
