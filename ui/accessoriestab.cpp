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

constexpr int kDesignationWidth = 129;
constexpr int kDescriptionWidth = 633;
constexpr int kRowHeight = 21;
constexpr int kPanelHeight = 56;
constexpr int kButtonGap = 8;
const QColor kOddRow(0xD8, 0xD8, 0xD8);

// The highlight follows the current row and the odd body rows are grey, decided as each cell is drawn.
class AccessoryCellDelegate : public QStyledItemDelegate
{
public:
    explicit AccessoryCellDelegate(QTableWidget *grid) : QStyledItemDelegate(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto *grid = static_cast<const QTableWidget *>(parent());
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

AccessoriesTab::AccessoriesTab(std::function<bool()> isActive, QWidget *parent)
    : LazyTab(parent), m_isActive(std::move(isActive))
{
    setObjectName(u"tabAcc"_s);
}

void AccessoriesTab::buildControls()
{
    m_picture = new AccessoryPictureWindow(window());
    sgAcc = new QTableWidget(0, 2, this);
    sgAcc->setObjectName(u"sgAcc"_s);
    sgAcc->verticalHeader()->hide();
    sgAcc->verticalHeader()->setDefaultSectionSize(kRowHeight);
    sgAcc->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgAcc->horizontalHeader()->setFixedHeight(kRowHeight);
    sgAcc->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sgAcc->setColumnWidth(0, kDesignationWidth);
    sgAcc->setColumnWidth(1, kDescriptionWidth);
    sgAcc->horizontalHeader()->setStretchLastSection(true);
    // Only the weight is set here, so the header keeps following the interface font's family.
    QFont headerFont;
    headerFont.setBold(true);
    sgAcc->horizontalHeader()->setFont(headerFont);
    sgAcc->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgAcc->setSelectionMode(QAbstractItemView::SingleSelection);
    sgAcc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgAcc->setTabKeyNavigation(false);
    sgAcc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgAcc->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sgAcc->setItemDelegate(new AccessoryCellDelegate(sgAcc));
    sgAcc->viewport()->installEventFilter(this);

    pnAcc = new QWidget(this);
    pnAcc->setObjectName(u"pnAcc"_s);
    pnAcc->setFixedHeight(kPanelHeight);
    rgAccSelLub = new RadioGroup(QString(), pnAcc);
    rgAccSelLub->setObjectName(u"rgAccSelLub"_s);
    rgAccSelLub->setItems({u"KGS 60/125"_s, u"KES 125/250"_s});
    rgAccSelLub->setBorderless(true);
    rgAccSelLub->setColumns(2);
    rgAccSelLub->setGeometry(8, 6, 260, 44);
    rgAccSelLub->setItemTextColour(kLubricatorItemColour);
    rgAccSelLub->setCurrentIndex(static_cast<int>(AccessoryFamily::KGS));
    bnCopyAcc = new QPushButton(u"&Copy"_s, pnAcc);
    bnCopyAcc->setObjectName(u"bnCopyAcc"_s);
    bnCopyAcc->setFixedSize(101, 25);
    bnCopyAcc->setIcon(copyIcon());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(sgAcc, 1);
    layout->addWidget(pnAcc);

    connect(rgAccSelLub, &RadioGroup::currentIndexChanged, this, &AccessoriesTab::fillAccessoryGrid);
    connect(bnCopyAcc, &QPushButton::clicked, this, &AccessoriesTab::copyToClipboard);
    connect(sgAcc, &QTableWidget::cellClicked, this, &AccessoriesTab::showSelectedAccessory);
    connect(sgAcc, &QTableWidget::currentCellChanged, this, &AccessoriesTab::showSelectedAccessory);
    connect(sgAcc, &QTableWidget::currentCellChanged, sgAcc->viewport(), qOverload<>(&QWidget::update));
    placeCopyButton();
}

void AccessoriesTab::fillAccessoryGrid()
{
    if (deferUntilBuilt(kFill, [this] { fillAccessoryGrid(); }))
        return;
    const QList<QStringList> rows = accessoryRows(rgAccSelLub->currentIndex());
    {
        const QSignalBlocker blocker(sgAcc); // one picture for the refill, not one per row
        const int remembered = sgAcc->currentRow() + 1;
        sgAcc->setHorizontalHeaderLabels({translate(u"strAccDesig"_s), translate(u"strAccDesc"_s)});
        sgAcc->setRowCount(static_cast<int>(rows.size()));
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < 2; ++column)
                sgAcc->setItem(row, column, new QTableWidgetItem(rows[row][column]));
        }
        const int kept = keptAccessoryRow(remembered, static_cast<int>(rows.size()));
        if (kept > 0)
            sgAcc->setCurrentCell(kept - 1, 0);
        sgAcc->viewport()->update();
    }
    // The picture window belongs to the tab: off the tab there is nothing to show.
    if (m_isActive())
        showSelectedAccessory();
    else if (m_picture != nullptr)
        m_picture->hide();
    placeCopyButton();
}

void AccessoriesTab::showSelectedAccessory()
{
    if (!isBuilt())
        return; // no row, no picture
    const QTableWidgetItem *item = sgAcc->item(sgAcc->currentRow(), 0);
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
    QList<QStringList> cells{
        {sgAcc->horizontalHeaderItem(0) ? sgAcc->horizontalHeaderItem(0)->text() : QString(),
         sgAcc->horizontalHeaderItem(1) ? sgAcc->horizontalHeaderItem(1)->text() : QString()}};
    for (int row = 0; row < sgAcc->rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < sgAcc->columnCount(); ++column) {
            const QTableWidgetItem *item = sgAcc->item(row, column);
            line << (item != nullptr ? item->text() : QString());
        }
        cells << line;
    }
    return cells;
}

void AccessoriesTab::copyToClipboard()
{
    Application::runReporting([this] {
        ensureBuilt();
        QApplication::clipboard()->setText(rateGridText(gridCells()));
    });
}

PrintGridData AccessoriesTab::printGrid() const
{
    PrintGridData grid;
    grid.font = sgAcc->font();
    grid.rowHeight = kRowHeight;
    for (int column = 0; column < sgAcc->columnCount(); ++column)
        grid.columnWidths << sgAcc->columnWidth(column);
    const QList<QStringList> cells = gridCells();
    for (int row = 0; row < cells.size(); ++row) {
        QList<PrintCell> printed;
        for (const QString &text : cells[row]) {
            PrintCell cell{text};
            if (row == 0)
                cell.background = sgAcc->palette().color(QPalette::Button);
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
    if (!modifiers.testFlag(Qt::ShiftModifier))
        return;
    Application::runReporting([this] {
        ensureBuilt();
        const QString path = QFileInfo(pagePath(m_folder, u"acc.htm"_s)).absoluteFilePath();
        saveFileAllOrNothing(path, pageBytes(accessoryGridHtml(gridCells())));
        HtmlView::inform(window(), u"HTML has been saved as "_s + QDir::toNativeSeparators(path) + u'.');
    });
}

void AccessoriesTab::setTexts()
{
    if (deferUntilBuilt(kTexts, [this] { setTexts(); }))
        return;
    bnCopyAcc->setText(translate(u"strCopyClip"_s));
    bnCopyAcc->setToolTip(translate(u"strCopyClipHint"_s));
    sgAcc->setAccessibleName(translate(u"strAcc"_s));
    rgAccSelLub->setAccessibleName(translate(u"strLubricator"_s));
}

void AccessoriesTab::setFontName(const QString &name)
{
    if (deferUntilBuilt(kFont, [this, name] { setFontName(name); }))
        return;
    for (QWidget *control :
         std::initializer_list<QWidget *>{sgAcc, sgAcc->horizontalHeader(), rgAccSelLub, bnCopyAcc})
        applyFontName(control, name);
}

bool AccessoriesTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sgAcc->viewport()) {
        if (event->type() == QEvent::Wheel) {
            // The wheel neither scrolls nor moves the selection; it only shows the current picture again.
            showSelectedAccessory();
            event->accept();
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick)
            onGridDoubleClicked(QGuiApplication::queryKeyboardModifiers());
    }
    return QWidget::eventFilter(watched, event);
}

void AccessoriesTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isBuilt())
        placeCopyButton();
}

void AccessoriesTab::placeCopyButton()
{
    bnCopyAcc->move(pnAcc->width() - bnCopyAcc->width() - kButtonGap,
                    (pnAcc->height() - bnCopyAcc->height()) / 2);
}
