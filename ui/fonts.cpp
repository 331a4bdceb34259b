#include "ui/fonts.h"

#include <QAbstractSpinBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr qsizetype kMaxFontNameLength = 32;

bool isLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

bool isSymbolFont(const QString &family)
{
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
}

} // namespace

QStringList installedFontFamilies()
{
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    QStringList families;
    for (QString family : QFontDatabase::families()) {
        family.remove(foundry);
        if (!families.contains(family))
            families << family;
    }
    return families;
}

QStringList textFontFamilies()
{
    QStringList families = installedFontFamilies();
    families.removeIf(
        [](const QString &family) { return QFontDatabase::isPrivateFamily(family) || isSymbolFont(family); });
    return families;
}

bool fontExists(const QString &name)
{
    return fontExists(name, installedFontFamilies());
}

bool fontExists(const QString &name, const QStringList &families)
{
    const QStringView compared = QStringView(name).left(kMaxFontNameLength);
    return isLatin1(compared) && families.contains(compared, Qt::CaseSensitive);
}

void applyFontName(QWidget *widget, const QString &name)
{
    QFont font = widget->font();
    font.setFamilies({name});
    widget->setFont(font);
}

void applyFontToChildren(QWidget *container, const QString &name)
{
    for (QObject *child : container->children()) {
        if (qobject_cast<QLabel *>(child) || qobject_cast<QAbstractSpinBox *>(child) ||
            qobject_cast<QLineEdit *>(child) || qobject_cast<QGroupBox *>(child))
            applyFontName(static_cast<QWidget *>(child), name);
    }
}
