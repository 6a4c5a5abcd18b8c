// DesktopStoreCall: what every call to the desktop's stores shares. A deadline cancels
// a call that does not answer in time (the store's process may hang: the window never
// blocks longer), and texts cross between the store's UTF-8 and PString.
#pragma once

#include <gio/gio.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "core/text/PString.h"

typedef struct _ESourceRegistry ESourceRegistry;
typedef struct _EClient EClient;

class DesktopDeadline {
public:
    static constexpr int kOperation = 5000;   // ms, any store call
    static constexpr int kOpen = 2000;        // ms, reaching the store at all

    explicit DesktopDeadline(int milliseconds);
    ~DesktopDeadline();
    DesktopDeadline(const DesktopDeadline&) = delete;
    DesktopDeadline& operator=(const DesktopDeadline&) = delete;

    GCancellable* Cancellable() const { return mCancellable; }

private:
    GCancellable* mCancellable;
    std::mutex mMutex;
    std::condition_variable mDone;
    bool mFinished = false;
    std::thread mWatch;
};

// The store's text as a PString: cut at 255 characters, a character Mac Roman lacks
// becomes "?".
PString DesktopToPString(const char* utf8);
std::string DesktopFromPString(ConstStr255Param text);
// Logs and frees the error (null: nothing).
void DesktopLogError(const char* where, GError* error);

// The desktop's source registry within the opening deadline, or null (logged).
ESourceRegistry* DesktopOpenRegistry(const char* where);
// Starts a client's connection (start hands its callback and data to the store's
// connect call) and iterates the default main context, where the answer comes, until
// finish gives the client or null (logged). A source the store's factory does not know
// yet (one just made: the factory hears of it after the registry) is asked for again
// until cancellable, the connection's deadline, goes off.
using DesktopConnectStart = void (*)(void* context, GAsyncReadyCallback callback, gpointer data);
using DesktopConnectFinish = EClient* (*)(GAsyncResult* result, GError** error);
EClient* DesktopWaitForClient(DesktopConnectStart start, void* context, DesktopConnectFinish finish,
                              GCancellable* cancellable, const char* where);
