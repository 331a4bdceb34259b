/*
 * Helpers for the fuzz targets: input bytes wrapped as a QByteArray, a finding that aborts the
 * run, the shipped language file read once and registered for Translate(), its keys sorted into
 * whole keys and per-language bases, and a locale chosen by number. UseShippedLanguage registers
 * the table first, because the unit labels are then read through it.
 */
#include "rlFuzzSupport.h"

#include "rlDef.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <cstdlib>

QByteArray FuzzBytes(const std::uint8_t *data, std::size_t size)
{
    // The array points at data without copying it, so it lives only as long as this call's buffer.
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

void FuzzFail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "FINDING: %s %s\n", what, detail.left(400).toUtf8().constData());
    std::abort();
}

TStringTable &ShippedStringTable()
{
    static TStringTable table;
    // The static initializer runs the load once; if that load failed, this call and every later
    // one exit with code 2.
    static const bool loaded = table.LoadLanguageFile(QStringLiteral(RELUBRA_SHIPPED_LANGUAGE_FILE));
    if (!loaded) {
        std::fprintf(stderr, "cannot read %s\n", RELUBRA_SHIPPED_LANGUAGE_FILE);
        std::exit(2);
    }
    return table;
}

const ShippedKeys &ShippedLanguageKeys()
{
    static const ShippedKeys keys = [] {
        ShippedKeys k;
        QSet<QString> bases;
        // Only the suffixes _01 through _11 count: "strUnit_11" gives the base "strUnit", while
        // "strUnit_1" and "strUnit_12" give none. The set keeps a base from being listed twice.
        static const QRegularExpression perLanguage(QStringLiteral("^(.+)_(0[1-9]|1[01])$"));
        for (const QString &line : ShippedStringTable().lines()) {
            const QString key = TextBefore(line, QStringLiteral("="));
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

QLocale FuzzLocale(unsigned pick)
{
    static const QLocale locales[] = {
        QLocale::c(),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France), // group separator: narrow no-break space
        QLocale(QLocale::Arabic, QLocale::Egypt),  // Arabic-Indic digits and separator
        QLocale(QLocale::Persian, QLocale::Iran),  // a separator outside Latin-1
        QLocale(QLocale::Chinese, QLocale::China),
    };
    // For example, pick 13 gives 13 % 6 = 1, the German locale.
    return locales[pick % std::size(locales)];
}

void ApplyUnitLabelsFromTable()
{
    SetMassUnitLabel(UnitSystem::SI, Translate(QStringLiteral("strGram")));
    SetMassUnitLabel(UnitSystem::Imperial, Translate(QStringLiteral("stroz")));
    SetTemperatureLabels(Translate(QStringLiteral("strDegC")), Translate(QStringLiteral("strDegF")));
}

void UseShippedLanguage()
{
    static const bool done = [] {
        SetStringTable(&ShippedStringTable());
        ApplyUnitLabelsFromTable();
        return true;
    }();
    (void)done;
}

// StringTable() is read in the initializer, before the body registers table, so the destructor can
// put the old table back.
ScopedStringTable::ScopedStringTable(TStringTable *table) : m_previous(StringTable())
{
    SetStringTable(table);
}

ScopedStringTable::~ScopedStringTable()
{
    SetStringTable(m_previous);
}
