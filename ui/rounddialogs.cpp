#include "ui/rounddialogs.h"

#include "text/savefile.h"
#include "text/stringtable.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

RoundPoint roundPointOf(const LubricationPoint &p)
{
    return roundPoint(p.tag, p.area, p.machine, p.input.Lubricator, p.setting,
                      isGunPoint(p) ? std::optional<int>(p.shots) : std::nullopt, p.input.Grease, p.setDate,
                      p.dueDate);
}

QString filledText(const char *key, std::initializer_list<FormatValue> values)
{
    try {
        return formatText(translated(key), values);
    } catch (const FormatError &) {
        QStringList parts{translated(key)};
        for (const FormatValue &value : values) {
            switch (value.kind()) {
            case FormatValue::Kind::Text:
                parts << value.text();
                break;
            case FormatValue::Kind::Integer:
                parts << QString::number(value.integer());
                break;
            case FormatValue::Kind::Real:
                parts << QString::number(value.real());
                break;
            }
        }
        return parts.join(QLatin1Char(' '));
    }
}

RoundPrompts defaultRoundPrompts()
{
    RoundPrompts prompts;
    prompts.saveFile = [](QWidget *parent, const QString &title, const QString &name, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, title, name, filter);
    };
    prompts.printer = [](QWidget *parent, QPrinter &printer) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    return prompts;
}

void saveCsvText(const QString &path, const QString &text)
{
    saveFileAllOrNothing(path, text.toUtf8());
}
