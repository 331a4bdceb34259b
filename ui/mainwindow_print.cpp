// The menu command Print: the active tab printed in the way that suits it (the grids as tables, the
// pages as documents, the chart's explanation as a job of its own, the other tabs as the window's
// image), or with Shift held copied to the clipboard where a copy makes sense.

#include "engine/recalculate.h"
#include "reports/calculationsheet.h"
#include "reports/printing.h"
#include "settings/version.h"
#include "text/stringtable.h"
#include "ui/accessoriestab.h"
#include "ui/application.h"
#include "ui/dialogbuttons.h"
#include "ui/htmlview.h"
#include "ui/mainwindow.h"
#include "ui/pagetabs.h"
#include "ui/printersetup.h"
#include "ui/ratetab.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The window's image prints at this many dots per screen pixel, so that its lines and texts stay sharp.
constexpr qreal kPrintPixelRatio = 3;

bool defaultPrinterSetup(QPrinter &printer, QWidget *parent, bool ask)
{
    if (!ask && !QPrinterInfo::defaultPrinter().isNull())
        return true;
    // What the printouts honour: a range of pages and the copies, collated or not. There is never a
    // selection or a current page to print.
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    return dialog.exec() == QDialog::Accepted;
}

PrinterSetup &printerSetup()
{
    static PrinterSetup instance = defaultPrinterSetup;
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

// Started from the keyboard, the command's title stays lit in the menu bar until a moment after the
// command has returned. A picture of the window waits for it to go out (a short while at the most: a
// title under the mouse pointer stays lit), through the event loop, its failure reported as the
// command's own would be.
void whenMenuBarRests(QMainWindow *window, const std::function<void()> &takePicture)
{
    constexpr int kMostMs = 250, kPollMs = 10;
    const QMenuBar *bar = window->menuBar();
    if (bar->activeAction() == nullptr) {
        takePicture();
        return;
    }
    auto *poll = new QTimer(window);
    const QDeadlineTimer deadline(kMostMs);
    QObject::connect(poll, &QTimer::timeout, window, [=] {
        if (bar->activeAction() != nullptr && !deadline.hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        Application::runReporting(takePicture);
    });
    poll->start(kPollMs);
}

QImage windowImage(QWidget *window, qreal pixelRatio)
{
    QImage image(window->size() * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    window->render(&image);
    return image;
}

void printWindow(QMainWindow *window, const std::shared_ptr<QPrinter> &printer, const QString &job)
{
    whenMenuBarRests(window, [window, printer, job] {
        const WhiteBackground white(window);
        printImage(*printer, job, windowImage(window, kPrintPixelRatio));
    });
}

void copyWindow(QMainWindow *window)
{
    whenMenuBarRests(window, [window] {
        const WhiteBackground white(window);
        QApplication::clipboard()->setPixmap(window->grab());
    });
}

// A second job printed into the first job's file would replace it; it goes into a file of its own
// beside that one, named after the job.
void useFileOfSecondJob(QPrinter &printer, const QString &suffix)
{
    if (printer.outputFileName().isEmpty())
        return;
    const QFileInfo first(printer.outputFileName());
    const QString extension = first.suffix().isEmpty() ? QString() : u'.' + first.suffix();
    printer.setOutputFileName(first.dir().filePath(first.completeBaseName() + suffix + extension));
}

// The explanation below the chart, as a job of its own after the chart's: whole, as the page range
// chosen counts the chart's pages, and in as many copies.
void printChartMemo(QPrinter &printer, const QPlainTextEdit *memo)
{
    useFileOfSecondJob(printer, u"_SelChart2"_s);
    printer.setPrintRange(QPrinter::AllPages);
    printMemo(printer, programName() + u"_SelChart2"_s, memo->toPlainText().split(u'\n'), memo->font());
}

SheetChoice askForSheet(QWidget *parent, const QString &suggestedName)
{
    QMessageBox question(QMessageBox::Question, translated("strSheetTitle"), translated("strSheetAsk"),
                         QMessageBox::NoButton, parent);
    QPushButton *save = question.addButton(translated("strSheetSave"), QMessageBox::AcceptRole);
    QPushButton *print = question.addButton(translated("strSheetPrint"), QMessageBox::AcceptRole);
    addCancelButton(question);
    question.setDefaultButton(save);
    question.exec();
    if (question.clickedButton() == print)
        return {SheetChoice::Action::Print, {}};
    if (question.clickedButton() != save)
        return {};

    // The folder of the last sheet saved in this run, at first the documents folder.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(parent, translated("strSheetTitle"),
                                                QDir(folder).filePath(suggestedName),
                                                translated("strSheetFilter") + QStringLiteral(" (*.pdf)"));
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    folder = QFileInfo(path).absolutePath();
    return {SheetChoice::Action::Save, path};
}

SheetChooser &sheetChooser()
{
    static SheetChooser instance = askForSheet;
    return instance;
}

} // namespace

void setSheetChooser(SheetChooser chooser)
{
    sheetChooser() = chooser ? std::move(chooser) : SheetChooser(askForSheet);
}

void MainWindow::saveOrPrintCalculationSheet()
{
    // The designation names the bearing only while d, D and B are still its own.
    saveOrPrintSheet(currentInput(), m_result, currentDesignation(), QString());
}

void MainWindow::saveOrPrintCalculationSheet(const CalcInput &in, const QString &designation,
                                             const QString &tag)
{
    CalcResult r;
    ::recalculate(in, true, r);
    saveOrPrintSheet(in, r, designation, tag);
}

void MainWindow::saveOrPrintSheet(const CalcInput &in, const CalcResult &result, const QString &designation,
                                  const QString &tag)
{
    SheetContext context;
    context.programTitle = programTitle();
    context.designation = designation;
    context.tag = tag;
    const CalculationSheet sheet = buildCalculationSheet(in, result, context);
    const SheetChoice choice = sheetChooser()(this, sheetFileName(in, context.designation, tag));
    if (choice.action == SheetChoice::Action::Save) {
        writeCalculationSheet(choice.path, sheet, m_fontName, sheetPageSize(paperLocale()));
    } else if (choice.action == SheetChoice::Action::Print) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(sheetFileName(in, context.designation, tag).chopped(4));
        printer.setPageSize(QPageSize(sheetPageSize(paperLocale())));
        if (printerSetup()(printer, this, true))
            printCalculationSheet(printer, sheet, m_fontName);
    }
}

void setPrinterSetup(PrinterSetup setup)
{
    printerSetup() = setup ? std::move(setup) : PrinterSetup(defaultPrinterSetup);
}

void MainWindow::printActiveTab(Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    QWidget *tab = m_pages->currentWidget();
    if (shift && tab != m_calculationsTab) {
        // A copy where a copy makes sense; the Calculations page prints at once instead.
        if (tab == m_rateTab)
            m_rateTab->copyToClipboard();
        else if (tab == m_accessoriesTab)
            m_accessoriesTab->copyToClipboard();
        else if (tab == m_selectionChartTab)
            HtmlView::inform(this, translate(u"strNoCopyThisPage"_s));
        else
            copyWindow(this);
        return;
    }
    HtmlView *page = tab == m_calculationsTab     ? m_calculationsTab->view()
                     : tab == m_selectionChartTab ? m_selectionChartTab->view()
                                                  : nullptr;
    const QString job = page != nullptr ? page->documentTitle()
                                        : programName() + (tab == m_rateTab          ? u"_Rate"_s
                                                           : tab == m_accessoriesTab ? u"_Acc"_s
                                                                                     : u"_Main"_s);
    // Shared with a picture of the window that waits for the menu bar.
    const auto shared = std::make_shared<QPrinter>(QPrinter::HighResolution);
    QPrinter &printer = *shared;
    printer.setDocName(job); // before the dialog, which offers a PDF file under this name
    if (!printerSetup()(printer, this, !shift))
        return;
    const QString footer = printFooterText(programTitle());
    if (page != nullptr) {
        // The chart's table prints with the columns and line breaks the window gives it.
        const qreal layoutWidth = tab == m_selectionChartTab
                                      ? page->document()->textWidth() - 2 * page->document()->documentMargin()
                                      : 0;
        printDocument(printer, *page->document(), footer, m_fontName, layoutWidth);
        if (tab == m_selectionChartTab)
            printChartMemo(printer, m_selectionChartTab->explanation());
    } else if (tab == m_rateTab || tab == m_accessoriesTab) {
        const bool rate = tab == m_rateTab;
        printGrid(printer, job, rate ? m_rateTab->printGrid() : m_accessoriesTab->printGrid(),
                  gridHeaderText(rate ? PrintGridTag::Rate : PrintGridTag::Accessories, programName(),
                                 rate ? m_rateTab->lubricatorName() : QString()),
                  footer, m_fontName);
    } else {
        printWindow(this, shared, job);
    }
}
