// ZEBGroupAccount: what the group document needs of an open account document. The
// account document implements it (its operations of the same names and signatures
// answer these); the group listens to the account's 'CPTE' messages through the
// account's broadcaster.
#pragma once

#include "core/CPFileSpec.h"

class CPBroadcaster;

class ZEBGroupAccount {
public:
    virtual ~ZEBGroupAccount();

    // True once the account has finished opening; true once it has begun closing.
    virtual bool IsOpened() const = 0;
    virtual bool IsClosing() const = 0;
    // Whether the file is the account's file; where its file is.
    virtual bool IsFile(const CPFileSpec& spec) const = 0;
    virtual void GetFileSpec(CPFileSpec& out) const = 0;
    // The broadcaster of the account's 'CPTE' messages: the account itself when it is
    // a broadcaster, else none.
    virtual CPBroadcaster* GetAccountBroadcaster();
};
