/*
 * Keeps every loaded point in m_points and, in m_rows, the indices of the points shown, in display
 * order. select recomputes m_rows with selectPoints from the filter, the day and the sort column
 * and order, each time any of them or the points change. Changes to the points or the filter are
 * wrapped in a model reset, and a sort in a layout change. Due states and their colours are judged
 * against m_today, the day given with the points, not the clock.
 */
#include "ui/registermodel.h"

#include "register/pointfields.h"
#include "text/stringtable.h"
#include "ui/plaintext.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QSet>

namespace {

// Light enough that the black text stays readable; the state column names the state in words.
const QColor kOverdueColour(0xF8, 0xC8, 0xC8);
const QColor kDueSoonColour(0xFF, 0xE8, 0xA0);

} // namespace

RegisterModel::RegisterModel(QObject *parent)
    : QAbstractTableModel(parent), m_today(QDate::currentDate()),
      m_sortColumn(registerColumnIndex(QLatin1StringView("due_date")))
{}

void RegisterModel::setPoints(QList<LubricationPoint> points, QDate today, const PointFilter &filter)
{
    beginResetModel();
    m_points = std::move(points);
    m_today = today;
    m_filter = filter;
    select();
    endResetModel();
}

void RegisterModel::updatePoints(const QList<LubricationPoint> &changed, const QList<qint64> &removed)
{
    // Built before any change, so it maps only ids that are already loaded; an id it lacks is
    // appended as a new point.
    QHash<qint64, qsizetype> at;
    at.reserve(m_points.size());
    for (qsizetype i = 0; i < m_points.size(); ++i)
        at.insert(m_points[i].id, i);
    // A reset rather than row signals, because select recomputes every row index.
    beginResetModel();
    for (const LubricationPoint &p : changed) {
        if (const auto found = at.constFind(p.id); found != at.constEnd())
            m_points[*found] = p;
        else
            m_points.append(p);
    }
    if (!removed.isEmpty()) {
        const QSet<qint64> gone(removed.cbegin(), removed.cend());
        // Removal comes after the update, so an id that is both changed and removed ends up gone.
        m_points.removeIf([&gone](const LubricationPoint &p) { return gone.contains(p.id); });
    }
    select();
    endResetModel();
}

void RegisterModel::setFilter(const PointFilter &filter)
{
    beginResetModel();
    m_filter = filter;
    select();
    endResetModel();
}

void RegisterModel::sort(int column, Qt::SortOrder order)
{
    // Columns outside registerColumns() are ignored, and the order stays as it was.
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged();
    m_sortColumn = column;
    m_sortOrder = order;
    select();
    emit layoutChanged();
}

void RegisterModel::select()
{
    m_rows = selectPoints(m_points, m_filter, m_today, m_sortColumn, m_sortOrder);
}

void RegisterModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // With no rows there is no valid last index, so only the headings are announced.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

const LubricationPoint *RegisterModel::pointAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    // Maps the view's row through m_rows to the point's place in m_points.
    return &m_points[m_rows[row]];
}

int RegisterModel::rowOf(qint64 id) const
{
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (m_points[m_rows[row]].id == id)
            return static_cast<int>(row);
    }
    // Also -1 when the point is loaded but filtered out.
    return -1;
}

QList<LubricationPoint> RegisterModel::shownPoints() const
{
    QList<LubricationPoint> shown;
    shown.reserve(m_rows.size());
    for (qsizetype i : m_rows)
        shown.append(m_points[i]);
    return shown;
}

int RegisterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int RegisterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(registerColumns().size());
}

QVariant RegisterModel::data(const QModelIndex &index, int role) const
{
    const LubricationPoint *p = pointAt(index.row());
    if (p == nullptr)
        return {};
    const DueState state = dueStateOf(p->dueDate, m_today);
    if (role == Qt::BackgroundRole) {
        if (state == DueState::Overdue)
            return QBrush(kOverdueColour);
        if (state == DueState::DueSoon)
            return QBrush(kDueSoonColour);
        return {};
    }
    // Only the coloured rows force black text; other rows return nothing, so the view's own
    // palette decides.
    if (role == Qt::ForegroundRole)
        return state == DueState::Overdue || state == DueState::DueSoon ? QVariant(QBrush(Qt::black))
                                                                        : QVariant();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    if (index.column() < 0 || index.column() >= columnCount())
        return {};
    const QString text = registerColumns()[index.column()].text(*p, m_today);
    // Tool-tips go through plainToolTip, while display and accessible text are the column's text
    // as it is.
    return role == Qt::ToolTipRole ? plainToolTip(text) : text;
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return translated(registerColumns()[section].headingKey);
}
