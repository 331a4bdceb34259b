#pragma once

// The register store's transaction (register/registerstore.h), for the store's own rooms only: one
// change, all or nothing, begun as the engine's dialect says, so that a second program writing at the
// same moment waits for it instead of failing halfway through. Its bodies, with what a commit that the
// connection cut off leaves to a retry, are in registerstore_transaction.cpp.

#include "register/registerstore.h"

class RegisterStore::Transaction
{
public:
    // countChange false: a migration, which may come before the counter exists.
    explicit Transaction(const RegisterStore &store, bool countChange = true);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // key and result: what the change was and what it returned, kept for a retry where the connection is
    // lost while the server commits (RegisterStore::landedEarlier).
    void commit(const QString &key = QString(), qint64 result = 0);

private:
    const RegisterStore &m_store;
    bool m_committed = false;
    qint64 m_counter = 0;
    qint64 m_xid = 0; // the server's number of the transaction, asked after a commit cut off
};
