#pragma once

// How the register binds a text and a date on either engine: written once for the field list
// (register/pointfields.cpp) and the store's own statements (register/registerstore_*.cpp).

#include <QDate>
#include <QString>
#include <QVariant>

// A date as a file's register keeps it, and as either engine takes it: yyyy-MM-dd.
inline QString sqlDateText(QDate date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// A null QString binds as SQL NULL; the text columns hold an empty text instead.
inline QVariant sqlText(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// An invalid date binds as SQL NULL.
inline QVariant sqlDate(QDate date)
{
    return date.isValid() ? QVariant(sqlDateText(date)) : QVariant(QMetaType(QMetaType::QString));
}
