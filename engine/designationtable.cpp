// Boundary dimensions of metric rolling bearings by basic designation, in millimetres.
//
// The values follow the dimension plan of ISO 15 (radial bearings) and, for the tapered roller bearings,
// ISO 355, for the thrust ball bearings ISO 104, as manufacturers' catalogues and public dimension tables
// print them. A row is here only where
// at least two independent public dimension tables agree with it, counting that the plan gives one D to
// every series of a diameter series (62, 12, 72, NU 2, 222 and 22 share D):
//
//   dimension series 18 and 19 (618, 619), bores 25 and 30 mm (618) and 25 mm (619): two public thin
//       section deep groove ball tables (61800 to 61806 and 61900 to 61906 in one, 61805, 61806 and 61905
//       in the other);
//   dimension series 10 (60, 70, N 10), bores 10 to 150 mm: a public deep groove ball size chart
//       (6000 to 6030), a second public table (6000 to 6010) and public pages for 6020 and 6024;
//   dimension series 02 (62, 12, 72, QJ 2, N 2), bores 10 to 150 mm: the public size chart (6200 to
//       6230), a public spherical roller table giving D of diameter series 2 from 25 to 100 mm (22205 to
//       22220), a public self-aligning ball table (1208), the public tapered roller tables (302: D) and
//       public pages for 6215 and 6221;
//   dimension series 22 (22, 222, N 22, C 22), bores 25 to 100 mm: the public spherical roller table
//       (22205 to 22220) and a public self-aligning ball table (2208), with D as series 02; the double
//       row deep groove ball series 42, bores 25 to 90 mm: two public double row tables on these rows
//       (4205 to 4210 in both, 4211 to 4218 in one of them);
//   dimension series 23 (23, 223, NU 23, NJ 23, NUP 23), bores 40 and 45 mm: a public self-aligning ball
//       table (2305 to 2310) and a public spherical roller table (22308, 22309), with D as series 03;
//   dimension series 03 (63, 13, 73, QJ 3, N 3, 213), bores 10 to 65 mm: a public self-aligning ball
//       table (1301 to 1313) and public deep groove ball pages (6310), with the public tapered roller
//       tables for D (303: 15 to 35 mm); bores 70 to 100 mm: four public deep groove ball tables (each of
//       6314 to 6320 in at least two of them, 6314 to 6318 in three) and a public self-aligning ball
//       table (1314);
//   tapered 302, 303, 322, 323, bores 15 to 35 mm: a public ISO 355 table with T to two decimals and a
//       second public tapered roller table (302 with T exact, 322 and 323 with T rounded) and a public
//       page for 30203; 302 and 322, bores 40 to 50 mm, with T to two decimals: a public tapered roller
//       table (30202 to 30213, 32204 to 32218) against a public page (30202 to 30209) and two public
//       tables (30205 to 30210; 32205 to 32210); for 30208 a third table's T of 19.25 lost to the 19.75
//       of the other two, which is the ISO 355 value;
//   tapered 320, bores 20 to 50 mm, and 332 at 25, 30, 40 and 50 mm (T whole millimetres): three public
//       tapered roller tables for 320 (32004 to 32014, 32004 to 32010, 32004 to 32006) and three for 332
//       (33205 to 33210 in one, 33205, 33208 and 33210 in another, 33205 and 33206 in a third);
//   thrust ball 511 (10 to 220 mm), 512 (10 to 220 mm), 513 (25 to 170 mm) and 514 (25 to 85 mm), on
//       the plan of ISO 104: two public thrust ball tables that agree on every row kept here (51100 to
//       51108 also in a third table, 51105 to 51107 and 51206 in a fourth); 51136 and 51304, each in
//       one of the two only, are left out.
//
// Not here, as they could not be compared in time, so the lookup calls them unknown rather than guess:
// bores outside those ranges (2305 to 2307 and 2310 were in one public table only, and so were 4200 to
// 4204 and 61800 to 61804);
// C 23 and N 23; 160, 64, 43, 32, 33; NN 30; spherical 230, 231, 232, 239, 240, 241 and
// toroidal C 30 to C 41; tapered 313, 329, 330, 331 (and 303 and 323 above 35 mm, found in one public
// table only).

#include "engine/designationtable.h"

namespace designationtable {
namespace {

// --- The plan: for each dimension series, D and B by bore ---------------------------------------
// The diameter series (second digit of 62, 63...) fixes D for a bore; the width series fixes B. Series
// 02 and 22 share their D (diameter series 2).

// Dimension series 18 and 19: diameter series 8 and 9, width series 1.
constexpr PlanRow kSeries18[] = {
    {25, 37, 7},
    {30, 42, 7},
};
constexpr PlanRow kSeries19[] = {
    {25, 42, 9},
};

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
    {70, 150, 35}, {75, 160, 37}, {80, 170, 39}, {85, 180, 41}, {90, 190, 43}, {95, 200, 45}, {100, 215, 47},
};

// Dimension series 23: diameter series 3, width series 2.
constexpr PlanRow kSeries23[] = {
    {40, 90, 33},
    {45, 100, 36},
};

using F = BearingFamily;

// The radial series on the plan. Bore code ranges are those the catalogues list, cut where the
// comparison above stopped.
constexpr PlanSeries kPlanSeries[] = {
    // Deep groove ball bearings.
    {"", "618", F::DeepGrooveBall, kSeries18, 5, 6},
    {"", "619", F::DeepGrooveBall, kSeries19, 5, 5},
    {"", "60", F::DeepGrooveBall, kSeries10, 0, 30},
    {"", "62", F::DeepGrooveBall, kSeries02, 0, 30},
    {"", "63", F::DeepGrooveBall, kSeries03, 0, 20},
    {"", "42", F::DeepGrooveBall, kSeries22, 5, 18}, // double row
    // Angular contact ball bearings, single row, and four-point contact.
    {"", "70", F::AngularContactBall, kSeries10, 0, 30},
    {"", "72", F::AngularContactBall, kSeries02, 0, 30},
    {"", "73", F::AngularContactBall, kSeries03, 0, 20},
    {"QJ", "2", F::FourPointContactBall, kSeries02, 4, 30},
    {"QJ", "3", F::FourPointContactBall, kSeries03, 4, 20},
    // Self-aligning ball bearings: four digits (2205), where 22205 is a spherical roller bearing.
    {"", "12", F::SelfAligningBall, kSeries02, 0, 22},
    {"", "13", F::SelfAligningBall, kSeries03, 0, 20},
    {"", "22", F::SelfAligningBall, kSeries22, 5, 20},
    {"", "23", F::SelfAligningBall, kSeries23, 8, 9},
    // Spherical roller bearings.
    {"", "213", F::SphericalRoller, kSeries03, 4, 20},
    {"", "222", F::SphericalRoller, kSeries22, 5, 20},
    {"", "223", F::SphericalRoller, kSeries23, 8, 9},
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
    {"NU", "3", F::CylindricalRoller, kSeries03, 3, 20},
    {"NJ", "3", F::CylindricalRoller, kSeries03, 3, 20},
    {"NUP", "3", F::CylindricalRoller, kSeries03, 3, 20},
    {"N", "3", F::CylindricalRoller, kSeries03, 3, 20},
    {"NF", "3", F::CylindricalRoller, kSeries03, 3, 20},
    {"NU", "22", F::CylindricalRoller, kSeries22, 5, 20},
    {"NJ", "22", F::CylindricalRoller, kSeries22, 5, 20},
    {"NUP", "22", F::CylindricalRoller, kSeries22, 5, 20},
    {"N", "22", F::CylindricalRoller, kSeries22, 5, 20},
    {"NU", "23", F::CylindricalRoller, kSeries23, 8, 9},
    {"NJ", "23", F::CylindricalRoller, kSeries23, 8, 9},
    {"NUP", "23", F::CylindricalRoller, kSeries23, 8, 9},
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
    {"302", 8, 40, 80, 19.75},
    {"302", 9, 45, 85, 20.75},
    {"302", 10, 50, 90, 21.75},
    // 303
    {"303", 2, 15, 42, 14.25},
    {"303", 3, 17, 47, 15.25},
    {"303", 4, 20, 52, 16.25},
    {"303", 5, 25, 62, 18.25},
    {"303", 6, 30, 72, 20.75},
    {"303", 7, 35, 80, 22.75},
    // 320
    {"320", 4, 20, 42, 15},
    {"320", 5, 25, 47, 15},
    {"320", 6, 30, 55, 17},
    {"320", 7, 35, 62, 18},
    {"320", 8, 40, 68, 19},
    {"320", 9, 45, 75, 20},
    {"320", 10, 50, 80, 20},
    // 322
    {"322", 3, 17, 40, 17.25},
    {"322", 4, 20, 47, 19.25},
    {"322", 5, 25, 52, 19.25},
    {"322", 6, 30, 62, 21.25},
    {"322", 7, 35, 72, 24.25},
    {"322", 8, 40, 80, 24.75},
    {"322", 9, 45, 85, 24.75},
    {"322", 10, 50, 90, 24.75},
    // 323
    {"323", 3, 17, 47, 20.25},
    {"323", 4, 20, 52, 22.25},
    {"323", 5, 25, 62, 25.25},
    {"323", 6, 30, 72, 28.75},
    {"323", 7, 35, 80, 32.75},
    // 332
    {"332", 5, 25, 52, 22},
    {"332", 6, 30, 62, 25},
    {"332", 8, 40, 80, 32},
    {"332", 10, 50, 90, 32},
};

// --- Thrust ball bearings, single direction (ISO 104): d is the shaft washer's bore, B the height ----
constexpr ExplicitRow kThrustBall[] = {
    // 511
    {"511", 0, 10, 24, 9},
    {"511", 1, 12, 26, 9},
    {"511", 2, 15, 28, 9},
    {"511", 3, 17, 30, 9},
    {"511", 4, 20, 35, 10},
    {"511", 5, 25, 42, 11},
    {"511", 6, 30, 47, 11},
    {"511", 7, 35, 52, 12},
    {"511", 8, 40, 60, 13},
    {"511", 9, 45, 65, 14},
    {"511", 10, 50, 70, 14},
    {"511", 11, 55, 78, 16},
    {"511", 12, 60, 85, 17},
    {"511", 13, 65, 90, 18},
    {"511", 14, 70, 95, 18},
    {"511", 15, 75, 100, 19},
    {"511", 16, 80, 105, 19},
    {"511", 17, 85, 110, 19},
    {"511", 18, 90, 120, 22},
    {"511", 20, 100, 135, 25},
    {"511", 22, 110, 145, 25},
    {"511", 24, 120, 155, 25},
    {"511", 26, 130, 170, 30},
    {"511", 28, 140, 180, 31},
    {"511", 30, 150, 190, 31},
    {"511", 32, 160, 200, 31},
    {"511", 34, 170, 215, 34},
    {"511", 38, 190, 240, 37},
    {"511", 40, 200, 250, 37},
    {"511", 44, 220, 270, 37},
    // 512
    {"512", 0, 10, 26, 11},
    {"512", 1, 12, 28, 11},
    {"512", 2, 15, 32, 12},
    {"512", 3, 17, 35, 12},
    {"512", 4, 20, 40, 14},
    {"512", 5, 25, 47, 15},
    {"512", 6, 30, 52, 16},
    {"512", 7, 35, 62, 18},
    {"512", 8, 40, 68, 19},
    {"512", 9, 45, 73, 20},
    {"512", 10, 50, 78, 22},
    {"512", 11, 55, 90, 25},
    {"512", 12, 60, 95, 26},
    {"512", 13, 65, 100, 27},
    {"512", 14, 70, 105, 27},
    {"512", 15, 75, 110, 27},
    {"512", 16, 80, 115, 28},
    {"512", 17, 85, 125, 31},
    {"512", 18, 90, 135, 35},
    {"512", 20, 100, 150, 38},
    {"512", 22, 110, 160, 38},
    {"512", 24, 120, 170, 39},
    {"512", 26, 130, 190, 45},
    {"512", 28, 140, 200, 46},
    {"512", 30, 150, 215, 50},
    {"512", 32, 160, 225, 51},
    {"512", 34, 170, 240, 55},
    {"512", 36, 180, 250, 56},
    {"512", 38, 190, 270, 62},
    {"512", 40, 200, 280, 62},
    {"512", 44, 220, 300, 63},
    // 513
    {"513", 5, 25, 52, 18},
    {"513", 6, 30, 60, 21},
    {"513", 7, 35, 68, 24},
    {"513", 8, 40, 78, 26},
    {"513", 9, 45, 85, 28},
    {"513", 10, 50, 95, 31},
    {"513", 11, 55, 105, 35},
    {"513", 12, 60, 110, 35},
    {"513", 13, 65, 115, 36},
    {"513", 14, 70, 125, 40},
    {"513", 15, 75, 135, 44},
    {"513", 16, 80, 140, 44},
    {"513", 17, 85, 150, 49},
    {"513", 18, 90, 155, 50},
    {"513", 20, 100, 170, 55},
    {"513", 22, 110, 190, 63},
    {"513", 24, 120, 210, 70},
    {"513", 26, 130, 225, 75},
    {"513", 28, 140, 240, 80},
    {"513", 30, 150, 250, 80},
    {"513", 32, 160, 270, 87},
    {"513", 34, 170, 280, 87},
    // 514
    {"514", 5, 25, 60, 24},
    {"514", 6, 30, 70, 28},
    {"514", 7, 35, 80, 32},
    {"514", 8, 40, 90, 36},
    {"514", 9, 45, 100, 39},
    {"514", 10, 50, 110, 43},
    {"514", 11, 55, 120, 48},
    {"514", 12, 60, 130, 51},
    {"514", 13, 65, 140, 56},
    {"514", 14, 70, 150, 60},
    {"514", 15, 75, 160, 65},
    {"514", 16, 80, 170, 68},
    {"514", 17, 85, 180, 72},
};

constexpr ExplicitSeries kExplicitSeries[] = {
    {F::TaperedRoller, kTapered},
    {F::ThrustBall, kThrustBall},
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
