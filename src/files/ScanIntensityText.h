// Reading the intensities of fixed-step scans (the texts that ScanTexts
// keeps): the readers' shared rule, inline for their loops.
#pragma once

#include <QStringView>
#include <cstdint>

#include "files/ScanReaders.h"
#include "platform/Vb.h"

namespace scanfile {

// A plain text (blanks, then the digits of a whole number below 10^7
// without leading zeros) read at once: its length, with its value in
// `value`; 0 when the text is not plain.
inline uint8_t readPlain(QStringView text, float& value) {
    const qsizetype n = text.size();
    if (n > 255) return 0;
    const QChar* c = text.data();
    qsizetype i = 0;
    while (i < n && c[i].unicode() == u' ') ++i;
    const qsizetype digits = n - i;
    if (digits < 1 || digits > 7 || (digits > 1 && c[i].unicode() == u'0')) return 0;
    int whole = 0;
    for (; i < n; ++i) {
        const unsigned d = unsigned(c[i].unicode()) - u'0';
        if (d > 9) return 0;
        whole = whole * 10 + int(d);
    }
    value = float(whole);
    return uint8_t(n);
}

// An intensity of a fixed-step scan: a plain text read at once, any other by
// the rule for numbers in files.  `plain` is the plain length (0: not plain).
inline bool readIntensity(QStringView text, float& value, uint8_t& plain) {
    plain = readPlain(text, value);
    return plain || vb::TryFileSingle(text, value);
}

}  // namespace scanfile
