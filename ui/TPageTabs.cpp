/*
 * Two tabs that show generated HTML pages, a calculation report and a selection chart, built on
 * TPageTab's build-on-show logic. RequestBuild builds at once when the tab is visible and
 * otherwise marks it stale, so the next showEvent builds it. Each Build method creates the
 * controls if needed, writes the page into m_folder with SaveFileAllOrNothing and loads that file
 * into a THtmlView. A shift double-click saves a copy of the shown page. TCalcTab defers font
 * changes until its controls exist, while TSelChartTab stores the font name itself because its
 * chart generator needs it.
 */
#include "TPageTabs.h"

#include "THtmlView.h"
#include "rlCalcReport.h"
#include "rlGreaseChart.h"
#include "rlSaveFile.h"
#include "rlStrings.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Sizes passed with the font family. The memo size goes to setPointSize, so it is in points;
// kMemoHeight is a fixed pixel height.
constexpr int kCalcFontSize = 9;
constexpr int kChartFontSize = 12;
constexpr int kMemoFontSize = 9;
constexpr int kMemoHeight = 118;
const QString kDesignFont = u"Arial Unicode MS"_s;

// The calls a page tab keeps until its controls exist.
enum KeptCall { kFont, kMemo };

// Zero margins and spacing let the views fill the tab edge to edge.
QVBoxLayout *BareLayout(QWidget *owner)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

// A hidden tab is not built; it only sets m_stale, and showEvent builds it on its next showing.
void TPageTab::RequestBuild()
{
    if (isVisible())
        Build();
    else
        m_stale = true;
}

// The base show handling runs first, so the tab is already visible when Build is called.
void TPageTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stale)
        Build();
}

TCalcTab::TCalcTab(QWidget *parent) : TPageTab(parent) {}

void TCalcTab::BuildControls()
{
    htmlCalc = new THtmlView(this);
    htmlCalc->setObjectName(u"htmlCalc"_s);
    htmlCalc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    htmlCalc->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    htmlCalc->setDefaultFont(kDesignFont, kCalcFontSize);
    BareLayout(this)->addWidget(htmlCalc);

    connect(htmlCalc, &THtmlView::anchorClicked, this, [this](const QUrl &link) {
        // Links for which the hot-spot check returns true are consumed here; every other link is
        // followed inside the view.
        if (!htmlCalcHotSpotClick(link))
            htmlCalc->FollowLink(link);
    });
    connect(htmlCalc, &THtmlView::doubleClicked, this, &TCalcTab::htmlCalcMouseDouble);
}

void TCalcTab::setFontName(const QString &name)
{
    if (DeferUntilBuilt(kFont, [this, name] { setFontName(name); }))
        return;
    htmlCalc->setDefaultFont(name, kCalcFontSize);
}

void TCalcTab::BuildCalcReport()
{
    // EnsureBuilt comes first because htmlCalc must exist before LoadPage. The page is written to
    // disk and then loaded from that path.
    EnsureBuilt();
    BuildStarted();
    const QString path = PagePath(m_folder, u"calc.html"_s);
    SaveFileAllOrNothing(path, PageBytes(CalcReportLines()));
    htmlCalc->LoadPage(path);
}

// An exact, case-sensitive match on the whole link text; any other link returns false and is
// followed.
bool TCalcTab::htmlCalcHotSpotClick(const QUrl &src) const
{
    // The report names the KGS 400 as a link target without a page behind it.
    return src.toString() == u"KGS400";
}

// Only a double-click with Shift held saves anything. The copy is named calc.htm, separate from
// the calc.html the view loads.
void TCalcTab::htmlCalcMouseDouble(Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ShiftModifier))
        SavePageCopy(htmlCalc, m_folder, u"calc.htm"_s);
}

TSelChartTab::TSelChartTab(QWidget *parent) : TPageTab(parent) {}

void TSelChartTab::BuildControls()
{
    htmlSelChart = new THtmlView(this);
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
    // A font chosen before the tab was built was only stored in m_fontName; it is applied here.
    ShowInFont(m_fontName);

    QVBoxLayout *layout = BareLayout(this);
    // The chart takes all spare height (stretch 1); the memo stays at its fixed height below it.
    layout->addWidget(htmlSelChart, 1);
    layout->addWidget(memoSelChart);

    // The chart has no hot spots, so every link goes straight to FollowLink.
    connect(htmlSelChart, &THtmlView::anchorClicked, htmlSelChart, &THtmlView::FollowLink);
    connect(htmlSelChart, &THtmlView::doubleClicked, this, &TSelChartTab::htmlSelChartMouseDouble);
}

// Unlike the calc tab, this keeps no deferred call. The stored name is applied at build time and
// is also written into the chart page.
void TSelChartTab::setFontName(const QString &name)
{
    m_fontName = name; // the page names it; the controls take it when they are made
    if (IsBuilt())
        ShowInFont(name);
}

void TSelChartTab::ShowInFont(const QString &name)
{
    htmlSelChart->setDefaultFont(name, kChartFontSize);
    QFont memoFont(name);
    memoFont.setPointSize(kMemoFontSize);
    memoSelChart->setFont(memoFont);
}

void TSelChartTab::FillMemo()
{
    if (DeferUntilBuilt(kMemo, [this] { FillMemo(); }))
        return;
    memoSelChart->setPlainText(SelChartMemoLines().join(u'\n'));
}

void TSelChartTab::BuildSelectionChart()
{
    EnsureBuilt();
    BuildStarted();
    QStringList lines;
    // The page is generated for the current language and the stored font name, so a font change
    // takes effect in the chart only when it is built again.
    TGreaseChart().WriteHtml(CurrentLanguageId(), m_fontName, lines);
    const QString path = PagePath(m_folder, u"chart.html"_s);
    SaveFileAllOrNothing(path, PageBytes(lines));
    htmlSelChart->LoadPage(path);
}

void TSelChartTab::htmlSelChartMouseDouble(Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ShiftModifier))
        SavePageCopy(htmlSelChart, m_folder, u"selchart.html"_s);
}
