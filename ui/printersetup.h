#pragma once

// How the menu command Print gets its printer. By default, when asked, the print dialog (false when the
// user cancels it); when not asked, the system's default printer, or the dialog where there is none (a
// system without printers still offers a PDF file there). Tests put a function in its place that points
// the printer at a PDF file and notes whether a dialog was asked for.

#include <functional>

class QPrinter;
class QWidget;

using PrinterSetup = std::function<bool(QPrinter &printer, QWidget *parent, bool ask)>;

// An empty function brings the default back.
void setPrinterSetup(PrinterSetup setup);
