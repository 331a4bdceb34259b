// The designation lookup with any text: what users type into the designation window and what a batch
// file's Designation column holds. Whatever it makes of the text must hold together: a bearing it finds
// is one of the table's with a sound envelope, it never names more prefix and suffix text than it was
// given, the designations it offers are the table's and start as the text does, and applying the text
// to a calculation agrees with the lookup.

#include "engine/designations.h"
#include "fuzz/fuzzsupport.h"

#include <cmath>

namespace {

// The text as the lookup compares it: no blanks or hyphens, upper case.
qsizetype significantLength(const QString &text)
{
    qsizetype length = 0;
    for (const QChar c : text)
        length += !(c.isSpace() || c == u'-' || c == u'\u2010' || c == u'\u2011' || c == u'\u2013');
    return length;
}

void checkFound(const DesignationLookup &lookup, const QString &text)
{
    if (!lookup.match)
        fuzzFail("found without a bearing", text);
    const Designation &match = *lookup.match;
    const std::optional<Designation> again = findDesignation(match.basic);
    if (!again || again->basic != match.basic || again->D != match.D)
        fuzzFail("found a bearing the table does not hold", text);
    if (!(match.d > 0 && match.D > match.d && match.B > 0 && std::isfinite(match.B)))
        fuzzFail("an envelope that is no bearing", text);
    qsizetype named = 0;
    for (const DesignationPart &part : lookup.parts) {
        if (part.code.isEmpty())
            fuzzFail("an empty prefix or suffix", text);
        named += part.code.size();
    }
    if (named > significantLength(text))
        fuzzFail("more suffix text than given", text);
    if (describeDesignation(lookup).isEmpty())
        fuzzFail("a bearing found but not described", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool loaded = (shippedStringTable(), true);
    (void)loaded;
    if (size == 0)
        return 0;
    // The first byte picks how many designations the caller wants offered (the window asks for 12).
    const qsizetype limit = data[0] % 16;
    const QString text = QString::fromUtf8(fuzzBytes(data + 1, size - 1));
    const DesignationLookup lookup = lookUpDesignation(text, limit);

    switch (lookup.outcome) {
    case DesignationLookup::Outcome::Found:
        checkFound(lookup, text);
        break;
    case DesignationLookup::Outcome::Partial:
        if (lookup.match || lookup.candidateCount <= 0 || lookup.candidates.size() > limit ||
            lookup.candidates.size() > lookup.candidateCount)
            fuzzFail("an inconsistent list of designations", text);
        for (const QString &candidate : lookup.candidates) {
            if (!findDesignation(candidate))
                fuzzFail("offered a designation the table does not hold", text);
        }
        break;
    case DesignationLookup::Outcome::Empty:
    case DesignationLookup::Outcome::Unknown:
        if (lookup.match || !lookup.candidates.isEmpty() || lookup.candidateCount != 0 ||
            !lookup.parts.isEmpty())
            fuzzFail("nothing found but something named", text);
        break;
    }

    CalcInput in;
    const CalcInput before = in;
    const std::optional<QString> error = applyDesignation(in, text);
    const bool found = lookup.outcome == DesignationLookup::Outcome::Found;
    if (error.has_value() == found)
        fuzzFail("applying the text disagrees with the lookup", text);
    if (error && (in.Bore_mm != before.Bore_mm || in.D_mm != before.D_mm || in.B_mm != before.B_mm ||
                  in.Type != before.Type))
        fuzzFail("a refused designation changed the input", text);
    if (found && !designationFits(text, in))
        fuzzFail("an applied designation does not fit its own input", text);
    return 0;
}
