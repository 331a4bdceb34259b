/*
 * A QApplication subclass that catches exceptions escaping event delivery and passes their text to
 * one shared reporter, which by default shows a critical message box over the active window.
 * setErrorReporter can replace the reporter.
 */
#include "TRelubraApplication.h"

#include <QMessageBox>
#include <exception>

namespace {

// A function-local static, created on first use, shared by setErrorReporter and ReportError.
std::function<void(const QString &)> &reporter()
{
    static std::function<void(const QString &)> instance = [](const QString &message) {
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
    };
    return instance;
}

} // namespace

TRelubraApplication::TRelubraApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Relubra"));
    setApplicationDisplayName(QStringLiteral("Relubra"));
}

// After an exception is reported, false is returned, so the event counts as not handled and the
// event loop keeps running.
bool TRelubraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ReportError(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportError(QStringLiteral("Unexpected error"));
    }
    return false;
}

void TRelubraApplication::setErrorReporter(std::function<void(const QString &)> newReporter)
{
    reporter() = std::move(newReporter);
}

void TRelubraApplication::ReportError(const QString &message)
{
    reporter()(message);
}
