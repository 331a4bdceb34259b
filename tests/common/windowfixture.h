#pragma once

// The main window as the program starts it, for the tests that drive it: the shipped language file
// loaded as the program's one string table, and a settings file of the test's own in a fresh temporary
// folder, so that no test reads what another wrote. A test class derives from it beside QObject, calls
// setUp() in init() and tearDown() in cleanup(). The window goes before the table whose texts it reads.
//
// Needs RELUBRA_LANGUAGE_FILE, the path of the shipped language file, from the test's build.

#include "tests/ui/findcontrol.h"
#include "text/stringtable.h"
#include "ui/mainwindow.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class WindowFixture
{
protected:
    // The shipped language file, registered for translate(); false when it cannot be read.
    [[nodiscard]] bool loadStrings()
    {
        m_table = std::make_unique<StringTable>();
        if (!m_table->loadLanguageFile(QStringLiteral(RELUBRA_LANGUAGE_FILE)))
            return false;
        setStringTable(m_table.get());
        return true;
    }

    // The strings and a fresh folder for the settings file and the pages; no window yet.
    [[nodiscard]] bool setUp()
    {
        if (!loadStrings())
            return false;
        m_dir = std::make_unique<QTemporaryDir>();
        return true;
    }

    QString settingsPath() const { return m_dir->filePath(QStringLiteral("relubra.INI")); }

    // A window on the folder's settings file; activated as its first showing would activate it, unless
    // the test wants to see it before.
    std::unique_ptr<MainWindow> makeWindow(bool v2 = false, bool activate = true) const
    {
        auto window = std::make_unique<MainWindow>(v2, settingsPath());
        if (activate)
            window->activateOnce();
        return window;
    }

    // A control of the window by its objectName, made first if its tab has not been shown yet.
    template <typename T> T *find(const char *name) const { return FindControl<T>(m_window.get(), name); }

    void tearDown()
    {
        m_window.reset();
        setStringTable(nullptr);
        m_table.reset();
    }

    std::unique_ptr<StringTable> m_table;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
};
