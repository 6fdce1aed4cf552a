// Shared by the benchmarks: timing (the first run, which a user always pays,
// and the median of several), the memory a step adds, the shown frame, and
// xylib reading the same file in the same process where it is installed.
//
// Times are the process's CPU time (the machine is shared: CPU time moves
// less with other work than the wall clock does).
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#ifdef KORVANE_HAVE_XYLIB
#include <xylib/xylib.h>
#endif

// Wall-clock time of one call.
template <class F>
double millis(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

inline double cpuNowMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// CPU time of one call.
template <class F>
double cpuMillis(F&& f) {
    const double t0 = cpuNowMs();
    f();
    return cpuNowMs() - t0;
}

// The first run and the median of all runs.
struct Runs {
    double first = 0;
    double median = 0;
};

inline double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs `f` `runs` times; `between` (not timed) runs after each, e.g. to close
// the window the step opened.
template <class F, class G>
Runs timeRuns(int runs, F&& f, G&& between) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        t.push_back(cpuMillis(f));
        between();
    }
    return {t.front(), medianOf(t)};
}
template <class F>
Runs timeRuns(int runs, F&& f) {
    return timeRuns(runs, std::forward<F>(f), [] {});
}

// ---- Memory ----------------------------------------------------------------

// A field of /proc/self/status in kB (VmRSS, VmHWM).
inline long procStatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
    return 0;
}

// The memory a step adds: the larger of the peak resident memory it adds
// and the heap it still holds when asked.  The resident size is the
// baseline, the kernel's high-water mark is reset to it, and the step's peak
// is read back from it; memory freed before the start is returned to the
// system first.  Freed heap blocks the allocator keeps (and a step may reuse
// without a new page) are not resident growth, so the heap in use is counted
// too: what the step keeps is memory it added.
class MemoryWatch {
public:
    MemoryWatch() {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        m_baseKb = procStatusKb("VmRSS");
        m_baseHeap = heapInUse();
    }
    double addedMb() const {
        const double resident = double(procStatusKb("VmHWM") - m_baseKb) / 1024.0;
        const double kept = double(heapInUse() - m_baseHeap) / 1048576.0;
        return std::max(resident, kept);
    }

private:
    static long long heapInUse() {
        const struct mallinfo2 m = mallinfo2();
        return (long long)m.uordblks + (long long)m.hblkhd;
    }
    long m_baseKb = 0;
    long long m_baseHeap = 0;
};

// ---- The shown frame ----------------------------------------------------

// Handles every pending event (painting included), as the event loop does
// before the user sees the result.
// Windows closed are deleted as the program's event loop deletes them (no
// loop runs here: without this they would pile up, and every step would pay
// for fresh memory that a user's program takes back from the closed ones).
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---- Result checks -------------------------------------------------------

inline bool g_benchFailed = false;

inline void check(bool ok, const char* what) {
    if (ok) return;
    std::printf("CHECK FAILED: %s\n", what);
    g_benchFailed = true;
}

inline bool nearlyEqual(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); }

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::printf("cannot write %s\n", path.toUtf8().constData());
        std::exit(2);
    }
}

// ---- xylib ---------------------------------------------------------------

// What a reader gave: the point count and the sums of x and y.
struct ReadSummary {
    int points = 0;
    double sumX = 0;
    double sumY = 0;
};

inline bool haveXylib() {
#ifdef KORVANE_HAVE_XYLIB
    return true;
#else
    return false;
#endif
}

// xylib reads the file in format `format` ("text", "csv", "cpi", "dbws")
// into its points; a failed read gives no points.
inline ReadSummary xylibRead(const QString& path, const char* format) {
    ReadSummary s;
#ifdef KORVANE_HAVE_XYLIB
    try {
        std::unique_ptr<xylib::DataSet> ds(xylib::load_file(path.toStdString(), format));
        const xylib::Block* b = ds->get_block(0);
        const xylib::Column& x = b->get_column(1);
        const xylib::Column& y = b->get_column(2);
        s.points = b->get_point_count();
        for (int i = 0; i < s.points; ++i) {
            s.sumX += x.get_value(i);
            s.sumY += y.get_value(i);
        }
    } catch (const std::exception& e) {
        std::printf("xylib: %s\n", e.what());
    }
#else
    (void)path;
    (void)format;
#endif
    return s;
}
