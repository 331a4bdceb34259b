#pragma once

// The register's store on a thread of its own. Qt SQL lets a connection be used only by the thread that
// opened it, and a server's statement can wait for seconds; with the store here, a window hands it its
// calls one after the other and goes on drawing itself meanwhile. The server's notifications arrive on
// this thread too, as the connection's driver lives here.
//
// A call that hangs is ended from the caller's thread by abandon(), which makes the server's connection
// fail at once; the store connects again at its next call.

#include "register/registerstore.h"

#include <QThread>
#include <functional>
#include <memory>
#include <mutex>

class StoreThread
{
public:
    StoreThread();
    // Closes the store on its thread, after the calls posted before; one that hangs is abandoned first.
    ~StoreThread();
    StoreThread(const StoreThread &) = delete;
    StoreThread &operator=(const StoreThread &) = delete;

    // Runs job on the store's thread after those posted before it; job catches what it throws.
    void post(std::function<void()> job);

    // On the store's thread: the store, null until setStore.
    RegisterStore *store() const { return m_store.get(); }
    void setStore(std::unique_ptr<RegisterStore> store);

    // From any thread: the call running on the store now fails at once (RegisterStore::abandonConnection);
    // nothing while none runs.
    void abandon(RegisterStore::Abandon why);

private:
    QThread m_thread;
    std::unique_ptr<QObject> m_context; // lives on m_thread: the queued jobs' receiver
    std::unique_ptr<RegisterStore> m_store;
    std::mutex m_mutex; // guards m_store's replacement and m_running against abandon()
    bool m_running = false;
};
