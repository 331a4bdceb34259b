/*
 * Runs posted jobs one after another on a thread of its own, through a QObject that lives there
 * and receives them as queued calls, and lets another thread cut short the job that is running on
 * the store. post marks a job as running under the mutex, and abandon acts only while that mark is
 * set; setStore swaps the store under the same mutex, so abandon never reaches a store that is
 * being replaced.
 */
#include "register/storethread.h"

#include <QMetaObject>

StoreThread::StoreThread() : m_context(std::make_unique<QObject>())
{
    m_thread.setObjectName(QStringLiteral("register store"));
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

StoreThread::~StoreThread()
{
    // The hanging call must fail before the closing job is queued behind it, or wait() below would
    // wait on it.
    abandon(RegisterStore::Abandon::Cancelled);
    // Queued behind every earlier job, so the store is destroyed on its own thread once they are
    // done.
    post([this] { setStore(nullptr); });
    m_thread.quit();
    m_thread.wait();
}

void StoreThread::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, job = std::move(job)] {
            {
                const std::lock_guard lock(m_mutex);
                // Set and cleared under the mutex, so abandon() sees exactly whether a job is
                // between these two points.
                m_running = true;
            }
            job();
            const std::lock_guard lock(m_mutex);
            m_running = false;
        },
        Qt::QueuedConnection);
}

void StoreThread::setStore(std::unique_ptr<RegisterStore> store)
{
    std::unique_ptr<RegisterStore> old;
    {
        const std::lock_guard lock(m_mutex);
        // The old store lives on in old and is destroyed only after the lock is released, so
        // closing it never holds up abandon() on another thread.
        old = std::exchange(m_store, std::move(store));
    }
}

void StoreThread::abandon(RegisterStore::Abandon why)
{
    const std::lock_guard lock(m_mutex);
    // The mutex stays held through the call, so setStore cannot destroy the store while it is
    // being abandoned.
    if (m_running && m_store)
        m_store->abandonConnection(why);
}
