/*
 * Supplies what the round's dialogs share: real file and print prompts that a test can swap out, a
 * UTF-8 CSV writer and a Close button that accepts the dialog.
 */
#include "ui/rounddialogs.h"

#include "text/savefile.h"
#include "text/stringtable.h"
#include "ui/named.h"

#include <QDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

RoundPrompts defaultRoundPrompts()
{
    RoundPrompts prompts;
    prompts.saveFile = [](QWidget *parent, const QString &title, const QString &name, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, title, name, filter);
    };
    prompts.printer = [](QWidget *parent, QPrinter &printer) {
        QPrintDialog dialog(&printer, parent);
        // Only Accepted counts as going ahead; any other result leaves the printer unused.
        return dialog.exec() == QDialog::Accepted;
    };
    return prompts;
}

void saveCsvText(const QString &path, const QString &text)
{
    saveFileAllOrNothing(path, text.toUtf8());
}

QPushButton *closeButton(QDialog *dialog)
{
    auto *close = named(new QPushButton(translated("strRegClose"), dialog), "bnClose");
    // Without auto-default, Enter typed in a field does not close the dialog.
    close->setAutoDefault(false);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    return close;
}
