// The intensities of fixed-step scans as their files write them: read at
// once where the text is a plain whole number, and kept as written.
#include "files/ScanIntensityText.h"

#include <algorithm>

namespace scanfile {

namespace {

// The length of a plain text of `value` (blanks, then the value's digits),
// or 0 when the text is not plain.
uint8_t plainLength(QStringView text, float value) {
    float read;
    const uint8_t length = readPlain(text, read);
    return length && read == value ? length : 0;
}

}  // namespace

QString ScanTexts::at(size_t i, float value) const {
    const uint8_t length = m_lengths[i];
    if (length == 0) {
        const auto it = std::lower_bound(m_whole.begin(), m_whole.end(), i,
                                         [](const std::pair<size_t, QString>& e, size_t k) { return e.first < k; });
        return it != m_whole.end() && it->first == i ? it->second : QString();
    }
    // Blanks, then the digits of the whole number, written from the end.
    QString text(length, u' ');
    QChar* out = text.data();
    unsigned whole = unsigned(value);
    qsizetype k = length;
    do {
        out[--k] = QChar(char16_t(u'0' + whole % 10));
        whole /= 10;
    } while (whole != 0 && k > 0);
    return text;
}

void ScanTexts::push_back(QStringView text, float value) {
    const uint8_t length = plainLength(text, value);
    if (length == 0) m_whole.emplace_back(m_lengths.size(), text.toString());
    m_lengths.push_back(length);
}

void ScanTexts::pop_back() {
    if (m_lengths.back() == 0) m_whole.pop_back();
    m_lengths.pop_back();
}

}  // namespace scanfile
