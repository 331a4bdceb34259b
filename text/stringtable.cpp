/*
 * Loads the language file into a list of lines and a hash from upper-cased key to the index of
 * that key's first line. Lookups are answered from the '~' column of the current language, or from
 * a whole numbered line, with column 1 as the fallback. The free functions reach the table through
 * g_table, which setStringTable sets and the registered table's destructor clears. Choosing a
 * language only moves m_column, so it works the same before or after a load.
 */
#include "text/stringtable.h"

#include "text/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace {

// The table that translate() and the other free functions read. It is null until setStringTable is
// called.
StringTable *g_table = nullptr;

QString noTableMarker()
{
    return QStringLiteral("frmString=nil!");
}

// Keys ignore the case of ASCII letters only; other letters compare as they are.
QString asciiUpper(QStringView text)
{
    // Only a to z are shifted, so "über" becomes "üBER", and a key with other letters matches only
    // as it is spelled.
    QString upper = text.toString();
    for (QChar &c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

// "_03" for 3, "_11" for 11: at least two digits.
QString numberSuffix(int number)
{
    return (number < 10 ? QStringLiteral("_0") : QStringLiteral("_")) + QString::number(number);
}

QStringView before(QStringView text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.first(at);
}

QStringView after(QStringView text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    // With no separator the result is an empty view, which lookup treats as an empty column.
    return at < 0 ? QStringView() : text.sliced(at + 1);
}

QString cutLine(QStringView line)
{
    if (line.size() <= kMaxLineLength)
        return line.toString();
    // Never keep half of a surrogate pair: that would be a broken character, not a shorter text.
    const qsizetype keep = line[kMaxLineLength - 1].isHighSurrogate() ? kMaxLineLength - 1 : kMaxLineLength;
    return line.first(keep).toString();
}

} // namespace

const QStringList &languageNames()
{
    // Built once, on the first call, from kInterfaceLanguages.
    static const QStringList names = [] {
        QStringList list;
        for (const InterfaceLanguage &language : kInterfaceLanguages)
            list << QString::fromUtf16(language.name);
        return list;
    }();
    return names;
}

QString languageFilePath()
{
    return executableFileWithExtension(QStringLiteral(".sil"));
}

// first() needs a non-empty language list. m_column starts at 0, which matches that first name.
StringTable::StringTable(QObject *parent) : QObject(parent), m_language(languageNames().first()) {}

StringTable::~StringTable()
{
    // Only the registered table clears the pointer, so destroying any other table leaves the
    // registration alone.
    if (g_table == this)
        g_table = nullptr;
}

bool StringTable::loadLanguageFile()
{
    return loadLanguageFile(languageFilePath());
}

bool StringTable::loadLanguageFile(const QString &path)
{
    QFile file(path);
    // A failed open or read returns before loadBytes, so the old lines, index and m_loaded stay as
    // they were.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    loadBytes(bytes);
    return true;
}

void StringTable::loadBytes(const QByteArray &bytes)
{
    QByteArrayView data(bytes);
    // The mark is removed so that U+FEFF does not become part of the first key.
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
        // Blank lines are kept too. They count in stringCount and index under the empty key.
        lines.append(cutLine(QStringView(text).sliced(start, end - start)));
        // The key comes from the cut line, and a line without '=' is its own key.
        const QString key = asciiUpper(before(lines.last(), u'='));
        if (!firstLine.contains(key))
            firstLine.insert(key, lines.size() - 1);

        // CR LF counts as one break, so "A=1\r\nB=2\n" gives two lines. A lone CR or LF also ends
        // a line.
        if (end + 1 < n && text[end] == u'\r' && text[end + 1] == u'\n')
            end += 2;
        else if (end < n)
            ++end;
        start = end;
    }

    // The old content is replaced only after the whole parse. loaded() is emitted even for an
    // empty file.
    m_lines = std::move(lines);
    m_firstLine = std::move(firstLine);
    m_loaded = true;
    emit loaded();
}

bool StringTable::selectLanguageByName(const QString &name)
{
    const QStringList &names = languageNames();
    for (int column = 0; column < kLanguageCount; ++column) {
        if (names[column].compare(name, Qt::CaseInsensitive) == 0) {
            // Only the first kLanguageCount names are compared.
            m_language = name;
            m_column = column;
            emit languageSelected(column + 1);
            return true;
        }
    }
    return false;
}

bool StringTable::selectLanguage(LanguageId id)
{
    if (id < 1 || id > kLanguageCount)
        return false;
    m_language = languageNames().at(id - 1);
    m_column = id - 1;
    emit languageSelected(id);
    return true;
}

qsizetype StringTable::findKey(const QString &upperKey) const
{
    return m_firstLine.value(upperKey, -1);
}

QString StringTable::lookup(const QString &key, int number) const
{
    const QString upperKey = asciiUpper(key);
    // Key "Menu" with number 3 looks for "MENU_03".
    const qsizetype line = findKey(number > 0 ? upperKey + numberSuffix(number) : upperKey);
    if (line < 0)
        return u'"' + key + QStringLiteral("\"?");

    QStringView value = after(m_lines[line], u'=');
    if (number <= 0) {
        // Skips m_column separators. For "Yes~Ja~Oui" with column 2 the result is "Oui". A line
        // with fewer columns gives an empty view, and the loop stops.
        for (int column = 0; column < m_column && !value.isEmpty(); ++column)
            value = after(value, u'~');
        value = before(value, u'~');
    }
    if (value.isEmpty()) {
        qsizetype english = line;
        if (number > 0) {
            english = findKey(upperKey + QStringLiteral("_01"));
            if (english < 0)
                return QStringLiteral("ExcErr: \"") + key + u'"';
        }
        // For a numbered line the fallback is the first column of KEY_01, even though a numbered
        // line's own value is read whole.
        value = before(after(m_lines[english], u'='), u'~');
    }
    // This check comes after the fallback, so a "-" in English also gives an empty text.
    if (value == u"\"\"" || value == u"-")
        return QString();
    return value.toString();
}

QString StringTable::statusText() const
{
    return QString::number(kLanguageCount) + QStringLiteral(" languages, ") + QString::number(stringCount()) +
           QStringLiteral(" strings");
}

void setStringTable(StringTable *table)
{
    g_table = table;
}

StringTable *stringTable()
{
    return g_table;
}

QString translate(const QString &key, int number)
{
    if (!g_table)
        return noTableMarker();
    try {
        // Any std::exception becomes the ExcErr marker, so callers never see one.
        return g_table->lookup(key, number);
    } catch (const std::exception &) {
        return QStringLiteral("ExcErr: \"") + key + u'"';
    }
}

QString translated(const char *key)
{
    // Each byte of key is taken as one Latin-1 character.
    return translate(QLatin1StringView(key));
}

QString filledText(const char *key, std::initializer_list<FormatValue> values)
{
    try {
        return formatText(translated(key), values);
    } catch (const FormatError &) {
        // On a FormatError, pattern T with values 3 and "abc" gives "T 3 abc". Reals use
        // QString::number's default format.
        QStringList parts{translated(key)};
        for (const FormatValue &value : values) {
            switch (value.kind()) {
            case FormatValue::Kind::Text:
                parts << value.text();
                break;
            case FormatValue::Kind::Integer:
                parts << QString::number(value.integer());
                break;
            case FormatValue::Kind::Real:
                parts << QString::number(value.real());
                break;
            }
        }
        return parts.join(QLatin1Char(' '));
    }
}

QString languageName(int id)
{
    if (!g_table)
        return noTableMarker();
    // Beyond the list there is no name to give; the first one is as good a default as for id <= 0.
    return QString::fromUtf16(interfaceLanguage(id).name);
}

LanguageId currentLanguageId()
{
    return g_table ? g_table->currentLanguageId() : 1;
}

const char *countedKey(qint64 count, const char *oneKey, const char *otherKey)
{
    // Which form a count takes depends on the current language, as decided by takesOneForm.
    return takesOneForm(currentLanguageId(), count) ? oneKey : otherKey;
}
