// The language file as anyone may have edited it: every key of the catalogue looked up in every
// language, then the texts taken where the program takes them (chart, report page, condition
// catalogue, item lists, captions, notes). Lookups never fail; patterns that do not fit their values
// fail with the formatter's error and nothing else.

#include "engine/lubricatorcatalogue.h"
#include "engine/notes.h"
#include "engine/recalculate.h"
#include "fuzz/fuzzsupport.h"
#include "reports/accessories.h"
#include "reports/calculationpage.h"
#include "reports/greasechart.h"
#include "text/format.h"
#include "views/conditioncatalogue.h"

namespace {

// A lookup yields a piece of one line or a marker built from the key.
void checkLookup(const QString &key, const QString &text)
{
    if (text.size() > kMaxLineLength + key.size() + 16)
        fuzzFail("lookup longer than a line", key);
}

void checkLines(const StringTable &table)
{
    for (const QString &line : table.lines()) {
        if (line.size() > kMaxLineLength)
            fuzzFail("line longer than the limit");
        if (!line.isEmpty() && line.back().isHighSurrogate())
            fuzzFail("line cut inside a character");
    }
}

void lookUpEverything(StringTable &table)
{
    const ShippedKeys &keys = shippedLanguageKeys();
    for (LanguageId id = 1; id <= kLanguageCount; ++id) {
        table.selectLanguage(id);
        for (const QString &key : keys.columnKeys)
            checkLookup(key, translate(key));
        for (const QString &base : keys.perLanguageBases)
            checkLookup(base, translate(base, currentLanguageId()));
        if (languageName(id) != languageNames().at(id - 1))
            fuzzFail("language name");
    }
}

void useTexts(LanguageId id, const QLocale &locale)
{
    GreaseChart chart;
    if (chart.rowCount > kMaxChartRows)
        fuzzFail("chart row count above the cap");
    QStringList page;
    chart.writeHtml(id, QStringLiteral("Sans"), page);
    (void)selChartMemoLines();
    (void)calcReportLines();
    loadAccessoryDescriptions();
    (void)accessoryGridHtml(accessoryRows(0));

    for (const char *key : {"strPowerSourceItems", "strContMoistItems", "strLoadItems", "strShockLoadItems",
                            "strShaftOriItems", "strReplenishItems", "strRotORItems"})
        (void)readItemList(translate(QLatin1String(key)));
    for (const char *key : {"strTf", "strTcorr", "strGp", "strQf"})
        (void)expandLineBreak(translate(QLatin1String(key)));

    for (int condition = 0; condition < kConditionCount; ++condition) {
        for (int setting = 0; setting < conditionSettingCount(condition); ++setting) {
            for (UnitSystem units : {UnitSystem::SI, UnitSystem::Imperial}) {
                try {
                    (void)conditionCatalogueText(condition, setting, units);
                } catch (const FormatError &) {
                }
            }
        }
    }

    applyUnitLabelsFromTable();
    for (int model = 0; model < kLubricatorCount; ++model) {
        for (int status = 0; status <= 8; ++status) {
            CalcInput in;
            in.Lubricator = static_cast<LubricatorModel>(model);
            try {
                (void)buildNotes(in, static_cast<ResultStatus>(status), locale);
            } catch (const NoteTextError &) {
            }
        }
        // The whole calculation turns a text that does not fit into the failure result.
        CalcInput in;
        in.Lubricator = static_cast<LubricatorModel>(model);
        in.Speed = 50;
        in.Ambient = 0;
        CalcResult r;
        recalculate(in, true, r, locale);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    (void)shippedLanguageKeys(); // before the table below takes the place of the shipped one
    StringTable table;
    table.loadBytes(fuzzBytes(data, size));
    checkLines(table);
    const ScopedStringTable registered(&table);
    lookUpEverything(table);
    const LanguageId id = static_cast<LanguageId>(1 + size % kLanguageCount);
    table.selectLanguage(id);
    useTexts(id, fuzzLocale(static_cast<unsigned>(size / kLanguageCount)));
    return 0;
}
