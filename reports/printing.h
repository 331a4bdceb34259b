#pragma once

// Printing: every printout of the program is drawn here, page by page, on a printer the window has
// already chosen. The window gathers what a tab shows (a grid's cells, a page's document, a memo's lines,
// its own image); these functions lay it out on paper with the program's header and footer.
//
// Units: the grid header and footer rules are stated in tenths of a millimetre from the top left of the
// printer's printable area (y downwards); grid column widths and row heights come in screen pixels at
// 96 dpi, as the grid shows them. Nothing is cut: a grid too long for a page goes on over further pages
// with its heading row repeated, a memo goes on over further pages, text wider than the paper wraps.
//
// Every printout prints the pages of the printer's page range (all where none is chosen) and as many
// copies as the printer is set to, unless the printer makes its copies itself; the counts of pages
// printed below include the copies. A range that holds none of a printout's pages prints nothing.
//
// A printer that cannot be opened or a page that cannot be started throws PrintError with the text of
// "strErrDuringPrinting"; the job is ended in every case, so a printer is never left half open.

#include <QColor>
#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QImage;
class QPrinter;
class QTextDocument;

class PrintError : public std::runtime_error
{
public:
    explicit PrintError(const QString &message);
};

// The footer of every printout: the text of "strOutputFrom", one blank, the program's title.
QString printFooterText(const QString &programTitle);

// The two printed grids, told apart by their tag.
enum class PrintGridTag { Rate = 0, Accessories = 1 };

// Rate grid: "strDispRate", one blank and the lubricator whose rates the grid shows (lubricatorName).
// Accessory grid: the program's name, " - " and "strAcc".
QString gridHeaderText(PrintGridTag tag, const QString &programName, const QString &lubricatorName);

struct PrintCell
{
    QString text;
    QColor background{Qt::white};
    Qt::Alignment alignment{Qt::AlignLeft | Qt::AlignVCenter};
};

// A grid as it is printed. Row 0 is the heading row: it prints bold and starts every page.
struct PrintGridData
{
    QList<QList<PrintCell>> rows;
    QList<int> columnWidths; // screen pixels
    int rowHeight = 21;      // screen pixels
    QFont font;              // the grid's font
    // Wider than the page: shrink everything to the page width; otherwise keep the font and let the
    // last column take the width that is left, its texts wrapping.
    bool shrinkToFit = false;
};

// A page text fitted to the page: placed at x (centred, truncated toward zero) in the reached size.
struct FittedText
{
    int pointSize = 0;
    qreal x = 0;
    QSizeF size;
};

// From startSize down, one point at a time while the text is wider than pageWidth or higher than
// maxHeight and the size is at least 3 points (so 2 points is the smallest). measure gives the text's
// size at a point size, in the units of pageWidth and maxHeight.
FittedText fitPageText(int startSize, qreal pageWidth, qreal maxHeight,
                       const std::function<QSizeF(int pointSize)> &measure);

// Prints a grid as the job jobName with header and footer on every page, in the interface font fontName.
// Returns the number of pages printed.
int printGrid(QPrinter &printer, const QString &jobName, const PrintGridData &grid, const QString &header,
              const QString &footer, const QString &fontName);

// Prints a page as shown in an HTML view, every page, 2 cm margins, with the footer in fontName at
// 8 points. The job is named after the page's title. Returns the number of pages printed.
// A layoutWidth (pixels at 96 dpi) wider than the page's body lays the page out at that width, as the view
// shows it, and scales it down to the body: a table keeps the view's columns and line breaks.
int printDocument(QPrinter &printer, const QTextDocument &document, const QString &footer,
                  const QString &fontName, qreal layoutWidth = 0);

// Splits lines wider than width (in the device units of printer) at word boundaries, keeping their order;
// lines that fit stay as they are.
QStringList wrapLines(const QStringList &lines, const QFont &font, QPrinter &printer, qreal width);

// Prints the lines of a memo in its font as the job jobName: the left margin and the line height are
// those of "MMMMM", the first line two line heights below the top, an empty line as a blank line, and a
// new page wherever the page is full. Returns the number of pages printed.
int printMemo(QPrinter &printer, const QString &jobName, const QStringList &lines, const QFont &font);

// Prints an image as the job jobName, as large as the page allows without distortion, 1 cm from the
// paper's edges and centred across the page: a printout of one page. Returns the number of pages printed.
int printImage(QPrinter &printer, const QString &jobName, const QImage &image);
