/*
 * Tabs that show a generated HTML page, built only when needed. PageTab decides when: requestBuild
 * builds a visible tab at once and only marks a hidden one stale, writeRequestedPage can write a
 * stale tab's file ahead of time, and showEvent finishes the work when the tab appears, either by
 * loading the written file or by building. CalculationsTab and SelectionChartTab each write their
 * page into m_folder and then load that file into an HtmlView created by buildControls. Calls that
 * need those controls, such as a font or text change, are kept by deferUntilBuilt and made again
 * once the controls exist.
 */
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

// Calculations and chart sizes go to setDefaultFont; the memo size is set as points. kDesignFont
// is the family the views start with before any setFontName.
constexpr int kCalcFontSize = 9;
constexpr int kChartFontSize = 12;
constexpr int kMemoFontSize = 9;
constexpr int kMemoHeight = 118;
const QString kDesignFont = u"Arial Unicode MS"_s;

// The calls a page tab keeps until its controls exist.
enum KeptCall { kFont, kTexts };

// No margins or spacing, so the one or two children fill the tab edge to edge.
QVBoxLayout *bareLayout(QWidget *owner)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

// A hidden tab is only marked stale, and m_written is cleared so that its next page is written
// fresh, not taken from an older file.
void PageTab::requestBuild()
{
    if (isVisible()) {
        build();
    } else {
        m_stale = true;
        m_written = false;
    }
}

// At most one write for each stale period: a tab that is not stale, or whose page is already
// written, is left alone.
void PageTab::writeRequestedPage()
{
    if (!m_stale || m_written)
        return;
    writePage();
    m_written = true;
}

// A fresh tab does nothing here. A stale one either just loads the file writeRequestedPage left,
// or builds in full, with any failure reported by runReporting.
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
    m_view = new HtmlView(this);
    m_view->setObjectName(u"htmlCalc"_s);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setDefaultFont(kDesignFont, kCalcFontSize);
    bareLayout(this)->addWidget(m_view);

    // The KGS400 link is swallowed here; every other link is followed in the view.
    connect(m_view, &HtmlView::anchorClicked, this, [this](const QUrl &link) {
        if (!isHandledLink(link))
            m_view->followLink(link);
    });
    connect(m_view, &HtmlView::doubleClicked, this, &CalculationsTab::onDoubleClicked);
}

void CalculationsTab::setFontName(const QString &name)
{
    // Before the controls exist, the call is kept under kFont and made again later with the same
    // name.
    if (deferUntilBuilt(kFont, [this, name] { setFontName(name); }))
        return;
    m_view->setDefaultFont(name, kCalcFontSize);
}

void CalculationsTab::buildCalcReport()
{
    // ensureBuilt comes first because m_view is used below; the page is written to calc.html and
    // then loaded from that file.
    ensureBuilt();
    buildStarted();
    writePage();
    m_view->loadPage(pagePath(m_folder, u"calc.html"_s));
}

void CalculationsTab::writePage()
{
    saveFileAllOrNothing(pagePath(m_folder, u"calc.html"_s), pageBytes(calcReportLines()));
}

void CalculationsTab::showWrittenPage()
{
    ensureBuilt();
    m_view->loadPage(pagePath(m_folder, u"calc.html"_s));
}

bool CalculationsTab::isHandledLink(const QUrl &src) const
{
    // The report names the KGS 400 as a link target without a page behind it.
    return src.toString() == u"KGS400";
}

void CalculationsTab::onDoubleClicked(Qt::KeyboardModifiers modifiers)
{
    // Only Shift with a double click saves a copy, as calc.htm.
    if (modifiers.testFlag(Qt::ShiftModifier))
        Application::runReporting([this] { savePageCopy(m_view, m_folder, u"calc.htm"_s); });
}

SelectionChartTab::SelectionChartTab(QWidget *parent) : PageTab(parent) {}

void SelectionChartTab::buildControls()
{
    m_view = new HtmlView(this);
    m_view->setObjectName(u"htmlSelChart"_s);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setDefaultFont(kDesignFont, kChartFontSize);

    m_explanation = new QPlainTextEdit(this);
    m_explanation->setObjectName(u"memoSelChart"_s);
    m_explanation->setReadOnly(true);
    m_explanation->setFixedHeight(kMemoHeight);
    m_explanation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_explanation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = m_explanation->palette();
    colours.setColor(QPalette::Base, QColor(0xED, 0xED, 0xED));
    m_explanation->setPalette(colours);
    // A font name given before the controls existed is applied here.
    showInFont(m_fontName);

    QVBoxLayout *layout = bareLayout(this);
    // Stretch 1 gives the chart all the height left after the memo's fixed 118.
    layout->addWidget(m_view, 1);
    layout->addWidget(m_explanation);

    connect(m_view, &HtmlView::anchorClicked, m_view, &HtmlView::followLink);
    connect(m_view, &HtmlView::doubleClicked, this, &SelectionChartTab::onDoubleClicked);
}

void SelectionChartTab::setFontName(const QString &name)
{
    // No deferral is needed here: writePage also reads m_fontName, and buildControls applies it
    // through showInFont.
    m_fontName = name; // the page names it; the controls take it when they are made
    if (isBuilt())
        showInFont(name);
}

void SelectionChartTab::showInFont(const QString &name)
{
    m_view->setDefaultFont(name, kChartFontSize);
    QFont memoFont(name);
    memoFont.setPointSize(kMemoFontSize);
    m_explanation->setFont(memoFont);
}

void SelectionChartTab::retranslate()
{
    if (deferUntilBuilt(kTexts, [this] { retranslate(); }))
        return;
    // The memo's lines are joined with line breaks into one text.
    m_explanation->setPlainText(selChartMemoLines().join(u'\n'));
    m_view->setAccessibleName(translate(u"strSelChart"_s));
    m_explanation->setAccessibleName(translate(u"strAccExplanation"_s));
}

void SelectionChartTab::buildSelectionChart()
{
    ensureBuilt();
    buildStarted();
    writePage();
    m_view->loadPage(pagePath(m_folder, u"chart.html"_s));
}

void SelectionChartTab::writePage()
{
    QStringList lines;
    // The chart's HTML depends on the current language and the font name, so a change of either
    // needs a new write.
    GreaseChart().writeHtml(currentLanguageId(), m_fontName, lines);
    saveFileAllOrNothing(pagePath(m_folder, u"chart.html"_s), pageBytes(lines));
}

void SelectionChartTab::showWrittenPage()
{
    ensureBuilt();
    m_view->loadPage(pagePath(m_folder, u"chart.html"_s));
}

void SelectionChartTab::onDoubleClicked(Qt::KeyboardModifiers modifiers)
{
    // Only Shift with a double click saves a copy, as selchart.html.
    if (modifiers.testFlag(Qt::ShiftModifier))
        Application::runReporting([this] { savePageCopy(m_view, m_folder, u"selchart.html"_s); });
}
