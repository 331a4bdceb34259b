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

constexpr int kGridLeft = 16;
constexpr int kGridTop = 52;
constexpr int kFixedColumnWidth = 112; // "dial setting" in Russian; the spacer gives the two pixels
constexpr int kDefaultColumnWidth = 98;
constexpr int kSpacerWidth = 8;
constexpr int kRowHeight = 21;
constexpr int kPictureGap = 32;
const QColor kGreyRow(0xCC, 0xCC, 0xCC);

// Colours and alignment are decided per cell as it is drawn: the highlight follows the current row and
// the alignment follows the lubricator of the Dial Setting tab, both of which change without a refill.
class RateCellDelegate : public QStyledItemDelegate
{
public:
    RateCellDelegate(const RateTab *tab, QTableWidget *grid) : QStyledItemDelegate(grid), m_tab(tab) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto *grid = static_cast<const QTableWidget *>(parent());
        const int row = index.row();
        const int column = index.column();
        if (column == 0 && row > 0)
            option->font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                                      QStringLiteral("monospace")});
        option->state &= ~QStyle::State_Selected; // the look below replaces the style's selection
        const QPalette &palette = grid->palette();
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
            option->backgroundBrush = kGreyRow;
            break;
        case RateCellLook::Plain:
            break;
        }
        option->displayAlignment = rateCellAlignment(row, column, m_tab->dialModel()) | Qt::AlignVCenter;
    }

private:
    const RateTab *m_tab;
};

// The heading sits at its designed place unless its script's taller lines would reach into the grid.
void fitHeading(QLabel *heading)
{
    heading->adjustSize();
    heading->move(kGridLeft, std::min(32, kGridTop - heading->height()));
}

} // namespace

RateTab::RateTab(std::function<LubricatorModel()> dialModel, QWidget *parent)
    : LazyTab(parent), m_dialModel(std::move(dialModel))
{
    setObjectName(QStringLiteral("tabDispRate"));
}

void RateTab::buildControls()
{
    labADR = named(new QLabel(this), "labADR");
    labADR->move(kGridLeft, 32);
    QFont heading = labADR->font();
    heading.setBold(true);
    heading.setPixelSize(16);
    labADR->setFont(heading);

    sgRate = named(new QTableWidget(0, kRateColumns, this), "sgRate");
    sgRate->move(kGridLeft, kGridTop);
    sgRate->horizontalHeader()->hide();
    sgRate->verticalHeader()->hide();
    // The spacer column is narrower than the style's smallest section.
    sgRate->horizontalHeader()->setMinimumSectionSize(0);
    sgRate->verticalHeader()->setMinimumSectionSize(0);
    sgRate->horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
    sgRate->verticalHeader()->setDefaultSectionSize(kRowHeight);
    sgRate->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = 0; column < kRateColumns; ++column) {
        sgRate->setColumnWidth(column, column == 0                   ? kFixedColumnWidth
                                       : column == kRateSpacerColumn ? kSpacerWidth
                                                                     : kDefaultColumnWidth);
    }
    sgRate->setShowGrid(true);
    sgRate->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgRate->setSelectionMode(QAbstractItemView::SingleSelection);
    sgRate->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgRate->setTabKeyNavigation(false);
    sgRate->setFocusPolicy(Qt::ClickFocus); // the Tab key passes the grid by
    sgRate->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sgRate->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont gridFont = sgRate->font();
    gridFont.setFamilies(
        {QStringLiteral("Arial Unicode MS"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    gridFont.setBold(true);
    gridFont.setPixelSize(12);
    sgRate->setFont(gridFont);
    sgRate->setItemDelegate(new RateCellDelegate(this, sgRate));
    // The highlight is painted by the delegate for the current row, so it must repaint when that moves.
    connect(sgRate, &QTableWidget::currentCellChanged, sgRate->viewport(), qOverload<>(&QWidget::update));

    imgRate = named(new QLabel(this), "imgRate");
    imgRate->setAlignment(Qt::AlignCenter);

    gbRateSelLub = named(new QGroupBox(QStringLiteral("Lubricator"), this), "gbRateSelLub");
    QStringList sheets;
    for (int sheet = 0; sheet < rateSheetCount(); ++sheet)
        sheets << rateSheetItem(sheet);
    gbRateSelLub->setGeometry(20, 364, 137, 14 + 25 * static_cast<int>(sheets.size()));
    rgRateSelLub = named(new RadioGroup(QString(), gbRateSelLub), "rgRateSelLub");
    rgRateSelLub->setBorderless(true);
    rgRateSelLub->setItems(sheets);
    rgRateSelLub->setItemTextColour(kLubricatorItemColour);
    // Without the layout's own margins the items get rows of their full height.
    auto *box = new QVBoxLayout(gbRateSelLub);
    box->setContentsMargins(4, 0, 4, 2);
    box->addWidget(rgRateSelLub);

    bnCopyRate = named(new QPushButton(QStringLiteral("&Copy"), this), "bnCopyRate");
    bnCopyRate->setGeometry(436, 396, 101, 25);
    bnCopyRate->setIcon(copyIcon());
    bnCopyRate->setToolTip(QStringLiteral("Copy values to the clipboard"));

    connect(rgRateSelLub, &RadioGroup::currentIndexChanged, this, &RateTab::fillRateTable);
    connect(bnCopyRate, &QPushButton::clicked, this, &RateTab::copyToClipboard);
    rgRateSelLub->setCurrentIndex(rateSheetOf(CalcInput{}.Lubricator)); // the first-start lubricator
}

void RateTab::fillRateTable()
{
    if (deferUntilBuilt(kFill, [this] { fillRateTable(); }))
        return;
    const int choice = rgRateSelLub->currentIndex();
    if (choice < 0 || choice >= rateSheetCount())
        return; // nothing chosen, nothing to show
    if (isVisible())
        showRatePicture(); // else when the tab is next shown: drawing it is the dearest part
    for (QWidget *w : std::initializer_list<QWidget *>{bnCopyRate, sgRate, imgRate})
        w->setVisible(true);
    labADR->setText(rateHeadingName(choice) + QStringLiteral(" - ") +
                    translate(QStringLiteral("strAvgDispRate")));
    fitHeading(labADR);
    sgRate->setAccessibleName(labADR->text()); // the grid is what its heading says

    const QList<QStringList> cells = rateGrid(choice, QLocale::system());
    sgRate->clearContents();
    sgRate->setRowCount(static_cast<int>(cells.size()));
    for (int row = 0; row < cells.size(); ++row) {
        for (int column = 0; column < kRateColumns; ++column) {
            auto *item = new QTableWidgetItem(cells[row][column]);
            if (row == 0)
                item->setFlags(Qt::ItemIsEnabled); // the heading row is fixed: never the current row
            sgRate->setItem(row, column, item);
        }
    }
    const int rows = sgRate->rowCount();
    if (sgRate->currentRow() < 1 && rows > 1)
        sgRate->setCurrentCell(1, 1); // like any grid with a fixed row, it starts on the first body row
    sgRate->resize((kRateColumns - 2) * kDefaultColumnWidth + kFixedColumnWidth + kSpacerWidth +
                       kRateColumns + 3,
                   kRowHeight * rows + rows + 3);
    imgRate->setGeometry(sgRate->x() + sgRate->width() + kPictureGap, 32, 137, 345);
}

void RateTab::showRatePicture()
{
    const int choice = rgRateSelLub->currentIndex();
    if (choice < 0 || choice >= rateSheetCount() || choice == m_pictureShown)
        return;
    imgRate->setPixmap(pictureByNumber(rateSheetPicture(choice), devicePixelRatioF()));
    m_pictureShown = choice;
}

void RateTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showRatePicture();
}

void RateTab::copyToClipboard()
{
    Application::runReporting([this] {
        ensureBuilt();
        QApplication::clipboard()->setText(rateGridText(gridCells()));
    });
}

QList<QStringList> RateTab::gridCells() const
{
    QList<QStringList> cells;
    for (int row = 0; row < sgRate->rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < sgRate->columnCount(); ++column) {
            const QTableWidgetItem *item = sgRate->item(row, column);
            line << (item != nullptr ? item->text() : QString());
        }
        cells << line;
    }
    return cells;
}

QString RateTab::lubricatorName() const
{
    const int choice = rgRateSelLub != nullptr ? rgRateSelLub->currentIndex() : -1;
    return choice >= 0 && choice < rateSheetCount() ? rateHeadingName(choice) : QString();
}

PrintGridData RateTab::printGrid() const
{
    PrintGridData grid;
    grid.font = sgRate->font();
    grid.rowHeight = kRowHeight;
    grid.shrinkToFit = true;
    for (int column = 0; column < sgRate->columnCount(); ++column)
        grid.columnWidths << sgRate->columnWidth(column);
    const QPalette &palette = sgRate->palette();
    for (int row = 0; row < sgRate->rowCount(); ++row) {
        QList<PrintCell> cells;
        for (int column = 0; column < sgRate->columnCount(); ++column) {
            const QTableWidgetItem *item = sgRate->item(row, column);
            PrintCell cell{item != nullptr ? item->text() : QString()};
            // The highlighted row only marks where the user is on screen; on paper it is a row like any.
            const RateCellLook look = rateCellLookAt(row, column, -1);
            if (look == RateCellLook::Fixed)
                cell.background = palette.color(QPalette::Button);
            else if (look == RateCellLook::Grey)
                cell.background = kGreyRow;
            cell.alignment = rateCellAlignment(row, column, dialModel()) | Qt::AlignVCenter;
            cells << cell;
        }
        grid.rows << cells;
    }
    return grid;
}

void RateTab::setTexts()
{
    if (deferUntilBuilt(kTexts, [this] { setTexts(); }))
        return;
    gbRateSelLub->setTitle(translate(QStringLiteral("strLubricator")));
    bnCopyRate->setText(translate(QStringLiteral("strCopyClip")));
    bnCopyRate->setToolTip(translate(QStringLiteral("strCopyClipHint")));
    rgRateSelLub->setAccessibleName(withoutMnemonic(gbRateSelLub->title()));
    imgRate->setAccessibleName(translate(QStringLiteral("strAccCutaway")));
}

void RateTab::setFontName(const QString &name)
{
    if (deferUntilBuilt(kFont, [this, name] { setFontName(name); }))
        return;
    for (QWidget *control : std::initializer_list<QWidget *>{labADR, sgRate, sgRate->horizontalHeader(),
                                                             gbRateSelLub, rgRateSelLub, bnCopyRate})
        applyFontName(control, name);
    fitHeading(labADR);
}
