/*
 * Shows, for the lubricator chosen on the tab, a grid of dispense rates beside a cut-away picture
 * of that lubricator. The controls are made only on demand (buildControls), and fillRateTable,
 * retranslate and setFontName are kept under their KeptCall key until then. Choosing a lubricator
 * refills the grid from rateGrid, sets the heading and resizes the grid. The picture is loaded
 * only while the tab is visible, through showRatePicture from the fill or from showEvent. Cell
 * colours and alignment are worked out as each cell is painted by RateCellDelegate, and copying
 * and printing read the texts back out of the grid.
 */
#include "ui/ratetab.h"

#include "assets/pictures.h"
#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/named.h"
#include "ui/radiogroup.h"
#include "views/ratetables.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The calls the tab keeps until its controls exist.
enum KeptCall { kFill, kTexts, kFont };

// The grid's top-left corner; the heading's designed top of 32 leaves it 20 pixels above the grid,
// and fitHeading raises it when it is taller.
constexpr int kGridLeft = 16;
constexpr int kGridTop = 52;
constexpr int kFixedColumnWidth = 112; // "dial setting" in Russian; the spacer gives the two pixels
constexpr int kDefaultColumnWidth = 98;
constexpr int kSpacerWidth = 8;
// Every body row has this height because the vertical header is not resizable; printGrid reuses it
// so rows on paper match the screen.
constexpr int kRowHeight = 21;
// Horizontal room between the grid's right edge and the cut-away picture.
constexpr int kPictureGap = 32;
// Background of the cells that rateCellLookAt marks Grey, on screen and in print alike.
const QColor kGreyRow(0xCC, 0xCC, 0xCC);

// Colours and alignment are decided per cell as it is drawn: the highlight follows the current row and
// the alignment follows the lubricator of the Dial Setting tab, both of which change without a refill.
class RateCellDelegate : public QStyledItemDelegate
{
public:
    // The delegate is parented to the grid, which initStyleOption relies on when it casts parent()
    // back to a QTableWidget; m_tab is read for the Dial Setting model on each paint.
    RateCellDelegate(const RateTab *tab, QTableWidget *grid) : QStyledItemDelegate(grid), m_tab(tab) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto *grid = static_cast<const QTableWidget *>(parent());
        const int row = index.row();
        const int column = index.column();
        // Body cells of the first column take a fixed-pitch family, the first one installed
        // winning; the heading row keeps the grid's font.
        if (column == 0 && row > 0)
            option->font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                                      QStringLiteral("monospace")});
        option->state &= ~QStyle::State_Selected; // the look below replaces the style's selection
        const QPalette &palette = grid->palette();
        // The current row is passed in so that one row can show as Current; printGrid asks the
        // same function with -1, for which no row is current.
        switch (rateCellLookAt(row, column, grid->currentRow())) {
        case RateCellLook::Fixed:
            option->backgroundBrush = palette.brush(QPalette::Button);
            option->palette.setColor(QPalette::Text, palette.color(QPalette::ButtonText));
            break;
        case RateCellLook::Current:
            option->backgroundBrush = palette.brush(QPalette::Highlight);
            option->palette.setColor(QPalette::Text, palette.color(QPalette::HighlightedText));
            break;
        case RateCellLook::Grey:
            // Only the background changes here; the text keeps the style's colour.
            option->backgroundBrush = kGreyRow;
            break;
        case RateCellLook::Plain:
            break;
        }
        // Asked on every paint, so a change of lubricator on the Dial Setting tab shows at the
        // next repaint without refilling the grid.
        option->displayAlignment = rateCellAlignment(row, column, m_tab->dialModel()) | Qt::AlignVCenter;
    }

private:
    const RateTab *m_tab;
};

// The heading sits at its designed place unless its script's taller lines would reach into the grid.
void fitHeading(QLabel *heading)
{
    heading->adjustSize();
    // Example: a 20-pixel heading gives min(32, 52 - 20) = 32, its designed place; a 26-pixel one
    // gives 26, so its bottom still meets the grid's top.
    heading->move(kGridLeft, std::min(32, kGridTop - heading->height()));
}

} // namespace

RateTab::RateTab(std::function<LubricatorModel()> dialModel, QWidget *parent)
    : LazyTab(parent), m_dialModel(std::move(dialModel))
{
    // Only the name is set here; the controls are made in buildControls.
    setObjectName(QStringLiteral("tabDispRate"));
}

void RateTab::buildControls()
{
    m_heading = named(new QLabel(this), "labADR");
    // The designed place; fillRateTable and setFontName call fitHeading, which may raise it once
    // the text and font are known.
    m_heading->move(kGridLeft, 32);
    QFont heading = m_heading->font();
    heading.setBold(true);
    heading.setPixelSize(16);
    m_heading->setFont(heading);

    // Starts with no rows; fillRateTable sets the count from the chosen sheet.
    m_grid = named(new QTableWidget(0, kRateColumns, this), "sgRate");
    m_grid->move(kGridLeft, kGridTop);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // The spacer column is narrower than the style's smallest section.
    m_grid->horizontalHeader()->setMinimumSectionSize(0);
    m_grid->verticalHeader()->setMinimumSectionSize(0);
    m_grid->horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Column 0 is the fixed one, kRateSpacerColumn the thin gap and every other column the default
    // width; the size sum in fillRateTable assumes exactly this split.
    for (int column = 0; column < kRateColumns; ++column) {
        m_grid->setColumnWidth(column, column == 0                   ? kFixedColumnWidth
                                       : column == kRateSpacerColumn ? kSpacerWidth
                                                                     : kDefaultColumnWidth);
    }
    m_grid->setShowGrid(true);
    // One row is current at a time, and the delegate paints that row's highlight itself.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false);
    m_grid->setFocusPolicy(Qt::ClickFocus); // the Tab key passes the grid by
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont gridFont = m_grid->font();
    gridFont.setFamilies(
        {QStringLiteral("Arial Unicode MS"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    gridFont.setBold(true);
    gridFont.setPixelSize(12);
    m_grid->setFont(gridFont);
    m_grid->setItemDelegate(new RateCellDelegate(this, m_grid));
    // The highlight is painted by the delegate for the current row, so it must repaint when that moves.
    connect(m_grid, &QTableWidget::currentCellChanged, m_grid->viewport(), qOverload<>(&QWidget::update));

    m_cutaway = named(new QLabel(this), "imgRate");
    m_cutaway->setAlignment(Qt::AlignCenter);

    m_lubricatorBox = named(new QGroupBox(QStringLiteral("Lubricator"), this), "gbRateSelLub");
    QStringList sheets;
    for (int sheet = 0; sheet < rateSheetCount(); ++sheet)
        sheets << rateSheetItem(sheet);
    // The box grows 25 pixels per lubricator over a base of 14: three sheets give 14 + 75 = 89
    // pixels.
    m_lubricatorBox->setGeometry(20, 364, 137, 14 + 25 * static_cast<int>(sheets.size()));
    m_lubricator = named(new RadioGroup(QString(), m_lubricatorBox), "rgRateSelLub");
    m_lubricator->setBorderless(true);
    m_lubricator->setItems(sheets);
    m_lubricator->setItemTextColour(kLubricatorItemColour);
    // Without the layout's own margins the items get rows of their full height.
    auto *box = new QVBoxLayout(m_lubricatorBox);
    box->setContentsMargins(4, 0, 4, 2);
    box->addWidget(m_lubricator);

    m_copyButton = named(new QPushButton(QStringLiteral("&Copy"), this), "bnCopyRate");
    m_copyButton->setGeometry(436, 396, 101, 25);
    m_copyButton->setIcon(copyIcon());
    m_copyButton->setToolTip(QStringLiteral("Copy values to the clipboard"));

    // Each new choice refills the grid, the heading and the picture.
    connect(m_lubricator, &RadioGroup::currentIndexChanged, this, &RateTab::fillRateTable);
    connect(m_copyButton, &QPushButton::clicked, this, &RateTab::copyToClipboard);
    // Connected above first, so that where setting the index emits currentIndexChanged, the table
    // of the first-start lubricator fills at build time; rateSheetOf maps a default CalcInput's
    // lubricator to its sheet.
    m_lubricator->setCurrentIndex(rateSheetOf(CalcInput{}.Lubricator)); // the first-start lubricator
}

void RateTab::fillRateTable()
{
    // Before the controls exist the call is kept under kFill and replayed, so nothing below reads
    // a null control.
    if (deferUntilBuilt(kFill, [this] { fillRateTable(); }))
        return;
    const int choice = m_lubricator->currentIndex();
    // Any index outside 0 to rateSheetCount() - 1, -1 included, leaves the grid as it was.
    if (choice < 0 || choice >= rateSheetCount())
        return; // nothing chosen, nothing to show
    if (isVisible())
        showRatePicture(); // else when the tab is next shown: drawing it is the dearest part
    for (QWidget *w : std::initializer_list<QWidget *>{m_copyButton, m_grid, m_cutaway})
        w->setVisible(true);
    m_heading->setText(rateHeadingName(choice) + QStringLiteral(" - ") +
                       translate(QStringLiteral("strAvgDispRate")));
    fitHeading(m_heading);
    m_grid->setAccessibleName(m_heading->text()); // the grid is what its heading says

    // Texts are formatted in the system locale, so number formats follow the user's settings; the
    // first row is the heading row.
    const QList<QStringList> cells = rateGrid(choice, QLocale::system());
    // clearContents deletes the old items but keeps the row count, which the next line replaces.
    m_grid->clearContents();
    m_grid->setRowCount(static_cast<int>(cells.size()));
    for (int row = 0; row < cells.size(); ++row) {
        for (int column = 0; column < kRateColumns; ++column) {
            // Needs every row from rateGrid to hold at least kRateColumns texts.
            auto *item = new QTableWidgetItem(cells[row][column]);
            if (row == 0)
                item->setFlags(Qt::ItemIsEnabled); // the heading row is fixed: never the current row
            m_grid->setItem(row, column, item);
        }
    }
    const int rows = m_grid->rowCount();
    // currentRow() is -1 with no current cell and 0 on the heading row, and both move to row 1,
    // column 1, past the fixed column; a body row that is already current is kept across refills,
    // and with only the heading row nothing is set.
    if (m_grid->currentRow() < 1 && rows > 1)
        m_grid->setCurrentCell(1, 1); // like any grid with a fixed row, it starts on the first body row
    // Width: every column but the fixed and spacer ones at 98, plus 112 and 8, one pixel per
    // column and 3 more; the height is built the same way, so 10 rows give 21 * 10 + 10 + 3 = 223
    // pixels.
    m_grid->resize((kRateColumns - 2) * kDefaultColumnWidth + kFixedColumnWidth + kSpacerWidth +
                       kRateColumns + 3,
                   kRowHeight * rows + rows + 3);
    // The picture sits 32 pixels right of the grid's right edge at a fixed 137 by 345, so it moves
    // along when the grid's width changes.
    m_cutaway->setGeometry(m_grid->x() + m_grid->width() + kPictureGap, 32, 137, 345);
}

void RateTab::showRatePicture()
{
    const int choice = m_lubricator->currentIndex();
    // m_pictureShown keeps the same sheet's picture from being loaded again, whether the call
    // comes from fillRateTable or from a showEvent.
    if (choice < 0 || choice >= rateSheetCount() || choice == m_pictureShown)
        return;
    // Loaded at the widget's device pixel ratio, so the picture stays sharp on scaled displays.
    m_cutaway->setPixmap(pictureByNumber(rateSheetPicture(choice), devicePixelRatioF()));
    m_pictureShown = choice;
}

void RateTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Catches up on the picture that fillRateTable skipped while the tab was hidden.
    showRatePicture();
}

void RateTab::copyToClipboard()
{
    Application::runReporting([this] {
        // Builds the controls if the tab has never been shown, so that m_grid exists before
        // gridCells reads it; anything thrown goes to runReporting.
        ensureBuilt();
        QApplication::clipboard()->setText(rateGridText(gridCells()));
    });
}

QList<QStringList> RateTab::gridCells() const
{
    QList<QStringList> cells;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < m_grid->columnCount(); ++column) {
            const QTableWidgetItem *item = m_grid->item(row, column);
            // A missing item gives an empty text, so every line has columnCount entries and the
            // columns stay aligned in rateGridText.
            line << (item != nullptr ? item->text() : QString());
        }
        cells << line;
    }
    return cells;
}

QString RateTab::lubricatorName() const
{
    // m_lubricator is null before buildControls; in that case, and for an index out of range, the
    // name is empty.
    const int choice = m_lubricator != nullptr ? m_lubricator->currentIndex() : -1;
    return choice >= 0 && choice < rateSheetCount() ? rateHeadingName(choice) : QString();
}

PrintGridData RateTab::printGrid() const
{
    PrintGridData grid;
    grid.font = m_grid->font();
    grid.rowHeight = kRowHeight;
    grid.shrinkToFit = true;
    // The widths set in buildControls, so the paper keeps the screen's column proportions.
    for (int column = 0; column < m_grid->columnCount(); ++column)
        grid.columnWidths << m_grid->columnWidth(column);
    const QPalette &palette = m_grid->palette();
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QList<PrintCell> cells;
        for (int column = 0; column < m_grid->columnCount(); ++column) {
            const QTableWidgetItem *item = m_grid->item(row, column);
            PrintCell cell{item != nullptr ? item->text() : QString()};
            // The highlighted row only marks where the user is on screen; on paper it is a row like any.
            const RateCellLook look = rateCellLookAt(row, column, -1);
            if (look == RateCellLook::Fixed)
                cell.background = palette.color(QPalette::Button);
            else if (look == RateCellLook::Grey)
                cell.background = kGreyRow;
            // The same alignment as on screen, taken from the Dial Setting tab's lubricator at the
            // moment of printing.
            cell.alignment = rateCellAlignment(row, column, dialModel()) | Qt::AlignVCenter;
            cells << cell;
        }
        grid.rows << cells;
    }
    return grid;
}

void RateTab::retranslate()
{
    // Kept under kTexts until the controls exist, like the call in fillRateTable.
    if (deferUntilBuilt(kTexts, [this] { retranslate(); }))
        return;
    m_lubricatorBox->setTitle(translate(QStringLiteral("strLubricator")));
    m_copyButton->setText(translate(QStringLiteral("strCopyClip")));
    m_copyButton->setToolTip(translate(QStringLiteral("strCopyClipHint")));
    // The radio group takes the box title, without its mnemonic marker, as its spoken name.
    m_lubricator->setAccessibleName(withoutMnemonic(m_lubricatorBox->title()));
    m_cutaway->setAccessibleName(translate(QStringLiteral("strAccCutaway")));
}

void RateTab::setFontName(const QString &name)
{
    // The name is captured by value, so the kept call still has it after this call returns.
    if (deferUntilBuilt(kFont, [this, name] { setFontName(name); }))
        return;
    for (QWidget *control : std::initializer_list<QWidget *>{m_heading, m_grid, m_grid->horizontalHeader(),
                                                             m_lubricatorBox, m_lubricator, m_copyButton})
        applyFontName(control, name);
    // A new family can change the heading's height, so its place is worked out again.
    fitHeading(m_heading);
}
