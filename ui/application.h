#pragma once

// The application object. Every event handler runs inside notify(); an exception that leaves a handler
// (a settings file that cannot be written, a page that cannot be saved) ends that operation, and its
// message is shown here instead of ending the program.

#include <QApplication>
#include <functional>

class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // How the error report is shown; tests replace the message box to read the message.
    static void setErrorReporter(std::function<void(const QString &)> reporter);
    static void reportError(const QString &message);
};
