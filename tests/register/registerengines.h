#pragma once

// The register tests on either engine, chosen by RELUBRA_TEST_ENGINE: a file in a temporary folder
// (the default), or, with "postgresql", a database on a throwaway server of the test's own
// (tests/common/throwawayserver.h). CTest runs the store's tests both ways.

#include "register/serverconnection.h"
#include "register/sqldialect.h"
#include "throwawayserver.h"

#include <QHash>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

class TestRegisters
{
public:
    TestRegisters()
    {
        if (qgetenv("RELUBRA_TEST_ENGINE") == "postgresql")
            m_server = std::make_unique<ThrowawayServer>();
    }

    bool onServer() const { return m_server != nullptr; }
    RegisterEngine engine() const { return onServer() ? RegisterEngine::Postgres : RegisterEngine::Sqlite; }
    ThrowawayServer *server() const { return m_server.get(); }

    // Starts the server, where there is one; false with the reason in *error.
    bool start(QString *error) { return !m_server || m_server->start(error); }
    void stop()
    {
        if (m_server)
            m_server->stop();
    }

    // Where the register called name lies: a file of the temporary folder, or an empty database of the
    // server (the same one for the same name).
    QString location(const QString &name)
    {
        if (!m_server)
            return m_dir.filePath(name);
        auto found = m_databases.find(name);
        if (found == m_databases.end())
            found = m_databases.insert(name, m_server->createDatabase());
        return m_server->uri(*found);
    }

    // A file of the temporary folder, whatever the engine: a CSV to import, say.
    QString scratchFile(const QString &name) const { return m_dir.filePath(name); }

    // Runs statements on the register at location through a connection of its own, as another program
    // would.
    bool runSql(const QString &location, const QStringList &statements) const
    {
        if (m_server) {
            QString error;
            const bool ok = m_server->runSql(databaseOf(location), statements, &error);
            if (!ok)
                qWarning("%s", qPrintable(error));
            return ok;
        }
        bool ok = true;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            db.setDatabaseName(location);
            ok = db.open();
            QSqlQuery q(db);
            for (const QString &sql : statements)
                ok = ok && q.exec(sql);
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        return ok;
    }

    // A connection of Qt SQL's to the register at location, added under name and not yet open.
    QSqlDatabase connection(const QString &name, const QString &location) const
    {
        if (m_server)
            return m_server->connection(name, databaseOf(location),
                                        QString::fromLatin1(ThrowawayServer::kOwner));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(location);
        return db;
    }

    // Name and type of each column of table, as the engine names them.
    QMap<QString, QString> columns(const QString &location, const QString &table) const
    {
        QMap<QString, QString> columns;
        if (m_server) {
            for (const auto &[name, type] : m_server->rows(
                     databaseOf(location),
                     QStringLiteral("SELECT column_name, data_type FROM information_schema.columns WHERE "
                                    "table_schema = current_schema() AND table_name = '%1'")
                         .arg(table)))
                columns.insert(name, type);
            return columns;
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            db.setDatabaseName(location);
            if (db.open()) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
                while (q.next())
                    columns.insert(q.value(1).toString(), q.value(2).toString());
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        return columns;
    }

    // Every table of the register with its rows, as text: what "left as it was" compares on a server.
    QStringList contents(const QString &location) const
    {
        QStringList result;
        const QString database = databaseOf(location);
        for (const auto &[table, unused] :
             m_server->rows(database, QStringLiteral("SELECT tablename, '' FROM pg_catalog.pg_tables WHERE "
                                                     "schemaname = current_schema() ORDER BY tablename"))) {
            Q_UNUSED(unused)
            result << table;
            for (const auto &[row, unusedToo] : m_server->rows(
                     database, QStringLiteral("SELECT CAST(t AS TEXT), '' FROM %1 t ORDER BY 1").arg(table)))
                result << row;
        }
        return result;
    }

private:
    static QString databaseOf(const QString &location)
    {
        QString error;
        const auto server = serverConnectionFromUri(location, &error);
        return server ? server->database : QString();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ThrowawayServer> m_server;
    QHash<QString, QString> m_databases;
};
