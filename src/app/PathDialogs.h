// The path dialogs of the external programs: "Application Path" (`ConvertX`,
// the file converter) and "Database Options" (`dbases`, the external database
// program).  Each edits one path value; Browse... picks the file, OK keeps the
// typed path, Cancel (and the close box) sets CancelFlag and keeps the value.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "platform/SharedWindow.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class PathDialog : public QDialog {
    Q_OBJECT
public:
    QFrame* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    // 0 "Browse...", 1 "OK", 2 "Cancel".
    std::array<QPushButton*, 3> Command3D1{};

    // Shows the current path in the box (run before each showing).
    virtual void Form_Load();
    void Command3D1_Click(int index);

    // Cancel and the close box.
    void reject() override;

protected:
    PathDialog(const QString& caption, const QString& label);
    // The program-wide value the dialog edits.
    virtual QString& pathValue() = 0;
};

class ConvertX : public PathDialog, public platform::SharedWindow<ConvertX, platform::LoadOnCreate::No> {
    Q_OBJECT
public:
    ConvertX();

protected:
    QString& pathValue() override;
};

class dbases : public PathDialog, public platform::SharedWindow<dbases, platform::LoadOnCreate::No> {
    Q_OBJECT
public:
    dbases();
    // Also centres the dialog on the screen.
    void Form_Load() override;

protected:
    QString& pathValue() override;
};
