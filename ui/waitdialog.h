#pragma once

// Waiting for a job that runs away from the window's thread: a call of the register's store on its
// thread, an import or a copy on a thread of their own. Input waits while the job runs, so that no second
// action starts halfway through the first; timers, painting and the server's notifications go on. A job
// that takes longer than kWaitDialogDelayMs shows so in a modal dialog, with Cancel where the job can be
// stopped, and with its progress where it tells it.

#include <QString>
#include <functional>

class QWidget;

// How soon the dialog shows; shorter jobs only hold the input back.
inline constexpr int kWaitDialogDelayMs = 400;
// The steps of a progress, and how often the dialog reads it.
inline constexpr int kWaitSteps = 1000;
inline constexpr int kWaitTickMs = 100;

struct WaitDialog
{
    QString text;
    QString objectName;
    // What Cancel (or Escape) does; none: no Cancel button.
    std::function<void()> cancel;
    // The steps of kWaitSteps done so far, from any thread; none: the dialog shows that it waits.
    std::function<int()> progress;
    // Called once this long after the job started, where it has not ended by then; 0: never.
    int deadlineMs = 0;
    std::function<void()> onDeadline;
};

// Hands the job to where it runs (StoreThread::post, say).
using JobPoster = std::function<void(std::function<void()> job)>;

// Runs job through post and returns once it has ended; what it throws is thrown here. The dialog exists,
// hidden, from the start: a test finds it by its name at once.
void waitFor(QWidget *parent, const JobPoster &post, const std::function<void()> &job,
             const WaitDialog &wait);

// The same on a thread of the job's own.
void waitForOnItsOwnThread(QWidget *parent, const std::function<void()> &job, const WaitDialog &wait);
