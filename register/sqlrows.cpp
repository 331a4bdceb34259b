#include "register/sqlrows.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <charconv>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>

namespace {

// yyyy-MM-dd, as both engines give a date, read without a QString; any other text as Qt reads an ISO
// date, so that the engines' way and Qt SQL's read alike.
QDate isoDate(const char *text, qsizetype size)
{
    const auto digits = [text](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    if (size == 10 && text[4] == '-' && text[7] == '-') {
        const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
        if (year >= 0 && month >= 0 && day >= 0)
            return QDate(year, month, day);
    }
    return size == 0 ? QDate() : QDate::fromString(QString::fromUtf8(text, size), Qt::ISODate);
}

// A number as a text, as QByteArray reads it when std::from_chars does not take the whole text (spaces
// around it, a leading +): 0 for no number.
qint64 integerOf(const char *text, qsizetype size)
{
    qint64 value = 0;
    const auto [end, error] = std::from_chars(text, text + size, value);
    if (error == std::errc() && end == text + size)
        return value;
    return QByteArray::fromRawData(text, size).toLongLong();
}

double realOf(const char *text, qsizetype size)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text, text + size, value);
    if (error == std::errc() && end == text + size)
        return value;
    return QByteArray::fromRawData(text, size).toDouble();
}

// SQLite keeps a value's own type whatever its column declares (a damaged or foreign file may hold a text
// in a number's column): each is converted as Qt SQL converts the value it reads.
class SqliteRow final : public SqlRow
{
public:
    explicit SqliteRow(sqlite3_stmt *statement) : m_statement(statement) {}

    bool isNull(int column) const override { return type(column) == SQLITE_NULL; }

    qint64 integer(int column) const override
    {
        switch (type(column)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return sqlite3_column_int64(m_statement, column);
        case SQLITE_FLOAT:
            return qRound64(sqlite3_column_double(m_statement, column));
        default:
            return raw(column).toLongLong();
        }
    }

    double real(int column) const override
    {
        switch (type(column)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_column_int64(m_statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(m_statement, column);
        default:
            return raw(column).toDouble();
        }
    }

    QString text(int column) const override
    {
        switch (type(column)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QString::number(sqlite3_column_int64(m_statement, column));
        case SQLITE_FLOAT:
            return QString::number(sqlite3_column_double(m_statement, column), 'g',
                                   QLocale::FloatingPointShortest);
        default:
            return QString::fromUtf8(raw(column));
        }
    }

    QDate date(int column) const override
    {
        switch (type(column)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_TEXT: {
            const QByteArray text = raw(column);
            return isoDate(text.constData(), text.size());
        }
        default:
            return QDate::fromString(text(column), Qt::ISODate);
        }
    }

private:
    int type(int column) const { return sqlite3_column_type(m_statement, column); }
    // The value's bytes, valid until the next row, without a copy. The text before its size: SQLite gives
    // the size of the value as the last call converted it.
    QByteArray raw(int column) const
    {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QByteArray::fromRawData(text, sqlite3_column_bytes(m_statement, column));
    }

    sqlite3_stmt *m_statement;
};

// libpq's result in text form: every value is the server's text for it.
class PostgresRow final : public SqlRow
{
public:
    PostgresRow(const PGresult *result, int row) : m_result(result), m_row(row) {}

    bool isNull(int column) const override { return PQgetisnull(m_result, m_row, column) != 0; }
    qint64 integer(int column) const override
    {
        // A number with a fraction is rounded, as Qt SQL rounds the double it reads it as.
        switch (PQftype(m_result, column)) {
        case kFloat4:
        case kFloat8:
        case kNumeric:
            return qRound64(real(column));
        default:
            return integerOf(value(column), size(column));
        }
    }
    double real(int column) const override { return realOf(value(column), size(column)); }
    QString text(int column) const override
    {
        return isNull(column) ? QString() : QString::fromUtf8(value(column), size(column));
    }
    QDate date(int column) const override { return isoDate(value(column), size(column)); }

private:
    // An empty text for NULL.
    const char *value(int column) const { return PQgetvalue(m_result, m_row, column); }
    int size(int column) const { return PQgetlength(m_result, m_row, column); }

    // The server's type numbers (its catalogue pg_type) of the numbers with a fraction.
    static constexpr Oid kFloat4 = 700;
    static constexpr Oid kFloat8 = 701;
    static constexpr Oid kNumeric = 1700;

    const PGresult *m_result;
    int m_row;
};

class QtSqlRow final : public SqlRow
{
public:
    explicit QtSqlRow(const QSqlQuery &query) : m_query(query) {}

    bool isNull(int column) const override { return m_query.isNull(column); }
    qint64 integer(int column) const override { return m_query.value(column).toLongLong(); }
    double real(int column) const override { return m_query.value(column).toDouble(); }
    QString text(int column) const override { return m_query.value(column).toString(); }
    QDate date(int column) const override
    {
        const QVariant value = m_query.value(column);
        return value.isNull() ? QDate() : QDate::fromString(value.toString(), Qt::ISODate);
    }

private:
    const QSqlQuery &m_query;
};

// What Qt SQL reports for a statement that failed, with the engine's code as the native one.
QSqlError statementError(const QString &databaseText, QSqlError::ErrorType type, const QString &code)
{
    return QSqlError(QStringLiteral("Unable to fetch row"), databaseText, type, code);
}

QSqlError readSqlite(sqlite3 *db, const QString &sql, const QVariantList &params,
                     const std::function<void(const SqlRow &)> &each)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    const int preparing =
        sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &prepared, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, sqlite3_finalize);
    const auto failure = [db](int code) {
        return statementError(QString::fromUtf8(sqlite3_errmsg(db)), QSqlError::StatementError,
                              QString::number(code));
    };
    if (preparing != SQLITE_OK)
        return failure(preparing);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &param = params[i];
        int bound = SQLITE_OK;
        if (param.isNull()) {
            bound = sqlite3_bind_null(prepared, i + 1);
        } else if (param.typeId() == QMetaType::LongLong || param.typeId() == QMetaType::Int ||
                   param.typeId() == QMetaType::Bool) {
            bound = sqlite3_bind_int64(prepared, i + 1, param.toLongLong());
        } else if (param.typeId() == QMetaType::Double) {
            bound = sqlite3_bind_double(prepared, i + 1, param.toDouble());
        } else {
            const QByteArray text = param.toString().toUtf8();
            bound = sqlite3_bind_text(prepared, i + 1, text.constData(), static_cast<int>(text.size()),
                                      SQLITE_TRANSIENT);
        }
        if (bound != SQLITE_OK)
            return failure(bound);
    }
    const SqliteRow row(prepared);
    for (;;) {
        const int step = sqlite3_step(prepared);
        if (step == SQLITE_DONE)
            return {};
        if (step != SQLITE_ROW)
            return failure(step);
        each(row);
    }
}

// A ? of the program's SQL is libpq's $1, $2, …; its statements hold no ? in a text or name.
QByteArray numberedParameters(const QString &sql)
{
    QByteArray numbered;
    numbered.reserve(sql.size() + 16);
    int parameter = 0;
    for (const char c : sql.toUtf8()) {
        if (c == '?')
            numbered += '$' + QByteArray::number(++parameter);
        else
            numbered += c;
    }
    return numbered;
}

QSqlError postgresError(PGconn *connection, const PGresult *result)
{
    const char *state = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString text =
        QString::fromUtf8(result != nullptr ? PQresultErrorMessage(result) : PQerrorMessage(connection))
            .trimmed();
    const bool lost = PQstatus(connection) == CONNECTION_BAD;
    return statementError(text.isEmpty() ? QString::fromUtf8(PQerrorMessage(connection)).trimmed() : text,
                          lost ? QSqlError::ConnectionError : QSqlError::StatementError,
                          state != nullptr ? QString::fromLatin1(state) : QString());
}

// Row by row as the server sends them (libpq's single-row mode), so that a large register is never held
// twice, as the server's text and as points.
QSqlError readPostgres(PGconn *connection, const QString &sql, const QVariantList &params,
                       const std::function<void(const SqlRow &)> &each)
{
    std::vector<QByteArray> texts;
    std::vector<const char *> values;
    texts.reserve(params.size());
    for (const QVariant &param : params) {
        texts.push_back(param.isNull() ? QByteArray() : param.toString().toUtf8());
        values.push_back(param.isNull() ? nullptr : texts.back().constData());
    }
    const QByteArray numbered = numberedParameters(sql);
    if (PQsendQueryParams(connection, numbered.constData(), static_cast<int>(values.size()), nullptr,
                          values.data(), nullptr, nullptr, 0) == 0)
        return postgresError(connection, nullptr);
    PQsetSingleRowMode(connection);
    QSqlError error;
    // Every result is taken, also after an error, so that the connection is ready for the next statement.
    while (PGresult *taken = PQgetResult(connection)) {
        const std::unique_ptr<PGresult, decltype(&PQclear)> result(taken, PQclear);
        switch (PQresultStatus(taken)) {
        case PGRES_SINGLE_TUPLE:
            if (!error.isValid())
                each(PostgresRow(taken, 0));
            break;
        case PGRES_TUPLES_OK:
        case PGRES_COMMAND_OK:
            break;
        default:
            if (!error.isValid())
                error = postgresError(connection, taken);
        }
    }
    if (!error.isValid() && PQstatus(connection) == CONNECTION_BAD)
        error = postgresError(connection, nullptr);
    return error;
}

// Notifications that came with the rows now wait in libpq, where the driver looks only when the
// connection's socket has more to read: it is told to look now, as it does after its own statements.
void deliverNotifications(QSqlDriver *driver)
{
    if (!driver->subscribedToNotifications().isEmpty())
        QMetaObject::invokeMethod(driver, "_q_handleNotification", Qt::QueuedConnection);
}

QSqlError readThroughQt(const QSqlDatabase &db, const QString &sql, const QVariantList &params,
                        const std::function<void(const SqlRow &)> &each)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return query.lastError();
    for (const QVariant &param : params)
        query.addBindValue(param);
    if (!query.exec())
        return query.lastError();
    const QtSqlRow row(query);
    while (query.next())
        each(row);
    return query.lastError();
}

// Whether the SQLite of Qt's driver is the program's own (as Debian builds the driver): a handle of a
// copy of its own would be another library's structure.
bool sqliteIsShared(const QSqlDatabase &db)
{
    static const bool shared = [&db] {
        QSqlQuery query(db);
        return query.exec(QStringLiteral("SELECT sqlite_version()")) && query.next() &&
               query.value(0).toString() == QLatin1StringView(sqlite3_libversion());
    }();
    return shared;
}

} // namespace

pg_conn *postgresConnection(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() != nullptr ? db.driver()->handle() : QVariant();
    // The driver names libpq's connection by the struct's name, as its headers declare it.
    const char *type = handle.typeName();
    if (type != nullptr && (qstrcmp(type, "PGconn*") == 0 || qstrcmp(type, "pg_conn*") == 0))
        return *static_cast<PGconn *const *>(handle.constData());
    return nullptr;
}

QSqlError readRows(const QSqlDatabase &db, const QString &sql, const QVariantList &params,
                   const std::function<void(const SqlRow &)> &each, RowSource source)
{
    if (source == RowSource::Engine && db.driver() != nullptr) {
        PGconn *connection = postgresConnection(db);
        // A query of Qt SQL's whose rows are not all taken keeps the connection busy until the driver
        // discards them, which it does before its next statement: that one then goes through Qt SQL.
        if (connection != nullptr && PQtransactionStatus(connection) != PQTRANS_ACTIVE) {
            const QSqlError error = readPostgres(connection, sql, params, each);
            deliverNotifications(db.driver());
            return error;
        }
        const QVariant handle = connection != nullptr ? QVariant() : db.driver()->handle();
        const char *type = handle.typeName();
        if (type != nullptr && qstrcmp(type, "sqlite3*") == 0 && sqliteIsShared(db)) {
            if (sqlite3 *file = *static_cast<sqlite3 *const *>(handle.constData()))
                return readSqlite(file, sql, params, each);
        }
    }
    return readThroughQt(db, sql, params, each);
}
