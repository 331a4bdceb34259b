#include "engine/designations.h"

#include "engine/designationtable.h"
#include "text/format.h"
#include "text/stringtable.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using designationtable::boreOfCode;

// A designation without blanks and hyphens, in upper case: the form the table is searched in.
QString normalised(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.isSpace() || c == u'-' || c == u'\u2010' || c == u'\u2011' || c == u'\u2013')
            continue;
        out.append(c.toUpper());
    }
    return out;
}

// From 500 mm on the bore is written out after a slash (230/500); below it, two digits (6205).
QString codeText(int code)
{
    if (boreOfCode(code) >= 500)
        return u'/' + QString::number(boreOfCode(code));
    return QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'));
}

struct Table
{
    QList<Designation> designations;
    QHash<QString, qsizetype> byKey;                   // normalised basic designation -> index
    std::vector<std::pair<QString, qsizetype>> sorted; // the keys in order, for the start of a designation
    qsizetype longestKey = 0;

    void add(const QString &prefix, const QString &number, BearingFamily family, double d, double D, double B)
    {
        const QString basic = prefix.isEmpty() ? number : prefix + u' ' + number;
        const QString key = prefix + number;
        byKey.insert(key, designations.size());
        sorted.emplace_back(key, designations.size());
        longestKey = std::max(longestKey, key.size());
        designations.append(Designation{basic, family, d, D, B});
    }
};

const Table &table()
{
    static const Table built = [] {
        Table t;
        for (const designationtable::PlanSeries &series : designationtable::planSeries()) {
            for (int code = series.firstCode; code <= series.lastCode; ++code) {
                const int d = boreOfCode(code);
                const auto row = std::find_if(series.dimensions.begin(), series.dimensions.end(),
                                              [d](const designationtable::PlanRow &r) { return r.d == d; });
                if (row == series.dimensions.end())
                    continue; // a bore the dimension series does not list (105 mm in some)
                t.add(QLatin1String(series.prefix), QLatin1String(series.series) + codeText(code),
                      series.family, d, row->D, row->B);
            }
        }
        for (const designationtable::ExplicitSeries &series : designationtable::explicitSeries()) {
            for (const designationtable::ExplicitRow &row : series.rows)
                t.add(QString(), QLatin1String(row.series) + codeText(row.code), series.family, row.d, row.D,
                      row.B);
        }
        std::sort(t.sorted.begin(), t.sorted.end());
        return t;
    }();
    return built;
}

struct Token
{
    QString code;
    DesignationFeature feature;
};

using DF = DesignationFeature;

// Suffixes that leave the envelope as it is, by what they say; blank-separated codes.
struct SuffixGroup
{
    DesignationFeature feature;
    const char *codes;
};
constexpr SuffixGroup kSuffixes[] = {
    {DF::SealsBothSides, "2RS1 2RSH 2RSL 2RSR 2RS 2RZ 2RU LLU LLB LLH DDU VV 2NSE 2NSL 2LS 2CS5 2CS"},
    {DF::SealOneSide, "RS1 RSH RSL RSR RS RZ LU LB DU NSE NSL CS"},
    {DF::ShieldsBothSides, "2ZR 2Z ZZ"},
    {DF::ShieldOneSide, "ZR Z"},
    {DF::SnapRingGroove, "NR N"},
    {DF::Clearance, "C2 C3 C4 C5 CN"},
    {DF::TaperedBore, "K30 K"},
    {DF::Cage, "TN9 TNH TN TVP2 TVP TVH MA MB MP ML M J2 JN JR J Y PH P"},
    {DF::Tolerance, "P63 P62 P52 P6 P5 P4 P2 SP UP"},
    {DF::HeatStabilised, "S0 S1 S2 S3 S4"},
    {DF::InternalDesign, "EC E BE B AC A CC CA CD X Q"},
    {DF::Arrangement, "CB DB DF DT GA"},
    {DF::Lubrication, "W33 W"},
};

// Prefixes that leave the envelope as it is: an energy-efficient design, hybrid (ceramic balls).
constexpr const char *kPrefixes[] = {"E2.", "HC"};

// Every suffix code by its first character (all are ASCII), longest first within each, so that 2RS1 is
// not read as 2RS and a 1; a piece of a designation is compared only with the codes that can start it.
const std::vector<Token> &suffixesStartingWith(QChar first)
{
    static const std::array<std::vector<Token>, 128> byFirst = [] {
        std::array<std::vector<Token>, 128> codes;
        for (const SuffixGroup &group : kSuffixes) {
            for (const QString &code : QString::fromLatin1(group.codes).split(u' '))
                codes[code.front().unicode()].push_back({code, group.feature});
        }
        for (std::vector<Token> &v : codes)
            std::stable_sort(v.begin(), v.end(),
                             [](const Token &a, const Token &b) { return a.code.size() > b.code.size(); });
        return codes;
    }();
    static const std::vector<Token> none;
    return first.unicode() < byFirst.size() ? byFirst[first.unicode()] : none;
}

// Splits what follows the basic designation into known suffixes; returns false when a piece is not
// known (it is kept as Unrecognised, up to the next '/').
bool readSuffixes(QStringView rest, QList<DesignationPart> &parts)
{
    bool allKnown = true;
    qsizetype i = 0;
    qsizetype knownEnd = -1; // where the last known code ended
    while (i < rest.size()) {
        if (rest[i] == u'/' || rest[i] == u'.') {
            ++i;
            continue;
        }
        const Token *found = nullptr;
        for (const Token &token : suffixesStartingWith(rest[i])) {
            if (rest.mid(i).startsWith(token.code)) {
                found = &token;
                break;
            }
        }
        if (found) {
            parts.append({found->feature, found->code});
            i += found->code.size();
            knownEnd = i;
            continue;
        }
        // A one-letter code straight before a piece the table does not know is more likely that piece's
        // first letter than a suffix of its own: "C3WT" is C3 and WT, not C3, W and T.
        qsizetype start = i;
        if (knownEnd == i && !parts.isEmpty() && parts.back().code.size() == 1) {
            parts.removeLast();
            --start;
        }
        qsizetype end = rest.indexOf(u'/', i);
        if (end < 0)
            end = rest.size();
        parts.append({DF::Unrecognised, rest.mid(start, end - start).toString()});
        allKnown = false;
        i = end;
    }
    return allKnown;
}

} // namespace

int bearingTypeItem(BearingFamily family, CalcMethod method)
{
    switch (family) {
    case BearingFamily::DeepGrooveBall:
    case BearingFamily::AngularContactBall:
    case BearingFamily::FourPointContactBall:
    case BearingFamily::SelfAligningBall:
        return 0;
    case BearingFamily::CylindricalRoller:
    case BearingFamily::ToroidalRoller:
        return 1;
    case BearingFamily::SphericalRoller:
        return method == CalcMethod::V2 ? 2 : 1;
    case BearingFamily::TaperedRoller:
    case BearingFamily::ThrustBall:
        return 2;
    }
    return 0;
}

int wholeMillimetres(double mm)
{
    return static_cast<int>(std::floor(mm + 0.5));
}

bool isWholeMillimetre(double mm)
{
    return mm == std::floor(mm);
}

const QList<Designation> &allDesignations()
{
    return table().designations;
}

DesignationLookup lookUpDesignation(QStringView text, qsizetype candidateLimit)
{
    DesignationLookup lookup;
    QString s = normalised(text);
    if (s.isEmpty())
        return lookup;

    // A bearing on a sleeve as a drawing writes it: "22216 EK + H 316". The sleeve does not change the
    // bearing's envelope; it is named beside it.
    std::optional<DesignationPart> sleeve;
    if (const qsizetype plus = s.indexOf(u'+'); plus >= 0) {
        const QString mount = s.mid(plus + 1);
        s.truncate(plus);
        if (s.isEmpty()) {
            lookup.outcome = DesignationLookup::Outcome::Unknown;
            return lookup;
        }
        sleeve = mount.isEmpty() ? DesignationPart{DF::Unrecognised, QStringLiteral("+")}
                                 : DesignationPart{DF::Sleeve, mount};
    }

    QList<DesignationPart> prefixes;
    for (bool more = true; more;) {
        more = false;
        for (const char *prefix : kPrefixes) {
            const QLatin1StringView code(prefix);
            if (s.size() > code.size() && s.startsWith(code)) {
                QString written = QString(code);
                if (written.endsWith(u'.'))
                    written.chop(1);
                prefixes.append({DF::Variant, written});
                s.remove(0, code.size());
                more = true;
            }
        }
    }

    const Table &t = table();
    // The longest basic designation whose suffixes are all known; failing that, the longest one followed
    // by something that cannot continue a number ("6215 XYZ": 6215 with a suffix not known).
    std::optional<std::pair<qsizetype, QList<DesignationPart>>> fallback;
    for (qsizetype length = std::min(s.size(), t.longestKey); length > 0; --length) {
        const auto it = t.byKey.constFind(QStringView(s).left(length).toString());
        if (it == t.byKey.cend())
            continue;
        const QStringView rest = QStringView(s).mid(length);
        QList<DesignationPart> suffixes;
        if (readSuffixes(rest, suffixes)) {
            lookup.outcome = DesignationLookup::Outcome::Found;
            lookup.match = t.designations[*it];
            lookup.parts = prefixes + suffixes;
            if (sleeve)
                lookup.parts.append(*sleeve);
            return lookup;
        }
        // A digit straight after the number continues it ("62155" is not 6215) unless it opens a known
        // suffix ("6205-2RSH/C3GJN": 2RSH, then something this table does not know).
        const bool continuesNumber =
            rest.front().isDigit() && (suffixes.isEmpty() || suffixes.front().feature == DF::Unrecognised);
        if (!fallback && !continuesNumber)
            fallback.emplace(*it, std::move(suffixes));
    }
    if (fallback) {
        lookup.outcome = DesignationLookup::Outcome::Found;
        lookup.match = t.designations[fallback->first];
        lookup.parts = prefixes + fallback->second;
        if (sleeve)
            lookup.parts.append(*sleeve);
        return lookup;
    }

    // The start of designations: list them, in the table's sorted order.
    auto first = std::lower_bound(
        t.sorted.begin(), t.sorted.end(), s,
        [](const std::pair<QString, qsizetype> &entry, const QString &key) { return entry.first < key; });
    // The keys that start with the input lie together from there on: the end of that run is found by
    // halving too, so that a short start ("N" begins hundreds of designations) costs no more than a long one.
    const auto last =
        std::partition_point(first, t.sorted.end(), [&s](const std::pair<QString, qsizetype> &entry) {
            return entry.first.startsWith(s);
        });
    lookup.candidateCount = last - first;
    for (auto it = first; it != last && lookup.candidates.size() < candidateLimit; ++it)
        lookup.candidates.append(t.designations[it->second].basic);
    lookup.outcome =
        lookup.candidateCount > 0 ? DesignationLookup::Outcome::Partial : DesignationLookup::Outcome::Unknown;
    return lookup;
}

std::optional<Designation> findDesignation(QStringView text)
{
    DesignationLookup lookup = lookUpDesignation(text, 0);
    return lookup.outcome == DesignationLookup::Outcome::Found ? lookup.match : std::nullopt;
}

QString familyName(BearingFamily family)
{
    return translate(QStringLiteral("strDsgFamily%1").arg(static_cast<int>(family)));
}

QString familyId(BearingFamily family)
{
    switch (family) {
    case BearingFamily::DeepGrooveBall:
        return QStringLiteral("DeepGrooveBall");
    case BearingFamily::AngularContactBall:
        return QStringLiteral("AngularContactBall");
    case BearingFamily::FourPointContactBall:
        return QStringLiteral("FourPointContactBall");
    case BearingFamily::SelfAligningBall:
        return QStringLiteral("SelfAligningBall");
    case BearingFamily::CylindricalRoller:
        return QStringLiteral("CylindricalRoller");
    case BearingFamily::SphericalRoller:
        return QStringLiteral("SphericalRoller");
    case BearingFamily::ToroidalRoller:
        return QStringLiteral("ToroidalRoller");
    case BearingFamily::TaperedRoller:
        return QStringLiteral("TaperedRoller");
    case BearingFamily::ThrustBall:
        return QStringLiteral("ThrustBall");
    }
    return QString();
}

QStringList understoodCodes(const DesignationLookup &lookup)
{
    QStringList codes;
    for (const DesignationPart &part : lookup.parts) {
        if (part.feature != DesignationFeature::Unrecognised)
            codes << part.code;
    }
    return codes;
}

QStringList unrecognisedCodes(const DesignationLookup &lookup)
{
    QStringList codes;
    for (const DesignationPart &part : lookup.parts) {
        if (part.feature == DesignationFeature::Unrecognised)
            codes << part.code;
    }
    return codes;
}

QString describeDesignation(const DesignationLookup &lookup)
{
    if (lookup.outcome != DesignationLookup::Outcome::Found || !lookup.match)
        return QString();
    QStringList pieces{formatText(familyName(lookup.match->family), {lookup.match->basic})};
    for (const DesignationPart &part : lookup.parts) {
        pieces << formatText(translate(QStringLiteral("strDsgPart%1").arg(static_cast<int>(part.feature))),
                             {part.code});
    }
    return pieces.join(translate(QStringLiteral("strDsgSeparator")));
}

std::array<DesignationInput, 4> designationInputs(const Designation &designation, CalcMethod method)
{
    return {{
        {&inputFieldOf<&CalcInput::Bore_mm>(), wholeMillimetres(designation.d)},
        {&inputFieldOf<&CalcInput::D_mm>(), wholeMillimetres(designation.D)},
        {&inputFieldOf<&CalcInput::B_mm>(), wholeMillimetres(designation.B)},
        {&inputFieldOf<&CalcInput::Type>(), bearingTypeItem(designation.family, method)},
    }};
}

bool designationFits(QStringView text, const CalcInput &in)
{
    const std::optional<Designation> found = findDesignation(text);
    return found && wholeMillimetres(found->d) == in.Bore_mm && wholeMillimetres(found->D) == in.D_mm &&
           wholeMillimetres(found->B) == in.B_mm;
}

std::optional<QString> applyDesignation(CalcInput &in, QStringView text)
{
    const std::optional<Designation> designation = findDesignation(text);
    if (!designation)
        return QStringLiteral("designation \"%1\" is not in the table of metric bearings")
            .arg(text.trimmed());
    for (const DesignationInput &input : designationInputs(*designation, in.Method))
        input.field->set(in, input.value);
    return std::nullopt;
}
