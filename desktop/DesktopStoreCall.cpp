#include "desktop/DesktopStoreCall.h"

#include <libedataserver/libedataserver.h>

#include <chrono>

#include "core/CPServices.h"
#include "core/text/CPMacRoman.h"

DesktopDeadline::DesktopDeadline(int milliseconds) : mCancellable(g_cancellable_new())
{
    mWatch = std::thread([this, milliseconds] {
        std::unique_lock lock(mMutex);
        if (!mDone.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return mFinished; }))
            g_cancellable_cancel(mCancellable);
    });
}

DesktopDeadline::~DesktopDeadline()
{
    {
        std::lock_guard lock(mMutex);
        mFinished = true;
    }
    mDone.notify_all();
    mWatch.join();
    g_object_unref(mCancellable);
}

PString DesktopToPString(const char* utf8)
{
    std::string mac;
    if (utf8) {
        const std::string_view text(utf8);
        size_t pos = 0;
        while (pos < text.size() && mac.size() < 255) {
            const size_t start = pos;
            char32_t c = 0;
            const bool valid = CPDecodeUTF8(text, pos, c);
            std::string one;
            if (valid && CPUTF8ToMacRoman(text.substr(start, pos - start), one) && one.size() == 1)
                mac += one;
            else
                mac += '?';
            if (pos == start)
                ++pos;
        }
    }
    PString out;
    CPSetPString(out, mac);
    return out;
}

std::string DesktopFromPString(ConstStr255Param text) { return StringWithPString(text); }

void DesktopLogError(const char* where, GError* error)
{
    if (!error)
        return;
    CPLog(std::string(where) + ": " + error->message);
    g_error_free(error);
}

ESourceRegistry* DesktopOpenRegistry(const char* where)
{
    DesktopDeadline deadline(DesktopDeadline::kOpen);
    GError* error = nullptr;
    ESourceRegistry* registry = e_source_registry_new_sync(deadline.Cancellable(), &error);
    DesktopLogError(where, error);
    return registry;
}

namespace {

struct Waiting {
    DesktopConnectFinish finish;
    bool done = false;
    EClient* client = nullptr;
    GError* error = nullptr;
};

void Answered(GObject*, GAsyncResult* result, gpointer data)
{
    auto* w = static_cast<Waiting*>(data);
    w->client = w->finish(result, &w->error);
    w->done = true;
    g_main_context_wakeup(nullptr);
}

}   // namespace

EClient* DesktopWaitForClient(DesktopConnectStart start, void* context, DesktopConnectFinish finish,
                              GCancellable* cancellable, const char* where)
{
    for (;;) {
        Waiting w;
        w.finish = finish;
        start(context, Answered, &w);
        while (!w.done)
            g_main_context_iteration(nullptr, TRUE);
        if (w.client || !g_error_matches(w.error, G_IO_ERROR, G_IO_ERROR_NOT_FOUND) || !cancellable ||
            g_cancellable_is_cancelled(cancellable)) {
            DesktopLogError(where, w.error);
            return w.client;
        }
        g_error_free(w.error);
        g_usleep(20000);
    }
}
