#pragma once

// One row of a SELECT's result as the register's store reads it (register/sqlrows.h): each value read in
// the type its field keeps, without a QVariant between.

#include <QDate>
#include <QString>

// Valid while the call it is handed to runs. A NULL reads as 0, a null text and an invalid date.
class SqlRow
{
public:
    virtual ~SqlRow() = default;
    virtual bool isNull(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual QString text(int column) const = 0;
    // A date kept as yyyy-MM-dd.
    virtual QDate date(int column) const = 0;
};
