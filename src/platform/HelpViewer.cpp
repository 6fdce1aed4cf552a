/*
 * Keeps one help window holding a text browser, made on demand and reused: ShowHelpFile builds it
 * through makeWindow when none exists, loads the local file and brings it forward. The window
 * deletes itself on close, and both QPointer globals then read null. The next call builds a fresh
 * window, and until then the accessors return null.
 */
#include "platform/HelpViewer.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace platform {

namespace {

QPointer<QWidget> g_window;
QPointer<QTextBrowser> g_browser;

void makeWindow() {
    if (g_window) return;
    auto* w = new QWidget(nullptr, Qt::Window);
    w->setObjectName(QStringLiteral("HelpViewer"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    auto* browser = new QTextBrowser(w);
    browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links to other pages go to the web browser; links within the guide stay.
    browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    w->resize(640, 560);
    // Retitles the window when navigation inside the browser loads another page; a page without a
    // title keeps the previous title.
    QObject::connect(browser, &QTextBrowser::sourceChanged, w, [w, browser] {
        if (!browser->documentTitle().isEmpty()) w->setWindowTitle(browser->documentTitle());
    });
    g_window = w;
    g_browser = browser;
}

}  // namespace

bool ShowHelpFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) return false;
    makeWindow();
    g_browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    // A file without a title is named by its base name, e.g. "guide.en.html" gives "guide.en".
    g_window->setWindowTitle(g_browser->documentTitle().isEmpty() ? info.completeBaseName()
                                                                  : g_browser->documentTitle());
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return true;
}

void CloseAllHelpWindows() {
    if (g_window) g_window->close();
}

QWidget* helpWindow() { return g_window.data(); }
QTextBrowser* helpBrowser() { return g_browser.data(); }

}  // namespace platform
