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

void PrintOrCopyWindow(QWidget *window, QPrinter &printer, bool copy)
{
    const WhiteBackground white(window);
    if (copy)
        QApplication::clipboard()->setPixmap(window->grab());
    else
        PrintImage(printer, ProgramName() + u"_Main"_s, WindowImage(window, kPrintPixelRatio));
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
    QPrinter printer(QPrinter::HighResolution);
    if (!shift && !printerSetup()(printer, this, true))
        return;
    const QString footer = PrintFooterText(ProgramTitle());
    QWidget *tab = pgMain->currentWidget();
    if (tab == rateTab || tab == accTab) {
        const bool rate = tab == rateTab;
        if (shift) {
            if (rate)
                rateTab->bnCopyRateClick();
            else
                accTab->bnCopyAccClick();
            return;
        }
        PrintGrid(printer, ProgramName() + (rate ? u"_Rate"_s : u"_Acc"_s),
                  rate ? rateTab->PrintGrid() : accTab->PrintGrid(),
                  GridHeaderText(rate ? PrintGridTag::Rate : PrintGridTag::Accessories, ProgramName(),
                                 ModelName(m_model)),
                  footer, m_fontName);
    } else if (tab == tabCalc) {
        // Shift prints at once, without the dialog.
        if (shift && !printerSetup()(printer, this, false))
            return;
        PrintDocument(printer, *tabCalc->htmlCalc->document(), footer, m_fontName);
    } else if (tab == tabSelChart) {
        if (shift) {
            THtmlView::Inform(this, Translate(u"strNoCopyThisPage"_s));
            return;
        }
        PrintDocument(printer, *tabSelChart->htmlSelChart->document(), footer, m_fontName);
        UseFileOfSecondJob(printer, u"_SelChart2"_s);
        const QPlainTextEdit *memo = tabSelChart->memoSelChart;
        PrintMemo(printer, ProgramName() + u"_SelChart2"_s, memo->toPlainText().split(u'\n'), memo->font());
    } else {
        PrintOrCopyWindow(this, printer, shift);
    }
}
