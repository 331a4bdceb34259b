#include "register/duelist.h"
#include "reports/printing.h"
#include "settings/version.h"
#include "text/format.h"
#include "text/stringtable.h"
#include "ui/application.h"
#include "ui/registererrors.h"
#include "ui/registermodel.h"
#include "ui/registerwindow.h"
#include "ui/waitdialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QTableView>
#include <QTextDocument>
#include <atomic>

// The register window's actions on the selected points and on the register as a whole; each reports its
// own failure. What each does to the register is the layer's (register/registerservice.h).

namespace {

// A refused import lists this many bad rows, then how many more there are.
constexpr int kListedBadRows = 1000;

} // namespace

// A change that the server did not take, or may not have taken (out of reach, a commit cut off), is
// reported and offered again; the store finds one that it took after all. Any other failure shows the
// register as it is now and goes on to the caller.
bool RegisterWindow::storedOrOfferedAgain(const std::function<void()> &write)
{
    try {
        write();
        return true;
    } catch (const StoreFailure &failure) {
        if (!failure.problem().offeredAgain()) {
            Application::runReporting([this] { reload(); });
            throw;
        }
        Application::reportError(QString::fromUtf8(failure.what()));
    }
    return false;
}

bool RegisterWindow::writtenOrReported(const std::function<void()> &write)
{
    try {
        write();
        return true;
    } catch (const std::exception &error) {
        Application::reportError(QString::fromUtf8(error.what()));
    }
    return false;
}

void RegisterWindow::addCurrentBearing()
{
    if (m_readOnly)
        return;
    const Calculation calculation = m_currentCalculation();
    PointDetails start;
    start.designation = calculation.designation;
    // A point that could not be stored (its tag taken, the server out of reach) comes back in its form
    // as the user left it, for another try or Cancel.
    qint64 id = 0;
    for (bool stored = false; !stored;) {
        const std::optional<PointDetails> details = m_prompts.details(this, calculation.input, start);
        if (!details)
            return;
        const auto add = [&](RegisterStore &store) {
            return RegisterService(store).addPoint(calculation.input, calculation.result, *details,
                                                   QDate::currentDate());
        };
        std::optional<RegisterResult<qint64>> added;
        stored = writtenOrReported([&] { added = onStore(add); });
        start = *details;
        if (!stored)
            continue;
        if (!*added) {
            // Details that the register cannot hold end the action; the register's refusal asks again.
            if (added->problem().refusesDetails())
                throw StoreFailure(added->problem());
            Application::reportError(messageOf(added->problem()));
            stored = false;
            continue;
        }
        id = **added;
    }
    reload();
    if (m_model->rowOf(id) < 0) { // hidden by the filter: show everything, so that the new point is seen
        const QSignalBlocker area(m_area), state(m_state), text(m_filter);
        m_area->setCurrentIndex(0);
        m_state->setCurrentIndex(0);
        m_filter->clear();
        applyFilter();
    }
    selectPoint(id);
}

void RegisterWindow::openSelected()
{
    const LubricationPoint *p = m_model->pointAt(m_table->currentIndex().row());
    if (p == nullptr)
        return;
    const CalcInput input = p->input;
    const bool otherMethod = input.Method != m_currentCalculation().input.Method;
    m_openInputs(input);
    if (otherMethod)
        m_prompts.inform(this, translated("strRegOtherMethod"));
    if (QWidget *main = parentWidget()) {
        main->raise();
        main->activateWindow();
    }
}

void RegisterWindow::replaceSelected()
{
    const QList<LubricationPoint> selected = selectedPoints();
    // Several rows are a round's points: every one of them, as "Done today" records them.
    if (selected.size() > 1) {
        doneToday();
        return;
    }
    if (selected.isEmpty() || m_readOnly)
        return;
    const qint64 id = selected.front().id;
    const std::optional<LubricationPoint> read =
        onStore([id](RegisterStore &store) { return store.point(id); });
    if (!read)
        throw std::runtime_error(filledText("strRegFailed", {m_path, QStringLiteral("-")}).toStdString());
    // One entry a day: a point recorded today already (by another user, or a second click) is left as
    // it was, and the user is told who recorded it. With the row version as read, a point another user
    // changed otherwise meanwhile is refused and reported, and the window shows it as it is then. One
    // that the server did not take (out of reach, a commit cut off) asks again with its note; the store
    // finds one that it did take after all.
    QString typed;
    std::optional<Replacement> before;
    for (;;) {
        const std::optional<QString> note = m_prompts.note(
            this, filledText(isGunPoint(*read) ? "strRegGreasedNote" : "strRegReplacedNote", {read->tag}),
            typed);
        if (!note)
            return;
        typed = *note;
        const auto record = [&](RegisterStore &store) {
            return RegisterService(store).replacedToday(*read, *note, QDate::currentDate());
        };
        if (storedOrOfferedAgain([&] { before = taken(onStore(record)); }))
            break;
    }
    reload();
    if (!before)
        return;
    if (before->changedBy.isEmpty())
        m_prompts.inform(this, filledText("strRegRecordedToday", {read->tag}));
    else
        m_prompts.inform(this, filledText("strRegRecordedBy",
                                          {read->tag, before->changedBy,
                                           QLocale::system().toString(before->changedAt.toLocalTime().time(),
                                                                      QLocale::ShortFormat)}));
}

// As "Replaced today", for every selected point in one transaction ("Replaced today" with several rows
// selected comes here too). A point recorded today already stays as it was and is named; a point another
// user changed otherwise refuses the whole round, named, and the window shows the register as it is.
void RegisterWindow::doneToday()
{
    const QList<LubricationPoint> selected = selectedPoints();
    if (selected.isEmpty() || m_readOnly)
        return;
    const QString label =
        selected.size() == 1
            ? filledText(isGunPoint(selected.front()) ? "strRegGreasedNote" : "strRegReplacedNote",
                         {selected.front().tag})
            : filledText("strRegDoneNote", {static_cast<int>(selected.size())});
    QString typed;
    QStringList doneBefore;
    for (;;) {
        const std::optional<QString> note = m_prompts.note(this, label, typed);
        if (!note)
            return;
        typed = *note;
        const auto record = [&](RegisterStore &store) {
            return RegisterService(store).doneToday(selected, *note, QDate::currentDate());
        };
        std::optional<RegisterProblem> conflict;
        const auto done = [&] {
            RegisterResult<QStringList> recorded = onStore(record);
            if (!recorded && recorded.problem().kind == RegisterProblem::Kind::Conflict)
                conflict = recorded.problem();
            else
                doneBefore = taken(std::move(recorded));
        };
        if (!storedOrOfferedAgain(done))
            continue;
        if (conflict) {
            Application::runReporting([this] { reload(); });
            throw std::runtime_error(
                (conflict->detail + QStringLiteral(": ") + messageOf(*conflict)).toStdString());
        }
        break;
    }
    reload();
    if (!doneBefore.isEmpty())
        m_prompts.inform(this, filledText("strRegDoneBefore", {doneBefore.join(QStringLiteral(", "))}));
}

void RegisterWindow::deleteSelected()
{
    const LubricationPoint *p = m_model->pointAt(m_table->currentIndex().row());
    if (p == nullptr)
        return;
    const qint64 id = p->id;
    qint64 rowVersion = p->rowVersion;
    const QString tag = p->tag;
    if (!m_prompts.confirm(this, filledText("strRegDeleteAsk", {tag})))
        return;
    const auto remove = [this, id](qint64 version) {
        taken(onStore(
            [id, version](RegisterStore &store) { return RegisterService(store).deletePoint(id, version); }));
    };
    try {
        remove(rowVersion);
    } catch (const StoreFailure &failure) {
        if (failure.problem().kind != RegisterProblem::Kind::Conflict)
            throw;
        // Another user changed the point since it was chosen: shown as it is now, the question comes
        // again with who changed it; a point already gone needs no second question.
        reload();
        const std::optional<LubricationPoint> now =
            onStore([id](RegisterStore &store) { return store.point(id); });
        if (!now)
            return;
        if (!m_prompts.confirm(this, filledText("strRegDeleteChanged",
                                                {now->changedBy,
                                                 QLocale::system().toString(now->changedAt.toLocalTime(),
                                                                            QLocale::ShortFormat),
                                                 tag})))
            return;
        remove(now->rowVersion);
    }
    reload();
}

void RegisterWindow::showSheet()
{
    const LubricationPoint *p = m_model->pointAt(m_table->currentIndex().row());
    if (p == nullptr || !m_sheetAction)
        return;
    const LubricationPoint point = *p; // the action may show dialogs, after which the table reloads
    m_sheetAction(point);
}

void RegisterWindow::printDueList()
{
    const QDate today = QDate::currentDate();
    QTextDocument document;
    document.setHtml(dueListHtml(duePoints(m_model->allPoints(), today), today));
    QPrinter printer;
    if (!m_prompts.printer(this, printer))
        return;
    printDocument(printer, document, printFooterText(programTitle()), font().family());
}

void RegisterWindow::exportCsv()
{
    const QString path = m_prompts.csvFile(this, true);
    if (path.isEmpty())
        return;
    const QList<LubricationPoint> shown = m_model->shownPoints();
    taken(RegisterService::exportCsv(path, shown));
    const int all = static_cast<int>(m_model->allPoints().size());
    if (shown.size() == all)
        m_prompts.inform(this, filledText("strRegExported", {all}));
    else
        m_prompts.inform(
            this, filledText("strRegExportedShown", {static_cast<int>(shown.size()), all, filterText()}));
}

void RegisterWindow::importCsv()
{
    if (m_readOnly)
        return;
    const QString path = m_prompts.csvFile(this, false);
    if (path.isEmpty())
        return;
    const CsvImport import = importInBackground(path);
    if (import.read.cancelled)
        return;
    if (!import.unreadable.isEmpty())
        throw std::runtime_error(filledText("strRegFailed", {path, import.unreadable}).toStdString());
    const QStringList &errors = import.read.errors;
    if (!errors.isEmpty()) {
        QStringList rows = errors.mid(0, kListedBadRows);
        if (errors.size() > kListedBadRows)
            rows << QStringLiteral("...");
        const char *key = countedKey(errors.size(), "strRegImportBadOne", "strRegImportBad");
        m_prompts.refused(this, filledText(key, {static_cast<int>(errors.size())}), rows);
        return;
    }
    reload();
    m_prompts.inform(this, filledText("strRegImported", {static_cast<int>(import.read.count)}));
}

// A plant's file takes seconds to check and store: it is done on a thread of its own, on a connection of
// its own, while the window answers and a progress dialog offers Cancel, which stores nothing.
CsvImport RegisterWindow::importInBackground(const QString &path)
{
    ensureStore(); // the register is opened, or refused, here first
    std::atomic<int> step = 0;
    std::atomic<bool> cancelled = false;
    ImportOptions options;
    options.today = QDate::currentDate();
    options.existing = m_model->allPoints();
    options.progress = [&](qint64 read, qint64 total) {
        step = total > 0 ? static_cast<int>(read * kWaitSteps / total) : 0;
        return !cancelled;
    };
    WaitDialog wait;
    wait.text = translated("strRegImporting");
    wait.objectName = QStringLiteral("dlgImportProgress");
    wait.cancel = [&] { cancelled = true; };
    wait.progress = [&] { return step.load(); };
    // A server's register takes the login the window connected with.
    std::optional<RegisterResult<CsvImport>> imported;
    waitForOnItsOwnThread(
        this,
        [&, source = RegisterSource{m_path, m_login}] {
            imported = RegisterService::importCsv(source, path, options);
        },
        wait);
    return taken(*std::move(imported));
}
