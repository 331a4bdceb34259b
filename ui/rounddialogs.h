#pragma once

// What the round's dialogs (route list, labels, cartridge demand) share: the files and the printer they
// ask the user for, and a language pattern filled in. The dialogs take the points as data, never the store:
// they show and write what the register window hands them.

#include "register/lubricationpoint.h"
#include "reports/roundsheets.h"
#include "text/stringtable.h"

#include <QString>
#include <functional>
#include <initializer_list>

class QDialog;
class QPrinter;
class QPushButton;
class QWidget;

// How the round's dialogs ask the user; a test puts its answers in their place.
struct RoundPrompts
{
    // A file to write, suggested under name; empty when cancelled.
    std::function<QString(QWidget *, const QString &title, const QString &name, const QString &filter)>
        saveFile;
    // Sets up the printer; false when cancelled.
    std::function<bool(QWidget *, QPrinter &)> printer;
};

RoundPrompts defaultRoundPrompts();

// The dialog's Close button in the language file's word; Enter, meant for the field being typed in,
// does not press it.
QPushButton *closeButton(QDialog *dialog);

// Writes text to path in UTF-8, all or nothing (throws FileWriteError).
void saveCsvText(const QString &path, const QString &text);
