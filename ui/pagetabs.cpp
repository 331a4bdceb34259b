#include "ui/pagetabs.h"

#include "reports/calculationpage.h"
#include "reports/greasechart.h"
#include "text/savefile.h"
#include "text/stringtable.h"
#include "ui/application.h"
#include "ui/htmlview.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCalcFontSize = 9;
constexpr int kChartFontSize = 12;
constexpr int kMemoFontSize = 9;
constexpr int kMemoHeight = 118;
const QString kDesignFont = u"Arial Unicode MS"_s;

// The calls a page tab keeps until its controls exist.
enum KeptCall { kFont, kMemo };

QVBoxLayout *bareLayout(QWidget *owner)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

void PageTab::requestBuild()
{
    if (isVisible()) {
        build();
    } else {
        m_stale = true;
        m_written = false;
    }
}

void PageTab::writeRequestedPage()
{
    if (!m_stale || m_written)
        return;
    writePage();
    m_written = true;
}

void PageTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_stale)
        return;
    Application::runReporting([this] {
        if (m_written) {
            buildStarted();
            showWrittenPage();
        } else {
            build();
        }
    });
}

CalculationsTab::CalculationsTab(QWidget *parent) : PageTab(parent) {}

void CalculationsTab::buildControls()
{
    htmlCalc = new HtmlView(this);
    htmlCalc->setObjectName(u"htmlCalc"_s);
    htmlCalc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    htmlCalc->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    htmlCalc->setDefaultFont(kDesignFont, kCalcFontSize);
    bareLayout(this)->addWidget(htmlCalc);

    connect(htmlCalc, &HtmlView::anchorClicked, this, [this](const QUrl &link) {
        if (!isHandledLink(link))
            htmlCalc->followLink(link);
    });
    connect(htmlCalc, &HtmlView::doubleClicked, this, &CalculationsTab::onDoubleClicked);
}

void CalculationsTab::setFontName(const QString &name)
{
    if (deferUntilBuilt(kFont, [this, name] { setFontName(name); }))
        return;
    htmlCalc->setDefaultFont(name, kCalcFontSize);
}

void CalculationsTab::buildCalcReport()
{
    ensureBuilt();
    buildStarted();
    writePage();
    htmlCalc->loadPage(pagePath(m_folder, u"calc.html"_s));
}

void CalculationsTab::writePage()
{
    saveFileAllOrNothing(pagePath(m_folder, u"calc.html"_s), pageBytes(calcReportLines()));
}

void CalculationsTab::showWrittenPage()
{
    ensureBuilt();
    htmlCalc->loadPage(pagePath(m_folder, u"calc.html"_s));
}

bool CalculationsTab::isHandledLink(const QUrl &src) const
{
    // The report names the KGS 400 as a link target without a page behind it.
    return src.toString() == u"KGS400";
}

void CalculationsTab::onDoubleClicked(Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ShiftModifier))
        Application::runReporting([this] { savePageCopy(htmlCalc, m_folder, u"calc.htm"_s); });
}

SelectionChartTab::SelectionChartTab(QWidget *parent) : PageTab(parent) {}

void SelectionChartTab::buildControls()
{
    htmlSelChart = new HtmlView(this);
    htmlSelChart->setObjectName(u"htmlSelChart"_s);
    htmlSelChart->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    htmlSelChart->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    htmlSelChart->setDefaultFont(kDesignFont, kChartFontSize);

    memoSelChart = new QPlainTextEdit(this);
    memoSelChart->setObjectName(u"memoSelChart"_s);
    memoSelChart->setReadOnly(true);
    memoSelChart->setFixedHeight(kMemoHeight);
    memoSelChart->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoSelChart->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = memoSelChart->palette();
    colours.setColor(QPalette::Base, QColor(0xED, 0xED, 0xED));
    memoSelChart->setPalette(colours);
    showInFont(m_fontName);

    QVBoxLayout *layout = bareLayout(this);
    layout->addWidget(htmlSelChart, 1);
    layout->addWidget(memoSelChart);

    connect(htmlSelChart, &HtmlView::anchorClicked, htmlSelChart, &HtmlView::followLink);
    connect(htmlSelChart, &HtmlView::doubleClicked, this, &SelectionChartTab::onDoubleClicked);
}

void SelectionChartTab::setFontName(const QString &name)
{
    m_fontName = name; // the page names it; the controls take it when they are made
    if (isBuilt())
        showInFont(name);
}

void SelectionChartTab::showInFont(const QString &name)
{
    htmlSelChart->setDefaultFont(name, kChartFontSize);
    QFont memoFont(name);
    memoFont.setPointSize(kMemoFontSize);
    memoSelChart->setFont(memoFont);
}

void SelectionChartTab::fillMemo()
{
    if (deferUntilBuilt(kMemo, [this] { fillMemo(); }))
        return;
    memoSelChart->setPlainText(selChartMemoLines().join(u'\n'));
    htmlSelChart->setAccessibleName(translate(u"strSelChart"_s));
    memoSelChart->setAccessibleName(translate(u"strAccExplanation"_s));
}

void SelectionChartTab::buildSelectionChart()
{
    ensureBuilt();
    buildStarted();
    writePage();
    htmlSelChart->loadPage(pagePath(m_folder, u"chart.html"_s));
}

void SelectionChartTab::writePage()
{
    QStringList lines;
    GreaseChart().writeHtml(currentLanguageId(), m_fontName, lines);
    saveFileAllOrNothing(pagePath(m_folder, u"chart.html"_s), pageBytes(lines));
}

void SelectionChartTab::showWrittenPage()
{
    ensureBuilt();
    htmlSelChart->loadPage(pagePath(m_folder, u"chart.html"_s));
}

void SelectionChartTab::onDoubleClicked(Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ShiftModifier))
        Application::runReporting([this] { savePageCopy(htmlSelChart, m_folder, u"selchart.html"_s); });
}
