// Boundary dimensions of metric rolling bearings by basic designation, in millimetres.
//
// The values follow the dimension plan of ISO 15 (radial bearings) and, for the tapered roller bearings,
// ISO 355, as manufacturers' catalogues and public dimension tables print them. A row is here only where
// at least two independent public dimension tables agree with it, counting that the plan gives one D to
// every series of a diameter series (62, 12, 72, NU 2, 222 and 22 share D):
//
//   dimension series 10 (60, 70, N 10), bores 10 to 150 mm: a public deep groove ball size chart
//       (6000 to 6030), a second public table (6000 to 6010) and public pages for 6020 and 6024;
//   dimension series 02 (62, 12, 72, QJ 2, N 2), bores 10 to 150 mm: the public size chart (6200 to
//       6230), a public spherical roller table giving D of diameter series 2 from 25 to 100 mm (22205 to
//       22220), a public self-aligning ball table (1208), the public tapered roller tables (302: D) and
//       public pages for 6215 and 6221;
//   dimension series 22 (22, 222, N 22, C 22), bores 25 to 100 mm: the public spherical roller table
//       (22205 to 22220) and a public self-aligning ball table (2208), with D as series 02;
//   dimension series 03 (63, 13, 73, QJ 3, N 3, 213), bores 10 to 65 mm: a public self-aligning ball
//       table (1301 to 1313) and public deep groove ball pages (6310), with the public tapered roller
//       tables for D (303: 15 to 35 mm);
//   tapered 302, 303, 322, 323, bores 15 to 35 mm: a public ISO 355 table with T to two decimals and a
//       second public tapered roller table (302 with T exact, 322 and 323 with T rounded) and a public
//       page for 30203.
//
// Not here, as they could not be compared in time, so the lookup calls them unknown rather than guess:
// bores above those ranges (a single public page for 6315 was not enough for series 03); dimension series 23
// (23, 223, N 23, C 23); 618, 619, 160, 64, 42, 43, 32, 33; NN 30; spherical 230, 231, 232, 239, 240, 241 and
// toroidal C 30 to C 41; tapered 313, 320, 329, 330, 331, 332; thrust ball 511 to 514.

#include "engine/designationtable.h"

namespace designationtable {
namespace {

// --- The plan: for each dimension series, D and B by bore ---------------------------------------
// The diameter series (second digit of 62, 63...) fixes D for a bore; the width series fixes B. Series
// 02 and 22 share their D (diameter series 2).

// Dimension series 10: diameter series 0, width series 1.
constexpr PlanRow kSeries10[] = {
    {10, 26, 8},    {12, 28, 8},    {15, 32, 9},    {17, 35, 10},   {20, 42, 12},   {25, 47, 12},
    {30, 55, 13},   {35, 62, 14},   {40, 68, 15},   {45, 75, 16},   {50, 80, 16},   {55, 90, 18},
    {60, 95, 18},   {65, 100, 18},  {70, 110, 20},  {75, 115, 20},  {80, 125, 22},  {85, 130, 22},
    {90, 140, 24},  {95, 145, 24},  {100, 150, 24}, {105, 160, 26}, {110, 170, 28}, {120, 180, 28},
    {130, 200, 33}, {140, 210, 33}, {150, 225, 35},
};

// Dimension series 02: diameter series 2, width series 0.
constexpr PlanRow kSeries02[] = {
    {10, 30, 9},    {12, 32, 10},   {15, 35, 11},   {17, 40, 12},   {20, 47, 14},   {25, 52, 15},
    {30, 62, 16},   {35, 72, 17},   {40, 80, 18},   {45, 85, 19},   {50, 90, 20},   {55, 100, 21},
    {60, 110, 22},  {65, 120, 23},  {70, 125, 24},  {75, 130, 25},  {80, 140, 26},  {85, 150, 28},
    {90, 160, 30},  {95, 170, 32},  {100, 180, 34}, {105, 190, 36}, {110, 200, 38}, {120, 215, 40},
    {130, 230, 40}, {140, 250, 42}, {150, 270, 45},
};

// Dimension series 22: diameter series 2, width series 2.
constexpr PlanRow kSeries22[] = {
    {25, 52, 18},  {30, 62, 20},  {35, 72, 23},  {40, 80, 23},   {45, 85, 23},  {50, 90, 23},
    {55, 100, 25}, {60, 110, 28}, {65, 120, 31}, {70, 125, 31},  {75, 130, 31}, {80, 140, 33},
    {85, 150, 36}, {90, 160, 40}, {95, 170, 43}, {100, 180, 46},
};

// Dimension series 03: diameter series 3, width series 0.
constexpr PlanRow kSeries03[] = {
    {10, 35, 11}, {12, 37, 12}, {15, 42, 13},  {17, 47, 14},  {20, 52, 15},  {25, 62, 17},  {30, 72, 19},
    {35, 80, 21}, {40, 90, 23}, {45, 100, 25}, {50, 110, 27}, {55, 120, 29}, {60, 130, 31}, {65, 140, 33},
};

using F = BearingFamily;

// The radial series on the plan. Bore code ranges are those the catalogues list, cut where the
// comparison above stopped.
constexpr PlanSeries kPlanSeries[] = {
    // Deep groove ball bearings.
    {"", "60", F::DeepGrooveBall, kSeries10, 0, 30},
    {"", "62", F::DeepGrooveBall, kSeries02, 0, 30},
    {"", "63", F::DeepGrooveBall, kSeries03, 0, 13},
    // Angular contact ball bearings, single row, and four-point contact.
    {"", "70", F::AngularContactBall, kSeries10, 0, 30},
    {"", "72", F::AngularContactBall, kSeries02, 0, 30},
    {"", "73", F::AngularContactBall, kSeries03, 0, 13},
    {"QJ", "2", F::FourPointContactBall, kSeries02, 4, 30},
    {"QJ", "3", F::FourPointContactBall, kSeries03, 4, 13},
    // Self-aligning ball bearings: four digits (2205), where 22205 is a spherical roller bearing.
    {"", "12", F::SelfAligningBall, kSeries02, 0, 22},
    {"", "13", F::SelfAligningBall, kSeries03, 0, 13},
    {"", "22", F::SelfAligningBall, kSeries22, 5, 20},
    // Spherical roller bearings.
    {"", "213", F::SphericalRoller, kSeries03, 4, 13},
    {"", "222", F::SphericalRoller, kSeries22, 5, 20},
    // Toroidal roller bearings: the envelope of the spherical series of the same number.
    {"C", "22", F::ToroidalRoller, kSeries22, 5, 20},
    // Cylindrical roller bearings: NU, NJ, NUP, N and NF share the envelope of a series.
    {"NU", "10", F::CylindricalRoller, kSeries10, 5, 30},
    {"N", "10", F::CylindricalRoller, kSeries10, 5, 30},
    {"NU", "2", F::CylindricalRoller, kSeries02, 2, 30},
    {"NJ", "2", F::CylindricalRoller, kSeries02, 2, 30},
    {"NUP", "2", F::CylindricalRoller, kSeries02, 2, 30},
    {"N", "2", F::CylindricalRoller, kSeries02, 2, 30},
    {"NF", "2", F::CylindricalRoller, kSeries02, 2, 30},
    {"NU", "3", F::CylindricalRoller, kSeries03, 3, 13},
    {"NJ", "3", F::CylindricalRoller, kSeries03, 3, 13},
    {"NUP", "3", F::CylindricalRoller, kSeries03, 3, 13},
    {"N", "3", F::CylindricalRoller, kSeries03, 3, 13},
    {"NF", "3", F::CylindricalRoller, kSeries03, 3, 13},
    {"NU", "22", F::CylindricalRoller, kSeries22, 5, 20},
    {"NJ", "22", F::CylindricalRoller, kSeries22, 5, 20},
    {"NUP", "22", F::CylindricalRoller, kSeries22, 5, 20},
    {"N", "22", F::CylindricalRoller, kSeries22, 5, 20},
};

// --- Tapered roller bearings (ISO 355): B is the total width T --------------------------------------
constexpr ExplicitRow kTapered[] = {
    // 302
    {"302", 2, 15, 35, 11.75},
    {"302", 3, 17, 40, 13.25},
    {"302", 4, 20, 47, 15.25},
    {"302", 5, 25, 52, 16.25},
    {"302", 6, 30, 62, 17.25},
    {"302", 7, 35, 72, 18.25},
    // 303
    {"303", 2, 15, 42, 14.25},
    {"303", 3, 17, 47, 15.25},
    {"303", 4, 20, 52, 16.25},
    {"303", 5, 25, 62, 18.25},
    {"303", 6, 30, 72, 20.75},
    {"303", 7, 35, 80, 22.75},
    // 322
    {"322", 3, 17, 40, 17.25},
    {"322", 4, 20, 47, 19.25},
    {"322", 5, 25, 52, 19.25},
    {"322", 6, 30, 62, 21.25},
    {"322", 7, 35, 72, 24.25},
    // 323
    {"323", 3, 17, 47, 20.25},
    {"323", 4, 20, 52, 22.25},
    {"323", 5, 25, 62, 25.25},
    {"323", 6, 30, 72, 28.75},
    {"323", 7, 35, 80, 32.75},
};

constexpr ExplicitSeries kExplicitSeries[] = {
    {F::TaperedRoller, kTapered},
};

} // namespace

std::span<const PlanSeries> planSeries()
{
    return kPlanSeries;
}

std::span<const ExplicitSeries> explicitSeries()
{
    return kExplicitSeries;
}

} // namespace designationtable
