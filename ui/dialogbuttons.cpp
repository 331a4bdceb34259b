/*
 * Puts the language file's words on Qt's standard dialog buttons. Each helper touches only the
 * buttons the box already has, except addCancelButton, which creates its own.
 */
#include "ui/dialogbuttons.h"

#include "text/stringtable.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

QString cancelText()
{
    return translated("strCancel");
}

void useOwnCancelText(QDialogButtonBox *buttons)
{
    if (QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel))
        cancel->setText(cancelText());
}

void useOwnCancelText(QInputDialog &dialog)
{
    // QInputDialog places this text on its own Cancel button.
    dialog.setCancelButtonText(cancelText());
}

QPushButton *addCancelButton(QMessageBox &box)
{
    QPushButton *cancel = box.addButton(cancelText(), QMessageBox::RejectRole);
    box.setEscapeButton(cancel);
    return cancel;
}

void useOwnYesNoTexts(QMessageBox &box)
{
    if (QAbstractButton *yes = box.button(QMessageBox::Yes))
        yes->setText(translated("strYes"));
    if (QAbstractButton *no = box.button(QMessageBox::No))
        no->setText(translated("strNo"));
}
