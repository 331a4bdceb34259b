// The language file as anyone may have edited it: every key of the catalogue looked up in every
// language, then the texts taken where the program takes them (chart, report page, condition
// catalogue, item lists, captions, notes). Lookups never fail; patterns that do not fit their values
// fail with the formatter's error and nothing else.

#include "rlAccessories.h"
#include "rlCalcReport.h"
#include "rlCondCatalogue.h"
#include "rlFormat.h"
#include "rlFuzzSupport.h"
#include "rlGreaseChart.h"
#include "rlNotes.h"
#include "rlRecalc.h"

namespace {

// A lookup yields a piece of one line or a marker built from the key.
void CheckLookup(const QString &key, const QString &text)
{
    if (text.size() > kMaxLineLength + key.size() + 16)
        FuzzFail("lookup longer than a line", key);
}

void CheckLines(const TStringTable &table)
{
    for (const QString &line : table.lines()) {
        if (line.size() > kMaxLineLength)
            FuzzFail("line longer than the limit");
        if (!line.isEmpty() && line.back().isHighSurrogate())
            FuzzFail("line cut inside a character");
    }
}

void LookUpEverything(TStringTable &table)
{
    const ShippedKeys &keys = ShippedLanguageKeys();
    for (LanguageId id = 1; id <= kLanguageCount; ++id) {
        table.SelectLanguage(id);
        for (const QString &key : keys.columnKeys)
            CheckLookup(key, Translate(key));
        for (const QString &base : keys.perLanguageBases)
            CheckLookup(base, Translate(base, CurrentLanguageId()));
        if (LanguageName(id) != LanguageNames().at(id - 1))
            FuzzFail("language name");
    }
}

void UseTexts(LanguageId id, const QLocale &locale)
{
    TGreaseChart chart;
    if (chart.RowCount > kMaxChartRows)
        FuzzFail("chart row count above the cap");
    QStringList page;
    chart.WriteHtml(id, QStringLiteral("Sans"), page);
    (void)SelChartMemoLines();
    (void)CalcReportLines();
    LoadAccessoryDescriptions();
    (void)AccessoryGridHtml(AccessoryRows(0));

    for (const char *key : {"strPowerSourceItems", "strContMoistItems", "strLoadItems", "strShockLoadItems",
                            "strShaftOriItems", "strReplenishItems", "strRotORItems"})
        (void)ReadItemList(Translate(QLatin1String(key)));
    for (const char *key : {"strTf", "strTcorr", "strGp", "strQf"})
        (void)ExpandLineBreak(Translate(QLatin1String(key)));

    for (int condition = 0; condition < kConditionCount; ++condition) {
        for (int setting = 0; setting < ConditionSettingCount(condition); ++setting) {
            for (UnitSystem units : {UnitSystem::SI, UnitSystem::Imperial}) {
                try {
                    (void)ConditionCatalogueText(condition, setting, units);
                } catch (const FormatError &) {
                }
            }
        }
    }

    ApplyUnitLabelsFromTable();
    for (int model = 0; model <= 5; ++model) {
        for (int status = 0; status <= 8; ++status) {
            CalcInput in;
            in.Lubricator = static_cast<LubricatorModel>(model);
            try {
                (void)BuildNotes(in, static_cast<ResultStatus>(status), locale);
            } catch (const NoteTextError &) {
            }
        }
        // The whole calculation turns a text that does not fit into the failure result.
        CalcInput in;
        in.Lubricator = static_cast<LubricatorModel>(model);
        in.Speed = 50;
        in.Ambient = 0;
        CalcResult r;
        Recalculate(in, true, r, locale);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    (void)ShippedLanguageKeys(); // before the table below takes the place of the shipped one
    TStringTable table;
    table.loadBytes(FuzzBytes(data, size));
    CheckLines(table);
    const ScopedStringTable registered(&table);
    LookUpEverything(table);
    const LanguageId id = static_cast<LanguageId>(1 + size % kLanguageCount);
    table.SelectLanguage(id);
    UseTexts(id, FuzzLocale(static_cast<unsigned>(size / kLanguageCount)));
    return 0;
}
