#include "platform/app_shell.h"

#include <QApplication>
#include <QMessageBox>

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/error_text.h"

namespace vantelle {

namespace {

void ShowInMessageBox(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

ErrorReporter& CurrentReporter()
{
    static ErrorReporter reporter = ShowInMessageBox;
    return reporter;
}

} // namespace

QString ApplicationTitle()
{
    return QStringLiteral("Vantelle - ") + QString::fromUtf8(VANTELLE_HOME_PAGE);
}

ErrorReporter SetErrorReporter(ErrorReporter reporter)
{
    ErrorReporter previous = std::move(CurrentReporter());
    CurrentReporter() = reporter ? std::move(reporter) : ErrorReporter(ShowInMessageBox);
    return previous;
}

void ShowErrorMessage(const QString& message)
{
    const std::string text = ErrorDisplayText(message.toStdString());
    // Copied, so that a reporter that replaces itself while it runs stays alive.
    const ErrorReporter reporter = CurrentReporter();
    reporter(QString::fromUtf8(text));
}

void ReportException(std::exception_ptr error)
{
    QString message;
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        // Not one of ours: shown as an exception with an empty message.
    }
    try {
        ShowErrorMessage(message);
    } catch (...) {
        // The display itself must not throw back into Qt.
    }
}

void ReportCurrentException()
{
    ReportException(std::current_exception());
}

} // namespace vantelle
