#pragma once

// The application object and the program's general error report.
//
// An exception must not leave a slot or an event handler: Qt's event loop is not written to pass one
// on. So every action the user starts that can fail (a page or a copy that cannot be written, a
// settings file that refuses a write) runs through runReporting() where it starts: the failure ends
// that action, its message goes to the error report, and the program goes on. notify() does the same
// for anything that still gets out of a handler, as a last net only.

#include <QApplication>
#include <exception>
#include <functional>
#include <utility>

class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // How the error report is shown; tests replace the message box to read the message.
    static void setErrorReporter(std::function<void(const QString &)> reporter);
    static void reportError(const QString &message);

    // Qt's own texts (the print and file dialogs, the message boxes' buttons) in the interface language
    // (1 English ... 11 Japanese), from the translations Qt installs; English where it has none.
    static void useQtTranslations(int languageId);

    // Runs action; a failure ends it and its message goes to the error report instead of on to the
    // caller. Returns whether the action ran to its end.
    template <typename Action> static bool runReporting(Action &&action)
    {
        try {
            std::forward<Action>(action)();
            return true;
        } catch (const std::exception &error) {
            reportError(QString::fromUtf8(error.what()));
        } catch (...) {
            reportError(QStringLiteral("Unexpected error"));
        }
        return false;
    }
};
