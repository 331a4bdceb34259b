#pragma once

// The interface languages, one row each, in the order of their columns in the language file. What the
// program knows of a language besides its texts is in its row: the string table, the Language menu, Qt's
// own translations, the register's count of points and the selection chart all read it here, so a new
// language is a column in the language file and a row below.

#include <QLocale>
#include <iterator>

// A whole number 1 to kLanguageCount naming an interface language; also its column in the language file.
using LanguageId = int;

// Which counts take a language's "one" form of a noun ("1 point"); every other count takes the other.
enum class PluralRule {
    One,        // 1 alone
    ZeroAndOne, // 0 and 1
    EndsInOne,  // 1, 21, 31, 101 …, but not 11 or 111
};

struct InterfaceLanguage
{
    // The English name: the settings file's Language value, and "str" + name is the language file's key
    // of the language's own name.
    const char16_t *name;
    QLocale::Language locale;
    const char *menuItem; // the object name of its item in the Language menu
    // The item's caption until the language file gives one; the menu lists the items in the order of
    // these captions.
    const char *menuCaption;
    PluralRule plural;
    const char16_t *rangeWord; // joins two levels in the selection chart: "L to M"
};

// scripts/sil-columns.py reads the names from here, each row opening with its name and its locale.
inline constexpr InterfaceLanguage kInterfaceLanguages[] = {
    {u"English", QLocale::English, "miEnglish", "English (English)", PluralRule::One, u"to"},
    {u"German", QLocale::German, "miGerman", "Deutsch (German)", PluralRule::One, u"bis"},
    {u"French", QLocale::French, "miFrench", "Francais (French)", PluralRule::ZeroAndOne, u"à"},
    {u"Italian", QLocale::Italian, "miItalian", "Italiano (Italian)", PluralRule::One, u"a"},
    {u"Swedish", QLocale::Swedish, "miSwedish", "Svenska (Swedish)", PluralRule::One, u"till"},
    {u"Spanish", QLocale::Spanish, "miSpanish", "Espanol (Spanish)", PluralRule::One, u"a"},
    {u"Chinese", QLocale::Chinese, "miChinese", "Chinese (Chinese)", PluralRule::One, u"to"},
    {u"Thai", QLocale::Thai, "miThai", "Thai (Thai)", PluralRule::One, u"to"},
    {u"Russian", QLocale::Russian, "miRussian", "Russian (Russian)", PluralRule::EndsInOne, u"to"},
    {u"Portuguese", QLocale::Portuguese, "miPortuguese", "Portuguese (Portuguese)", PluralRule::One, u"to"},
    {u"Japanese", QLocale::Japanese, "miJapanese", "Japanese (Japanese)", PluralRule::One, u"to"},
};

inline constexpr int kLanguageCount = static_cast<int>(std::size(kInterfaceLanguages));

// The row of language id; English's for an id outside 1 to kLanguageCount, as the program has always
// fallen back to English.
const InterfaceLanguage &interfaceLanguage(LanguageId id);

// Whether a count of something takes the "one" form in language id.
bool takesOneForm(LanguageId id, qint64 count);
