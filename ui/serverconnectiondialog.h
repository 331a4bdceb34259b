#pragma once

// "Open shared register...": where a team's register lies on a PostgreSQL server (host, port, database,
// user and TLS mode, or a service of libpq's service file) and the password for this connection. The
// password leaves the dialog only through password(), for the one connection; nothing keeps it. Left
// empty, libpq looks in its password file.

#include "register/serverconnection.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class ServerConnectionDialog : public QDialog
{
    Q_OBJECT
public:
    // Filled with last, the connection the settings remember.
    explicit ServerConnectionDialog(const ServerConnection &last, QWidget *parent = nullptr);

    ServerConnection connection() const;
    QString password() const;

private:
    void check();

    QLineEdit *m_host = nullptr;
    QSpinBox *m_port = nullptr;
    QLineEdit *m_database = nullptr;
    QLineEdit *m_user = nullptr;
    QComboBox *m_tls = nullptr;
    QLineEdit *m_service = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_problem = nullptr;
    QPushButton *m_connect = nullptr;
    int m_connectTimeout = 0; // the remembered address's, which no field shows
};
