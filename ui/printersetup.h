#pragma once

// How the menu command Print gets its printer. By default, when asked, the print dialog (false when the
// user cancels it); when not asked, the system's default printer, or the dialog where there is none (a
// system without printers still offers a PDF file there). Tests put a function in its place that points
// the printer at a PDF file and notes whether a dialog was asked for.

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

using PrinterSetup = std::function<bool(QPrinter &printer, QWidget *parent, bool ask)>;

// An empty function brings the default back.
void setPrinterSetup(PrinterSetup setup);

// What the command "Calculation sheet…" is to do with the sheet: save it as a PDF file at path, print it,
// or nothing. By default a question offers the two, then the file dialog (the suggested name in the
// folder used last) or the print dialog; tests put a function in its place that answers at once.
struct SheetChoice
{
    enum class Action { Cancel, Save, Print };
    Action action = Action::Cancel;
    QString path;
};
using SheetChooser = std::function<SheetChoice(QWidget *parent, const QString &suggestedName)>;

// An empty function brings the default back.
void setSheetChooser(SheetChooser chooser);
