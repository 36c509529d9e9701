#include "grid/print/PageSplit.h"

#include <algorithm>

namespace {

struct TRun {
    int Lo, Hi;
    bool Head;
};

enum class TUnitKind { Plain, Head, Tail };

struct TUnit {
    int Stand;    // the index a break after this unit is placed at
    int64_t Size; // the sum of the sizes of its printed indices
    int Count;    // its printed indices
    TUnitKind Kind;
};

class TSplitter {
public:
    explicit TSplitter(const TAxisLayout& layout) : L(layout) {
        FSums.resize(L.Items.size() + 1, 0);
        for (size_t i = 0; i < L.Items.size(); ++i) FSums[i + 1] = FSums[i] + L.Sizes[i];
        AddRuns(L.Heads, true, {});
        AddRuns(L.Tails, false, L.Heads);
        std::sort(FRuns.begin(), FRuns.end(), [](const TRun& x, const TRun& y) { return x.Lo < y.Lo; });
    }

    std::vector<int> SplitAll() {
        std::vector<int> out;
        if (L.Items.empty()) return out;
        const int last = L.Items.back();
        std::vector<int> manual;
        for (int m : L.Manual)
            if (Printed(m)) manual.push_back(m);
        FManualCount = int(manual.size()) - (!manual.empty() && manual.back() == last ? 1 : 0);
        size_t p = 0;
        while (p < L.Items.size()) {
            const int a = L.Items[p];
            auto next = std::lower_bound(manual.begin(), manual.end(), a);
            const int end = next != manual.end() ? *next : last;
            SplitRange(a, end, out, manual);
            if (end != last) out.push_back(end);
            p = Pos(end) + 1;
        }
        if (!manual.empty() && manual.back() == last) out.push_back(last);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    void AddRuns(const std::vector<int>& indices, bool head, const std::vector<int>& skip) {
        bool open = false;
        for (int i : indices) {
            if (std::binary_search(skip.begin(), skip.end(), i)) {
                open = false;
                continue;
            }
            if (open && int64_t(FRuns.back().Hi) + 1 == i)
                FRuns.back().Hi = i;
            else
                FRuns.push_back({i, i, head});
            open = true;
        }
    }

    size_t Pos(int index) const {
        return size_t(std::lower_bound(L.Items.begin(), L.Items.end(), index) - L.Items.begin());
    }
    bool Printed(int index) const {
        const size_t p = Pos(index);
        return p < L.Items.size() && L.Items[p] == index;
    }
    // Size and count of the printed indices in lo .. hi.
    int64_t SizeIn(int lo, int hi) const { return lo > hi ? 0 : FSums[Pos(hi + 1)] - FSums[Pos(lo)]; }
    int CountIn(int lo, int hi) const { return lo > hi ? 0 : int(Pos(hi + 1) - Pos(lo)); }

    // The run holding index, or nullptr.
    const TRun* RunAt(int index) const {
        auto it = std::upper_bound(FRuns.begin(), FRuns.end(), index, [](int i, const TRun& r) { return i < r.Lo; });
        if (it == FRuns.begin()) return nullptr;
        --it;
        return index <= it->Hi ? &*it : nullptr;
    }
    // The first tail run after position `from` of the run list that ends at or after a and starts by b.
    const TRun* TailFrom(size_t from, int a, int b) const {
        for (size_t i = from; i < FRuns.size() && FRuns[i].Lo <= b; ++i)
            if (!FRuns[i].Head && FRuns[i].Hi >= a) return &FRuns[i];
        return nullptr;
    }
    const TRun* FirstTail(int a, int b) const { return TailFrom(0, a, b); }
    const TRun* NextTail(const TRun* run, int b) const {
        return run ? TailFrom(size_t(run - FRuns.data()) + 1, run->Hi + 1, b) : nullptr;
    }
    static int Stand(const TRun* run, int b) { return std::min(run->Hi, b); }
    int64_t RunSize(const TRun* run, int b) const { return run ? SizeIn(run->Lo, Stand(run, b)) : 0; }
    int RunCount(const TRun* run, int b) const { return run ? CountIn(run->Lo, Stand(run, b)) : 0; }
    TUnit RunUnit(const TRun& run, int b) const {
        return {Stand(&run, b), RunSize(&run, b), RunCount(&run, b), run.Head ? TUnitKind::Head : TUnitKind::Tail};
    }

    // The units from a to b; a run that holds a is taken from its start. With `previous`, the title run
    // nearest before a leads the list when one of its indices is printed.
    std::vector<TUnit> BuildUnitList(int a, int b, bool previous) const {
        std::vector<TUnit> units;
        int start = a;
        if (const TRun* inside = RunAt(a)) {
            start = inside->Lo;
        } else if (previous) {
            auto it = std::lower_bound(FRuns.begin(), FRuns.end(), a, [](const TRun& r, int i) { return r.Hi < i; });
            if (it != FRuns.begin()) {
                const TRun& before = *(it - 1);
                if (CountIn(before.Lo, before.Hi) > 0) units.push_back(RunUnit(before, before.Hi));
            }
        }
        for (size_t p = Pos(start); p < L.Items.size() && L.Items[p] <= b;) {
            const int index = L.Items[p];
            if (const TRun* run = RunAt(index)) {
                units.push_back(RunUnit(*run, b));
                p = Pos(Stand(run, b) + 1);
            } else {
                units.push_back({index, L.Sizes[p], 1, TUnitKind::Plain});
                ++p;
            }
        }
        return units;
    }

    // Greedy filling; returns the room left on the last page (0 when the split stopped).
    int64_t FillPages(int a, int b, int64_t c, std::vector<int>& out) const {
        if (c <= 0) return 0;
        const std::vector<TUnit> units = BuildUnitList(a, b, true);
        const TRun* pending = FirstTail(a, b);
        int64_t room = c - RunSize(pending, b), head = 0;
        for (size_t k = 0; k < units.size(); ++k) {
            const TUnit& u = units[k];
            if (u.Kind == TUnitKind::Tail && pending && u.Stand == Stand(pending, b)) {
                room += RunSize(pending, b);
                pending = NextTail(pending, b);
                room -= RunSize(pending, b);
            }
            if (u.Kind == TUnitKind::Head) head = u.Size;
            if (room - u.Size >= 0) {
                room -= u.Size;
                continue;
            }
            if (k == 0) return 0;
            room = c - head - RunSize(pending, b);
            if (u.Size > c) {
                out.push_back(u.Stand);
            } else {
                out.push_back(units[k - 1].Stand);
                room -= u.Size;
                if (room < 0) return 0;
            }
        }
        return room;
    }

    void SplitByCount(int a, int b, int n, std::vector<int>& out) const {
        const TRun* pending = FirstTail(a, b);
        int tail = RunCount(pending, b), head = 0;
        if (n < head + tail) return;
        int64_t count = tail;
        bool any = false;
        int previous = 0;
        for (const TUnit& u : BuildUnitList(a, b, false)) {
            if (u.Kind == TUnitKind::Tail && pending && u.Stand == Stand(pending, b)) {
                pending = NextTail(pending, b);
                const int next = RunCount(pending, b);
                count += next - tail;
                tail = next;
            }
            if (u.Kind == TUnitKind::Head) head = u.Count;
            count += u.Count;
            if (count > n) {
                if (!any) return;
                out.push_back(previous);
                count = (u.Kind == TUnitKind::Head ? 0 : head) + tail + u.Count;
                if (count > n) return;
            }
            previous = u.Stand;
            any = true;
        }
    }

    static void Spread(std::vector<int>& breaks, int a, int b) {
        if (breaks.empty()) return;
        const int64_t m = int64_t(breaks.size());
        const int64_t first = breaks.front() - int64_t(a) + 1, last = int64_t(b) - breaks.back();
        if (first >= last) return;
        const int64_t d = last - first, q = d / (m + 1), r = d % (m + 1);
        int64_t running = 0;
        for (int64_t i = 0; i < m; ++i) {
            running += q + (i < r ? 1 : 0);
            breaks[size_t(i)] = int(breaks[size_t(i)] + running);
        }
    }

    void SplitByPages(int a, int b, int64_t c, int pages, TSplitMode mode, std::vector<int>& out) const {
        if (c <= 0 || pages == 1) return;
        std::vector<int> scratch;
        const int64_t left = FillPages(a, b, c, scratch);
        if (mode == smAutoRange) {
            const size_t n = pages <= 0 ? scratch.size() : std::min(size_t(pages - 1), scratch.size());
            out.insert(out.end(), scratch.begin(), scratch.begin() + ptrdiff_t(n));
            return;
        }
        const int64_t p = pages <= 0 ? int64_t(scratch.size()) + 1 : pages;
        if (p > 1) BalancePages(a, b, (c * (int64_t(scratch.size()) + 1) - left) / p, p, out);
    }

    // The same content over p pages of equal room: at most p - 1 breaks, spread towards the end when
    // the last page came out longer than the first.
    void BalancePages(int a, int b, int64_t room, int64_t p, std::vector<int>& out) const {
        std::vector<int> balanced;
        FillPages(a, b, room, balanced);
        if (int64_t(balanced.size()) > p - 1) balanced.resize(size_t(p - 1));
        Spread(balanced, a, b);
        out.insert(out.end(), balanced.begin(), balanced.end());
    }

    void SplitRange(int a, int b, std::vector<int>& out, const std::vector<int>& manual) const {
        if (L.RowsPerPage > 0) {
            SplitByCount(a, b, L.RowsPerPage, out);
        } else if (L.TotalPages > 0) {
            if (int64_t(L.TotalPages) - FManualCount > 1)
                SplitByPages(a, b, L.Capacity, L.TotalPages - FManualCount, L.Mode, out);
            for (int m : manual)
                if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
        } else if (L.Mode == smAutoRange) {
            FillPages(a, b, L.Capacity, out);
        } else {
            SplitByPages(a, b, L.Capacity, 0, smAverage, out);
        }
    }

    const TAxisLayout& L;
    std::vector<int64_t> FSums; // FSums[i]: the sizes of the first i printed indices
    std::vector<TRun> FRuns;    // ascending, disjoint
    int FManualCount = 0;       // printed manual breaks, one at the last printed index not counted
};

} // namespace

std::vector<int> SplitAxis(const TAxisLayout& Layout) { return TSplitter(Layout).SplitAll(); }
