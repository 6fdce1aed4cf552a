// Shared by the benchmarks: timing (the first run, which a user always pays,
// and the median of several), the memory a step adds, the shown frame, the
// runs offscreen and on an X display, and xylib reading the same file in the
// same process where it is installed.
//
// Times are the process's CPU time (the machine is shared: CPU time moves
// less with other work than the wall clock does), except on an X display,
// where the wall clock to the server's answer counts (the server draws in
// a process of its own).
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <tuple>
#include <utility>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <csignal>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/AppState.h"
#include "app/MDIForm1.h"
#include "app/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"

extern char** environ;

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

// The program as it starts, its settings kept in `settingsFolder`, with its
// frame shown and painted.
inline void startShownFrame(const QString& settingsFolder) {
    platform::setSettingsFolder(settingsFolder);
    resetProgramState();
    createFrame()->show();
    settle();
}

// ---- Offscreen and shown on an X display -----------------------------------

// A window bench runs twice, each run a process of its own: offscreen, then
// shown on an X display ($DISPLAY, or a private Xvfb started for the run).
// In the parent, runBothWays runs the two and returns their status (the
// bench's main returns it); in a run it returns -1 and the bench goes on.
inline bool benchShown() { return qgetenv("KORVANE_BENCH_RUN") == "shown"; }
inline const char* benchRunName() { return benchShown() ? "shown" : "offscreen"; }

namespace bench_detail {

inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

// The environment with the given variables set (NAME=value).
inline std::vector<std::string> environmentWith(const std::vector<std::string>& set) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& s : set)
            if (entry.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0) replaced = true;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

inline int waitFor(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return 2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}

// Starts Xvfb on a display it chooses itself; gives its pid and ":N".
inline pid_t startXvfb(std::string& display) {
    // The first display number no server holds: a server that cannot take
    // its number ends at once; one that can answers xdpyinfo.
    for (int n = 90; n < 200; ++n) {
        const std::string name = ":" + std::to_string(n);
        const pid_t pid = spawn({"Xvfb", name, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"}, environmentWith({}));
        if (pid <= 0) return -1;
        for (int wait = 0; wait < 100; ++wait) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) break;  // the number is taken
            posix_spawn_file_actions_t quiet;
            posix_spawn_file_actions_init(&quiet);
            posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
            const int answer = waitFor(spawn({"xdpyinfo", "-display", name}, environmentWith({}), &quiet));
            posix_spawn_file_actions_destroy(&quiet);
            if (answer == 0) {
                display = name;
                return pid;
            }
            usleep(50000);
        }
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGTERM);
            waitFor(pid);
            return -1;
        }
    }
    return -1;
}

}  // namespace bench_detail

inline int runBothWays(char** argv) {
    if (qEnvironmentVariableIsSet("KORVANE_BENCH_RUN")) return -1;
    using namespace bench_detail;
    std::fflush(stdout);
    std::printf("==== offscreen ====\n");
    std::fflush(stdout);
    int status = waitFor(spawn({argv[0]}, environmentWith({"KORVANE_BENCH_RUN=offscreen", "QT_QPA_PLATFORM=offscreen"})));
    std::string display = qEnvironmentVariableIsEmpty("DISPLAY") ? "" : qgetenv("DISPLAY").toStdString();
    pid_t xvfb = -1;
    if (display.empty()) xvfb = startXvfb(display);
    if (display.empty()) {
        std::printf("no X display and no Xvfb: the shown run is left out\n");
        return 2;
    }
    std::printf("\n==== shown on X display %s%s ====\n", display.c_str(), xvfb > 0 ? " (Xvfb started for the run)" : "");
    std::fflush(stdout);
    status |= waitFor(spawn({argv[0]}, environmentWith({"KORVANE_BENCH_RUN=shown", "QT_QPA_PLATFORM=xcb",
                                                         "DISPLAY=" + display})));
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitFor(xvfb);
    }
    return status;
}

// Wall-clock time of a step until the display shows it: the step, every
// pending event (painting included), and, on an X display, the server's
// answer to a round trip (it has drawn what it was sent).
template <class F>
double shownMillis(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    QGuiApplication::sync();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The first use and the median of `runs` shown steps.
template <class F>
Runs shownRuns(int runs, F&& f) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) t.push_back(shownMillis(f));
    return {t.front(), medianOf(t)};
}

// ---- Result checks -------------------------------------------------------

inline bool g_benchFailed = false;

inline void check(bool ok, const char* what) {
    if (ok) return;
    std::printf("CHECK FAILED: %s\n", what);
    g_benchFailed = true;
}

// The benches' dialogs: every file dialog answers with the file and the
// filter index `next` gives; a message box is unexpected and fails the run.
inline platform::DialogHandler benchFileDialogs(std::function<std::pair<QString, int>()> next) {
    platform::DialogHandler h;
    h.fileDialog = [next](const platform::FileDialogRequest&) {
        platform::FileDialogResult r;
        r.cancelled = false;
        std::tie(r.fileName, r.filterIndex) = next();
        return r;
    };
    h.msgBox = [](const QString& prompt, int, const QString& title) {
        std::printf("unexpected message: %s: %s\n", title.toUtf8().constData(), prompt.toUtf8().constData());
        g_benchFailed = true;
        return int(platform::vbOK);
    };
    return h;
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
