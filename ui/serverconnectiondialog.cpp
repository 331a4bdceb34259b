/*
 * Builds the shared-register connection form from the remembered connection and keeps its Connect
 * button in step with whether the typed address can be read. The constructor fills each field from
 * last and connects the four text fields' textChanged to check(). check() builds a
 * ServerConnection through connection() and runs its URI through serverConnectionFromUri, so the
 * form refuses exactly what a command-line URI would. Apart from the constructor's own call, only
 * those four text fields re-run check(). The password never enters connection() and is read
 * separately through password().
 */
#include "ui/serverconnectiondialog.h"

#include "text/stringtable.h"
#include "text/texttools.h"
#include "ui/dialogbuttons.h"
#include "ui/keyboardaccess.h"
#include "ui/named.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The TLS modes in the order of the list, each with its language key.
constexpr std::pair<TlsMode, const char *> kTlsModes[] = {
    {TlsMode::Default, "strSrvTlsDefault"},
    {TlsMode::Disable, "strSrvTlsDisable"},
    {TlsMode::Require, "strSrvTlsRequire"},
    {TlsMode::VerifyFull, "strSrvTlsVerify"},
};

// A label's caption as a screen reader should say it.
QString withoutColon(const QString &label)
{
    QString caption = withoutMnemonic(label);
    // Strips trailing colons, blanks and full-width colons (U+FF1A) in any mix, so "Host :"
    // becomes "Host"; a caption made only of these ends empty.
    while (caption.endsWith(QLatin1Char(':')) || caption.endsWith(QLatin1Char(' ')) ||
           caption.endsWith(QChar(0xFF1A)))
        caption.chop(1);
    return caption;
}

} // namespace

ServerConnectionDialog::ServerConnectionDialog(const ServerConnection &last, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgOpenShared"));
    // Set before the final check(), because check() goes through connection(), which copies this
    // value into the address it tests.
    m_connectTimeout = last.connectTimeout;
    if (parent != nullptr)
        setFont(parent->font()); // a window of its own takes no font from its parent
    setWindowTitle(withoutColon(translated("strSrvTitle")));
    auto *form = new QFormLayout;
    // Each text field gets a label whose buddy is the field, so the label's mnemonic moves focus
    // to it. Its accessible name comes from the same key without the colon. The field is returned
    // so that each caller can create, label and assign it in one line.
    const auto line = [&](QLineEdit *edit, const char *key) {
        auto *label = new QLabel(translated(key), this);
        label->setBuddy(edit);
        edit->setAccessibleName(withoutColon(translated(key)));
        form->addRow(label, edit);
        return edit;
    };
    m_host = line(named(new QLineEdit(last.host, this), "edHost"), "strSrvHost");
    m_port = named(new QSpinBox(this), "spedPort");
    m_port->setRange(0, 65535);
    // 0 is libpq's own default port, shown as the number it stands for.
    m_port->setSpecialValueText(QStringLiteral("5432"));
    // Set after setRange, because a QSpinBox starts at 0 to 99 and would clamp a remembered port
    // such as 5433 to 99.
    m_port->setValue(last.port);
    m_port->setAccessibleName(withoutColon(translated("strSrvPort")));
    auto *portLabel = new QLabel(translated("strSrvPort"), this);
    portLabel->setBuddy(m_port);
    form->addRow(portLabel, m_port);
    m_database = line(named(new QLineEdit(last.database, this), "edDatabase"), "strSrvDatabase");
    m_user = line(named(new QLineEdit(last.user, this), "edUser"), "strSrvUser");
    m_tls = named(new QComboBox(this), "cbTls");
    // The first addItem makes index 0 current, so a remembered mode that matches no entry leaves
    // Default selected.
    for (const auto &[mode, key] : kTlsModes) {
        m_tls->addItem(translated(key));
        if (mode == last.tls)
            m_tls->setCurrentIndex(m_tls->count() - 1);
    }
    m_tls->setAccessibleName(withoutColon(translated("strSrvTls")));
    auto *tlsLabel = new QLabel(translated("strSrvTls"), this);
    tlsLabel->setBuddy(m_tls);
    form->addRow(tlsLabel, m_tls);
    m_service = line(named(new QLineEdit(last.service, this), "edService"), "strSrvService");
    m_password = line(named(new QLineEdit(this), "edPassword"), "strSrvPassword");
    m_password->setEchoMode(QLineEdit::Password);
    auto *note = named(new QLabel(translated("strSrvPasswordNote"), this), "labPasswordNote");
    note->setWordWrap(true);
    m_problem = named(new QLabel(this), "labProblem");
    m_problem->setWordWrap(true);
    m_problem->setTextFormat(Qt::PlainText); // it names the host, the database and the user as typed

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    useOwnCancelText(buttons);
    m_connect = buttons->button(QDialogButtonBox::Ok);
    m_connect->setObjectName(QStringLiteral("bnConnect"));
    m_connect->setText(translated("strSrvConnect"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Only these four fields re-run check(); a changed port or TLS mode is tested the next time
    // one of them changes.
    for (QLineEdit *edit : {m_host, m_database, m_user, m_service})
        connect(edit, &QLineEdit::textChanged, this, &ServerConnectionDialog::check);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    setMinimumWidth(460);
    assignMnemonics(this, {}, CaselessCaptions::Bracketed);
    // Sets the problem text and Connect's state before the dialog shows, so an empty remembered
    // connection opens with Connect disabled and the need for a database already stated.
    check();
    // Where a connection was remembered, only its password is missing.
    (last.database.isEmpty() && last.service.isEmpty() ? static_cast<QWidget *>(m_host) : m_password)
        ->setFocus();
}

ServerConnection ServerConnectionDialog::connection() const
{
    ServerConnection c;
    // Text fields are trimmed, so " db " is sent as "db"; the password is left as typed.
    c.host = m_host->text().trimmed();
    c.port = m_port->value();
    c.database = m_database->text().trimmed();
    c.user = m_user->text().trimmed();
    // The clamp keeps the index inside kTlsModes; an empty combo's -1 reads as index 0, Default.
    c.tls = kTlsModes[std::clamp(m_tls->currentIndex(), 0, int(std::size(kTlsModes)) - 1)].first;
    c.service = m_service->text().trimmed();
    c.connectTimeout = m_connectTimeout;
    return c;
}

QString ServerConnectionDialog::password() const
{
    return m_password->text();
}

void ServerConnectionDialog::check()
{
    // The address goes through the same reading as a URI on the command line, so that both refuse alike.
    QString problem;
    const ServerConnection c = connection();
    // Without a database or a service no URI is built. Otherwise serverConnectionFromUri's own
    // reason for refusal is shown as it stands.
    if (c.database.isEmpty() && c.service.isEmpty())
        problem = translated("strSrvNeedsDatabase");
    else if (QString why; !serverConnectionFromUri(c.uri(), &why))
        problem = why;
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    // Connect is enabled exactly when no problem is shown.
    m_connect->setEnabled(problem.isEmpty());
}
