#pragma once

// Metric rolling bearings by designation: "6215" is a deep groove ball bearing of bore d 75 mm, outside
// diameter D 130 mm and width B 25 mm.
//
// lookUpDesignation() reads a designation as it is printed on a bearing or in a drawing: letter case,
// blanks and hyphens do not matter, and the prefixes and suffixes that leave the envelope as it is
// (seals, shields, cage, clearance, precision, heat treatment, internal design) are recognised and set
// aside. The dimensions come from the table in designationtable.cpp; a designation it does not hold is
// unknown, never estimated. Input that is the start of designations in the table lists them.

#include "engine/definitions.h"
#include "engine/inputcatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

enum class BearingFamily : int {
    DeepGrooveBall,
    AngularContactBall,
    FourPointContactBall,
    SelfAligningBall,
    CylindricalRoller,
    SphericalRoller,
    ToroidalRoller,
    TaperedRoller,
    ThrustBall, // single direction; B is the height
};

// The item of the bearing type list that a family belongs to, in the list the method shows: the
// standard list groups ball / spherical, cylindrical and toroidal roller / tapered roller and thrust
// ball; the v2 list groups radial ball / cylindrical and toroidal / spherical, tapered and thrust ball.
int bearingTypeItem(BearingFamily family, CalcMethod method);

struct Designation
{
    QString basic; // as catalogues print it: "6215", "NU 215", "C 2215"
    BearingFamily family;
    double d, D, B; // millimetres; B is the total width T of a tapered roller bearing
};

// The inputs a designation sets, as the fields take them: Bore_mm, D_mm, B_mm in whole millimetres and
// Type as the item of the method's list.
struct DesignationInput
{
    const InputField *field;
    int value;
};
std::array<DesignationInput, 4> designationInputs(const Designation &designation, CalcMethod method);

// Sets in's Bore_mm, D_mm, B_mm and Type from the designation text, Type by in.Method's list. Returns the
// error when the table does not hold it; `in` is then as it was.
std::optional<QString> applyDesignation(CalcInput &in, QStringView text);

// Whether in's d, D and B are still those the designation text gives (as the fields took them): a
// designation stays with a calculation only while the user has not changed its dimensions.
bool designationFits(QStringView text, const CalcInput &in);

// The nearest whole millimetre, as the dimension fields take it (16.25 gives 16, 30.5 gives 31).
int wholeMillimetres(double mm);
// Whether a dimension is not a whole millimetre, so that the exact value is worth showing beside it.
bool isWholeMillimetre(double mm);

// What a prefix or suffix says, beside the envelope.
enum class DesignationFeature : int {
    SealsBothSides,
    SealOneSide,
    ShieldsBothSides,
    ShieldOneSide,
    SnapRingGroove,
    Clearance,
    TaperedBore,
    Cage,
    Tolerance,
    HeatStabilised,
    InternalDesign,
    Arrangement,
    Lubrication,
    Variant, // a prefix: hybrid, energy-efficient design
    Unrecognised,
    Sleeve, // the adapter or withdrawal sleeve a drawing names after a "+": "22216 EK + H 316"
};

struct DesignationPart
{
    DesignationFeature feature;
    QString code; // as written, upper case: "2RS1", "C3"
};

struct DesignationLookup
{
    enum class Outcome { Empty, Found, Partial, Unknown };
    Outcome outcome = Outcome::Empty;
    std::optional<Designation> match;
    QList<DesignationPart> parts; // Found: the prefixes and suffixes in their order
    QStringList candidates;       // Partial: the designations the input could become, the first ones
    qsizetype candidateCount = 0; // Partial: how many there are in all
};

inline constexpr qsizetype kDefaultCandidateLimit = 12;

DesignationLookup lookUpDesignation(QStringView text, qsizetype candidateLimit = kDefaultCandidateLimit);

// The designation alone; nullopt when the table does not hold it.
std::optional<Designation> findDesignation(QStringView text);

// Every designation of the table, in the table's order.
const QList<Designation> &allDesignations();

// What the lookup understood, in the interface language: "deep groove ball bearing 6205, seals both
// sides, clearance C3". Empty unless the outcome is Found.
QString describeDesignation(const DesignationLookup &lookup);
QString familyName(BearingFamily family);
// The family as files and scripts name it, the same in every language: "DeepGrooveBall".
QString familyId(BearingFamily family);
// The codes of the prefixes and suffixes that the lookup understood, and of those it did not, in their
// order: for "6205-2RSH/C3GJN" {"2RSH", "C3"} and {"GJN"}.
QStringList understoodCodes(const DesignationLookup &lookup);
QStringList unrecognisedCodes(const DesignationLookup &lookup);
