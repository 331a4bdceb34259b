#pragma once

// User data (a tag, an area, a note, a file's or a server's name) is shown as the user typed it. Qt
// takes any text that merely looks like HTML for rich text (Qt::mightBeRichText), so a tag "<b>x</b>"
// would be drawn bold and read out as "x": every box, label and tool-tip that may quote such data shows
// it as plain text.

#include <QMessageBox>
#include <QString>

class QDialog;

// The dialog's labels as plain text: a message box's text, an input or a progress dialog's label.
void showPlainText(QDialog &dialog);

// A message box with its text as plain text, which QMessageBox's static functions do not give.
void showPlainMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text);

// A tool-tip takes no text format of its own: the text escaped, its line breaks kept.
QString plainToolTip(const QString &text);
