// What every benchmark shares: a clock, the best of a few runs (of one job, of two by turns, per item
// at two sizes), the process memory, a file's bytes, the size switch and the table row.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "runtime/Windows.h"

namespace bench {

inline double Seconds() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return double(t.QuadPart) / frequency;
}

// The shortest of `runs` timings of job, in seconds; `setup`, when given, runs untimed before each.
inline double Best(const std::function<void()>& job, int runs = 3, const std::function<void()>& setup = {}) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        if (setup) setup();
        const double start = Seconds();
        job();
        best = std::min(best, Seconds() - start);
    }
    return best;
}

// The best times of two jobs that are held against each other, {first, second}: they are timed by
// turns, so that both meet the same load on a busy machine.
inline std::pair<double, double> BestByTurns(const std::function<void()>& first, const std::function<void()>& second,
                                             int runs = 3) {
    double a = 1e300, b = 1e300;
    for (int i = 0; i < runs; ++i) {
        double start = Seconds();
        first();
        a = std::min(a, Seconds() - start);
        start = Seconds();
        second();
        b = std::min(b, Seconds() - start);
    }
    return {a, b};
}

// The best time per item of one job at two sizes, `small` and `large` items a run: {small, large}.
// The sizes are timed by turns, and a sample of the small size runs its job large / small times in a
// row, so that both samples last as long. (On a busy machine a short sample finds a quiet moment more
// often than a long one, which would make the large size look slower per item than it is.)
inline std::pair<double, double> BestPerItem(const std::function<void()>& smallJob, int small,
                                             const std::function<void()>& largeJob, int large, int runs = 3) {
    const int repeat = std::max(1, large / std::max(small, 1));
    const auto [a, b] = BestByTurns(
        [&] {
            for (int k = 0; k < repeat; ++k) smallJob();
        },
        largeJob, runs);
    return {a / (double(repeat) * small), b / large};
}

// Committed private memory of the process, heaps included, by a walk over the address space (the
// process counters are not kept under Wine).
inline size_t PrivateBytes() {
    size_t total = 0;
    MEMORY_BASIC_INFORMATION info;
    for (auto* p = static_cast<char*>(nullptr); ::VirtualQuery(p, &info, sizeof info) == sizeof info;) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
        char* next = static_cast<char*>(info.BaseAddress) + info.RegionSize;
        if (next <= p) break;
        p = next;
    }
    return total;
}

// The bytes of a file; empty when it cannot be read.
inline std::string FileBytes(const std::wstring& path) {
    std::string bytes;
    if (FILE* f = _wfopen(path.c_str(), L"rb")) {
        char buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// `--tiny` (CI) shrinks every size so that the programs run once in a moment; times are then not judged.
inline bool Tiny(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--tiny") == 0) return true;
    return false;
}

// One row of the table that `make bench` prints: the job, our figure, what it is held against, their
// ratio and the target. Figures are texts so that a row can show a time, a size or a count.
inline void Row(const std::string& job, const std::string& ours, const std::string& against, double ratio,
                const std::string& target, bool met) {
    std::printf("%-58s %12s %14s %7.2f  %-12s %s\n", job.c_str(), ours.c_str(), against.c_str(), ratio, target.c_str(),
                met ? "ok" : "MISSED");
    std::fflush(stdout);
}

inline std::string Time(double s) {
    char text[32];
    if (s < 1e-3)
        std::snprintf(text, sizeof text, "%.2f us", s * 1e6);
    else if (s < 1)
        std::snprintf(text, sizeof text, "%.2f ms", s * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

inline std::string Count(double n, const char* unit = "") {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%s", n, unit);
    return text;
}

} // namespace bench
