#include "TStRegIni.h"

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

void Configure(CSimpleIniA &ini)
{
    ini.SetUnicode(true);
    ini.SetSpaces(false); // "Key=Value", as the file has always been written
}

std::string ToUtf8(QAnyStringView text)
{
    return text.toString().toStdString();
}

// A comment as SimpleIni tells one: ';' or '#' after blanks and tabs only. Any other control character
// in front (a vertical tab, a form feed) makes the line an entry.
bool IsCommentLine(QByteArrayView line)
{
    qsizetype first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t'))
        ++first;
    return first < line.size() && (line[first] == ';' || line[first] == '#');
}

// SimpleIni keeps a comment with the entry that follows it and the comment block that opens the file;
// comments that no entry follows would be dropped by the next save. They are collected here to be put
// back at the end of the file.
QByteArray CommentsAfterLastEntry(QByteArrayView text)
{
    QByteArray normalised = text.toByteArray();
    normalised.replace("\r\n", "\n").replace('\r', '\n');
    const QList<QByteArray> lines = normalised.split('\n');

    qsizetype start = 0;
    while (start < lines.size() && (lines[start].startsWith(';') || lines[start].startsWith('#')))
        ++start;
    for (qsizetype i = lines.size() - 1; i >= start; --i) {
        if (!lines[i].trimmed().isEmpty() && !IsCommentLine(lines[i])) {
            start = i + 1;
            break;
        }
    }

    QByteArray tail;
    qsizetype pendingBlankLines = 0;
    for (qsizetype i = start; i < lines.size(); ++i) {
        if (!IsCommentLine(lines[i])) {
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
    bool Exists = false;
    bool Readable = false;
    QByteArray Bytes;
};

FileContents ReadFile(const QString &fileName)
{
    FileContents contents;
    const QFileInfo info(fileName);
    contents.Exists = info.exists();
    if (!contents.Exists || !info.isFile())
        return contents;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return contents;
    contents.Bytes = file.readAll();
    contents.Readable = file.error() == QFileDevice::NoError;
    return contents;
}

// A value as it was written: a U+FEFF at its start is a character of the value, not a byte-order mark
// to drop, as QString::fromUtf8 would.
QString ValueText(const char *value)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder(QByteArrayView(value));
}

// The value as stored, or nothing when the file, the section or the key is missing.
std::optional<QString> Lookup(const QString &fileName, const QString &section, QAnyStringView key)
{
    const FileContents contents = ReadFile(fileName);
    if (!contents.Readable)
        return std::nullopt;
    CSimpleIniA ini;
    Configure(ini);
    const QByteArray bytes = WithClosedSectionLines(contents.Bytes);
    if (ini.LoadData(bytes.constData(), size_t(bytes.size())) < 0)
        return std::nullopt;
    const char *value = ini.GetValue(section.toStdString().c_str(), ToUtf8(key).c_str(), nullptr);
    if (value == nullptr)
        return std::nullopt;
    return ValueText(value);
}

// The file holds one entry a line: a line break inside a value would end the entry there and turn the
// rest of the value into lines of their own, a section or another key among them. A NUL would cut the
// value short. Such characters are stored as blanks, so that the value stays one entry.
std::string OneLine(const QString &value)
{
    QString line = value;
    for (QChar &c : line) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    }
    return line.toStdString();
}

std::optional<int> ParseWholeNumber(const QString &text)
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
      fileName_(fileName)
{}

QString SettingsWriteError::Message() const
{
    return QString::fromUtf8(what());
}

QByteArray WithClosedSectionLines(QByteArray bytes)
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
struct TStRegIni::Pending
{
    CSimpleIniA Ini;
    QByteArray OldBytes;
    bool HadBom = false;
};

TStRegIni::TStRegIni(QString fileName) : fileName_(std::move(fileName)) {}

TStRegIni::~TStRegIni() = default;

std::optional<QString> TStRegIni::Value(QAnyStringView key) const
{
    if (!pending_)
        return Lookup(fileName_, Section, key);
    const char *value = pending_->Ini.GetValue(Section.toStdString().c_str(), ToUtf8(key).c_str(), nullptr);
    if (value == nullptr)
        return std::nullopt;
    return ValueText(value);
}

QString TStRegIni::ReadString(QAnyStringView key, const QString &defaultValue) const
{
    return Value(key).value_or(defaultValue);
}

int TStRegIni::ReadInteger(QAnyStringView key, int defaultValue) const
{
    const std::optional<QString> text = Value(key);
    if (!text)
        return defaultValue;
    return ParseWholeNumber(*text).value_or(defaultValue);
}

void TStRegIni::WriteInteger(QAnyStringView key, int value)
{
    WriteString(key, QString::number(value));
}

void TStRegIni::WriteString(QAnyStringView key, const QString &value)
{
    const bool single = !pending_;
    if (single)
        BeginUpdate();
    if (pending_->Ini.SetValue(Section.toStdString().c_str(), ToUtf8(key).c_str(), OneLine(value).c_str()) <
        0) {
        pending_.reset();
        throw SettingsWriteError(fileName_);
    }
    if (single)
        EndUpdate();
}

void TStRegIni::BeginUpdate()
{
    if (pending_)
        return;
    FileContents old = ReadFile(fileName_);
    // Rewriting a file we could not read would throw its contents away; a read-only file is the
    // user's way of keeping it as it is. Both are refused like any other failed write.
    if (old.Exists && (!old.Readable || !QFileInfo(fileName_).isWritable()))
        throw SettingsWriteError(fileName_);
    auto pending = std::make_unique<Pending>();
    Configure(pending->Ini);
    pending->HadBom = QByteArrayView(old.Bytes).startsWith(kUtf8Bom);
    const QByteArray oldEntries = WithClosedSectionLines(old.Bytes);
    if (pending->Ini.LoadData(oldEntries.constData(), size_t(oldEntries.size())) < 0)
        throw SettingsWriteError(fileName_);
    pending->OldBytes = std::move(old.Bytes);
    pending_ = std::move(pending);
}

void TStRegIni::EndUpdate()
{
    if (!pending_)
        return;
    const std::unique_ptr<Pending> pending = std::move(pending_);
    std::string text;
    if (pending->Ini.Save(text, pending->HadBom) < 0)
        throw SettingsWriteError(fileName_);
    // A name that starts with the bytes of a byte-order mark, saved first in the file, would be read as
    // the mark and the rest of its line; a mark in front keeps it the name it is.
    if (!pending->HadBom && QByteArrayView(text.data(), qsizetype(text.size())).startsWith(kUtf8Bom))
        text.insert(0, kUtf8Bom.data(), size_t(kUtf8Bom.size()));
    const QByteArrayView oldBytes(pending->OldBytes);
    const QByteArray tail = CommentsAfterLastEntry(oldBytes.sliced(pending->HadBom ? 3 : 0));
    if (!tail.isEmpty())
        text.append("\n").append(tail.constData(), size_t(tail.size()));
    if (QFileInfo::exists(fileName_) && oldBytes == QByteArrayView(text.data(), qsizetype(text.size())))
        return; // the same bytes again: nothing to replace

    // QSaveFile writes beside the file and renames it over the old one on commit. Its commit does not
    // notice every short write (a full disk that takes part of the data), so the new file is measured
    // before it may replace the old one.
    const qint64 size = qint64(text.size());
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw SettingsWriteError(fileName_);
    if (file.write(text.data(), size) != size || file.size() != size)
        file.cancelWriting();
    if (!file.commit())
        throw SettingsWriteError(fileName_);
}
