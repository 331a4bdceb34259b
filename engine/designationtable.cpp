// Boundary dimensions of metric rolling bearings by basic designation, in millimetres.
//
// The values follow the dimension plan of ISO 15 (radial bearings) and, for the tapered roller bearings,
// ISO 355, for the thrust ball bearings ISO 104, as manufacturers' catalogues and public dimension tables
// print them. A row is here only where at least two independent public dimension tables agree with it:
// the same d, D and B, and for a tapered roller bearing the same total width T to two decimals. Rows of
// one series share the plan of their dimension series (62, 12, 72, NU 2, QJ 2 and 302 share D; 22, 222,
// 42, NU 22 and C 22 share D and B), and a table whose layout reads a series a row off (it prints the
// designation beside the sizes of the next row) disagrees with the plan on most rows of that series and
// is not counted for it.
//
// The tables compared, each one maker's or publisher's (several editions of one catalogue count once):
//   A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P: sixteen bearing makers' general catalogues, converted
//       to text in a public repository (J with a partner's catalogue printed from the same pages);
//   Q: a public handbook of rolling bearings to the national standards (sizes with the ISO numbers);
//   R: public interchange tables of national and ISO numbers with their sizes.
// Where the tables agree, by series: the bore range kept, the tables that gave its rows, and the rows of
// the series that the tables list but that are left out, with why. "As before" marks rows compared
// earlier against tables of the same kind and kept.
//
//   60: 10 to 400 mm (41 rows; tables ABCFILMNQR); left out: 6076, 6084, 6096 (in one table only)
//   62: 10 to 280 mm (36 rows; tables ACFGILMNQR); left out: 6260, 6264 (in one table only); 6268, 6272,
//         6276, 6280 (no two tables agree on the size)
//   63: 10 to 240 mm (34 rows; tables ACFGIJLMNQR); left out: 6352, 6356 (in one table only); 6360, 6364,
//         6368 (no two tables agree on the size)
//   64: 17 to 90 mm (16 rows; tables ACINQR); left out: 6419, 6420, 6421, 6422, 6424, 6426 (in one table
//         only)
//   160: 12 to 380 mm (40 rows; tables ACILNQR); left out: 16080, 16084, 16088, 16092, 16096 (no two tables
//         agree on the size)
//   618: 10 to 480 mm (43 rows; tables ABCLMNR); left out: 61840, 61856, 61860, 618/500, 618/530, 618/560,
//         618/600, 618/630, 618/670, 618/710, 618/750, 618/800 (no two tables agree on the size)
//   619: 10 to 240 mm (26 rows; tables ACLMNR); left out: 61921, 61930, 61932, 61934, 61936, 61940, 61944,
//         61952, 61956, 61960, 61964, 61968, 61972, 61976, 61980, 61984, 61988, 61992, 61996 (no two tables
//         agree on the size)
//   42: 10 to 90 mm (19 rows; tables CI); left out: 4216, 4217, 4218 (in one table only)
//   43: 15 to 60 mm (11 rows; tables CI); left out: 4300, 4301, 4313, 4314, 4315 (in one table only)
//   12: 10 to 110 mm (23 rows; tables ACIQR); left out: 1224, 1226, 1228, 1230 (the tables disagree with the
//         plan); 1257 (no two tables agree on the size)
//   13: 10 to 110 mm (23 rows; tables ACQR); left out: 1324 (in one table only)
//   22: 10 to 110 mm (22 rows; tables ACIQR); left out: 2221 (no two tables agree on the size); 2224, 2232,
//         2244 (in one table only); 2226, 2228, 2230, 2234, 2236, 2238, 2240, 2248, 2252, 2256, 2260, 2264
//         (the tables disagree with the plan)
//   23: 15 to 110 mm (20 rows; tables ACIR); left out: 2300, 2301, 2324, 2326, 2328, 2332, 2334 (in one
//         table only); 2330 (the tables disagree with the plan)
//   32: 10 to 110 mm (22 rows; tables ACLR); left out: 3221, 3276 (no two tables agree on the size); 3284,
//         3288, 3292, 3296 (in one table only)
//   33: 15 to 110 mm (20 rows; tables ABCLR); left out: 3300, 3301, 3321, 3390 (no two tables agree on the
//         size)
//   72: 10 to 200 mm (31 rows; tables ABCILR); left out: 7238, 7244 (in one table only)
//   73: 10 to 200 mm (31 rows; tables ACILR); left out: 7338 (in one table only); 7352 (the tables disagree
//         with the plan)
//   70: 10 to 360 mm (32 rows; tables ACQR); left out: 7019, 7036, 7038, 7040, 7044, 7048, 7052, 7060, 7068,
//         7076 (in one table only)
//   QJ 2: 20 to 150 mm (23 rows; tables CIR); left out: QJ 204, QJ 226, QJ 228, QJ 230, QJ 232, QJ 234, QJ
//         236, QJ 238, QJ 240, QJ 244, QJ 248 (in one table only)
//   QJ 3: 20 to 120 mm (19 rows; tables CIR); left out: QJ 304, QJ 321, QJ 326, QJ 328, QJ 330, QJ 332, QJ
//         334, QJ 336, QJ 338, QJ 344, QJ 348 (in one table only)
//   NU 10: 25 to 340 mm (34 rows; tables ACIQR); left out: NU 1072, NU 1076, NU 1080, NU 1084, NU 1096 (in
//         one table only); NU 1088, NU 1092 (no two tables agree on the size)
//   NU 2: 15 to 260 mm (33 rows; tables ACFIQR); left out: NU 256, NU 260, NU 264 (in one table only)
//   NU 22: 17 to 220 mm (29 rows; tables ACIQR); left out: NU 2248, NU 2252, NU 2256, NU 2260, NU 2264, NU
//         2272 (in one table only); NU 2276 (no two tables agree on the size)
//   NU 3: 17 to 200 mm (29 rows; tables ACIQR); left out: NU 302, NU 344, NU 348, NU 352, NU 356 (in one
//         table only)
//   NU 23: 20 to 180 mm (25 rows; tables ACIQR); left out: NU 2338, NU 2340, NU 2344, NU 2348, NU 2352, NU
//         2356 (in one table only)
//   NU 4: 30 to 140 mm (20 rows; tables AIQR); left out: NU 405, NU 430 (in one table only)
//   NJ 10: 120 to 150 mm (2 rows; tables AR); left out: NJ 1006, NJ 1007, NJ 1008, NJ 1009, NJ 1010, NJ
//         1011, NJ 1012, NJ 1013, NJ 1014, NJ 1015, NJ 1016, NJ 1017, NJ 1018, NJ 1019, NJ 1020, NJ 1022, NJ
//         1026, NJ 1028, NJ 1034, NJ 1036, NJ 1038, NJ 1044, NJ 1052, NJ 1072 (in one table only); NJ 1060
//         (the tables disagree with the plan)
//   NJ 2: 15 to 220 mm (31 rows; tables ACQR); left out: NJ 200, NJ 248, NJ 252 (in one table only)
//   NJ 22: 17 to 180 mm (26 rows; tables ACQR); left out: NJ 2238, NJ 2240 (in one table only)
//   NJ 3: 17 to 200 mm (27 rows; tables ACQR); left out: NJ 334, NJ 344, NJ 348, NJ 356 (in one table only)
//   NJ 23: 20 to 180 mm (25 rows; tables ACQR); left out: NJ 2338, NJ 2340 (in one table only)
//   NJ 4: 30 to 140 mm (17 rows; tables AQR); left out: NJ 419, NJ 424, NJ 430 (in one table only); NJ 421
//         (the tables disagree with the plan)
//   NUP 2: 15 to 220 mm (28 rows; tables ACQ); left out: NUP 221, NUP 232, NUP 234, NUP 238, NUP 248 (in one
//         table only)
//   NUP 22: 17 to 220 mm (24 rows; tables ACQR); left out: NUP 2232, NUP 2234, NUP 2236, NUP 2240 (in one
//         table only)
//   NUP 3: 17 to 150 mm (23 rows; tables ACQR); left out: NUP 303, NUP 321 (in one table only)
//   NUP 23: 20 to 150 mm (22 rows; tables ACQR); left out: NUP 2344 (in one table only)
//   NUP 4: 40 to 45 mm (2 rows; tables AQ); left out: NUP 406, NUP 407, NUP 410, NUP 411, NUP 412, NUP 413,
//         NUP 414, NUP 415, NUP 416, NUP 417, NUP 418, NUP 419, NUP 420, NUP 422, NUP 424, NUP 426, NUP 428,
//         NUP 430 (in one table only)
//   N 10: 20 to 160 mm (24 rows; tables QR); left out: N 1005, N 1006, N 1008, N 1009, N 1015, N 1016, N
//         1017, N 1019, N 1020, N 1021, N 1022, N 1026, N 1028 (in one table only)
//   N 2: 15 to 200 mm (30 rows; tables ACJQR); left out: N 244, N 252, N 264 (the tables disagree with the
//         plan); N 248 (in one table only)
//   N 22: 25 to 280 mm (19 rows; tables AQR); left out: N 2204, N 2212, N 2213, N 2214, N 2215, N 2216, N
//         2217, N 2218, N 2226, N 2228, N 2230, N 2244 (in one table only)
//   N 3: 17 to 170 mm (25 rows; tables ACJQR); left out: N 303, N 321, N 338, N 340 (in one table only); N
//         336, N 344, N 348 (the tables disagree with the plan)
//   N 23: 25 to 130 mm (17 rows; tables AQR); left out: N 2322, N 2330 (in one table only)
//   N 4: 30 to 80 mm (10 rows; tables QR); left out: N 415, N 417 (in one table only)
//   NF 10: none; left out: NF 1015 (in one table only)
//   NF 2: 15 to 150 mm (25 rows; tables AQR); left out: NF 202, NF 203, NF 219, NF 221, NF 226 (in one table
//         only)
//   NF 22: 35 to 130 mm (2 rows; tables AQR)
//   NF 3: 17 to 150 mm (23 rows; tables AQR); left out: NF 302, NF 319, NF 321, NF 332 (in one table only)
//   NF 23: 25 to 55 mm (7 rows; tables AR); left out: NF 2312, NF 2313, NF 2314, NF 2315, NF 2316, NF 2317,
//         NF 2318, NF 2320, NF 2322, NF 2324, NF 2326 (in one table only)
//   NF 4: 45 to 90 mm (5 rows; tables AR); left out: NF 406, NF 407, NF 408, NF 411, NF 413, NF 414, NF 415,
//         NF 417, NF 419, NF 420, NF 421, NF 422, NF 424, NF 426, NF 428, NF 430 (in one table only)
//   222: 25 to 360 mm (32 rows; tables ACFIQR); left out: 22260 (in one table only); 22280 (no two tables
//         agree on the size)
//   223: 40 to 400 mm (28 rows; tables ACEFIJQR)
//   213: 20 to 110 mm (18 rows; tables CIR); left out: 21304 (in one table only)
//   230: 110 to 440 mm (22 rows; tables ACEIQ); left out: 23020, 23092, 23096, 230/500, 230/530, 230/560,
//         230/600, 230/630, 230/670, 230/900 (no two tables agree on the size)
//   231: 100 to 240 mm (13 rows; tables ACIQ); left out: 23152, 23156, 23160, 23164, 23168, 23172, 23176,
//         23180, 23184, 23188, 23192, 23196, 231/500, 231/530, 231/560, 231/600, 231/630, 231/800, 231/850,
//         231/1000 (no two tables agree on the size)
//   232: 90 to 320 mm (14 rows; tables ACIQ); left out: 23200 (the tables disagree with the plan); 23248,
//         23252, 23256, 23260, 23268, 23272, 23276, 23280, 232/500, 232/530, 232/560, 232/710 (no two tables
//         agree on the size); 23284, 23288, 23292, 23296 (in one table only)
//   239: 180 mm (1 row; tables CI); left out: 23920, 23922, 23924, 23926, 23928, 23930, 23932, 23934, 23938,
//         23940, 23944, 23952, 23956, 23960, 23964, 23968, 23972, 23976, 23980, 23984, 23988, 23992, 23996,
//         239/500 (no two tables agree on the size)
//   240: 130 to 240 mm (5 rows; tables CIQ); left out: 24000 (no two tables agree on the size)
//   241: 110 to 190 mm (5 rows; tables CIQ); left out: 241/530, 241/630, 241/800, 241/850, 241/900, 241/950,
//         241/1000 (no two tables agree on the size)
//   C 22: 25 to 100 mm (16 rows; tables as before)
//   302: 15 to 220 mm (31 rows; tables ACINQR)
//   303: 15 to 160 mm (26 rows; tables ACINQR); left out: 30334, 30352 (in one table only)
//   313: 25 to 150 mm (21 rows; tables ACINQR); left out: 31304, 31321 (in one table only)
//   320: 20 to 320 mm (34 rows; tables ACINQ); left out: 32000 (in one table only)
//   322: 17 to 260 mm (31 rows; tables ACINQ); left out: 32202, 32256, 32264 (in one table only); 32248,
//         32260 (tables disagree)
//   323: 17 to 150 mm (24 rows; tables ACINQ); left out: 32302, 32332, 32334, 32336, 32338, 32340, 32344,
//         32348, 32352, 32356, 32360 (in one table only)
//   329: 110 to 360 mm (17 rows; tables ACNQ); left out: 32907, 32912, 32913, 32914, 32915, 32916, 32917,
//         32918, 32919, 32920, 32921 (in one table only)
//   330: 45 to 120 mm (15 rows; tables CINQ); left out: 33005, 33007, 33008, 33030 (in one table only)
//   331: 40 to 110 mm (12 rows; tables CINQ)
//   332: 25 to 100 mm (14 rows; tables CINQ)
//   511: 10 to 360 mm (36 rows; tables AR); left out: 51160, 51168, 51176, 51180 (in one table only)
//   512: 10 to 360 mm (34 rows; tables AR); left out: 51248, 51252, 51260, 51264, 51292 (in one table only)
//   513: 25 to 200 mm (24 rows; tables AR)
//   514: 25 to 130 mm (18 rows; tables AR); left out: 51428 (in one table only)
//
// Not here, as no two independent public tables could be found for them: the toroidal series C 30, C 31,
// C 23, C 40, C 41 (the rows of C 22 rest on the plan of dimension series 22 that the spherical series
// 222 confirms); NN 30; bores outside the ranges above. The lookup calls them unknown rather than guess.

#include "engine/designationtable.h"

namespace designationtable {
namespace {

// --- The plan: for each dimension series, D and B by bore ---------------------------------------
// The diameter series (second digit of 62, 63...) fixes D for a bore; the width series fixes B.

constexpr PlanRow kSeries00[] = {
    {12, 28, 7},    {15, 32, 8},    {17, 35, 8},    {20, 42, 8},    {25, 47, 8},    {30, 55, 9},
    {35, 62, 9},    {40, 68, 9},    {45, 75, 10},   {50, 80, 10},   {55, 90, 11},   {60, 95, 11},
    {65, 100, 11},  {70, 110, 13},  {75, 115, 13},  {80, 125, 14},  {85, 130, 14},  {90, 140, 16},
    {95, 145, 16},  {100, 150, 16}, {105, 160, 18}, {110, 170, 19}, {120, 180, 19}, {130, 200, 22},
    {140, 210, 22}, {150, 225, 24}, {160, 240, 25}, {170, 260, 28}, {180, 280, 31}, {190, 290, 31},
    {200, 310, 34}, {220, 340, 37}, {240, 360, 37}, {260, 400, 44}, {280, 420, 44}, {300, 460, 50},
    {320, 480, 50}, {340, 520, 57}, {360, 540, 57}, {380, 560, 57},
};
constexpr PlanRow kSeries10[] = {
    {10, 26, 8},    {12, 28, 8},    {15, 32, 9},    {17, 35, 10},   {20, 42, 12},   {25, 47, 12},
    {30, 55, 13},   {35, 62, 14},   {40, 68, 15},   {45, 75, 16},   {50, 80, 16},   {55, 90, 18},
    {60, 95, 18},   {65, 100, 18},  {70, 110, 20},  {75, 115, 20},  {80, 125, 22},  {85, 130, 22},
    {90, 140, 24},  {95, 145, 24},  {100, 150, 24}, {105, 160, 26}, {110, 170, 28}, {120, 180, 28},
    {130, 200, 33}, {140, 210, 33}, {150, 225, 35}, {160, 240, 38}, {170, 260, 42}, {180, 280, 46},
    {190, 290, 46}, {200, 310, 51}, {220, 340, 56}, {240, 360, 56}, {260, 400, 65}, {280, 420, 65},
    {300, 460, 74}, {320, 480, 74}, {340, 520, 82}, {360, 540, 82}, {400, 600, 90},
};
constexpr PlanRow kSeries30[] = {
    {110, 170, 45},  {120, 180, 46},  {130, 200, 52},  {140, 210, 53},  {150, 225, 56},  {160, 240, 60},
    {170, 260, 67},  {180, 280, 74},  {190, 290, 75},  {200, 310, 82},  {220, 340, 90},  {240, 360, 92},
    {260, 400, 104}, {280, 420, 106}, {300, 460, 118}, {320, 480, 121}, {340, 520, 133}, {360, 540, 134},
    {380, 560, 135}, {400, 600, 148}, {420, 620, 150}, {440, 650, 157},
};
constexpr PlanRow kSeries40[] = {
    {130, 200, 69}, {140, 210, 69}, {200, 310, 109}, {220, 340, 118}, {240, 360, 118},
};
constexpr PlanRow kSeries31[] = {
    {100, 165, 52},  {110, 180, 56},  {120, 200, 62},  {130, 210, 64}, {140, 225, 68},
    {150, 250, 80},  {160, 270, 86},  {170, 280, 88},  {180, 300, 96}, {190, 320, 104},
    {200, 340, 112}, {220, 370, 120}, {240, 400, 128},
};
constexpr PlanRow kSeries41[] = {
    {110, 180, 69}, {160, 270, 109}, {170, 280, 109}, {180, 300, 118}, {190, 320, 128},
};
constexpr PlanRow kSeries02[] = {
    {10, 30, 9},    {12, 32, 10},   {15, 35, 11},   {17, 40, 12},   {20, 47, 14},   {25, 52, 15},
    {30, 62, 16},   {35, 72, 17},   {40, 80, 18},   {45, 85, 19},   {50, 90, 20},   {55, 100, 21},
    {60, 110, 22},  {65, 120, 23},  {70, 125, 24},  {75, 130, 25},  {80, 140, 26},  {85, 150, 28},
    {90, 160, 30},  {95, 170, 32},  {100, 180, 34}, {105, 190, 36}, {110, 200, 38}, {120, 215, 40},
    {130, 230, 40}, {140, 250, 42}, {150, 270, 45}, {160, 290, 48}, {170, 310, 52}, {180, 320, 52},
    {190, 340, 55}, {200, 360, 58}, {220, 400, 65}, {240, 440, 72}, {260, 480, 80}, {280, 500, 80},
};
constexpr PlanRow kSeries22[] = {
    {10, 30, 14},    {12, 32, 14},    {15, 35, 14},    {17, 40, 16},    {20, 47, 18},    {25, 52, 18},
    {30, 62, 20},    {35, 72, 23},    {40, 80, 23},    {45, 85, 23},    {50, 90, 23},    {55, 100, 25},
    {60, 110, 28},   {65, 120, 31},   {70, 125, 31},   {75, 130, 31},   {80, 140, 33},   {85, 150, 36},
    {90, 160, 40},   {95, 170, 43},   {100, 180, 46},  {110, 200, 53},  {120, 215, 58},  {130, 230, 64},
    {140, 250, 68},  {150, 270, 73},  {160, 290, 80},  {170, 310, 86},  {180, 320, 86},  {190, 340, 92},
    {200, 360, 98},  {220, 400, 108}, {240, 440, 120}, {260, 480, 130}, {280, 500, 130}, {320, 580, 150},
    {360, 650, 170},
};
constexpr PlanRow kSeries32[] = {
    {10, 30, 14},    {12, 32, 15.9},  {15, 35, 15.9},   {17, 40, 17.5},   {20, 47, 20.6},  {25, 52, 20.6},
    {30, 62, 23.8},  {35, 72, 27},    {40, 80, 30.2},   {45, 85, 30.2},   {50, 90, 30.2},  {55, 100, 33.3},
    {60, 110, 36.5}, {65, 120, 38.1}, {70, 125, 39.7},  {75, 130, 41.3},  {80, 140, 44.4}, {85, 150, 49.2},
    {90, 160, 52.4}, {95, 170, 55.6}, {100, 180, 60.3}, {110, 200, 69.8}, {120, 215, 76},  {130, 230, 80},
    {140, 250, 88},  {150, 270, 96},  {160, 290, 104},  {170, 310, 110},  {180, 320, 112}, {190, 340, 120},
    {200, 360, 128}, {220, 400, 144}, {320, 580, 208},
};
constexpr PlanRow kSeries03[] = {
    {10, 35, 11},   {12, 37, 12},   {15, 42, 13},   {17, 47, 14},   {20, 52, 15},   {25, 62, 17},
    {30, 72, 19},   {35, 80, 21},   {40, 90, 23},   {45, 100, 25},  {50, 110, 27},  {55, 120, 29},
    {60, 130, 31},  {65, 140, 33},  {70, 150, 35},  {75, 160, 37},  {80, 170, 39},  {85, 180, 41},
    {90, 190, 43},  {95, 200, 45},  {100, 215, 47}, {105, 225, 49}, {110, 240, 50}, {120, 260, 55},
    {130, 280, 58}, {140, 300, 62}, {150, 320, 65}, {160, 340, 68}, {170, 360, 72}, {180, 380, 75},
    {190, 400, 78}, {200, 420, 80}, {220, 460, 88}, {240, 500, 95},
};
constexpr PlanRow kSeries23[] = {
    {15, 42, 17},    {17, 47, 19},    {20, 52, 21},    {25, 62, 24},    {30, 72, 27},    {35, 80, 31},
    {40, 90, 33},    {45, 100, 36},   {50, 110, 40},   {55, 120, 43},   {60, 130, 46},   {65, 140, 48},
    {70, 150, 51},   {75, 160, 55},   {80, 170, 58},   {85, 180, 60},   {90, 190, 64},   {95, 200, 67},
    {100, 215, 73},  {110, 240, 80},  {120, 260, 86},  {130, 280, 93},  {140, 300, 102}, {150, 320, 108},
    {160, 340, 114}, {170, 360, 120}, {180, 380, 126}, {190, 400, 132}, {200, 420, 138}, {220, 460, 145},
    {240, 500, 155}, {260, 540, 165}, {280, 580, 175}, {400, 820, 243},
};
constexpr PlanRow kSeries33[] = {
    {15, 42, 19},   {17, 47, 22.2},  {20, 52, 22.2},  {25, 62, 25.4},   {30, 72, 30.2},
    {35, 80, 34.9}, {40, 90, 36.5},  {45, 100, 39.7}, {50, 110, 44.4},  {55, 120, 49.2},
    {60, 130, 54},  {65, 140, 58.7}, {70, 150, 63.5}, {75, 160, 68.3},  {80, 170, 68.3},
    {85, 180, 73},  {90, 190, 73},   {95, 200, 77.8}, {100, 215, 82.6}, {110, 240, 92.1},
};
constexpr PlanRow kSeries04[] = {
    {17, 62, 17},   {20, 72, 19},   {25, 80, 21},   {30, 90, 23},   {35, 100, 25},  {40, 110, 27},
    {45, 120, 29},  {50, 130, 31},  {55, 140, 33},  {60, 150, 35},  {65, 160, 37},  {70, 180, 42},
    {75, 190, 45},  {80, 200, 48},  {85, 210, 52},  {90, 225, 54},  {95, 240, 55},  {100, 250, 58},
    {105, 260, 60}, {110, 280, 65}, {120, 310, 72}, {130, 340, 78}, {140, 360, 82},
};
constexpr PlanRow kSeries18[] = {
    {10, 19, 5},    {12, 21, 5},    {15, 24, 5},    {17, 26, 5},    {20, 32, 7},    {25, 37, 7},
    {30, 42, 7},    {35, 47, 7},    {40, 52, 7},    {45, 58, 7},    {50, 65, 7},    {55, 72, 9},
    {60, 78, 10},   {65, 85, 10},   {70, 90, 10},   {75, 95, 10},   {80, 100, 10},  {85, 110, 13},
    {90, 115, 13},  {95, 120, 13},  {100, 125, 13}, {105, 130, 13}, {110, 140, 16}, {120, 150, 16},
    {130, 165, 18}, {140, 175, 18}, {150, 190, 20}, {160, 200, 20}, {170, 215, 22}, {180, 225, 22},
    {190, 240, 24}, {220, 270, 24}, {240, 300, 28}, {260, 320, 28}, {320, 400, 38}, {340, 420, 38},
    {360, 440, 38}, {380, 480, 46}, {400, 500, 46}, {420, 520, 46}, {440, 540, 46}, {460, 580, 56},
    {480, 600, 56},
};
constexpr PlanRow kSeries19[] = {
    {10, 22, 6},    {12, 24, 6},    {15, 28, 7},    {17, 30, 7},    {20, 37, 9},    {25, 42, 9},
    {30, 47, 9},    {35, 55, 10},   {40, 62, 12},   {45, 68, 12},   {50, 72, 12},   {55, 80, 13},
    {60, 85, 13},   {65, 90, 13},   {70, 100, 16},  {75, 105, 16},  {80, 110, 16},  {85, 120, 18},
    {90, 125, 18},  {95, 130, 18},  {100, 140, 20}, {110, 150, 20}, {120, 165, 22}, {130, 180, 24},
    {140, 190, 24}, {240, 320, 38},
};
constexpr PlanRow kSeries39[] = {
    {180, 250, 52},
};

using F = BearingFamily;

// The radial series on the plan. Bore code ranges are those where the comparison above holds; a series
// that skips a bore the plan lists is given as two ranges.
constexpr PlanSeries kPlanSeries[] = {
    {"", "60", F::DeepGrooveBall, kSeries10, 0, 80},
    {"", "62", F::DeepGrooveBall, kSeries02, 0, 56},
    {"", "63", F::DeepGrooveBall, kSeries03, 0, 48},
    {"", "64", F::DeepGrooveBall, kSeries04, 3, 18},
    {"", "160", F::DeepGrooveBall, kSeries00, 1, 76},
    {"", "618", F::DeepGrooveBall, kSeries18, 0, 96},
    {"", "619", F::DeepGrooveBall, kSeries19, 0, 48},
    {"", "42", F::DeepGrooveBall, kSeries22, 0, 18},
    {"", "43", F::DeepGrooveBall, kSeries23, 2, 12},
    {"", "32", F::AngularContactBall, kSeries32, 0, 22},
    {"", "33", F::AngularContactBall, kSeries33, 2, 22},
    {"", "72", F::AngularContactBall, kSeries02, 0, 36},
    {"", "72", F::AngularContactBall, kSeries02, 40, 40},
    {"", "73", F::AngularContactBall, kSeries03, 0, 36},
    {"", "73", F::AngularContactBall, kSeries03, 40, 40},
    {"", "70", F::AngularContactBall, kSeries10, 0, 34},
    {"", "70", F::AngularContactBall, kSeries10, 56, 56},
    {"", "70", F::AngularContactBall, kSeries10, 64, 64},
    {"", "70", F::AngularContactBall, kSeries10, 72, 72},
    {"QJ", "2", F::FourPointContactBall, kSeries02, 4, 30},
    {"QJ", "3", F::FourPointContactBall, kSeries03, 4, 20},
    {"QJ", "3", F::FourPointContactBall, kSeries03, 22, 24},
    {"", "12", F::SelfAligningBall, kSeries02, 0, 22},
    {"", "13", F::SelfAligningBall, kSeries03, 0, 22},
    {"", "22", F::SelfAligningBall, kSeries22, 0, 22},
    {"", "23", F::SelfAligningBall, kSeries23, 2, 22},
    {"", "222", F::SphericalRoller, kSeries22, 5, 72},
    {"", "223", F::SphericalRoller, kSeries23, 8, 80},
    {"", "213", F::SphericalRoller, kSeries03, 4, 20},
    {"", "213", F::SphericalRoller, kSeries03, 22, 22},
    {"", "230", F::SphericalRoller, kSeries30, 22, 88},
    {"", "231", F::SphericalRoller, kSeries31, 20, 48},
    {"", "232", F::SphericalRoller, kSeries32, 18, 18},
    {"", "232", F::SphericalRoller, kSeries32, 20, 64},
    {"", "239", F::SphericalRoller, kSeries39, 36, 36},
    {"", "240", F::SphericalRoller, kSeries40, 26, 48},
    {"", "241", F::SphericalRoller, kSeries41, 22, 38},
    {"C", "22", F::ToroidalRoller, kSeries22, 5, 20},
    {"NU", "10", F::CylindricalRoller, kSeries10, 5, 68},
    {"NU", "2", F::CylindricalRoller, kSeries02, 2, 52},
    {"NU", "22", F::CylindricalRoller, kSeries22, 3, 44},
    {"NU", "3", F::CylindricalRoller, kSeries03, 3, 40},
    {"NU", "23", F::CylindricalRoller, kSeries23, 4, 36},
    {"NU", "4", F::CylindricalRoller, kSeries04, 6, 28},
    {"NJ", "10", F::CylindricalRoller, kSeries10, 24, 24},
    {"NJ", "10", F::CylindricalRoller, kSeries10, 30, 30},
    {"NJ", "2", F::CylindricalRoller, kSeries02, 2, 44},
    {"NJ", "22", F::CylindricalRoller, kSeries22, 3, 36},
    {"NJ", "3", F::CylindricalRoller, kSeries03, 3, 32},
    {"NJ", "3", F::CylindricalRoller, kSeries03, 36, 36},
    {"NJ", "3", F::CylindricalRoller, kSeries03, 40, 40},
    {"NJ", "23", F::CylindricalRoller, kSeries23, 4, 36},
    {"NJ", "4", F::CylindricalRoller, kSeries04, 6, 18},
    {"NJ", "4", F::CylindricalRoller, kSeries04, 20, 20},
    {"NJ", "4", F::CylindricalRoller, kSeries04, 22, 22},
    {"NJ", "4", F::CylindricalRoller, kSeries04, 26, 28},
    {"NUP", "2", F::CylindricalRoller, kSeries02, 2, 30},
    {"NUP", "2", F::CylindricalRoller, kSeries02, 36, 36},
    {"NUP", "2", F::CylindricalRoller, kSeries02, 40, 44},
    {"NUP", "22", F::CylindricalRoller, kSeries22, 3, 30},
    {"NUP", "22", F::CylindricalRoller, kSeries22, 44, 44},
    {"NUP", "3", F::CylindricalRoller, kSeries03, 3, 20},
    {"NUP", "3", F::CylindricalRoller, kSeries03, 22, 30},
    {"NUP", "23", F::CylindricalRoller, kSeries23, 4, 30},
    {"NUP", "4", F::CylindricalRoller, kSeries04, 8, 9},
    {"N", "10", F::CylindricalRoller, kSeries10, 4, 32},
    {"N", "2", F::CylindricalRoller, kSeries02, 2, 40},
    {"N", "22", F::CylindricalRoller, kSeries22, 5, 24},
    {"N", "22", F::CylindricalRoller, kSeries22, 56, 56},
    {"N", "3", F::CylindricalRoller, kSeries03, 3, 20},
    {"N", "3", F::CylindricalRoller, kSeries03, 22, 34},
    {"N", "23", F::CylindricalRoller, kSeries23, 5, 20},
    {"N", "23", F::CylindricalRoller, kSeries23, 26, 26},
    {"N", "4", F::CylindricalRoller, kSeries04, 6, 14},
    {"N", "4", F::CylindricalRoller, kSeries04, 16, 16},
    {"NF", "2", F::CylindricalRoller, kSeries02, 2, 30},
    {"NF", "22", F::CylindricalRoller, kSeries22, 7, 7},
    {"NF", "22", F::CylindricalRoller, kSeries22, 26, 26},
    {"NF", "3", F::CylindricalRoller, kSeries03, 3, 20},
    {"NF", "3", F::CylindricalRoller, kSeries03, 22, 30},
    {"NF", "23", F::CylindricalRoller, kSeries23, 5, 11},
    {"NF", "4", F::CylindricalRoller, kSeries04, 9, 10},
    {"NF", "4", F::CylindricalRoller, kSeries04, 12, 12},
    {"NF", "4", F::CylindricalRoller, kSeries04, 16, 16},
    {"NF", "4", F::CylindricalRoller, kSeries04, 18, 18},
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
    {"302", 11, 55, 100, 22.75},
    {"302", 12, 60, 110, 23.75},
    {"302", 13, 65, 120, 24.75},
    {"302", 14, 70, 125, 26.25},
    {"302", 15, 75, 130, 27.25},
    {"302", 16, 80, 140, 28.25},
    {"302", 17, 85, 150, 30.5},
    {"302", 18, 90, 160, 32.5},
    {"302", 19, 95, 170, 34.5},
    {"302", 20, 100, 180, 37},
    {"302", 21, 105, 190, 39},
    {"302", 22, 110, 200, 41},
    {"302", 24, 120, 215, 43.5},
    {"302", 26, 130, 230, 43.75},
    {"302", 28, 140, 250, 45.75},
    {"302", 30, 150, 270, 49},
    {"302", 32, 160, 290, 52},
    {"302", 34, 170, 310, 57},
    {"302", 36, 180, 320, 57},
    {"302", 38, 190, 340, 60},
    {"302", 40, 200, 360, 64},
    {"302", 44, 220, 400, 72},
    // 303
    {"303", 2, 15, 42, 14.25},
    {"303", 3, 17, 47, 15.25},
    {"303", 4, 20, 52, 16.25},
    {"303", 5, 25, 62, 18.25},
    {"303", 6, 30, 72, 20.75},
    {"303", 7, 35, 80, 22.75},
    {"303", 8, 40, 90, 25.25},
    {"303", 9, 45, 100, 27.25},
    {"303", 10, 50, 110, 29.25},
    {"303", 11, 55, 120, 31.5},
    {"303", 12, 60, 130, 33.5},
    {"303", 13, 65, 140, 36},
    {"303", 14, 70, 150, 38},
    {"303", 15, 75, 160, 40},
    {"303", 16, 80, 170, 42.5},
    {"303", 17, 85, 180, 44.5},
    {"303", 18, 90, 190, 46.5},
    {"303", 19, 95, 200, 49.5},
    {"303", 20, 100, 215, 51.5},
    {"303", 21, 105, 225, 53.5},
    {"303", 22, 110, 240, 54.5},
    {"303", 24, 120, 260, 59.5},
    {"303", 26, 130, 280, 63.75},
    {"303", 28, 140, 300, 67.75},
    {"303", 30, 150, 320, 72},
    {"303", 32, 160, 340, 75},
    // 313
    {"313", 5, 25, 62, 18.25},
    {"313", 6, 30, 72, 20.75},
    {"313", 7, 35, 80, 22.75},
    {"313", 8, 40, 90, 25.25},
    {"313", 9, 45, 100, 27.25},
    {"313", 10, 50, 110, 29.25},
    {"313", 11, 55, 120, 31.5},
    {"313", 12, 60, 130, 33.5},
    {"313", 13, 65, 140, 36},
    {"313", 14, 70, 150, 38},
    {"313", 15, 75, 160, 40},
    {"313", 16, 80, 170, 42.5},
    {"313", 17, 85, 180, 44.5},
    {"313", 18, 90, 190, 46.5},
    {"313", 19, 95, 200, 49.5},
    {"313", 20, 100, 215, 56.5},
    {"313", 22, 110, 240, 63},
    {"313", 24, 120, 260, 68},
    {"313", 26, 130, 280, 72},
    {"313", 28, 140, 300, 77},
    {"313", 30, 150, 320, 82},
    // 320
    {"320", 4, 20, 42, 15},
    {"320", 5, 25, 47, 15},
    {"320", 6, 30, 55, 17},
    {"320", 7, 35, 62, 18},
    {"320", 8, 40, 68, 19},
    {"320", 9, 45, 75, 20},
    {"320", 10, 50, 80, 20},
    {"320", 11, 55, 90, 23},
    {"320", 12, 60, 95, 23},
    {"320", 13, 65, 100, 23},
    {"320", 14, 70, 110, 25},
    {"320", 15, 75, 115, 25},
    {"320", 16, 80, 125, 29},
    {"320", 17, 85, 130, 29},
    {"320", 18, 90, 140, 32},
    {"320", 19, 95, 145, 32},
    {"320", 20, 100, 150, 32},
    {"320", 21, 105, 160, 35},
    {"320", 22, 110, 170, 38},
    {"320", 24, 120, 180, 38},
    {"320", 26, 130, 200, 45},
    {"320", 28, 140, 210, 45},
    {"320", 30, 150, 225, 48},
    {"320", 32, 160, 240, 51},
    {"320", 34, 170, 260, 57},
    {"320", 36, 180, 280, 64},
    {"320", 38, 190, 290, 64},
    {"320", 40, 200, 310, 70},
    {"320", 44, 220, 340, 76},
    {"320", 48, 240, 360, 76},
    {"320", 52, 260, 400, 87},
    {"320", 56, 280, 420, 87},
    {"320", 60, 300, 460, 100},
    {"320", 64, 320, 480, 100},
    // 322
    {"322", 3, 17, 40, 17.25},
    {"322", 4, 20, 47, 19.25},
    {"322", 5, 25, 52, 19.25},
    {"322", 6, 30, 62, 21.25},
    {"322", 7, 35, 72, 24.25},
    {"322", 8, 40, 80, 24.75},
    {"322", 9, 45, 85, 24.75},
    {"322", 10, 50, 90, 24.75},
    {"322", 11, 55, 100, 26.75},
    {"322", 12, 60, 110, 29.75},
    {"322", 13, 65, 120, 32.75},
    {"322", 14, 70, 125, 33.25},
    {"322", 15, 75, 130, 33.25},
    {"322", 16, 80, 140, 35.25},
    {"322", 17, 85, 150, 38.5},
    {"322", 18, 90, 160, 42.5},
    {"322", 19, 95, 170, 45.5},
    {"322", 20, 100, 180, 49},
    {"322", 21, 105, 190, 53},
    {"322", 22, 110, 200, 56},
    {"322", 24, 120, 215, 61.5},
    {"322", 26, 130, 230, 67.75},
    {"322", 28, 140, 250, 71.75},
    {"322", 30, 150, 270, 77},
    {"322", 32, 160, 290, 84},
    {"322", 34, 170, 310, 91},
    {"322", 36, 180, 320, 91},
    {"322", 38, 190, 340, 97},
    {"322", 40, 200, 360, 104},
    {"322", 44, 220, 400, 114},
    {"322", 52, 260, 480, 137},
    // 323
    {"323", 3, 17, 47, 20.25},
    {"323", 4, 20, 52, 22.25},
    {"323", 5, 25, 62, 25.25},
    {"323", 6, 30, 72, 28.75},
    {"323", 7, 35, 80, 32.75},
    {"323", 8, 40, 90, 35.25},
    {"323", 9, 45, 100, 38.25},
    {"323", 10, 50, 110, 42.25},
    {"323", 11, 55, 120, 45.5},
    {"323", 12, 60, 130, 48.5},
    {"323", 13, 65, 140, 51},
    {"323", 14, 70, 150, 54},
    {"323", 15, 75, 160, 58},
    {"323", 16, 80, 170, 61.5},
    {"323", 17, 85, 180, 63.5},
    {"323", 18, 90, 190, 67.5},
    {"323", 19, 95, 200, 71.5},
    {"323", 20, 100, 215, 77.5},
    {"323", 21, 105, 225, 81.5},
    {"323", 22, 110, 240, 84.5},
    {"323", 24, 120, 260, 90.5},
    {"323", 26, 130, 280, 98.75},
    {"323", 28, 140, 300, 107.75},
    {"323", 30, 150, 320, 114},
    // 329
    {"329", 22, 110, 150, 25},
    {"329", 24, 120, 165, 29},
    {"329", 26, 130, 180, 32},
    {"329", 28, 140, 190, 32},
    {"329", 30, 150, 210, 38},
    {"329", 32, 160, 220, 38},
    {"329", 34, 170, 230, 38},
    {"329", 36, 180, 250, 45},
    {"329", 38, 190, 260, 45},
    {"329", 40, 200, 280, 51},
    {"329", 44, 220, 300, 51},
    {"329", 48, 240, 320, 51},
    {"329", 52, 260, 360, 63.5},
    {"329", 56, 280, 380, 63.5},
    {"329", 60, 300, 420, 76},
    {"329", 68, 340, 460, 76},
    {"329", 72, 360, 480, 76},
    // 330
    {"330", 9, 45, 75, 24},
    {"330", 10, 50, 80, 24},
    {"330", 11, 55, 90, 27},
    {"330", 12, 60, 95, 27},
    {"330", 13, 65, 100, 27},
    {"330", 14, 70, 110, 31},
    {"330", 15, 75, 115, 31},
    {"330", 16, 80, 125, 36},
    {"330", 17, 85, 130, 36},
    {"330", 18, 90, 140, 39},
    {"330", 19, 95, 145, 39},
    {"330", 20, 100, 150, 39},
    {"330", 21, 105, 160, 43},
    {"330", 22, 110, 170, 47},
    {"330", 24, 120, 180, 48},
    // 331
    {"331", 8, 40, 75, 26},
    {"331", 9, 45, 80, 26},
    {"331", 10, 50, 85, 26},
    {"331", 11, 55, 95, 30},
    {"331", 12, 60, 100, 30},
    {"331", 13, 65, 110, 34},
    {"331", 14, 70, 120, 37},
    {"331", 15, 75, 125, 37},
    {"331", 16, 80, 130, 37},
    {"331", 17, 85, 140, 41},
    {"331", 18, 90, 150, 45},
    {"331", 22, 110, 180, 56},
    // 332
    {"332", 5, 25, 52, 22},
    {"332", 6, 30, 62, 25},
    {"332", 7, 35, 72, 28},
    {"332", 8, 40, 80, 32},
    {"332", 9, 45, 85, 32},
    {"332", 10, 50, 90, 32},
    {"332", 11, 55, 100, 35},
    {"332", 12, 60, 110, 38},
    {"332", 13, 65, 120, 41},
    {"332", 14, 70, 125, 41},
    {"332", 15, 75, 130, 41},
    {"332", 16, 80, 140, 46},
    {"332", 17, 85, 150, 49},
    {"332", 20, 100, 180, 63},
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
    {"511", 36, 180, 225, 34},
    {"511", 38, 190, 240, 37},
    {"511", 40, 200, 250, 37},
    {"511", 44, 220, 270, 37},
    {"511", 48, 240, 300, 45},
    {"511", 52, 260, 320, 45},
    {"511", 56, 280, 350, 53},
    {"511", 64, 320, 400, 63},
    {"511", 72, 360, 440, 65},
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
    {"512", 56, 280, 380, 80},
    {"512", 68, 340, 460, 96},
    {"512", 72, 360, 500, 110},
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
    {"513", 36, 180, 300, 95},
    {"513", 40, 200, 340, 110},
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
    {"514", 18, 90, 190, 77},
    {"514", 20, 100, 210, 85},
    {"514", 22, 110, 230, 95},
    {"514", 24, 120, 250, 102},
    {"514", 26, 130, 270, 110},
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
