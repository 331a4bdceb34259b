#pragma once

// A PostgreSQL server of the test's own: initdb into a temporary folder, postgres on a free port of
// 127.0.0.1, stopped when the object goes. It never relies on a server left running, and leaves none:
// the server gets SIGINT (a fast shutdown) when the test process ends in any way, a crash included, as
// its parent-death signal.
//
// PostgreSQL refuses to run as root, so a test run as root (the CI) starts it as the unprivileged
// account "nobody". Its superuser is kAdmin; the registers belong to kOwner, an ordinary role, so that
// what the tests do with a register needs no superuser. Both log in with a password that the test
// process's libpq reads from a password file of the fixture's (PGPASSFILE), as a user's would.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

class ThrowawayServer
{
public:
    static constexpr const char *kAdmin = "relubra_admin";
    static constexpr const char *kOwner = "relubra_owner";
    static constexpr const char *kPassword = "throwaway-secret";

    ThrowawayServer() = default;
    ~ThrowawayServer() { stop(); }
    ThrowawayServer(const ThrowawayServer &) = delete;
    ThrowawayServer &operator=(const ThrowawayServer &) = delete;

    // Where the server programs lie: RELUBRA_PG_BINDIR, the PATH, or Debian's versioned folder.
    static QString binDir()
    {
        if (const QByteArray dir = qgetenv("RELUBRA_PG_BINDIR"); !dir.isEmpty())
            return QString::fromLocal8Bit(dir);
        if (const QString found = QStandardPaths::findExecutable(QStringLiteral("initdb")); !found.isEmpty())
            return QFileInfo(found).absolutePath();
        QDir debian(QStringLiteral("/usr/lib/postgresql"));
        QStringList versions = debian.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(),
                  [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
        for (const QString &version : versions) {
            const QString dir = debian.filePath(version + QStringLiteral("/bin"));
            if (QFile::exists(dir + QStringLiteral("/initdb")))
                return dir;
        }
        return {};
    }

    // initdb, the server, the owner role. False with the reason in *error.
    bool start(QString *error)
    {
        if (!m_dir.isValid())
            return fail(error, QStringLiteral("no temporary folder"));
        m_bin = binDir();
        if (m_bin.isEmpty())
            return fail(error, QStringLiteral("the PostgreSQL server programs (initdb, postgres) are not "
                                              "installed: scripts/setup.sh installs them"));
        if (geteuid() == 0) {
            const passwd *nobody = getpwnam("nobody");
            if (!nobody)
                return fail(error, QStringLiteral("running as root, and there is no account \"nobody\" to "
                                                  "run the server as"));
            m_uid = nobody->pw_uid;
            m_gid = nobody->pw_gid;
            if (chown(QFile::encodeName(m_dir.path()).constData(), m_uid, m_gid) != 0)
                return fail(error, QStringLiteral("cannot hand the server's folder to nobody"));
        }
        const QString passwordFile = m_dir.filePath(QStringLiteral("pw"));
        if (!writeFile(passwordFile, QByteArray(kPassword) + '\n'))
            return fail(error, QStringLiteral("cannot write the superuser's password"));
        if (m_uid && chown(QFile::encodeName(passwordFile).constData(), m_uid, m_gid) != 0)
            return fail(error, QStringLiteral("cannot hand the password to nobody"));

        QProcess initdb;
        configure(initdb, false);
        initdb.start(
            m_bin + QStringLiteral("/initdb"),
            {QStringLiteral("-D"), dataDir(), QStringLiteral("-U"), QString::fromLatin1(kAdmin),
             QStringLiteral("--pwfile=") + passwordFile, QStringLiteral("--auth-local=scram-sha-256"),
             QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
             QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync"), QStringLiteral("-N")});
        if (!initdb.waitForFinished(120000) || initdb.exitCode() != 0)
            return fail(error, QStringLiteral("initdb failed: ") + QString::fromLocal8Bit(initdb.readAll()));

        // The password file of the test process: libpq reads it as it would a user's ~/.pgpass.
        m_passFile = QDir(m_dir.path()).filePath(QStringLiteral("pgpass"));
        if (!writeFile(m_passFile, QByteArray("127.0.0.1:*:*:*:") + kPassword + '\n') ||
            !QFile::setPermissions(m_passFile, QFile::ReadOwner | QFile::WriteOwner))
            return fail(error, QStringLiteral("cannot write the password file"));
        qputenv("PGPASSFILE", QFile::encodeName(m_passFile));

        for (int attempt = 0; attempt < 5; ++attempt) {
            m_port = freePort();
            if (m_port > 0 && launch(error))
                break;
            m_port = 0;
        }
        if (m_port == 0)
            return false;
        return admin({QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                          .arg(QLatin1StringView(kOwner), QLatin1StringView(kPassword))},
                     error);
    }

    // Stops the server: a fast shutdown, as pg_ctl -m fast would.
    void stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        resume(); // a paused server would not end
        ::kill(static_cast<pid_t>(m_server.processId()), SIGINT);
        if (!m_server.waitForFinished(30000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // Stops the server and starts it again on the same folder and port, as an administrator would.
    bool restart(QString *error)
    {
        stop();
        return launch(error);
    }

    // Stops every process of the server (SIGSTOP) without closing a connection: a server that hangs, as
    // one whose machine dropped off the network looks to its clients while their kernels still hold the
    // connections. resume() lets it go on.
    bool pause() { return signalProcesses(SIGSTOP); }
    bool resume() { return signalProcesses(SIGCONT); }

    bool running() const { return m_server.state() == QProcess::Running; }
    int port() const { return m_port; }

    // A new, empty database owned by kOwner (or owner); its name.
    QString createDatabase(const QString &owner = QString::fromLatin1(kOwner))
    {
        const QString name = QStringLiteral("r") + QString::number(++m_databases);
        QString error;
        if (!admin({QStringLiteral("CREATE DATABASE %1 OWNER %2 STRATEGY FILE_COPY").arg(name, owner)},
                   &error))
            qWarning("%s", qPrintable(error));
        return name;
    }

    // The URI the program would be given for database, as user.
    QString uri(const QString &database, const QString &user = QString::fromLatin1(kOwner)) const
    {
        return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3").arg(user).arg(m_port).arg(database);
    }

    // Runs statements on database as user, through a connection of its own.
    bool runSql(const QString &database, const QStringList &statements, QString *error = nullptr,
                const QString &user = QString::fromLatin1(kOwner)) const
    {
        bool ok = true;
        const QString name = QStringLiteral("throwaway-") + QUuid::createUuid().toString(QUuid::Id128);
        {
            QSqlDatabase db = connection(name, database, user);
            ok = db.open();
            if (!ok && error)
                *error = db.lastError().text();
            QSqlQuery q(db);
            for (const QString &sql : statements) {
                if (ok && !q.exec(sql)) {
                    ok = false;
                    if (error)
                        *error = sql + QStringLiteral(": ") + q.lastError().text();
                }
            }
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    // The rows of a query's first two columns, by a connection of its own.
    QList<QPair<QString, QString>> rows(const QString &database, const QString &sql) const
    {
        QList<QPair<QString, QString>> result;
        const QString name = QStringLiteral("throwaway-") + QUuid::createUuid().toString(QUuid::Id128);
        {
            QSqlDatabase db = connection(name, database, QString::fromLatin1(kOwner));
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sql)) {
                    while (q.next())
                        result.append({q.value(0).toString(), q.value(1).toString()});
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return result;
    }

    bool admin(const QStringList &statements, QString *error = nullptr) const
    {
        return runSql(QStringLiteral("postgres"), statements, error, QString::fromLatin1(kAdmin));
    }

    // A connection of Qt SQL's to database, added under name and not yet open.
    QSqlDatabase connection(const QString &name, const QString &database, const QString &user) const
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(m_port);
        db.setDatabaseName(database);
        db.setUserName(user);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        return db;
    }

private:
    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }

    // The postmaster first, so that it starts no backend meanwhile; on SIGCONT the backends first.
    bool signalProcesses(int signal)
    {
        const auto postmaster = static_cast<pid_t>(m_server.processId());
        if (postmaster <= 0)
            return false;
        QList<pid_t> backends;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool isPid = false;
            const pid_t pid = entry.toInt(&isPid);
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!isPid || !stat.open(QIODevice::ReadOnly))
                continue;
            // pid (name) state ppid ...: the name may hold blanks and parentheses, the last ")" ends it.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields[1].toInt() == postmaster)
                backends << pid;
        }
        if (signal == SIGSTOP && ::kill(postmaster, signal) != 0)
            return false;
        for (const pid_t pid : backends)
            ::kill(pid, signal);
        return signal == SIGSTOP || ::kill(postmaster, signal) == 0;
    }

    static bool fail(QString *error, const QString &why)
    {
        if (error)
            *error = why;
        return false;
    }

    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    static int freePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }

    // The child gives up root (when the test has it) and, for the server, asks the kernel for SIGINT
    // when the test process dies: set after the change of user, which would clear it.
    void configure(QProcess &process, bool isServer) const
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_dir.path());
        const uid_t uid = m_uid;
        const gid_t gid = m_gid;
        process.setChildProcessModifier([uid, gid, isServer] {
            if (uid != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
                ::_exit(127);
            if (isServer)
                ::prctl(PR_SET_PDEATHSIG, SIGINT);
        });
    }

    bool launch(QString *error)
    {
        configure(m_server, true);
        m_server.start(m_bin + QStringLiteral("/postgres"),
                       {QStringLiteral("-D"), dataDir(), QStringLiteral("-p"), QString::number(m_port),
                        QStringLiteral("-c"), QStringLiteral("listen_addresses=127.0.0.1"),
                        QStringLiteral("-c"), QStringLiteral("unix_socket_directories=") + m_dir.path(),
                        QStringLiteral("-c"), QStringLiteral("fsync=off"), QStringLiteral("-c"),
                        QStringLiteral("full_page_writes=off"), QStringLiteral("-c"),
                        QStringLiteral("max_connections=60"), QStringLiteral("-c"),
                        QStringLiteral("shared_buffers=32MB")});
        if (!m_server.waitForStarted(30000))
            return fail(error, QStringLiteral("postgres did not start: ") + m_server.errorString());
        // Ready when it takes a connection; a server that ended (its port taken meanwhile) is not.
        for (int i = 0; i < 300; ++i) {
            if (m_server.state() != QProcess::Running)
                return fail(error,
                            QStringLiteral("postgres ended: ") + QString::fromLocal8Bit(m_server.readAll()));
            if (admin({QStringLiteral("SELECT 1")}))
                return true;
            QThread::msleep(100);
        }
        stop();
        return fail(error, QStringLiteral("postgres took no connection within 30 s: ") +
                               QString::fromLocal8Bit(m_server.readAll()));
    }

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_passFile;
    QProcess m_server;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    int m_port = 0;
    int m_databases = 0;
};
