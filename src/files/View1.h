// The file viewer: a text file shown in a window of its own, where it can be
// edited, saved, copied and printed.  Files are shown as plain text.
#pragma once

#include <QMainWindow>
#include <QString>

#include "platform/SharedWindow.h"

class QAction;
class QCloseEvent;
class QMenu;
class QPlainTextEdit;

class View1 : public QMainWindow, public platform::SharedWindow<View1, platform::LoadOnCreate::No> {
    Q_OBJECT
public:
    ~View1() override;

    QMenu* mnuFile = nullptr;          // "&File"
    QAction* mnuOpen = nullptr;        // "&Open..."
    QAction* mnuFile1[3] = {};         // "&Save", "Save &As...", "&Copy"
    QAction* mnuPrint = nullptr;       // "&Print..."
    QAction* mnuExit = nullptr;        // "&Exit"
    QPlainTextEdit* RichTextBox1 = nullptr;

    // The file the viewer holds (the one it loaded or opened last); empty
    // when none was read.  Save writes to it.
    QString heldFile() const { return m_file; }

    // Loads `path` into the text box and names it in the caption; a failed
    // load is reported and leaves the viewer without a file.
    void Form_Load(const QString& path);
    void mnuOpen_Click();
    // Index 0 Save, 1 Save As..., 2 Copy.
    void mnuFile1_Click(int index);
    void mnuPrint_Click();
    void mnuExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SharedWindow<View1, platform::LoadOnCreate::No>;
    View1();
    // Reads a file as plain text; false (reported) when it cannot be read.
    bool loadText(const QString& path);
    void saveTo(const QString& path);
    void saveAs();

    QString m_file;
    bool m_utf8 = false;  // the file was UTF-8 text: it is written back as UTF-8
};

// Shows the viewer for `path` (the file behind the active document window);
// a viewer already loaded only comes to the front and keeps its file.
void ViewFile(const QString& path);
