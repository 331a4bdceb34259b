#pragma once

// Access to the settings file, one value at a time. Every read opens the file afresh and every write
// saves the whole file before it returns, so two access objects never see different contents and
// nothing is lost when the program stops between writes. The file keeps what the program does not
// know about: other sections, unknown keys, comments and the letter case of existing names.
//
// Format: "[Section]" lines and "Key=Value" entries, names matched without regard to letter case,
// UTF-8 text (a byte-order mark is kept when the file has one). Reads follow the classic profile
// functions: of a key given twice in a section the first counts, and a pair of double quotes around a
// whole value is taken off. Writes store the value as given.

#include <QAnyStringView>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

// A write the system refused. The old file is left exactly as it was; the message names the file and
// is meant for the user ("Unable to write to <path>").
class SettingsWriteError : public std::runtime_error
{
public:
    explicit SettingsWriteError(const QString &fileName);

    const QString &fileName() const { return m_fileName; }
    QString message() const;

private:
    QString m_fileName;
};

// The file's text as it is read: a section line that lacks its ']' ("[Data") is taken as the section
// it names, as if the ']' were there. The next write stores it with the ']'.
QByteArray withClosedSectionLines(QByteArray bytes);

class IniFile
{
public:
    explicit IniFile(QString fileName);
    ~IniFile();

    // The section that the following reads and writes use; callers set it before each group.
    void setSection(const QString &section) { m_section = section; }
    const QString &section() const { return m_section; }

    // A missing file, section or key yields the default.
    QString readString(QAnyStringView key, const QString &defaultValue) const;

    // The default also stands in for text that is not a whole number: an optional sign followed by
    // decimal digits and nothing else ("007" is 7; "12abc", "1.5", "0x10" and "" are not numbers).
    // A number outside the range of int is not taken either, so a damaged file can neither wrap a
    // value round nor push it to an extreme.
    int readInteger(QAnyStringView key, int defaultValue) const;

    // Creates the file, the section or the key as needed; an existing value is replaced where it
    // stands, a new key goes to the end of its section. A line break (or NUL) in the value is stored as
    // a blank: the value stays one entry and can never add a section or a key of its own. Throws
    // SettingsWriteError when the file cannot be written, read back first, or replaced (a read-only
    // file or folder among them).
    void writeString(QAnyStringView key, const QString &value);
    void writeInteger(QAnyStringView key, int value);

    // A group of writes saved as one: from beginUpdate the writes (and the reads) go to the contents
    // read at that moment, and endUpdate saves them with one replacement of the file, or none when
    // nothing changed. Writes that never reach endUpdate (an exception on the way, the program
    // stopped) leave the file as it was. Both throw SettingsWriteError as a single write would.
    void beginUpdate();
    void endUpdate();

    const QString &fileName() const { return m_fileName; }

private:
    struct Pending;
    std::optional<QString> value(QAnyStringView key) const;

    QString m_fileName;
    QString m_section;
    std::unique_ptr<Pending> m_pending;
};
