#pragma once

// The accessory catalogue of the Accessories tab: 40 fixed designations, their descriptions in the
// interface language and the lubricator families each one fits. Indices 0..35 are in alphabetical
// order of designation; 36..39 were added later and follow them. Picture 151 + index shows each one.

#include <QList>
#include <QString>
#include <QStringList>

inline constexpr int kAccessoryCount = 40;
inline constexpr int kFirstAccessoryPicture = 151;

// The tab's lubricator choice; any other value lists nothing.
enum class AccessoryFamily { KGS = 0, KES = 1 };

int accessoryCount();
// The text at index; from 40 on "Unknown acc: " and the index.
QString accessoryDesignation(int index);
QString accessoryDescription(int index);
// "str" and the designation with its first blank removed.
QString accessoryDescriptionKey(int index);
// Reads every description anew in the current language.
void loadAccessoryDescriptions();
bool accessoryFitsFamily(const QString &designation, int family);
int accessoryPictureId(int index);
// Exact, case-sensitive; -1 when no accessory has this designation.
int findAccessory(const QString &designation);

// The family's accessories in catalogue order, one {designation, description} pair each.
QList<QStringList> accessoryRows(int family);

// The body row a grid keeps after a refill: the same row number while the new list is long enough,
// else its last row; the first row when there was none yet. Rows count from 1 below the heading; 0 when
// the list is empty.
int keptAccessoryRow(int rememberedRow, int bodyRows);

// The grid as an HTML table, the first row as headings, every cell text escaped.
QStringList accessoryGridHtml(const QList<QStringList> &cells);
