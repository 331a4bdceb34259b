#pragma once

// The language file and the lookup of texts by string key.
//
// The language file lies beside the program (the executable's path with ".sil"): UTF-8, one entry a
// line, "KEY=English~German~...~Japanese" for texts of all eleven languages, or "KEY_NN=text" for the
// text of one language (NN the two-digit LanguageId). A StringTable holds one loaded file and the
// current language. The program has exactly one, owned by the program start, which registers it with
// setStringTable() before it makes any window and hands it to the windows that show or reload it; from
// then on translate() and the other free functions read through it. Until a table is registered they
// answer with the marker "frmString=nil!" (currentLanguageId() with 1).
//
// Lookup rules (Translate, StringTable::lookup):
// - keys compare without regard to ASCII letter case; of several lines with one key the first wins;
// - number 0 asks for the current language's column; an empty or missing column gives column 1
//   (English) of the same line; a column "-" or "\"\"" is an empty text on purpose and is kept;
// - number N > 0 asks for the line KEY_NN as a whole ('~' is an ordinary character there); an empty one
//   gives column 1 of the KEY_01 line; with no KEY_NN line the result is the missing-key marker;
// - a missing key gives the marker "\"key\"?" with the key as the caller spelled it;
// - a failure inside the lookup (the KEY_01 line a fallback needs is absent) gives "ExcErr: \"key\"".

#include "text/format.h"
#include "text/languages.h"
#include "text/texttools.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// A line holds at most this many UTF-16 code units; the rest of a longer line is ignored.
inline constexpr qsizetype kMaxLineLength = 4096;

// The English names of the interface languages in LanguageId order ("English", "German", ..., "Japanese").
const QStringList &languageNames();

// The language file of the running program: its executable's path with the extension ".sil". Needs the
// application object.
QString languageFilePath();

class StringTable : public QObject
{
    Q_OBJECT
public:
    // Empty, with "English" as the current language.
    explicit StringTable(QObject *parent = nullptr);
    ~StringTable() override;

    // (Re)reads the language file beside the program, or the file at path. A missing or unreadable
    // file returns false and leaves the table as it was. The current language is kept. The string-table
    // window shows the busy cursor for a reload; this class does not.
    bool loadLanguageFile();
    bool loadLanguageFile(const QString &path);
    // Takes the bytes of a language file (the same rules as on disk: BOM, line ends, line limit).
    void loadBytes(const QByteArray &bytes);
    // Whether a file was ever taken: a table whose file could not be read has no status line to show,
    // unlike one loaded from an empty file.
    bool isLoaded() const { return m_loaded; }

    // Makes the language current when name is one of languageNames() in any letter case; the
    // name is kept as spelled. Anything else changes nothing and returns false.
    bool selectLanguageByName(const QString &name);
    // Makes language id current when it is 1 to kLanguageCount; anything else changes nothing and returns
    // false.
    bool selectLanguage(LanguageId id);
    QString currentLanguageName() const { return m_language; }
    LanguageId currentLanguageId() const { return m_column + 1; }

    QString lookup(const QString &key, int number) const;

    // The file's lines as loaded (each cut to kMaxLineLength), for the string-table window.
    const QStringList &lines() const { return m_lines; }
    qsizetype stringCount() const { return m_lines.size(); }
    // "11 languages, N strings", the window's status line after a load.
    QString statusText() const;

signals:
    void languageSelected(LanguageId id);
    void loaded();

private:
    qsizetype findKey(const QString &upperKey) const;

    QStringList m_lines;
    // Upper-cased key -> first line with that key.
    QHash<QString, qsizetype> m_firstLine;
    QString m_language;
    int m_column = 0;
    bool m_loaded = false;
};

// Registers the table behind translate() and friends (nullptr: none). A table that is destroyed while
// registered unregisters itself.
void setStringTable(StringTable *table);
StringTable *stringTable();

// The text of key in the current language (number 0), or the per-language line of LanguageId number
// (callers pass currentLanguageId()). Never fails: the markers above take the place of a text.
QString translate(const QString &key, int number = 0);
// The text of a key the program spells in its code, in the current language.
QString translated(const char *key);
// The pattern of key in the current language filled with values. A broken translation gives the pattern
// and the values side by side rather than losing the message.
QString filledText(const char *key, std::initializer_list<FormatValue> values);

// The English name of language id; the first name for an id of 0 or less, or above kLanguageCount.
// "frmString=nil!" while no table is registered.
QString languageName(int id);

// The current language, counted from 1; 1 while no table is registered.
LanguageId currentLanguageId();

// The key of a pattern that counts, in the current language: oneKey where count takes the language's
// "one" form (1 in most languages, also 0 in French, 21 and 31 but not 11 in Russian), else otherKey.
const char *countedKey(qint64 count, const char *oneKey, const char *otherKey);
