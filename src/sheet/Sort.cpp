#include "sheet/Sort.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>
#include <numeric>
#include <stdexcept>

#include "app/AppState.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Vb.h"
#include "sheet/Main1.h"
#include "sheet/PeakTable.h"
#include "sheet/SheetValues.h"

using namespace platform;

namespace {

constexpr int kMovedColumns = 8;

int keyColumn(SortKey key) {
    switch (key) {
    case SortKey::TwoTheta: return TwoTCol;
    case SortKey::Dspacing: return DCol;
    case SortKey::Intensity: return IntensityCol;
    case SortKey::Name: return NameCol;
    }
    return 0;
}

// Binary indexed tree counting marked positions.
class PositionCounter {
public:
    explicit PositionCounter(int n) : m_tree(size_t(n) + 1, 0) {}
    void mark(int pos) {
        for (int i = pos + 1; i < int(m_tree.size()); i += i & -i) ++m_tree[size_t(i)];
    }
    // Marked positions before pos.
    int before(int pos) const {
        int sum = 0;
        for (int i = pos; i > 0; i -= i & -i) sum += m_tree[size_t(i)];
        return sum;
    }

private:
    std::vector<int> m_tree;
};

// Moves SheetText rows 1..n into the order given (order[k] = the 0-based
// source row of row k + 1).
void applyOrder(const std::vector<int>& order) {
    const int n = int(order.size());
    std::vector<QString> moved(static_cast<size_t>(n));
    for (int c = 1; c <= kMovedColumns; ++c) {
        for (int k = 0; k < n; ++k) moved[size_t(k)] = std::move(SheetText(c, order[size_t(k)] + 1));
        for (int k = 0; k < n; ++k) SheetText(c, k + 1) = std::move(moved[size_t(k)]);
    }
}

void runSort(SortKey key) {
    Main1* sheet = ActiveSheet();
    if (!sheet) return;
    // A cell still being typed into is entered first, so it sorts with its row.
    if (sheet->Grid1->isEditing()) sheet->Grid1->commitEdit();
    SetMousePointer(vbHourglass);
    EmptyStartHook();
    if (!ReadGrid()) {
        // The reader refused the sheet (and said why): nothing moves.
        CancelFlag = false;
        SetMousePointer(vbDefault);
        return;
    }
    try {
        SortSheetRows(key, PeakCount);
    } catch (const std::exception& e) {
        SetMousePointer(vbDefault);
        MsgBox(QString::fromUtf8(e.what()), vbExclamation, QStringLiteral("Sort Error"));
        return;
    }
    const bool written = WriteGrid();
    EmptyEndHook();
    SetMousePointer(vbDefault);
    if (!written) return;
    if (SheetStatus* record = SheetRecord(sheet)) record->Dirty = true;
}

}  // namespace

std::vector<int> ExchangeSortOrder(const std::vector<double>& keys) {
    // Pass i of the exchange sort leaves the first of the greatest remaining
    // keys at position i, and the rows it passes over move as follows: each
    // key that is greater than every key before it (a record) takes the place
    // of the next record, every other row keeps its place.  Seen from the
    // keys equal to some value v, only the keys greater than v matter: they
    // split the equal keys into runs, and each pass that takes out a greater
    // key first turns the leading run by one (its first key goes to its end,
    // when the run is not empty) and then joins the next run to it.  Once no
    // greater key is left, the leading run holds the equal keys in their
    // final order.  So the order of every group of equal keys follows from
    // the positions of the greater keys alone, group by group from the
    // greatest value down.
    const int n = int(keys.size());
    std::vector<int> byValue(static_cast<size_t>(n));
    std::iota(byValue.begin(), byValue.end(), 0);
    std::stable_sort(byValue.begin(), byValue.end(),
                     [&keys](int a, int b) { return keys[size_t(a)] > keys[size_t(b)]; });

    std::vector<int> order;
    order.reserve(size_t(n));
    PositionCounter greater(n);
    int placed = 0;  // keys greater than the current group
    std::vector<int> run;
    for (int g = 0; g < n;) {
        int e = g;
        while (e < n && keys[size_t(byValue[size_t(e)])] == keys[size_t(byValue[size_t(g)])]) ++e;
        // The group's keys in their original order, with the number of
        // greater keys before each (the run it belongs to).
        std::vector<int> seq;  // the leading run; its logical start is head
        size_t head = 0;
        int step = 0;
        for (int k = g; k < e;) {
            const int runIndex = greater.before(byValue[size_t(k)]);
            run.clear();
            while (k < e && greater.before(byValue[size_t(k)]) == runIndex) run.push_back(byValue[size_t(k++)]);
            if (!seq.empty()) head = (head + size_t(runIndex - step) % seq.size()) % seq.size();
            seq.insert(seq.begin() + ptrdiff_t(head), run.begin(), run.end());
            head += run.size();
            step = runIndex;
        }
        if (!seq.empty()) head = (head + size_t(placed - step) % seq.size()) % seq.size();
        order.insert(order.end(), seq.begin() + ptrdiff_t(head), seq.end());
        order.insert(order.end(), seq.begin(), seq.begin() + ptrdiff_t(head));
        for (int k = g; k < e; ++k) greater.mark(byValue[size_t(k)]);
        placed += e - g;
        g = e;
    }
    return order;
}

void SortSheetRows(SortKey key, int count) {
    if (count < 2) return;
    const int column = keyColumn(key);
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    if (key == SortKey::Name) {
        std::vector<QString> names(static_cast<size_t>(count));
        for (int r = 1; r <= count; ++r) names[size_t(r) - 1] = SheetText(column, r);
        // Character codes in order, a prefix first; equal names keep their
        // order (what the bubble sort gives).
        std::stable_sort(order.begin(), order.end(),
                         [&names](int a, int b) { return names[size_t(a)] < names[size_t(b)]; });
    } else {
        std::vector<double> values(static_cast<size_t>(count));
        for (int r = 1; r <= count; ++r) {
            const double v = vb::Val(SheetText(column, r));
            // The leading-number rule gives the largest double for a number
            // beyond the double range.
            if (std::fabs(v) == DBL_MAX) throw std::overflow_error("Overflow");
            values[size_t(r) - 1] = v;
        }
        if (key == SortKey::Intensity) {
            order = ExchangeSortOrder(values);
        } else {
            std::stable_sort(order.begin(), order.end(),
                             [&values](int a, int b) { return values[size_t(a)] < values[size_t(b)]; });
        }
    }
    applyOrder(order);
}

void SortTwoTheta() { runSort(SortKey::TwoTheta); }
void SortDspacing() { runSort(SortKey::Dspacing); }
void SortIntensity() { runSort(SortKey::Intensity); }
void SortName() { runSort(SortKey::Name); }

void SortCommand(SortKey key) {
    SetUndoEnabled(false);
    runSort(key);
}
