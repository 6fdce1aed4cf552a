/*
 * Builds the About dialog, fills its title with the version and contact lines, and starts an
 * external system-information program. The constructor only lays out the widgets and leaves the
 * title empty. ShowAbout calls Form_Load on the shared instance before showing it, so the title
 * text is set again on every showing. The System Info button runs StartSysInfo, which uses the
 * program named in the SysInfo setting or searches the path for one, and shows a message box when
 * nothing starts.
 */
#include "app/frmAbout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <exception>

#include "app/ShellCommands.h"
#include "app/ToolbarImages.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/CommandRegistry.h"

#ifndef KORVANE_VERSION_REVISION
// A build that does not define the revision shows "Revision: 0". This file gives no such fallback
// for the major and minor numbers.
#define KORVANE_VERSION_REVISION 0
#endif

using namespace platform;

frmAbout::frmAbout() {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Korvane"));

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(ProgramIcon().pixmap(48, 48));
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setTextInteractionFlags(Qt::TextSelectableByMouse);

    lblDisclaimer = new QLabel(
        QStringLiteral("Warning: this program is provided as it is, without warranty of any kind. "
                       "Check every result before you rely on it."),
        this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    lblDisclaimer->setWordWrap(true);

    // Two 1-pixel lines, grey above white, stacked with no spacing between them, look like one
    // etched groove.
    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("Line1_%1").arg(i));
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, i == 0 ? QColor(128, 128, 128) : QColor(255, 255, 255));
        line->setPalette(p);
        Line1[size_t(i)] = line;
    }

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // OK is the default button, so Enter closes the box. System Info has auto-default switched
    // off, so giving it focus does not make Enter start a program.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, platform::Guarded([this] { cmdOK_Click(); }));
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setAutoDefault(false);
    connect(cmdSysInfo, &QPushButton::clicked, this, platform::Guarded([this] { cmdSysInfo_Click(); }));

    auto* top = new QHBoxLayout;
    top->addWidget(picIcon);
    top->addWidget(lblTitle, 1);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(Line1[0]);
    lines->addWidget(Line1[1]);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblDisclaimer, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch(1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lines);
    layout->addLayout(bottom);
    resize(460, 260);
}

// Builds six lines, with the version as major.minor, for example "V3.2" when the macros are 3 and
// 2.
QStringList AboutTitleLines() {
    return {QStringLiteral("Korvane V") + QString::number(KORVANE_VERSION_MAJOR) + "." +
                QString::number(KORVANE_VERSION_MINOR),
            QStringLiteral("Revision: ") + QString::number(KORVANE_VERSION_REVISION),
            QStringLiteral("Peak lists, patterns, scans and search/match for X-ray powder diffraction"),
            QStringLiteral("email: support@korvane.example.org"),
            QStringLiteral("www: ") + HomePage,
            QStringLiteral("File conversion by the zelvor converter")};
}

void frmAbout::Form_Load() {
    // One line a row (a label breaks its lines at line feeds).
    lblTitle->setText(AboutTitleLines().join('\n'));
}

void frmAbout::cmdOK_Click() { close(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

// Built once on first use; the order of the list is the search order.
const QStringList& CommonSysInfoPrograms() {
    static const QStringList programs{QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
                                      QStringLiteral("kinfocenter"), QStringLiteral("lshw-gtk")};
    return programs;
}

void StartSysInfo() {
    try {
        QString program = SysInfo.trimmed();
        // Only an empty or all-blank setting starts the search, and the first program found on the
        // path wins.
        if (program.isEmpty()) {
            for (const QString& name : CommonSysInfoPrograms()) {
                program = QStandardPaths::findExecutable(name);
                if (!program.isEmpty()) break;
            }
        }
        // Any exception thrown while looking up or starting the program is caught and ends at the
        // same message as a program that was not found.
        if (!program.isEmpty() && ShellSucceeded(ShellStart(program))) return;
    } catch (const std::exception&) {
    }
    MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), vbOKOnly);
}

void ShowAbout() {
    // Form_Load must run before Show; otherwise the title stays empty.
    frmAbout::instance()->Form_Load();
    frmAbout::Show();
}
