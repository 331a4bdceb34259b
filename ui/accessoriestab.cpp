/*
 * Builds the grid, family choice and copy button on first show (buildControls). Before then,
 * fillAccessoryGrid, retranslate and setFontName hand themselves to deferUntilBuilt under their
 * KeptCall key and return. A refill loads the rows of the chosen lubricator family and keeps the
 * current row where keptAccessoryRow allows. It then shows the picture window or hides it,
 * depending on whether the tab is active. gridCells is the single source of texts for the
 * clipboard copy, the printed grid and the saved page.
 */
#include "ui/accessoriestab.h"

#include "assets/pictures.h"
#include "reports/accessories.h"
#include "text/savefile.h"
#include "text/stringtable.h"
#include "ui/accessorypicturewindow.h"
#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/htmlview.h"
#include "ui/radiogroup.h"
#include "views/ratetables.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The calls the tab keeps until its controls exist.
enum KeptCall { kFill, kTexts, kFont };

// Pixel widths of the two columns; the description column also stretches to fill what is left
// (setStretchLastSection).
constexpr int kDesignationWidth = 129;
constexpr int kDescriptionWidth = 633;
// Shared by the header, every body row and printGrid, so printed rows are as tall as on screen.
constexpr int kRowHeight = 21;
constexpr int kPanelHeight = 56;
constexpr int kButtonGap = 8;
// Used both by the delegate on screen and by printGrid, so the stripes match.
const QColor kOddRow(0xD8, 0xD8, 0xD8);

// The highlight follows the current row and the odd body rows are grey, decided as each cell is drawn.
class AccessoryCellDelegate : public QStyledItemDelegate
{
public:
    // The grid must be the parent: initStyleOption casts parent() back to a QTableWidget.
    explicit AccessoryCellDelegate(QTableWidget *grid) : QStyledItemDelegate(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto *grid = static_cast<const QTableWidget *>(parent());
        // Qt's selected state is dropped, so the highlight comes only from currentRow below.
        option->state &= ~QStyle::State_Selected;
        const QPalette &palette = grid->palette();
        if (index.row() == grid->currentRow()) {
            option->backgroundBrush = palette.brush(QPalette::Highlight);
            option->palette.setColor(QPalette::Text, palette.color(QPalette::HighlightedText));
        } else if (index.row() % 2 == 0) {
            option->backgroundBrush = kOddRow; // table row 0 is body row 1
        }
    }
};

} // namespace

// isActive is asked at every refill to decide whether the picture window is shown or hidden.
AccessoriesTab::AccessoriesTab(std::function<bool()> isActive, QWidget *parent)
    : LazyTab(parent), m_isActive(std::move(isActive))
{
    setObjectName(u"tabAcc"_s);
}

void AccessoriesTab::buildControls()
{
    // Parented to the top-level window, not the tab, because it places itself against the main
    // window's frame.
    m_picture = new AccessoryPictureWindow(window());
    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(u"sgAcc"_s);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setFixedHeight(kRowHeight);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->setColumnWidth(0, kDesignationWidth);
    m_grid->setColumnWidth(1, kDescriptionWidth);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Only the weight is set here, so the header keeps following the interface font's family.
    QFont headerFont;
    headerFont.setBold(true);
    m_grid->horizontalHeader()->setFont(headerFont);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setItemDelegate(new AccessoryCellDelegate(m_grid));
    // This filter is what turns the wheel into a re-shown picture and Shift + double-click into a
    // saved page (eventFilter).
    m_grid->viewport()->installEventFilter(this);

    m_buttonPanel = new QWidget(this);
    m_buttonPanel->setObjectName(u"pnAcc"_s);
    m_buttonPanel->setFixedHeight(kPanelHeight);
    // The radio index is used as the family number: it is set from AccessoryFamily::KGS and passed
    // to accessoryRows, so the item order follows that enum.
    m_lubricator = new RadioGroup(QString(), m_buttonPanel);
    m_lubricator->setObjectName(u"rgAccSelLub"_s);
    m_lubricator->setItems({u"KGS 60/125"_s, u"KES 125/250"_s});
    m_lubricator->setBorderless(true);
    m_lubricator->setColumns(2);
    m_lubricator->setGeometry(8, 6, 260, 44);
    m_lubricator->setItemTextColour(kLubricatorItemColour);
    m_lubricator->setCurrentIndex(static_cast<int>(AccessoryFamily::KGS));
    m_copyButton = new QPushButton(u"&Copy"_s, m_buttonPanel);
    m_copyButton->setObjectName(u"bnCopyAcc"_s);
    m_copyButton->setFixedSize(101, 25);
    m_copyButton->setIcon(copyIcon());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_buttonPanel);

    connect(m_lubricator, &RadioGroup::currentIndexChanged, this, &AccessoriesTab::fillAccessoryGrid);
    connect(m_copyButton, &QPushButton::clicked, this, &AccessoriesTab::copyToClipboard);
    // Clicking the row that is already current changes no cell, so cellClicked is needed to show
    // its picture again.
    connect(m_grid, &QTableWidget::cellClicked, this, &AccessoriesTab::showSelectedAccessory);
    connect(m_grid, &QTableWidget::currentCellChanged, this, &AccessoriesTab::showSelectedAccessory);
    // The delegate paints the highlight from currentRow, not from the selection, so the viewport
    // must repaint whenever the current cell moves.
    connect(m_grid, &QTableWidget::currentCellChanged, m_grid->viewport(), qOverload<>(&QWidget::update));
    placeCopyButton();
}

void AccessoriesTab::fillAccessoryGrid()
{
    // Without controls, the call is kept under kFill and nothing else runs.
    if (deferUntilBuilt(kFill, [this] { fillAccessoryGrid(); }))
        return;
    const QList<QStringList> rows = accessoryRows(m_lubricator->currentIndex());
    {
        const QSignalBlocker blocker(m_grid); // one picture for the refill, not one per row
        // 1-based, so no current row (-1) becomes 0. Example: current row 4 gives remembered 5; if
        // keptAccessoryRow returns 5, setCurrentCell(4, 0) restores it.
        const int remembered = m_grid->currentRow() + 1;
        // Headers are set at every fill, so a refill after a language change picks up the new
        // texts.
        m_grid->setHorizontalHeaderLabels({translate(u"strAccDesig"_s), translate(u"strAccDesc"_s)});
        m_grid->setRowCount(static_cast<int>(rows.size()));
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < 2; ++column)
                m_grid->setItem(row, column, new QTableWidgetItem(rows[row][column]));
        }
        // A result of 0 leaves no row current.
        const int kept = keptAccessoryRow(remembered, static_cast<int>(rows.size()));
        if (kept > 0)
            m_grid->setCurrentCell(kept - 1, 0);
        // The blocker also silences the repaint connection on currentCellChanged, so the viewport
        // is updated by hand.
        m_grid->viewport()->update();
    }
    // The picture window belongs to the tab: off the tab there is nothing to show.
    if (m_isActive())
        showSelectedAccessory();
    else if (m_picture != nullptr)
        m_picture->hide();
    // A refill can change the vertical scroll bar and the panel, so the button is placed again.
    placeCopyButton();
}

void AccessoriesTab::showSelectedAccessory()
{
    if (!isBuilt())
        return; // no row, no picture
    // With no current row, currentRow() is -1 and item() gives nullptr, which the next line allows
    // for.
    const QTableWidgetItem *item = m_grid->item(m_grid->currentRow(), 0);
    showAccessoryPicture(item != nullptr ? item->text() : QString());
    window()->activateWindow();
}

void AccessoriesTab::showAccessoryPicture(const QString &designation)
{
    if (m_picture != nullptr)
        m_picture->showPicture(designation);
}

QList<QStringList> AccessoriesTab::gridCells() const
{
    // The first line is the two header texts. Each body row follows, with a missing item as an
    // empty string, so every line has columnCount entries.
    QList<QStringList> cells{
        {m_grid->horizontalHeaderItem(0) ? m_grid->horizontalHeaderItem(0)->text() : QString(),
         m_grid->horizontalHeaderItem(1) ? m_grid->horizontalHeaderItem(1)->text() : QString()}};
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < m_grid->columnCount(); ++column) {
            const QTableWidgetItem *item = m_grid->item(row, column);
            line << (item != nullptr ? item->text() : QString());
        }
        cells << line;
    }
    return cells;
}

void AccessoriesTab::copyToClipboard()
{
    // A failing clipboard write ends only this action; its message goes to the error report.
    Application::runReporting([this] {
        // Comes first so that gridCells reads an existing grid.
        ensureBuilt();
        QApplication::clipboard()->setText(rateGridText(gridCells()));
    });
}

PrintGridData AccessoriesTab::printGrid() const
{
    // Reads m_grid directly, so it needs the built tab (see its declaration).
    PrintGridData grid;
    grid.font = m_grid->font();
    grid.rowHeight = kRowHeight;
    for (int column = 0; column < m_grid->columnCount(); ++column)
        grid.columnWidths << m_grid->columnWidth(column);
    const QList<QStringList> cells = gridCells();
    for (int row = 0; row < cells.size(); ++row) {
        QList<PrintCell> printed;
        for (const QString &text : cells[row]) {
            PrintCell cell{text};
            // cells row 0 is the header and takes the button colour, like a header section.
            if (row == 0)
                cell.background = m_grid->palette().color(QPalette::Button);
            else if (row % 2 == 1)
                cell.background = kOddRow; // grid row 1, the first accessory, is grey as on screen
            printed << cell;
        }
        grid.rows << printed;
    }
    return grid;
}

void AccessoriesTab::onGridDoubleClicked(Qt::KeyboardModifiers modifiers)
{
    // A plain double-click does nothing here.
    if (!modifiers.testFlag(Qt::ShiftModifier))
        return;
    Application::runReporting([this] {
        ensureBuilt();
        // Made absolute so that the confirmation names the full place of the file.
        const QString path = QFileInfo(pagePath(m_folder, u"acc.htm"_s)).absoluteFilePath();
        // If the write throws, runReporting skips the confirmation below and reports the error
        // instead.
        saveFileAllOrNothing(path, pageBytes(accessoryGridHtml(gridCells())));
        HtmlView::inform(window(), u"HTML has been saved as "_s + QDir::toNativeSeparators(path) + u'.');
    });
}

void AccessoriesTab::retranslate()
{
    if (deferUntilBuilt(kTexts, [this] { retranslate(); }))
        return;
    // Only the button and the accessible names change here; the header texts change at the next
    // fillAccessoryGrid.
    m_copyButton->setText(translate(u"strCopyClip"_s));
    m_copyButton->setToolTip(translate(u"strCopyClipHint"_s));
    m_grid->setAccessibleName(translate(u"strAcc"_s));
    m_lubricator->setAccessibleName(translate(u"strLubricator"_s));
}

void AccessoriesTab::setFontName(const QString &name)
{
    if (deferUntilBuilt(kFont, [this, name] { setFontName(name); }))
        return;
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_grid, m_grid->horizontalHeader(), m_lubricator, m_copyButton})
        applyFontName(control, name);
}

bool AccessoriesTab::eventFilter(QObject *watched, QEvent *event)
{
    // Only the viewport's events are handled; everything else passes straight on.
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::Wheel) {
            // The wheel neither scrolls nor moves the selection; it only shows the current picture again.
            showSelectedAccessory();
            // Returning true consumes the event, so the table never scrolls with the wheel.
            event->accept();
            return true;
        }
        // Not consumed: the double-click still reaches the grid. The modifiers are queried live,
        // since this event filter does not read them from the event.
        if (event->type() == QEvent::MouseButtonDblClick)
            onGridDoubleClicked(QGuiApplication::queryKeyboardModifiers());
    }
    return QWidget::eventFilter(watched, event);
}

void AccessoriesTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resizes arrive before the controls exist, when m_copyButton is still null.
    if (isBuilt())
        placeCopyButton();
}

void AccessoriesTab::placeCopyButton()
{
    // Right-aligned and vertically centred in the panel. Example: a panel 800 wide and 56 high
    // with the 101×25 button gives x = 800 − 101 − 8 = 691 and y = (56 − 25) / 2 = 15.
    m_copyButton->move(m_buttonPanel->width() - m_copyButton->width() - kButtonGap,
                       (m_buttonPanel->height() - m_copyButton->height()) / 2);
}
