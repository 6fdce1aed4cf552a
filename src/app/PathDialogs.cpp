/*
 * Builds the shared path-editing dialog and its two concrete forms, each tied to one program-wide
 * string through pathValue(). Form_Load copies that string into the box. Browse writes the chosen
 * file straight into the value and the box. OK copies the box into the value and accepts, and
 * Cancel or the close box goes through reject, which raises CancelFlag. Form_Load has to run
 * before each showing so that the box shows the current value.
 */
#include "app/PathDialogs.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>

#include "app/AppState.h"
#include "app/ShellCommands.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/CommandRegistry.h"

using namespace platform;

PathDialog::PathDialog(const QString& caption, const QString& label) {
    setWindowTitle(caption);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Label1 = new QLabel(label, Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMinimumWidth(360);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(Label1);
    frameLayout->addWidget(Text1);

    const char* captions[] = {"Browse...", "OK", "Cancel"};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("Command3D1_%1").arg(i));
        // Auto-default is off for every button, so Enter goes to OK, which is made the default
        // below, rather than to whichever button has focus.
        b->setAutoDefault(false);
        // Each button passes its own index, so the one switch in Command3D1_Click serves all three
        // buttons.
        connect(b, &QPushButton::clicked, this, platform::Guarded([this, i] { Command3D1_Click(i); }));
        Command3D1[size_t(i)] = b;
        buttons->addWidget(b);
    }
    Command3D1[1]->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
}

void PathDialog::Form_Load() {
    CancelFlag = false;
    Text1->setText(pathValue());
}

void PathDialog::Command3D1_Click(int index) {
    switch (index) {
    case 0: {  // Browse...
        try {
            FileDialogRequest request;
            request.title = windowTitle();
            request.filter = QStringLiteral("Program Files|*");
            // The file dialog opens in the folder of the typed path, and a bare file name resolves
            // against the working directory.
            request.initialDir = QFileInfo(Text1->text()).absolutePath();
            const FileDialogResult chosen = ShowFileDialog(request);
            if (chosen.cancelled) return;
            // Browse commits the pick to the program-wide value at once, so pressing Cancel
            // afterwards leaves the new path in place.
            pathValue() = chosen.fileName;
            Text1->setText(chosen.fileName);
        } catch (const std::exception&) {
            MsgBox(QStringLiteral("Cannot Open File"), vbExclamation, QStringLiteral("Open File Error"));
            SetMousePointer(vbDefault);
        }
        return;
    }
    case 1:  // OK
        // The text is stored exactly as typed, with no check that the file exists.
        pathValue() = Text1->text();
        accept();
        return;
    case 2:  // Cancel
        reject();
        return;
    default: return;
    }
}

void PathDialog::reject() {
    CancelFlag = true;
    QDialog::reject();
}

ConvertX::ConvertX() : PathDialog(QStringLiteral("Application Path"), QStringLiteral("Path of Your File Conversion Program")) {
    setObjectName(QStringLiteral("ConvertX"));
}

QString& ConvertX::pathValue() { return Convert; }

dbases::dbases() : PathDialog(QStringLiteral("Database Options"), QStringLiteral("Path of Your XRD Database:")) {
    setObjectName(QStringLiteral("dbases"));
}

void dbases::Form_Load() {
    PathDialog::Form_Load();
    // The dialog is sized to its layout first, so width() and height() below are the real size
    // used for centring.
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect screen = s->geometry();
        // On a 1920×1080 screen, a 400×150 dialog moves to (960−200, 540−75) = (760, 465); the
        // full screen geometry is used, so a taskbar is not taken into account.
        move(screen.width() / 2 - width() / 2, screen.height() / 2 - height() / 2);
    }
}

QString& dbases::pathValue() { return DataBase; }
