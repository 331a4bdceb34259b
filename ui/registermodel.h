#pragma once

// The register window's table: the points as loaded from the store, filtered and sorted by the plain
// functions of the register (register/lubricationpoint.h), in the columns of its field list
// (registerColumns(), register/pointfields.h). Overdue and due-soon rows are coloured, and their state
// column says so in words as well.

#include "register/lubricationpoint.h"

#include <QAbstractTableModel>
#include <QDate>

class RegisterModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RegisterModel(QObject *parent = nullptr);

    void setPoints(QList<LubricationPoint> points, QDate today, const PointFilter &filter);
    // Another program's changes: the points changed or added, and the ids of those gone.
    void updatePoints(const QList<LubricationPoint> &changed, const QList<qint64> &removed);
    void setFilter(const PointFilter &filter);
    const QList<LubricationPoint> &allPoints() const { return m_points; }
    // The point shown in row; nullptr for no row.
    const LubricationPoint *pointAt(int row) const;
    int rowOf(qint64 id) const;
    // The points as shown, in their order.
    QList<LubricationPoint> shownPoints() const;
    QDate today() const { return m_today; }
    // After a language change: headings and state texts.
    void retranslate();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    void select();

    QList<LubricationPoint> m_points;
    QList<qsizetype> m_rows;
    PointFilter m_filter;
    QDate m_today;
    int m_sortColumn; // an index into registerColumns()
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
