// The texts of one spreadsheet row in 16 bytes: a row of a few short
// Latin-1 cells (a scan's "24.280, 1234") sits in the handle itself, a
// longer or wider one in one heap block, which copies of the row share;
// never a string object per cell.  A row and its copies belong to one thread.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <cstring>

namespace platform {

// The cells 0..count()-1 of a row (the last one stored is never empty; an
// empty row holds no block at all).  Texts are kept as Latin-1 bytes when
// every character of the row fits, as UTF-16 otherwise.
class CellRow {
public:
    // A cell's characters where they are stored (Latin-1 bytes or UTF-16
    // units): valid until the row changes.  Text{} is the empty text; a
    // plain `Text t;` (arrays of them, filled before use) is left unset.
    struct Text {
        const void* data;
        uint32_t length;
        bool utf16;

        static Text of(QStringView text) { return {text.utf16(), uint32_t(text.size()), true}; }
        static Text latin1(const char* chars, int n) { return {chars, uint32_t(n), false}; }
        bool isEmpty() const { return length == 0; }
        QString toString() const;
        // The first n characters (n at most the length).
        QString head(qsizetype n) const;
    };

    // While one lives, the blocks of rows this thread writes are cut from
    // larger chunks, which go back to the system when their last row goes:
    // for a table written at once.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    CellRow() = default;
    CellRow(CellRow&& other) noexcept { take(other); }
    CellRow& operator=(CellRow&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    CellRow(const CellRow&) = delete;
    CellRow& operator=(const CellRow&) = delete;
    ~CellRow() { release(); }

    bool empty() const { return m_raw[0] == 0 && heapBlock() == nullptr; }
    int count() const;
    // Cell i (0-based); "" past the stored cells.
    QString text(int i) const;
    // Cells first..first+n-1 into out[0..n-1].
    void texts(int first, QString* out, int n) const;
    // Cell i where it is stored; empty past the stored cells.
    Text view(int i) const;
    // Cells first..first+n-1 where they are stored into out[0..n-1].
    void views(int first, Text* out, int n) const;

    // Cells first..first+n-1 set to `texts` (an empty text empties its
    // cell), the others kept; false when nothing changed.
    bool replace(int first, const QStringView* texts, int n);
    bool replace(int first, const Text* texts, int n);
    // The row made exactly the cells texts[0..n-1] (the texts may lie in
    // this row).
    void assign(const Text* texts, int n);
    // This row made a copy of the cells 0..cells-1 of `other` (the others
    // empty).
    void copyFrom(const CellRow& other, int cells);
    // Cells from `cells` on dropped.
    void truncate(int cells);

private:
    // Inline: byte 0 has its top bit set and holds the count and the
    // characters' length, the rest the ends and the Latin-1 characters.
    // Otherwise byte 0 is 0 and the last 8 bytes hold the heap block (or
    // null: an empty row).
    alignas(8) unsigned char m_raw[16] = {};
    unsigned char* heapBlock() const {
        unsigned char* block;
        std::memcpy(&block, m_raw + 8, sizeof block);
        return block;
    }
    void take(CellRow& other) noexcept {
        std::memcpy(m_raw, other.m_raw, sizeof m_raw);
        std::memset(other.m_raw, 0, sizeof other.m_raw);
    }
    void release();
};

}  // namespace platform
