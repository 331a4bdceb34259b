#pragma once

// The interface font: which font families are installed, and setting a font's name on controls
// without touching their size, weight or style.

#include <QStringList>

class QWidget;

// One entry per installed family, in the font database's order. Where a family comes from several
// foundries the database names it "Family [foundry]" for each; here it is one "Family".
QStringList installedFontFamilies();

// The families a user may choose as the interface font: the installed ones without symbol fonts (those
// whose writing systems include Symbol: their letters are pictures, not text) and without the
// platform's private families.
QStringList textFontFamilies();

// True when a family of the list (by default the installed families) has exactly this name, letter case
// included. Only the first 32 characters of name take part, and a name with characters outside Latin-1
// never matches: the settings file has always held font names in that form.
bool fontExists(const QString &name);
bool fontExists(const QString &name, const QStringList &families);

// Sets the font family of widget to name; size, weight and style stay as they are.
void applyFontName(QWidget *widget, const QString &name);

// applyFontName on those direct children of container that are labels, spin edits, line edits or group
// boxes (radio groups included). Other children and deeper levels are left alone: controls that take
// their font from their container follow it anyway.
void applyFontToChildren(QWidget *container, const QString &name);
