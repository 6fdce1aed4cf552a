/*
 * Starts the program: creates and shows the frame window, then routes SIGTERM and SIGINT through a
 * local socket pair, so that a termination request reaches the Qt event loop and closes the frame
 * as its close box does.
 */
#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "app/AppState.h"
#include "app/MDIForm1.h"

namespace {
int g_signalPipe[2] = {-1, -1};
// The signal handler only writes one byte to the socket pair, since write is allowed inside a
// handler and touching Qt objects is not.
void onTerminate(int) {
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &c, 1);
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Korvane");
    QApplication::setQuitOnLastWindowClosed(false);

    MDIForm1* f = createFrame();
    f->show();

    // A termination request (logging off, the session ending) closes the
    // frame as its close box does.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, [&] {
            char c;
            // Drains that byte so the notifier does not fire again for it.
            [[maybe_unused]] ssize_t n = ::read(g_signalPipe[0], &c, 1);
            if (MDIForm1* fr = frame()) fr->close();
        });
        std::signal(SIGTERM, onTerminate);
        std::signal(SIGINT, onTerminate);
    }
    return app.exec();
}
