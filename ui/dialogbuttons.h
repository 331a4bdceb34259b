#pragma once

// "Cancel" (and "Yes" and "No") in the program's own dialogs. Qt's standard buttons carry Qt's own
// translation, and Qt has none for several of the interface languages (Thai and Swedish show English), so
// every dialog of the program takes the language file's word instead, as the font window always has.

#include <QString>

class QDialogButtonBox;
class QInputDialog;
class QMessageBox;
class QPushButton;

QString cancelText();

// Gives the box's Cancel button, where it has one, the language file's word.
void useOwnCancelText(QDialogButtonBox *buttons);
void useOwnCancelText(QInputDialog &dialog);
// Adds a Cancel button in the language file's word: Escape and the close box answer with it.
QPushButton *addCancelButton(QMessageBox &box);
// Gives the box's Yes and No buttons, where it has them, the language file's words.
void useOwnYesNoTexts(QMessageBox &box);
