#pragma once

// Where a team's register lies on a PostgreSQL server, and how to reach it. What the program keeps of a
// connection (the settings, the window's title, messages) never holds its password: libpq reads one from
// its password file or its environment, or the window asks for it each time it connects.
//
// A connection is written as libpq's URI, postgresql://user@host:port/database?sslmode=require, or with a
// service of libpq's service file, postgresql:///?service=plant (or postgresql://?service=plant); the
// command line's --register takes it wherever it takes a register file.

#include <QString>
#include <optional>

// libpq's sslmode, of the modes a user chooses among; Default leaves libpq's own default (prefer), which
// sslmode=prefer names.
enum class TlsMode { Default = 0, Disable = 1, Require = 2, VerifyFull = 3 };

struct ServerConnection
{
    QString host;     // empty: libpq's default (the service's, or the local socket)
    int port = 0;     // 0: libpq's default
    QString database; // empty: libpq's default (the user's name)
    QString user;     // empty: libpq's default (the login name)
    TlsMode tls = TlsMode::Default;
    QString service; // a section of libpq's service file; empty for none
    // Seconds a connection is given, below the program's own (RegisterStore::kConnectTimeoutSeconds);
    // 0 for that.
    int connectTimeout = 0;

    // postgresql://... as parsed by serverConnectionFromUri; never with a password.
    QString uri() const;
    // user@host:port/database, or service=name, for a window's title and messages.
    QString displayName() const;
    bool operator==(const ServerConnection &) const = default;
};

// Whether text names a register on a server rather than a file.
bool isServerUri(const QString &text);

// text as a message may quote it: a password in its user part or a password= parameter left blank,
// read as libpq would read the address, whether or not the rest of it is a valid URI.
QString uriWithoutPassword(const QString &text);

// Parses a postgresql:// or postgres:// URI. A password in it is refused (a command line is seen by every
// user of the machine and kept in shell histories); so are parameters other than sslmode, service and
// connect_timeout, which it could not keep. A connect_timeout is held to the program's own, which no
// server's address may lengthen: every call to a server gives up after it. On failure returns nothing
// and puts the reason in *error.
std::optional<ServerConnection> serverConnectionFromUri(const QString &text, QString *error);

QString tlsModeName(TlsMode mode); // libpq's word: "disable", "require", "verify-full"; empty for Default
std::optional<TlsMode> tlsModeFromName(const QString &name);
