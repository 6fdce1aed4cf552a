// One row's texts in the handle or in one block.  A block's layout: a
// 32-bit count of the rows that share it (a copy of a row shares its block;
// a block is never changed, a changed row gets a new one), a 32-bit head (the
// cell count, a flag for UTF-16 texts, one for 32-bit ends and one for a
// block cut from a batch's chunk), then each
// cell's end offset (16 or 32 bits), then the characters of every cell in
// turn.  The inline form is alike in its 15 bytes (see Layout).
#include "platform/CellRow.h"

#include <QLatin1StringView>
#include <QVarLengthArray>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace platform {

namespace {

constexpr uint32_t kWide = 1u << 31;
constexpr uint32_t kLongEnds = 1u << 30;
constexpr uint32_t kChunked = 1u << 29;  // the block lies in a batch's chunk
constexpr uint32_t kCountMask = kChunked - 1;
constexpr size_t kHead = 2 * sizeof(uint32_t);  // the sharers' count, then the head

// The handle's inline form: byte 0 is kInline | count << 4 | length (the
// characters of all cells), then the ends of every cell but the last (8
// bits each), then the characters.
constexpr unsigned char kInline = 0x80;
constexpr int kInlineMostCells = 7;
constexpr size_t kInlineBytes = 15;  // after byte 0
static_assert(sizeof(void*) <= 8, "a heap block's address fits the handle's last 8 bytes");

struct Layout {
    int count = 0;
    bool wide = false;
    int endSize = 2;  // bytes per end: 1 inline, 2 or 4 in a heap block
    uint32_t length = 0;  // inline only: where the last cell ends
    const unsigned char* ends = nullptr;
    const unsigned char* chars = nullptr;

    // `raw` is a handle's 16 bytes.
    explicit Layout(const unsigned char* raw) {
        if (raw[0] & kInline) {
            count = (raw[0] >> 4) & 7;
            length = raw[0] & 15;
            endSize = 1;
            ends = raw + 1;
            chars = ends + (count - 1);
            return;
        }
        const unsigned char* block;
        std::memcpy(&block, raw + 8, sizeof block);
        if (!block) return;
        uint32_t head;
        std::memcpy(&head, block + sizeof(uint32_t), sizeof head);
        count = int(head & kCountMask);
        wide = head & kWide;
        endSize = head & kLongEnds ? 4 : 2;
        ends = block + kHead;
        chars = ends + size_t(count) * size_t(endSize);
    }
    uint32_t end(int i) const {
        if (i < 0) return 0;
        if (endSize == 1) return i == count - 1 ? length : ends[i];
        if (endSize == 4) {
            uint32_t e;
            std::memcpy(&e, ends + size_t(i) * 4, 4);
            return e;
        }
        uint16_t e;
        std::memcpy(&e, ends + size_t(i) * 2, 2);
        return e;
    }
};

// Blocks written while a Batch lives are cut from chunks: a chunk is one
// allocation, headed by the count of its blocks alive (plus one while the
// batch still cuts from it), and each block in it is led by the chunk's
// address.  The chunk goes back when that count reaches 0.
struct Chunk {
    uint64_t live;
};
constexpr size_t kChunkBytes = size_t(64) << 10;
constexpr size_t kChunkLargestBlock = 1024;  // larger blocks: an allocation of their own

struct BatchState {
    int depth = 0;
    Chunk* chunk = nullptr;
    size_t used = 0;
};
thread_local BatchState t_batch;

void dropChunk(Chunk* chunk) {
    if (--chunk->live == 0) std::free(chunk);
}

// A new block of `bytes`; `chunked` says whether it lies in a chunk.
unsigned char* newBlock(size_t bytes, bool& chunked) {
    BatchState& b = t_batch;
    chunked = b.depth > 0 && bytes <= kChunkLargestBlock;
    if (!chunked) {
        auto* block = static_cast<unsigned char*>(std::malloc(bytes));
        if (!block) throw std::bad_alloc();
        return block;
    }
    const size_t need = (sizeof(Chunk*) + bytes + 7) & ~size_t(7);
    if (!b.chunk || b.used + need > kChunkBytes) {
        auto* chunk = static_cast<Chunk*>(std::malloc(kChunkBytes));
        if (!chunk) throw std::bad_alloc();
        chunk->live = 1;
        if (b.chunk) dropChunk(b.chunk);
        b.chunk = chunk;
        b.used = sizeof(Chunk);
    }
    unsigned char* at = reinterpret_cast<unsigned char*>(b.chunk) + b.used;
    std::memcpy(at, &b.chunk, sizeof(Chunk*));
    b.used += need;
    ++b.chunk->live;
    return at + sizeof(Chunk*);
}

void freeBlock(unsigned char* block) {
    uint32_t head;
    std::memcpy(&head, block + sizeof(uint32_t), sizeof head);
    if (!(head & kChunked)) {
        std::free(block);
        return;
    }
    Chunk* chunk;
    std::memcpy(&chunk, block - sizeof(Chunk*), sizeof chunk);
    dropChunk(chunk);
}

using Piece = CellRow::Text;

Piece pieceOf(const Layout& l, int i) {
    if (i >= l.count) return {};
    const uint32_t start = l.end(i - 1);
    return {l.chars + size_t(start) * (l.wide ? 2 : 1), l.end(i) - start, l.wide};
}

QString textOf(const Piece& p) { return p.toString(); }

bool fitsLatin1(const Piece& p) {
    if (!p.utf16) return true;
    const auto* s = static_cast<const char16_t*>(p.data);
    char16_t any = 0;
    for (uint32_t k = 0; k < p.length; ++k) any |= s[k];
    return any <= 0xFF;
}

bool samePiece(const Piece& p, const Piece& q) {
    if (p.length != q.length) return false;
    if (p.length == 0) return true;
    const size_t n = p.length;
    if (p.utf16 == q.utf16) return std::memcmp(p.data, q.data, n * (p.utf16 ? 2 : 1)) == 0;
    const auto* wide = static_cast<const char16_t*>(p.utf16 ? p.data : q.data);
    const auto* narrow = static_cast<const unsigned char*>(p.utf16 ? q.data : p.data);
    for (size_t k = 0; k < n; ++k)
        if (wide[k] != narrow[k]) return false;
    return true;
}

void narrow(unsigned char* out, const char16_t* in, uint32_t n) {
    for (uint32_t k = 0; k < n; ++k) out[k] = static_cast<unsigned char>(in[k]);
}

void widen(char16_t* out, const unsigned char* in, uint32_t n) {
    for (uint32_t k = 0; k < n; ++k) out[k] = in[k];
}

}  // namespace

CellRow::Batch::Batch() { ++t_batch.depth; }

CellRow::Batch::~Batch() {
    BatchState& b = t_batch;
    if (--b.depth == 0 && b.chunk) {
        dropChunk(b.chunk);
        b.chunk = nullptr;
    }
}

QString CellRow::Text::toString() const { return head(qsizetype(length)); }

QString CellRow::Text::head(qsizetype n) const {
    if (n <= 0) return QString();
    if (utf16) return QString(static_cast<const QChar*>(data), n);
    return QString::fromLatin1(static_cast<const char*>(data), n);
}

void CellRow::release() {
    if (!(m_raw[0] & kInline)) {
        if (unsigned char* block = heapBlock()) {
            uint32_t sharers;
            std::memcpy(&sharers, block, sizeof sharers);
            if (--sharers == 0) freeBlock(block);
            else std::memcpy(block, &sharers, sizeof sharers);
        }
    }
    std::memset(m_raw, 0, sizeof m_raw);
}

int CellRow::count() const { return Layout(m_raw).count; }

QString CellRow::text(int i) const {
    const Layout l(m_raw);
    if (i < 0 || i >= l.count) return QString();
    return textOf(pieceOf(l, i));
}

void CellRow::texts(int first, QString* out, int n) const {
    const Layout l(m_raw);
    for (int i = 0; i < n; ++i) {
        const int c = first + i;
        out[i] = c >= 0 && c < l.count ? textOf(pieceOf(l, c)) : QString();
    }
}

CellRow::Text CellRow::view(int i) const {
    const Layout l(m_raw);
    return i >= 0 ? pieceOf(l, i) : Piece{};
}

void CellRow::views(int first, Text* out, int n) const {
    const Layout l(m_raw);
    const size_t unit = l.wide ? 2 : 1;
    int i = 0;
    for (; i < n && first + i < 0; ++i) out[i] = Piece{};
    int c = first + i;
    uint32_t start = c > 0 && c <= l.count ? l.end(c - 1) : 0;
    for (; i < n && c < l.count; ++i, ++c) {
        const uint32_t end = l.end(c);
        out[i] = {l.chars + size_t(start) * unit, end - start, l.wide};
        start = end;
    }
    for (; i < n; ++i) out[i] = Piece{};
}

bool CellRow::replace(int first, const QStringView* texts, int n) {
    QVarLengthArray<Piece, 16> pieces(std::max(n, 0));
    for (int i = 0; i < n; ++i) pieces[i] = Piece::of(texts[i]);
    return replace(first, pieces.data(), n);
}

void CellRow::copyFrom(const CellRow& other, int cells) {
    if (&other == this) {
        truncate(cells);
        return;
    }
    const Layout l(other.m_raw);
    if (l.count <= cells) {
        // The whole row: its handle, sharing its block.
        if (unsigned char* block = other.m_raw[0] & kInline ? nullptr : other.heapBlock()) {
            uint32_t sharers;
            std::memcpy(&sharers, block, sizeof sharers);
            ++sharers;
            std::memcpy(block, &sharers, sizeof sharers);
        }
        release();
        std::memcpy(m_raw, other.m_raw, sizeof m_raw);
        return;
    }
    release();
    QVarLengthArray<Piece, 16> pieces(std::max(cells, 0));
    other.views(0, pieces.data(), cells);
    replace(0, pieces.data(), cells);
}

bool CellRow::replace(int first, const Piece* texts, int n) {
    if (first < 0 || n <= 0) return false;
    const Layout old(m_raw);
    bool changed = false;
    for (int i = 0; i < n && !changed; ++i) changed = !samePiece(pieceOf(old, first + i), texts[i]);
    if (!changed) return false;

    int count = std::max(old.count, first + n);
    if (first == 0 && n >= old.count) {
        assign(texts, n);
        return true;
    }
    QVarLengthArray<Piece, 32> pieces(count);
    for (int i = 0; i < count; ++i) {
        if (i >= first && i < first + n) {
            pieces[i] = texts[i - first];
        } else {
            pieces[i] = pieceOf(old, i);
        }
    }
    assign(pieces.data(), count);
    return true;
}

void CellRow::assign(const Piece* pieces, int count) {
    while (count > 0 && pieces[count - 1].length == 0) --count;
    if (count <= 0) {
        release();
        return;
    }
    size_t total = 0;
    bool wide = false;
    for (int i = 0; i < count; ++i) {
        total += pieces[i].length;
        if (!wide && !fitsLatin1(pieces[i])) wide = true;
    }
    // Built beside the old row and put in place after: the kept pieces
    // point into it.
    alignas(8) unsigned char raw[sizeof m_raw] = {};
    unsigned char* ends;
    unsigned char* chars;
    int endSize;
    if (!wide && count <= kInlineMostCells && total + size_t(count - 1) <= kInlineBytes) {
        raw[0] = static_cast<unsigned char>(kInline | count << 4 | int(total));
        endSize = 1;
        ends = raw + 1;
        chars = ends + (count - 1);
    } else {
        endSize = total > 0xFFFF ? 4 : 2;
        bool chunked;
        unsigned char* block = newBlock(kHead + size_t(count) * size_t(endSize) + total * (wide ? 2 : 1), chunked);
        const uint32_t head[2] = {1, uint32_t(count) | (wide ? kWide : 0) | (endSize == 4 ? kLongEnds : 0) |
                                         (chunked ? kChunked : 0)};
        std::memcpy(block, head, kHead);
        std::memcpy(raw + 8, &block, sizeof block);
        ends = block + kHead;
        chars = ends + size_t(count) * size_t(endSize);
    }
    uint32_t end = 0;
    for (int i = 0; i < count; ++i) {
        const Piece& p = pieces[i];
        if (p.length == 0) {
            // an empty cell: no characters (and maybe no pointer)
        } else if (wide) {
            auto* o = reinterpret_cast<char16_t*>(chars) + end;
            if (p.utf16)
                std::memcpy(o, p.data, size_t(p.length) * 2);
            else
                widen(o, static_cast<const unsigned char*>(p.data), p.length);
        } else {
            unsigned char* o = chars + end;
            if (p.utf16)
                narrow(o, static_cast<const char16_t*>(p.data), p.length);
            else
                std::memcpy(o, p.data, p.length);
        }
        end += p.length;
        if (endSize == 4) {
            std::memcpy(ends + size_t(i) * 4, &end, 4);
        } else if (endSize == 2) {
            const uint16_t e = uint16_t(end);
            std::memcpy(ends + size_t(i) * 2, &e, 2);
        } else if (i < count - 1) {
            ends[i] = static_cast<unsigned char>(end);
        }
    }
    release();
    std::memcpy(m_raw, raw, sizeof m_raw);
}

void CellRow::truncate(int cells) {
    const int count = Layout(m_raw).count;
    if (cells >= count) return;
    if (cells <= 0) {
        release();
        return;
    }
    // The cells past the end emptied; the kept ones written anew.
    QVarLengthArray<Piece, 16> empties(count - cells);
    std::fill(empties.begin(), empties.end(), Piece{});  // not made empty by the array
    replace(cells, empties.data(), int(empties.size()));
}

}  // namespace platform
