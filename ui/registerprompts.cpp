/*
 * Supplies the register window's default Prompts. Each callback opens a modal dialog on the given
 * parent and turns its outcome into a plain value (true or false, a text or std::nullopt, a file
 * name, a login), so the window never handles the dialogs itself. Message and input boxes take the
 * parent's font, plain text and the program's own button texts. refusalBox builds the warning for
 * a refusal, with its list of rows already expanded below the message.
 */
#include "text/stringtable.h"
#include "ui/dialogbuttons.h"
#include "ui/plaintext.h"
#include "ui/pointdetailsdialog.h"
#include "ui/registerwindow.h"
#include "ui/serverconnectiondialog.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>

// How the register window asks the user, where a test puts no answers of its own.
RegisterWindow::Prompts RegisterWindow::defaultPrompts()
{
    RegisterWindow::Prompts prompts;
    prompts.details = askDetails;
    prompts.confirm = [](QWidget *parent, const QString &question) {
        QMessageBox box(QMessageBox::Question, translated("strRegTitle"), question,
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setFont(parent->font());
        showPlainText(box);
        // No is the default, so Enter alone never confirms.
        box.setDefaultButton(QMessageBox::No);
        useOwnYesNoTexts(box);
        return box.exec() == QMessageBox::Yes;
    };
    prompts.note = [](QWidget *parent, const QString &label, const QString &start) -> std::optional<QString> {
        QInputDialog dialog(parent);
        dialog.setFont(parent->font());
        dialog.setWindowTitle(translated("strRegReplaced"));
        dialog.setLabelText(label);
        showPlainText(dialog);
        dialog.setTextValue(start);
        useOwnCancelText(dialog);
        // A cancel gives std::nullopt, which stays distinct from an accepted empty text.
        return dialog.exec() == QDialog::Accepted ? std::optional<QString>(dialog.textValue()) : std::nullopt;
    };
    prompts.csvFile = [](QWidget *parent, bool save) {
        const QString filter = QStringLiteral("CSV (*.csv)");
        // Saving suggests a file name, while opening starts with no directory of its own; a
        // cancelled dialog gives an empty string.
        return save ? QFileDialog::getSaveFileName(parent, translated("strRegExport"),
                                                   QStringLiteral("relubra-register.csv"), filter)
                    : QFileDialog::getOpenFileName(parent, translated("strRegImport"), {}, filter);
    };
    prompts.printer = [](QWidget *parent, QPrinter &printer) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    prompts.inform = [](QWidget *parent, const QString &message) {
        QMessageBox box(QMessageBox::Information, translated("strRegTitle"), message, QMessageBox::Ok,
                        parent);
        box.setFont(parent->font());
        showPlainText(box);
        box.exec();
    };
    prompts.refused = [](QWidget *parent, const QString &message, const QStringList &rows) {
        // The box is destroyed when the unique_ptr goes at the end of the statement.
        RegisterWindow::refusalBox(parent, message, rows)->exec();
    };
    prompts.registerFile = [](QWidget *parent) {
        return QFileDialog::getSaveFileName(parent, translated("strRegCopyTo"), QStringLiteral("relubra.db"),
                                            QStringLiteral("SQLite (*.db)"));
    };
    prompts.serverLogin = [](QWidget *parent, const ServerConnection &last) -> std::optional<ServerLogin> {
        ServerConnectionDialog dialog(last, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // The password is passed on with the connection; a cancelled dialog gives std::nullopt.
        return ServerLogin{dialog.connection(), dialog.password()};
    };
    return prompts;
}

std::unique_ptr<QMessageBox> RegisterWindow::refusalBox(QWidget *parent, const QString &message,
                                                        const QStringList &rows)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, translated("strRegTitle"), message,
                                             QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("dlgRefused"));
    showPlainText(*box);
    box->setDetailedText(rows.join(QLatin1Char('\n')));
    // The details open at once: the rows are the point of the message. A row without a blank to break
    // at (a header of another program's columns) still wraps inside the width.
    for (QAbstractButton *button : box->buttons()) {
        // The only button with ActionRole here is the one the box adds for its detailed text, so
        // clicking it opens the details before the box is shown.
        if (box->buttonRole(button) == QMessageBox::ActionRole)
            button->click();
    }
    // The details are shown in the box's QTextEdit; if none is found, the box keeps its own
    // wrapping.
    if (auto *details = box->findChild<QTextEdit *>()) {
        details->setLineWrapMode(QTextEdit::WidgetWidth);
        details->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // At least 80 average characters wide, so a long row needs fewer breaks.
        details->setMinimumWidth(details->fontMetrics().averageCharWidth() * 80);
    }
    return box;
}
