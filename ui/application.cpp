#include "ui/application.h"

#include "text/languages.h"
#include "ui/plaintext.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <memory>

namespace {

std::function<void(const QString &)> &reporter()
{
    static std::function<void(const QString &)> instance = [](const QString &message) {
        showPlainMessage(QApplication::activeWindow(), QMessageBox::Critical,
                         QApplication::applicationDisplayName(), message);
    };
    return instance;
}

std::unique_ptr<QTranslator> &qtTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

void Application::useQtTranslations(int languageId)
{
    std::unique_ptr<QTranslator> &current = qtTranslator();
    if (current) {
        QCoreApplication::removeTranslator(current.get());
        current.reset();
    }
    const QLocale::Language language = interfaceLanguage(languageId).locale;
    if (language == QLocale::English)
        return; // Qt's own texts are English
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        current = std::move(translator);
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The name also titles the message boxes. It is not set as the display name, which the window system
    // would append to every window's caption ("About — Relubra").
    setApplicationName(QStringLiteral("Relubra"));
    // Lets the desktop match the window with the installed menu entry and its icon.
    setDesktopFileName(QStringLiteral("com.example.relubra"));
    // The design's fonts are not on every system; their metric twins keep the layout where they are
    // missing, and fontconfig adds the scripts they lack.
    QFont::insertSubstitutions(QStringLiteral("Arial Unicode MS"),
                               {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    runReporting([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

void Application::setErrorReporter(std::function<void(const QString &)> newReporter)
{
    reporter() = std::move(newReporter);
}

void Application::reportError(const QString &message)
{
    reporter()(message);
}
