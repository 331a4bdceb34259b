#pragma once

// The register window: every lubrication point of the plant in one table, with its setting and when it
// is due. A window of its own beside the main window, opened from the Options menu.
//
// The main window hands it two things: its current calculation (for "Add the current bearing") and a
// way to load a point's inputs back into it ("Open"). Everything the window stores goes through the
// register's store; the window keeps no point that the store does not hold, and reloads from it each
// time it is activated, so that a second program on the same file is seen. A server's register tells
// the window of other users' changes, and the window reads again only the points whose row version moved.
//
// The store lives on a thread of its own (register/storethread.h) and the window reaches it only through
// onStore(): a call runs there while the window goes on drawing itself; input waits until it ends, and a
// call that takes longer shows a dialog, with Cancel for a server. A server that leaves a call
// unanswered for RegisterStore::kConnectTimeoutSeconds has it abandoned, and the action reports it.
//
// Each action that can fail (a refused file, a tag already taken, a file that cannot be written) ends at
// its slot through Application::runReporting: the message goes to the general error report.

#include "engine/definitions.h"
#include "register/lubricationpoint.h"
#include "register/registerlocation.h"
#include "register/registerservice.h"
#include "register/registerstore.h"
#include "register/serverconnection.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QSplitter;
class QTableView;
class RegisterModel;
class StoreThread;
struct CsvImport;

class RegisterWindow : public QWidget
{
    Q_OBJECT
public:
    struct Calculation
    {
        CalcInput input;
        CalcResult result;
        QString designation; // the bearing's designation while the inputs are still its own; else empty
    };

    // How the window asks the user; a test puts its answers in their place.
    struct Prompts
    {
        // The details of a new point for the calculation's inputs, starting from start: the bearing's
        // designation, or all the user gave before, when storing it failed; nullopt when cancelled.
        std::function<std::optional<PointDetails>(QWidget *, const CalcInput &input,
                                                  const PointDetails &start)>
            details;
        std::function<bool(QWidget *, const QString &question)> confirm;
        // The note of a replacement, starting from start (the note that could not be stored); nullopt
        // when cancelled.
        std::function<std::optional<QString>(QWidget *, const QString &label, const QString &start)> note;
        // A CSV file to write (save) or read; empty when cancelled.
        std::function<QString(QWidget *, bool save)> csvFile;
        // Sets up the printer for the due list; false when cancelled.
        std::function<bool(QWidget *, QPrinter &)> printer;
        std::function<void(QWidget *, const QString &message)> inform;
        // A refused import: what happened, and every bad row.
        std::function<void(QWidget *, const QString &message, const QStringList &rows)> refused;
        // A shared register's connection, starting from the last one; nullopt when cancelled.
        std::function<std::optional<ServerLogin>(QWidget *, const ServerConnection &last)> serverLogin;
        // A new register file to copy into; empty when cancelled.
        std::function<QString(QWidget *)> registerFile;
    };

    RegisterWindow(const RegisterLocation &location, std::function<Calculation()> currentCalculation,
                   std::function<void(const CalcInput &)> openInputs, QWidget *parent = nullptr);
    ~RegisterWindow() override;

    void setPrompts(const Prompts &prompts);
    // What "Calculation sheet" does with the selected point; without it the button stays hidden.
    void setSheetAction(std::function<void(const LubricationPoint &)> action);
    // Where the settings keep the last shared register's URI (never its password).
    void setServerMemory(std::function<QString()> last, std::function<void(const QString &uri)> remember);
    QString registerPath() const { return m_path; }
    // Opened read only: its folder or file takes no change, or the server allows this user no change,
    // or the server's register is of a newer program's schema. Adding, replacing, deleting and
    // importing are off, and the window says why.
    bool isReadOnly() const { return m_readOnly; }

    // The message of a refused import: the rows in a scrolling, wrapping detail, so that no row is cut
    // off at the edge of the box however long it is.
    static std::unique_ptr<QMessageBox> refusalBox(QWidget *parent, const QString &message,
                                                   const QStringList &rows);

    // Opens the register (a refused file goes to the error report and the window stays hidden) and shows
    // the window, or brings it to the front. Returns whether it is on show.
    bool showRegister();
    void reload();
    // Every text of the window in the interface language; nothing else.
    void retranslate();
    // The interface font's family on the window and on the dialogs it opens.
    void setFontName(const QString &name);

    RegisterModel *model() const { return m_model; }
    // The point of the current row; 0 for none.
    qint64 selectedId() const;
    void selectPoint(qint64 id);

    // The buttons' actions; each reports its own failure.
    void addCurrentBearing();
    void openSelected();
    void replaceSelected();
    void deleteSelected();
    void showSheet();
    void printDueList();
    void exportCsv();
    void importCsv();
    // "Open shared register...": the connection dialog, then the register on the server in this window.
    void openSharedRegister();
    // "Copy this register to...": a file's register into an empty one on a server, a server's into a
    // new file; all or nothing, history included.
    void copyRegister();

    // The round (registerwindow_round.cpp): the route list and the cartridge demand of every point,
    // the labels of the selected ones, and "Done today" on the selected points in one transaction.
    void showRouteList();
    void showLabels();
    void showDemand();
    void doneToday();
    // The selected points in the order of the table; the current one alone where no row is selected.
    QList<LubricationPoint> selectedPoints() const;

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override; // Escape closes the window

private:
    static Prompts defaultPrompts(); // registerprompts.cpp
    void setupControls();
    QHBoxLayout *setupFilters();
    QSplitter *setupTable();
    // The buttons, the count and the read-only notice: the row of what acts on the selected points, and
    // the row of the register as a whole.
    std::pair<QHBoxLayout *, QHBoxLayout *> setupButtons();
    void connectControls();
    void fitWidthToTable();
    void fitButtonsToCaptions();
    void applyFilter();
    void onFilterReturnPressed();
    void fillAreas(const QList<LubricationPoint> &points);
    PointFilter currentFilter() const;
    void showDetails();
    QString detailsText() const;
    QString countText() const;
    QString filterText() const;
    void updateButtons();
    // Runs job(RegisterStore &) on the store's thread and returns what it returns, the register opened
    // first where it is not yet; a RegisterError ends it with its message in the interface language. Every
    // call of the window to its store goes through here (registerwindow_store.cpp).
    template <typename Job> auto onStore(Job &&job);
    void runOnStore(const std::function<void(RegisterStore &)> &job);
    // Waits for job on thread (ui/waitdialog.h); its exception comes back here.
    // name: the register waited for, as the dialog names it; cancellable: whether its Cancel can end the
    // call (a server's statement; not the connecting, which its own timeout ends).
    void awaitOn(StoreThread &thread, const std::function<void()> &job, const QString &name,
                 bool cancellable);
    void ensureStore();
    // Opens the register at source on a new store thread, which replaces the window's once it opened.
    void openStore(const RegisterSource &source, RegisterStore::OpenMode mode, const QString &name);
    // The shared register the settings remember, for the connection dialog to start from.
    ServerConnection lastServer() const;
    void onRegisterChanged();
    void refreshChanged();
    // Runs a write of an action whose form is asked for again when it fails: the failure is reported
    // here, and false tells the action to ask again with what the user gave.
    bool writtenOrReported(const std::function<void()> &write);
    // As writtenOrReported for a change the server did not or may not have taken; any other failure goes
    // on to the caller after the window shows the register as it is.
    bool storedOrOfferedAgain(const std::function<void()> &write);
    // A button that runs action, its failure reported.
    QPushButton *actionButton(const char *name, void (RegisterWindow::*action)());
    QString readOnlyText() const;
    CsvImport importInBackground(const QString &path);
    QHBoxLayout *setupRoundControls(QHBoxLayout *pointButtons);
    void retranslateRound();
    void updateRoundButtons();

    QString m_path;
    bool m_readOnly = false;
    std::function<Calculation()> m_currentCalculation;
    std::function<void(const CalcInput &)> m_openInputs;
    std::function<void(const LubricationPoint &)> m_sheetAction;
    Prompts m_prompts;
    // The open shared register's login, for the connections of the import's thread; kept in memory
    // for as long as the register is open, never written anywhere.
    std::optional<ServerLogin> m_login;
    std::function<QString()> m_lastServer;
    std::function<void(const QString &)> m_rememberServer;
    std::unique_ptr<StoreThread> m_storeThread; // holds the store once it is open
    // What the window shows of the open store, taken when it opened: the store itself is its thread's.
    struct StoreFacts
    {
        QString path, displayName;
        bool onServer = false;
        RegisterStore::Access access = RegisterStore::Access::Write;
    };
    std::optional<StoreFacts> m_facts; // set while a store is open
    int m_storeCalls = 0;              // store calls being waited for
    bool m_changesPending = false;     // a change reported while one was waited for
    RegisterModel *m_model = nullptr;
    qint64 m_loadedVersion = -1;                  // the store's data version when the points were last read
    std::optional<LubricationPoint> m_shownPoint; // in the details, with its history

    QLabel *m_filterLabel = nullptr;
    QLineEdit *m_filter = nullptr;
    QLabel *m_areaLabel = nullptr;
    QComboBox *m_area = nullptr;
    QLabel *m_stateLabel = nullptr;
    QComboBox *m_state = nullptr;
    QTableView *m_table = nullptr;
    QPlainTextEdit *m_details = nullptr;
    QLabel *m_countLabel = nullptr;
    QLabel *m_readOnlyLabel = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_openButton = nullptr;
    QPushButton *m_replacedButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_sheetButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_exportButton = nullptr;
    QPushButton *m_importButton = nullptr;
    QPushButton *m_openSharedButton = nullptr;
    QPushButton *m_copyButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_doneButton = nullptr;
    QPushButton *m_routeButton = nullptr;
    QPushButton *m_labelsButton = nullptr;
    QPushButton *m_demandButton = nullptr;
};

template <typename Job> auto RegisterWindow::onStore(Job &&job)
{
    using Result = std::invoke_result_t<Job &, RegisterStore &>;
    if constexpr (std::is_void_v<Result>) {
        runOnStore(job);
    } else {
        std::optional<Result> result;
        runOnStore([&](RegisterStore &store) { result.emplace(job(store)); });
        return *std::move(result);
    }
}
