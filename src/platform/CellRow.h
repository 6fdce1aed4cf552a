// The texts of one spreadsheet row in one heap block: a row of short
// numbers costs a few dozen bytes, not a string object per cell.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <utility>

namespace platform {

// The cells 0..count()-1 of a row (the last one stored is never empty; an
// empty row holds no block at all).  Texts are kept as Latin-1 bytes when
// every character of the row fits, as UTF-16 otherwise.
class CellRow {
public:
    CellRow() = default;
    CellRow(CellRow&& other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    CellRow& operator=(CellRow&& other) noexcept {
        if (this != &other) {
            release();
            m_block = std::exchange(other.m_block, nullptr);
        }
        return *this;
    }
    CellRow(const CellRow&) = delete;
    CellRow& operator=(const CellRow&) = delete;
    ~CellRow() { release(); }

    bool empty() const { return m_block == nullptr; }
    int count() const;
    // Cell i (0-based); "" past the stored cells.
    QString text(int i) const;
    // Cells first..first+n-1 into out[0..n-1].
    void texts(int first, QString* out, int n) const;

    // Cells first..first+n-1 set to `texts` (an empty text empties its
    // cell), the others kept; false when nothing changed.
    bool replace(int first, const QStringView* texts, int n);
    // Cells from `cells` on dropped.
    void truncate(int cells);

private:
    unsigned char* m_block = nullptr;
    void release();
};

}  // namespace platform
