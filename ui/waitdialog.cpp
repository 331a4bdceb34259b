/*
 * Runs a job elsewhere and waits for it on the window's thread in two stages. First comes an event
 * loop that holds back user input for kWaitDialogDelayMs. If the job is still running after that,
 * a modal progress dialog is shown with a second loop of its own. The job's end comes back as a
 * queued call on relay, which sets done and quits whichever loop is running. An exception is
 * carried across in failure and rethrown once waiting is over. waitForOnItsOwnThread supplies a
 * poster that starts a new QThread and joins it on return.
 */
#include "ui/waitdialog.h"

#include "text/stringtable.h"
#include "ui/dialogbuttons.h"
#include "ui/plaintext.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <memory>

namespace {

// The dialog, hidden until the job has taken kWaitDialogDelayMs; tick reads the job's progress.
void prepare(QProgressDialog &dialog, QTimer &tick, const WaitDialog &wait)
{
    dialog.setObjectName(wait.objectName);
    dialog.setWindowTitle(translated("strRegTitle"));
    dialog.setWindowModality(Qt::ApplicationModal);
    // With autoReset and autoClose off, reaching kWaitSteps neither hides nor resets the dialog;
    // only waitFor's return ends it.
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setMinimumDuration(kWaitDialogDelayMs);
    if (wait.cancel)
        QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, wait.cancel);
    else
        dialog.setCancelButton(nullptr);
    if (!wait.progress)
        return;
    dialog.setValue(0);
    QObject::connect(&tick, &QTimer::timeout, &dialog, [&dialog, &wait] {
        dialog.setValue(wait.progress());
        if (dialog.wasCanceled()) // Escape as well as the button
            wait.cancel();
    });
    tick.start(kWaitTickMs);
}

} // namespace

void waitFor(QWidget *parent, const JobPoster &post, const std::function<void()> &job, const WaitDialog &wait)
{
    std::exception_ptr failure;
    bool done = false;
    QEventLoop *waiting = nullptr;
    QObject relay; // on this thread: where the job's thread says that it has ended
    const auto ended = [&] {
        done = true;
        // waiting is null between the two loops. A call that lands then only sets done, which
        // keeps the second loop from starting.
        if (waiting != nullptr)
            waiting->quit();
    };
    QElapsedTimer clock;
    clock.start();
    QProgressDialog dialog(wait.text, cancelText(), 0, wait.progress ? kWaitSteps : 0, parent);
    showPlainText(dialog);
    QTimer tick;
    prepare(dialog, tick, wait);
    post([&] {
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued to relay's thread, so done and waiting are only touched on the window's thread.
        // The job captures this frame by reference, and the loops do not let waitFor return before
        // ended has run.
        QMetaObject::invokeMethod(&relay, ended, Qt::QueuedConnection);
    });
    {
        QEventLoop first;
        waiting = &first;
        QTimer::singleShot(kWaitDialogDelayMs, &first, &QEventLoop::quit);
        first.exec(QEventLoop::ExcludeUserInputEvents);
        waiting = nullptr;
    }
    if (!done) {
        QEventLoop second;
        if (wait.onDeadline)
            QTimer::singleShot(std::max<qint64>(0, wait.deadlineMs - clock.elapsed()), &second,
                               wait.onDeadline);
        waiting = &second;
        dialog.show();
        // show() may process events in which the job's end arrives, so done is checked again
        // instead of entering a loop whose quit already happened.
        if (!done)
            second.exec();
        waiting = nullptr;
    }
    if (failure)
        std::rethrow_exception(failure);
}

void waitForOnItsOwnThread(QWidget *parent, const std::function<void()> &job, const WaitDialog &wait)
{
    std::unique_ptr<QThread> worker;
    // The thread ends right after it has told that the job ended, thrown or not; it is waited for
    // before it goes.
    struct Join
    {
        std::unique_ptr<QThread> &thread;
        // worker is declared before join and so is destroyed after it. The thread has therefore
        // finished before the unique_ptr deletes it, also when waitFor rethrows.
        ~Join()
        {
            if (thread)
                thread->wait();
        }
    } join{worker};
    const auto start = [&](std::function<void()> run) {
        // Each post replaces worker with a new thread that runs the job, and starts it.
        worker.reset(QThread::create(std::move(run)));
        worker->start();
    };
    waitFor(parent, start, job, wait);
}
