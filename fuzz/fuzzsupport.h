#pragma once

// What the fuzz targets share: the shipped language file as key catalogue and seed, the locales numbers
// are written in, and a failure that libFuzzer records as a finding.

#include "text/stringtable.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// The input as bytes, without a copy.
QByteArray fuzzBytes(const std::uint8_t *data, std::size_t size);

// Ends the run as a finding: libFuzzer keeps the input that led here.
[[noreturn]] void fuzzFail(const char *what, const QString &detail = {});

// The language file the program ships, loaded once and registered for translate().
StringTable &shippedStringTable();

// Keys of the shipped file: every key as it stands (asked for with number 0), and the base of every
// per-language line "KEY_NN" (asked for with a LanguageId).
struct ShippedKeys
{
    QStringList columnKeys;
    QStringList perLanguageBases;
};
const ShippedKeys &shippedLanguageKeys();

// One of a few locales with different decimal separators and digits, picked by a number.
QLocale fuzzLocale(unsigned pick);

// Sets the unit labels the engine writes, as the window does once its texts are applied.
void applyUnitLabelsFromTable();

// Registers the shipped language file for translate() and sets the unit labels from it, once.
void useShippedLanguage();

// Registers a table for translate() for the life of this object, then the one before again.
class ScopedStringTable
{
public:
    explicit ScopedStringTable(StringTable *table);
    ~ScopedStringTable();
    ScopedStringTable(const ScopedStringTable &) = delete;
    ScopedStringTable &operator=(const ScopedStringTable &) = delete;

private:
    StringTable *m_previous;
};
