// The menu command Print: the active tab printed in the way that suits it (the grids as tables, the
// pages as documents, the chart's explanation as a job of its own, the other tabs as the window's
// image), or with Shift held copied to the clipboard where a copy makes sense.

#include "TfrmMainPrint.h"

#include "TAccTab.h"
#include "THtmlView.h"
#include "TPageTabs.h"
#include "TRateTab.h"
#include "TfrmMain.h"
#include "rlPrint.h"
#include "rlStrings.h"
#include "rlVer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// The window's image prints at this many dots per screen pixel, so that its lines and texts stay sharp.
constexpr qreal kPrintPixelRatio = 3;

bool DefaultPrinterSetup(QPrinter &printer, QWidget *parent, bool ask)
{
    if (!ask && !QPrinterInfo::defaultPrinter().isNull())
        return true;
    // The page range offered here is not applied: every printout prints whole.
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, 4);
    printer.setFromTo(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintSelection);
    dialog.setPrintRange(QAbstractPrintDialog::Selection);
    return dialog.exec() == QDialog::Accepted;
}

PrinterSetup &printerSetup()
{
    static PrinterSetup instance = DefaultPrinterSetup;
    return instance;
}

// The window on white while its image is taken; its own colours come back whatever happens.
class WhiteBackground
{
public:
    explicit WhiteBackground(QWidget *window) : m_window(window), m_saved(window->palette())
    {
        QPalette white = m_saved;
        white.setColor(QPalette::Window, Qt::white);
        window->setPalette(white);
    }
    ~WhiteBackground() { m_window->setPalette(m_saved); }
    WhiteBackground(const WhiteBackground &) = delete;
    WhiteBackground &operator=(const WhiteBackground &) = delete;

private:
    QWidget *m_window;
    QPalette m_saved;
};

QImage WindowImage(QWidget *window, qreal pixelRatio)
{
    QImage image(window->size() * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    window->render(&image);
    return image;
}

void PrintWindow(QWidget *window, QPrinter &printer, const QString &job)
{
    const WhiteBackground white(window);
    PrintImage(printer, job, WindowImage(window, kPrintPixelRatio));
}

void CopyWindow(QWidget *window)
{
    const WhiteBackground white(window);
    QApplication::clipboard()->setPixmap(window->grab());
}

// A second job printed into the first job's file would replace it; it goes into a file of its own
// beside that one, named after the job.
void UseFileOfSecondJob(QPrinter &printer, const QString &suffix)
{
    if (printer.outputFileName().isEmpty())
        return;
    const QFileInfo first(printer.outputFileName());
    const QString extension = first.suffix().isEmpty() ? QString() : u'.' + first.suffix();
    printer.setOutputFileName(first.dir().filePath(first.completeBaseName() + suffix + extension));
}

// The explanation below the chart, as a job of its own after the chart's.
void PrintChartMemo(QPrinter &printer, const QPlainTextEdit *memo)
{
    UseFileOfSecondJob(printer, u"_SelChart2"_s);
    PrintMemo(printer, ProgramName() + u"_SelChart2"_s, memo->toPlainText().split(u'\n'), memo->font());
}

} // namespace

void SetPrinterSetup(PrinterSetup setup)
{
    printerSetup() = setup ? std::move(setup) : PrinterSetup(DefaultPrinterSetup);
}

void TfrmMain::setupPrinting()
{
    connect(menu.Print1, &QAction::triggered, this,
            [this] { Print1Click(QGuiApplication::queryKeyboardModifiers()); });
}

void TfrmMain::Print1Click(Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    QWidget *tab = pgMain->currentWidget();
    if (shift && tab != tabCalc) {
        // A copy where a copy makes sense; the Calculations page prints at once instead.
        if (tab == rateTab)
            rateTab->bnCopyRateClick();
        else if (tab == accTab)
            accTab->bnCopyAccClick();
        else if (tab == tabSelChart)
            THtmlView::Inform(this, Translate(u"strNoCopyThisPage"_s));
        else
            CopyWindow(this);
        return;
    }
    THtmlView *page = tab == tabCalc       ? tabCalc->htmlCalc
                      : tab == tabSelChart ? tabSelChart->htmlSelChart
                                           : nullptr;
    const QString job = page != nullptr ? page->documentTitle()
                                        : ProgramName() + (tab == rateTab  ? u"_Rate"_s
                                                           : tab == accTab ? u"_Acc"_s
                                                                           : u"_Main"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job); // before the dialog, which offers a PDF file under this name
    if (!printerSetup()(printer, this, !shift))
        return;
    const QString footer = PrintFooterText(ProgramTitle());
    if (page != nullptr) {
        PrintDocument(printer, *page->document(), footer, m_fontName);
        if (tab == tabSelChart)
            PrintChartMemo(printer, tabSelChart->memoSelChart);
    } else if (tab == rateTab || tab == accTab) {
        const bool rate = tab == rateTab;
        PrintGrid(printer, job, rate ? rateTab->PrintGrid() : accTab->PrintGrid(),
                  GridHeaderText(rate ? PrintGridTag::Rate : PrintGridTag::Accessories, ProgramName(),
                                 ModelName(m_model)),
                  footer, m_fontName);
    } else {
        PrintWindow(this, printer, job);
    }
}
