// Run-time errors of the platform objects (drawing surfaces, printers,
// common dialogs): a number and the text that the program shows in its
// error messages.  Code that traps them shows the text under its own title.
#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

enum RuntimeErrorNumber : int {
    errInvalidProcedureCall = 5,
    errDivisionByZero = 11,
    errInvalidPropertyValue = 380,
    errPrinterError = 482,
    errCancel = 32755,  // a common dialog was cancelled
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}

    int number() const { return m_number; }
    const QString& description() const { return m_description; }

    static RuntimeError invalidPropertyValue() {
        return RuntimeError(errInvalidPropertyValue, QStringLiteral("Invalid property value"));
    }
    static RuntimeError printerError(const QString& detail = QString()) {
        return RuntimeError(errPrinterError, detail.isEmpty() ? QStringLiteral("Printer error")
                                                              : QStringLiteral("Printer error: ") + detail);
    }
    static RuntimeError cancelled() {
        return RuntimeError(errCancel, QStringLiteral("Cancel was selected."));
    }

private:
    int m_number;
    QString m_description;
};

}  // namespace platform
