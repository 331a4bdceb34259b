/*
 * Shared helpers for the fuzz targets: input bytes as a QByteArray, a finding that aborts, the
 * shipped language file loaded once and registered for translate(), its keys split into plain keys
 * and per-language bases, and a locale picked by number. The table must be registered before any
 * unit label is read through it.
 */
#include "fuzz/fuzzsupport.h"

#include "engine/definitions.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <cstdlib>

QByteArray fuzzBytes(const std::uint8_t *data, std::size_t size)
{
    // fromRawData points into the fuzzer's buffer, so the result is valid only during the current
    // call.
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

void fuzzFail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "FINDING: %s %s\n", what, detail.left(400).toUtf8().constData());
    std::abort();
}

StringTable &shippedStringTable()
{
    static StringTable table;
    // The file is read once; after a failed read, this call and every later one exit with code 2.
    static const bool loaded = table.loadLanguageFile(QStringLiteral(RELUBRA_SHIPPED_LANGUAGE_FILE));
    if (!loaded) {
        std::fprintf(stderr, "cannot read %s\n", RELUBRA_SHIPPED_LANGUAGE_FILE);
        std::exit(2);
    }
    return table;
}

const ShippedKeys &shippedLanguageKeys()
{
    static const ShippedKeys keys = [] {
        ShippedKeys k;
        QSet<QString> bases;
        // Keys ending _01 to _11 give a base: "strTitle_03" gives "strTitle", while "strTitle_12"
        // gives none. The set lists each base once, in the order first met.
        static const QRegularExpression perLanguage(QStringLiteral("^(.+)_(0[1-9]|1[01])$"));
        for (const QString &line : shippedStringTable().lines()) {
            const QString key = textBefore(line, QStringLiteral("="));
            k.columnKeys << key;
            const QRegularExpressionMatch match = perLanguage.match(key);
            if (match.hasMatch() && !bases.contains(match.captured(1))) {
                bases.insert(match.captured(1));
                k.perLanguageBases << match.captured(1);
            }
        }
        return k;
    }();
    return keys;
}

QLocale fuzzLocale(unsigned pick)
{
    static const QLocale locales[] = {
        QLocale::c(),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France), // group separator: narrow no-break space
        QLocale(QLocale::Arabic, QLocale::Egypt),  // Arabic-Indic digits and separator
        QLocale(QLocale::Persian, QLocale::Iran),  // a separator outside Latin-1
        QLocale(QLocale::Chinese, QLocale::China),
    };
    // pick 7 gives 7 % 6 = 1, the German locale.
    return locales[pick % std::size(locales)];
}

void applyUnitLabelsFromTable()
{
    setMassUnitLabel(UnitSystem::SI, translate(QStringLiteral("strGram")));
    setMassUnitLabel(UnitSystem::Imperial, translate(QStringLiteral("stroz")));
    setTemperatureLabels(translate(QStringLiteral("strDegC")), translate(QStringLiteral("strDegF")));
}

void useShippedLanguage()
{
    static const bool done = [] {
        setStringTable(&shippedStringTable());
        applyUnitLabelsFromTable();
        return true;
    }();
    (void)done;
}

// m_previous is taken before the body replaces the table, so the destructor can restore it; nested
// scopes unwind in reverse order.
ScopedStringTable::ScopedStringTable(StringTable *table) : m_previous(stringTable())
{
    setStringTable(table);
}

ScopedStringTable::~ScopedStringTable()
{
    setStringTable(m_previous);
}
