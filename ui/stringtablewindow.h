#pragma once

// The string-table window: a maintenance view for translators that shows the language file exactly as
// loaded, the eleven languages with the current one selected, and the number of strings. It can reload
// the file after an outside edit and save a copy of what is loaded (".six" beside the program); the
// language file itself is never written.
//
// The window shows and reloads the program's one StringTable, which the program start owns, loads and
// registers for translate() before any window exists; the table must outlive the window. The window is
// created hidden; its controls are made when it is first shown. showStrings() shows it without modal
// state and closing it only hides it. Its placement belongs to the caller (settings/ is a room above
// this one): restore it after construction and save it before destruction, section "stringTableWindow".

#include "text/stringtable.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

// Where the window reads the language file and writes its copy. An empty path means the file beside
// the program (languageFilePath(), programFileWithExtension(".six")), looked up each time it is used.
struct StringTableFiles
{
    QString languageFile;
    QString copyFile;
};

class StringTableWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StringTableWindow(StringTable &table, QWidget *parent = nullptr);
    StringTableWindow(StringTable &table, const StringTableFiles &files, QWidget *parent = nullptr);

    StringTable &strings() { return m_table; }
    const StringTable &strings() const { return m_table; }

    // Shows the window, or brings it to the front when it is open already; never modal.
    void showStrings();
    // The controls are made just before the window is first shown: few ever open it.
    void setVisible(bool visible) override;

    // Reads the language file into the table under the busy cursor; false (and nothing changed) when
    // the file cannot be read.
    bool loadLanguageFile();

    // "Reload from file": the current language stays; a file that cannot be read changes nothing.
    void reload();
    // "Save strings back to file": the shown lines, UTF-8 with BOM and CR LF, replace the copy file all
    // or nothing. A copy that cannot be written goes to the program's error report.
    void saveCopy();

    QString languageFilePath() const;
    QString copyFilePath() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override; // Escape closes the window

private:
    void setupWindow();
    void createControls();
    QWidget *createToolbar();
    void showTable();
    void showTableText();
    void showLanguage(LanguageId id);

    StringTableFiles m_files;
    StringTable &m_table;
    QToolButton *m_reloadButton = nullptr;
    QToolButton *m_saveButton = nullptr;
    QListWidget *m_languages = nullptr;
    QPlainTextEdit *m_tableText = nullptr;
    QLabel *m_status = nullptr;
    bool m_textStale = false; // the box is filled when the window is shown: few ever open it
};
