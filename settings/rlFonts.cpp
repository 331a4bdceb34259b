/*
 * Lists installed font families without foundry suffixes, narrows that list to text fonts, checks
 * a stored font name against it, and applies a family to a widget or to some of its direct
 * children.
 */
#include "rlFonts.h"

#include <QAbstractSpinBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr qsizetype kMaxFontNameLength = 32;

bool IsLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

bool IsSymbolFont(const QString &family)
{
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
}

} // namespace

QStringList InstalledFontFamilies()
{
    // Removes a trailing " [Maker]"; families that then coincide are kept once, in first-seen
    // order.
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    QStringList families;
    for (QString family : QFontDatabase::families()) {
        family.remove(foundry);
        if (!families.contains(family))
            families << family;
    }
    return families;
}

QStringList TextFontFamilies()
{
    QStringList families = InstalledFontFamilies();
    // Private and symbol families are dropped.
    families.removeIf(
        [](const QString &family) { return QFontDatabase::isPrivateFamily(family) || IsSymbolFont(family); });
    return families;
}

bool FontExists(const QString &name)
{
    return FontExists(name, InstalledFontFamilies());
}

bool FontExists(const QString &name, const QStringList &families)
{
    // Only the first 32 characters are compared, case-sensitively, and any character above U+00FF
    // among them rejects the name.
    const QStringView compared = QStringView(name).left(kMaxFontNameLength);
    return IsLatin1(compared) && families.contains(compared, Qt::CaseSensitive);
}

void ApplyFontName(QWidget *widget, const QString &name)
{
    QFont font = widget->font();
    // Replaces the family list with this single name and keeps the other font properties.
    font.setFamilies({name});
    widget->setFont(font);
}

void ApplyFontToChildren(QWidget *container, const QString &name)
{
    // Only direct children of these four types change; nested widgets keep their font.
    for (QObject *child : container->children()) {
        if (qobject_cast<QLabel *>(child) || qobject_cast<QAbstractSpinBox *>(child) ||
            qobject_cast<QLineEdit *>(child) || qobject_cast<QGroupBox *>(child))
            ApplyFontName(static_cast<QWidget *>(child), name);
    }
}
