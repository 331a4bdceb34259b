#include "register/serverconnection.h"

#include "register/registerstore.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {

// A service's name goes into libpq's connection string; keeping it to these characters keeps it a name.
bool isServiceName(const QString &name)
{
    // Only 1 to 63 letters, digits, '_', '.' or '-' match: "plant" passes, while "a b", "" or a
    // name with a quote is refused.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.-]{1,63}$"));
    return pattern.match(name).hasMatch();
}

// The place the first password was found. InUser wins, because the parameter branch sets its value
// only while none is held yet.
enum class Password { None, InUser, InParameter };

// An address's passwords blanked, and where it held one (an empty one too). The address is read as
// text, so that one QUrl refuses loses none: the user part runs to the last '@' of it, wherever that
// is, so that a password holding '/', '?' or '#' is blanked whole too (a '@' of a database's name is
// written %40 where a port precedes it); a parameter's name is decoded as libpq decodes it.
QString blankPasswords(const QString &text, Password *held)
{
    *held = Password::None;
    QString blanked = text;
    const qsizetype authority = blanked.indexOf(QStringLiteral("://"));
    if (authority < 0)
        return blanked;
    const qsizetype start = authority + 3;
    qsizetype at = blanked.lastIndexOf(u'@');
    if (at >= start) {
        if (const qsizetype colon = blanked.indexOf(u':', start); colon >= 0 && colon < at) {
            blanked.remove(colon, at - colon);
            at = colon;
            *held = Password::InUser;
        }
    }
    // After a removal, at sits on the '@', so a '?' that was inside the removed password is no
    // longer searched.
    const qsizetype query = blanked.indexOf(u'?', at >= start ? at : start);
    if (query < 0)
        return blanked;
    const qsizetype fragment = blanked.indexOf(u'#', query);
    // The text between '?' and '#' (or the end) is split on '&'. An empty query gives one empty
    // item, which the join writes back as nothing.
    QStringList items = blanked.mid(query + 1, fragment < 0 ? -1 : fragment - query - 1).split(u'&');
    for (QString &item : items) {
        const QString key = item.section(u'=', 0, 0);
        // A key is compared decoded and trimmed, so "%70assword=x" and "Password=x" both become
        // "<key>=". A bare "password" with no '=' is blanked and counted as held too.
        if (QUrl::fromPercentEncoding(key.toUtf8())
                .trimmed()
                .compare(QStringLiteral("password"), Qt::CaseInsensitive) == 0) {
            item = key + u'=';
            if (*held == Password::None)
                *held = Password::InParameter;
        }
    }
    // Everything before the query, and any fragment, is kept exactly as it was.
    return blanked.left(query + 1) + items.join(u'&') + (fragment < 0 ? QString() : blanked.mid(fragment));
}

} // namespace

QString uriWithoutPassword(const QString &text)
{
    Password held = Password::None;
    return blankPasswords(text, &held);
}

QString tlsModeName(TlsMode mode)
{
    switch (mode) {
    case TlsMode::Default:
        // Returns empty for Default, so uri() writes no sslmode and the connection takes libpq's
        // prefer.
        return {};
    case TlsMode::Disable:
        return QStringLiteral("disable");
    case TlsMode::Require:
        return QStringLiteral("require");
    case TlsMode::VerifyFull:
        return QStringLiteral("verify-full");
    }
    return {};
}

std::optional<TlsMode> tlsModeFromName(const QString &name)
{
    // "prefer" is matched on its own because Default's name is empty. Since no mode's name is
    // empty, "sslmode=" gives nullopt and the address is refused.
    if (name == QStringLiteral("prefer"))
        return TlsMode::Default;
    for (TlsMode mode : {TlsMode::Disable, TlsMode::Require, TlsMode::VerifyFull}) {
        if (name == tlsModeName(mode))
            return mode;
    }
    return std::nullopt;
}

bool isServerUri(const QString &text)
{
    return text.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}

std::optional<ServerConnection> serverConnectionFromUri(const QString &text, QString *error)
{
    const auto refuse = [error](const QString &why) {
        *error = why;
        return std::nullopt;
    };
    if (!isServerUri(text))
        return refuse(QStringLiteral("not a postgresql:// address"));
    // Before anything else reads the address: what QUrl refuses it quotes whole, and an empty password
    // ("user:@host") it drops, where the user's text still had one in mind.
    Password held = Password::None;
    // Only held is used here. The blanked text is thrown away.
    blankPasswords(text, &held);
    switch (held) {
    case Password::None:
        break;
    case Password::InUser:
        return refuse(QStringLiteral("the address holds a password: leave it out and put it in libpq's "
                                     "password file (~/.pgpass) instead"));
    case Password::InParameter:
        return refuse(QStringLiteral("password= puts a password in the address: leave it out and put it in "
                                     "libpq's password file (~/.pgpass) instead"));
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return refuse(QStringLiteral("not a valid address: %1")
                          .arg(url.errorString().section(QStringLiteral("; source was"), 0, 0)));
    if (url.hasFragment())
        return refuse(QStringLiteral("an address of a register has no #fragment"));

    ServerConnection c;
    c.host = url.host(QUrl::FullyDecoded);
    // With no port in the address this is 0, which the struct takes as libpq's default.
    c.port = url.port(0);
    c.user = url.userName(QUrl::FullyDecoded);
    QString path = url.path(QUrl::FullyDecoded);
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    // "/plant" gives "plant", and "" or "/" gives an empty database. "/a/b" is refused.
    if (path.contains(u'/'))
        return refuse(QStringLiteral("a database's name has no \"/\""));
    c.database = path;
    const QUrlQuery query(url);
    // Items are read in order, so a repeated sslmode or service keeps the last value. The first
    // bad item ends the parse.
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QStringLiteral("sslmode")) {
            const auto mode = tlsModeFromName(value);
            if (!mode)
                return refuse(
                    QStringLiteral("sslmode=%1: the register knows prefer, disable, require and verify-full")
                        .arg(value));
            c.tls = *mode;
        } else if (key == QStringLiteral("connect_timeout")) {
            bool isNumber = false;
            const int seconds = value.toInt(&isNumber);
            if (!isNumber)
                return refuse(QStringLiteral("connect_timeout=%1 is no number of seconds").arg(value));
            // libpq's 0 (or less) waits for ever; the program never does.
            c.connectTimeout = seconds > 0 && seconds < RegisterStore::kConnectTimeoutSeconds ? seconds : 0;
        } else if (key == QStringLiteral("service")) {
            if (!isServiceName(value))
                return refuse(QStringLiteral("service=%1 is no service's name").arg(value));
            c.service = value;
        } else {
            return refuse(
                QStringLiteral("%1= is no parameter the register takes (sslmode, service, connect_timeout)")
                    .arg(key));
        }
    }
    return c;
}

QString ServerConnection::uri() const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    // An empty authority still needs its "//": QUrl leaves it out without a host.
    url.setHost(host.isEmpty() ? QString() : host);
    if (!user.isEmpty())
        url.setUserName(user);
    if (port > 0)
        url.setPort(port);
    url.setPath(QStringLiteral("/") + database);
    QUrlQuery query;
    if (tls != TlsMode::Default)
        query.addQueryItem(QStringLiteral("sslmode"), tlsModeName(tls));
    if (!service.isEmpty())
        query.addQueryItem(QStringLiteral("service"), service);
    if (connectTimeout > 0)
        query.addQueryItem(QStringLiteral("connect_timeout"), QString::number(connectTimeout));
    url.setQuery(query);
    // Fully encoded, so a user or database name holding '@' or '/' is percent-encoded and decodes
    // back the same through serverConnectionFromUri.
    QString text = url.toString(QUrl::FullyEncoded);
    if (!text.startsWith(QStringLiteral("postgresql://")))
        text.replace(0, int(QStringLiteral("postgresql:").size()), QStringLiteral("postgresql://"));
    return text;
}

QString ServerConnection::displayName() const
{
    QString name;
    if (!user.isEmpty())
        name += user + u'@';
    // User "ann", no host, port 5433 and database "plant" read as "ann@localhost:5433/plant".
    name += host.isEmpty() ? QStringLiteral("localhost") : host;
    if (port > 0)
        name += u':' + QString::number(port);
    name += u'/' + database;
    // With host, database and user all empty, only "service=plant" is shown, whatever the port.
    // Otherwise the service is appended, as in "ann@db/plant (service=plant)".
    if (!service.isEmpty())
        name = host.isEmpty() && database.isEmpty() && user.isEmpty()
                   ? QStringLiteral("service=") + service
                   : name + QStringLiteral(" (service=") + service + u')';
    return name;
}
