#include "ui/plaintext.h"

#include <QDialog>
#include <QLabel>
#include <QTextDocument>

void showPlainText(QDialog &dialog)
{
    // A message box sets its label's word wrap by the format, so it is told rather than its label.
    if (auto *box = qobject_cast<QMessageBox *>(&dialog))
        box->setTextFormat(Qt::PlainText);
    for (QLabel *label : dialog.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
}

void showPlainMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    showPlainText(box);
    box.exec();
}

QString plainToolTip(const QString &text)
{
    return text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
