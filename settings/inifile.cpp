#include "settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <charconv>
#include <optional>
#include <string>

// Debian ships SimpleIni as a header whose implementation is switched on here, in its one user.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

using namespace Qt::StringLiterals;

namespace {

constexpr QByteArrayView kUtf8Bom = "\xEF\xBB\xBF";

void configure(CSimpleIniA &ini)
{
    ini.SetUnicode(true);
    ini.SetSpaces(false); // "Key=Value", as the file has always been written
}

std::string toUtf8(QAnyStringView text)
{
    return text.toString().toStdString();
}

// A comment as SimpleIni tells one: ';' or '#' after blanks and tabs only. Any other control character
// in front (a vertical tab, a form feed) makes the line an entry.
bool isCommentLine(QByteArrayView line)
{
    qsizetype first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t'))
        ++first;
    return first < line.size() && (line[first] == ';' || line[first] == '#');
}

// SimpleIni keeps a comment with the entry that follows it and the comment block that opens the file;
// comments that no entry follows would be dropped by the next save. They are collected here to be put
// back at the end of the file.
QByteArray commentsAfterLastEntry(QByteArrayView text)
{
    QByteArray normalised = text.toByteArray();
    normalised.replace("\r\n", "\n").replace('\r', '\n');
    const QList<QByteArray> lines = normalised.split('\n');

    qsizetype start = 0;
    while (start < lines.size() && (lines[start].startsWith(';') || lines[start].startsWith('#')))
        ++start;
    for (qsizetype i = lines.size() - 1; i >= start; --i) {
        if (!lines[i].trimmed().isEmpty() && !isCommentLine(lines[i])) {
            start = i + 1;
            break;
        }
    }

    QByteArray tail;
    qsizetype pendingBlankLines = 0;
    for (qsizetype i = start; i < lines.size(); ++i) {
        if (!isCommentLine(lines[i])) {
            ++pendingBlankLines;
            continue;
        }
        if (!tail.isEmpty())
            tail.append(pendingBlankLines, '\n');
        tail.append(lines[i]).append('\n');
        pendingBlankLines = 0;
    }
    return tail;
}

struct FileContents
{
    bool exists = false;
    bool readable = false;
    QByteArray bytes;
};

FileContents readFile(const QString &fileName)
{
    FileContents contents;
    const QFileInfo info(fileName);
    contents.exists = info.exists();
    if (!contents.exists || !info.isFile())
        return contents;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return contents;
    contents.bytes = file.readAll();
    contents.readable = file.error() == QFileDevice::NoError;
    return contents;
}

// A value as it was written: a U+FEFF at its start is a character of the value, not a byte-order mark
// to drop, as QString::fromUtf8 would.
QString valueText(const char *value)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder(QByteArrayView(value));
}

// The value as stored, or nothing when the file, the section or the key is missing.
// The file's entries. Of a key given twice in a section (or in two sections of one name) the first
// counts, as with the classic profile functions; SimpleIni alone would keep the last. The first value
// takes the last one's place, so a save keeps the value that was read.
SI_Error loadEntries(CSimpleIniA &ini, const QByteArray &bytes)
{
    if (const SI_Error error = ini.LoadData(bytes.constData(), size_t(bytes.size())); error < 0)
        return error;
    CSimpleIniA every;
    configure(every);
    every.SetMultiKey(true);
    if (const SI_Error error = every.LoadData(bytes.constData(), size_t(bytes.size())); error < 0)
        return error;
    CSimpleIniA::TNamesDepend sections;
    every.GetAllSections(sections);
    for (const CSimpleIniA::Entry &section : sections) {
        CSimpleIniA::TNamesDepend keys;
        every.GetAllKeys(section.pItem, keys);
        for (const CSimpleIniA::Entry &key : keys) {
            CSimpleIniA::TNamesDepend values;
            every.GetAllValues(section.pItem, key.pItem, values);
            if (values.size() < 2)
                continue;
            values.sort(CSimpleIniA::Entry::LoadOrder());
            if (const SI_Error error = ini.SetValue(section.pItem, key.pItem, values.front().pItem);
                error < 0)
                return error;
        }
    }
    return SI_OK;
}

// A value as the program reads it: a pair of double quotes around the whole value is not part of it
// (Language="German" is German). A lone quote or quotes inside the value are.
std::optional<QString> storedValue(const CSimpleIniA &ini, const QString &section, QAnyStringView key)
{
    const char *value = ini.GetValue(section.toStdString().c_str(), toUtf8(key).c_str(), nullptr);
    if (value == nullptr)
        return std::nullopt;
    QString text = valueText(value);
    if (text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'))
        text = text.sliced(1, text.size() - 2);
    return text;
}

std::optional<QString> readValue(const QString &fileName, const QString &section, QAnyStringView key)
{
    const FileContents contents = readFile(fileName);
    if (!contents.readable)
        return std::nullopt;
    CSimpleIniA ini;
    configure(ini);
    if (loadEntries(ini, withClosedSectionLines(contents.bytes)) < 0)
        return std::nullopt;
    return storedValue(ini, section, key);
}

// The file holds one entry a line: a line break inside a value would end the entry there and turn the
// rest of the value into lines of their own, a section or another key among them. A NUL would cut the
// value short. Such characters are stored as blanks, so that the value stays one entry.
std::string oneLine(const QString &value)
{
    QString line = value;
    for (QChar &c : line) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    }
    return line.toStdString();
}

std::optional<int> parseWholeNumber(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const char *first = bytes.constBegin();
    const char *last = bytes.constEnd();
    // from_chars takes a minus sign but not a plus sign.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value, 10);
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

} // namespace

SettingsWriteError::SettingsWriteError(const QString &fileName)
    : std::runtime_error((u"Unable to write to "_s + QDir::toNativeSeparators(fileName)).toStdString()),
      m_fileName(fileName)
{}

QString SettingsWriteError::message() const
{
    return QString::fromUtf8(what());
}

QByteArray withClosedSectionLines(QByteArray bytes)
{
    // SimpleIni skips such a line but keeps pointing into it, so the keys that follow would end up in a
    // section named after the rest of the file up to the next key, a name that grows at every save.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
    QByteArray closed;
    qsizetype copied = 0;
    // The reader skips a byte-order mark at the start: the first line begins after it.
    for (qsizetype i = bytes.startsWith(kUtf8Bom) ? kUtf8Bom.size() : 0; i < bytes.size(); ++i) {
        qsizetype start = i;
        while (start < bytes.size() && blank(bytes[start]))
            ++start;
        qsizetype end = start;
        while (end < bytes.size() && !lineEnd(bytes[end]))
            ++end;
        if (start < end && bytes[start] == '[' &&
            !QByteArrayView(bytes).sliced(start, end - start).contains(']')) {
            closed.append(QByteArrayView(bytes).sliced(copied, end - copied)).append(']');
            copied = end;
        }
        i = end;
    }
    if (copied == 0)
        return bytes;
    return closed.append(QByteArrayView(bytes).sliced(copied));
}

// The file as read before a group of writes, and the writes made since.
struct IniFile::Pending
{
    CSimpleIniA ini;
    QByteArray oldBytes;
    bool hadBom = false;
};

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName)) {}

IniFile::~IniFile() = default;

std::optional<QString> IniFile::value(QAnyStringView key) const
{
    if (!m_pending)
        return readValue(m_fileName, m_section, key);
    return storedValue(m_pending->ini, m_section, key);
}

QString IniFile::readString(QAnyStringView key, const QString &defaultValue) const
{
    return value(key).value_or(defaultValue);
}

int IniFile::readInteger(QAnyStringView key, int defaultValue) const
{
    const std::optional<QString> text = value(key);
    if (!text)
        return defaultValue;
    return parseWholeNumber(*text).value_or(defaultValue);
}

void IniFile::writeInteger(QAnyStringView key, int value)
{
    writeString(key, QString::number(value));
}

void IniFile::writeString(QAnyStringView key, const QString &value)
{
    const bool single = !m_pending;
    if (single)
        beginUpdate();
    if (m_pending->ini.SetValue(m_section.toStdString().c_str(), toUtf8(key).c_str(),
                                oneLine(value).c_str()) < 0) {
        m_pending.reset();
        throw SettingsWriteError(m_fileName);
    }
    if (single)
        endUpdate();
}

void IniFile::beginUpdate()
{
    if (m_pending)
        return;
    FileContents old = readFile(m_fileName);
    // Rewriting a file we could not read would throw its contents away; a read-only file is the
    // user's way of keeping it as it is. Both are refused like any other failed write.
    if (old.exists && (!old.readable || !QFileInfo(m_fileName).isWritable()))
        throw SettingsWriteError(m_fileName);
    auto pending = std::make_unique<Pending>();
    configure(pending->ini);
    pending->hadBom = QByteArrayView(old.bytes).startsWith(kUtf8Bom);
    if (loadEntries(pending->ini, withClosedSectionLines(old.bytes)) < 0)
        throw SettingsWriteError(m_fileName);
    pending->oldBytes = std::move(old.bytes);
    m_pending = std::move(pending);
}

void IniFile::endUpdate()
{
    if (!m_pending)
        return;
    const std::unique_ptr<Pending> pending = std::move(m_pending);
    std::string text;
    if (pending->ini.Save(text, pending->hadBom) < 0)
        throw SettingsWriteError(m_fileName);
    // A name that starts with the bytes of a byte-order mark, saved first in the file, would be read as
    // the mark and the rest of its line; a mark in front keeps it the name it is.
    if (!pending->hadBom && QByteArrayView(text.data(), qsizetype(text.size())).startsWith(kUtf8Bom))
        text.insert(0, kUtf8Bom.data(), size_t(kUtf8Bom.size()));
    const QByteArrayView oldBytes(pending->oldBytes);
    const QByteArray tail = commentsAfterLastEntry(oldBytes.sliced(pending->hadBom ? 3 : 0));
    if (!tail.isEmpty())
        text.append("\n").append(tail.constData(), size_t(tail.size()));
    if (QFileInfo::exists(m_fileName) && oldBytes == QByteArrayView(text.data(), qsizetype(text.size())))
        return; // the same bytes again: nothing to replace

    // QSaveFile writes beside the file and renames it over the old one on commit. Its commit does not
    // notice every short write (a full disk that takes part of the data), so the new file is measured
    // before it may replace the old one.
    const qint64 size = qint64(text.size());
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw SettingsWriteError(m_fileName);
    if (file.write(text.data(), size) != size || file.size() != size)
        file.cancelWriting();
    if (!file.commit())
        throw SettingsWriteError(m_fileName);
}
