#include "rlStrings.h"

#include "rlPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace {

TStringTable *g_table = nullptr;

QString NoTableMarker()
{
    return QStringLiteral("frmString=nil!");
}

// Keys ignore the case of ASCII letters only; other letters compare as they are.
QString AsciiUpper(QStringView text)
{
    QString upper = text.toString();
    for (QChar &c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

// "_03" for 3, "_11" for 11: at least two digits.
QString NumberSuffix(int number)
{
    return (number < 10 ? QStringLiteral("_0") : QStringLiteral("_")) + QString::number(number);
}

QStringView Before(QStringView text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.first(at);
}

QStringView After(QStringView text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? QStringView() : text.sliced(at + 1);
}

QString CutLine(QStringView line)
{
    if (line.size() <= kMaxLineLength)
        return line.toString();
    // Never keep half of a surrogate pair: that would be a broken character, not a shorter text.
    const qsizetype keep = line[kMaxLineLength - 1].isHighSurrogate() ? kMaxLineLength - 1 : kMaxLineLength;
    return line.first(keep).toString();
}

} // namespace

const QStringList &LanguageNames()
{
    static const QStringList names = {
        QStringLiteral("English"),    QStringLiteral("German"),   QStringLiteral("French"),
        QStringLiteral("Italian"),    QStringLiteral("Swedish"),  QStringLiteral("Spanish"),
        QStringLiteral("Chinese"),    QStringLiteral("Thai"),     QStringLiteral("Russian"),
        QStringLiteral("Portuguese"), QStringLiteral("Japanese"),
    };
    return names;
}

QString LanguageFilePath()
{
    return ExecutableFileWithExtension(QStringLiteral(".sil"));
}

TStringTable::TStringTable(QObject *parent) : QObject(parent), m_language(LanguageNames().first()) {}

TStringTable::~TStringTable()
{
    if (g_table == this)
        g_table = nullptr;
}

bool TStringTable::LoadLanguageFile()
{
    return LoadLanguageFile(LanguageFilePath());
}

bool TStringTable::LoadLanguageFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    loadBytes(bytes);
    return true;
}

void TStringTable::loadBytes(const QByteArray &bytes)
{
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    const QString text = QString::fromUtf8(data);

    QStringList lines;
    QHash<QString, qsizetype> firstLine;
    const qsizetype n = text.size();
    qsizetype start = 0;
    // A line break at the very end starts no further entry, so the loop stops there.
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines.append(CutLine(QStringView(text).sliced(start, end - start)));
        const QString key = AsciiUpper(Before(lines.last(), u'='));
        if (!firstLine.contains(key))
            firstLine.insert(key, lines.size() - 1);

        if (end + 1 < n && text[end] == u'\r' && text[end + 1] == u'\n')
            end += 2;
        else if (end < n)
            ++end;
        start = end;
    }

    m_lines = std::move(lines);
    m_firstLine = std::move(firstLine);
    emit loaded();
}

bool TStringTable::SelectLanguageByName(const QString &name)
{
    const QStringList &names = LanguageNames();
    for (int column = 0; column < kLanguageCount; ++column) {
        if (names[column].compare(name, Qt::CaseInsensitive) == 0) {
            m_language = name;
            m_column = column;
            emit languageSelected(column + 1);
            return true;
        }
    }
    return false;
}

bool TStringTable::SelectLanguage(LanguageId id)
{
    if (id < 1 || id > kLanguageCount)
        return false;
    m_language = LanguageNames().at(id - 1);
    m_column = id - 1;
    emit languageSelected(id);
    return true;
}

qsizetype TStringTable::findKey(const QString &upperKey) const
{
    return m_firstLine.value(upperKey, -1);
}

QString TStringTable::Lookup(const QString &key, int number) const
{
    const QString upperKey = AsciiUpper(key);
    const qsizetype line = findKey(number > 0 ? upperKey + NumberSuffix(number) : upperKey);
    if (line < 0)
        return u'"' + key + QStringLiteral("\"?");

    QStringView value = After(m_lines[line], u'=');
    if (number <= 0) {
        for (int column = 0; column < m_column && !value.isEmpty(); ++column)
            value = After(value, u'~');
        value = Before(value, u'~');
    }
    if (value.isEmpty()) {
        qsizetype english = line;
        if (number > 0) {
            english = findKey(upperKey + QStringLiteral("_01"));
            if (english < 0)
                return QStringLiteral("ExcErr: \"") + key + u'"';
        }
        value = Before(After(m_lines[english], u'='), u'~');
    }
    if (value == u"\"\"" || value == u"-")
        return QString();
    return value.toString();
}

QString TStringTable::statusText() const
{
    return QString::number(kLanguageCount) + QStringLiteral(" languages, ") + QString::number(stringCount()) +
           QStringLiteral(" strings");
}

void SetStringTable(TStringTable *table)
{
    g_table = table;
}

TStringTable *StringTable()
{
    return g_table;
}

QString Translate(const QString &key, int number)
{
    if (!g_table)
        return NoTableMarker();
    try {
        return g_table->Lookup(key, number);
    } catch (const std::exception &) {
        return QStringLiteral("ExcErr: \"") + key + u'"';
    }
}

QString LanguageName(int id)
{
    if (!g_table)
        return NoTableMarker();
    // Beyond the list there is no name to give; the first one is as good a default as for id <= 0.
    return LanguageNames().at(id >= 1 && id <= kLanguageCount ? id - 1 : 0);
}

LanguageId CurrentLanguageId()
{
    return g_table ? g_table->currentLanguageId() : 1;
}
