#include "tests/desktop/StoreAvailability.h"

#include <libebook/libebook.h>
#include <libecal/libecal.h>

#include <cstdlib>

#include "desktop/DesktopStoreCall.h"
#include "desktop/MacAppleCalendarStoreCalendar.h"

namespace {
constexpr int kBookWait = 20000;
}

// The first start of the store's services may take longer than an operation's
// deadline: waited for once.
std::string StoreUnavailable()
{
    static const std::string reason = [] {
        if (std::getenv("ZEB_DESKTOP_NO_STORE"))
            return std::string("run without a store on purpose");
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            return std::string("no session bus (run through tests/desktop/run-in-private-session.sh)");
        DesktopDeadline deadline(30000);
        GError* error = nullptr;
        ESourceRegistry* registry = e_source_registry_new_sync(deadline.Cancellable(), &error);
        if (!registry) {
            std::string why = "Evolution Data Server's source registry did not start: ";
            why += error ? error->message : "no answer";
            if (error)
                g_error_free(error);
            return why;
        }
        // The first connections start the calendar factories, slower than any later one.
        for (ESource* builtin :
             {e_source_registry_ref_builtin_calendar(registry), e_source_registry_ref_builtin_task_list(registry)}) {
            ECalClient* client =
                builtin ? MacAppleCalendarStoreCalendar::ConnectClient(
                              builtin, e_source_has_extension(builtin, E_SOURCE_EXTENSION_CALENDAR),
                              deadline.Cancellable())
                        : nullptr;
            if (!client) {
                std::string why = "Evolution Data Server's calendar factory did not answer within 30 s";
                if (builtin)
                    g_object_unref(builtin);
                g_object_unref(registry);
                return why;
            }
            g_object_unref(client);
            g_object_unref(builtin);
        }
        g_object_unref(registry);
        return std::string();
    }();
    return reason;
}

std::string AddressBookUnavailable()
{
    static const std::string reason = []() -> std::string {
        if (std::string why = StoreUnavailable(); !why.empty())
            return why;
        DesktopDeadline deadline(kBookWait);
        ESourceRegistry* registry = e_source_registry_new_sync(deadline.Cancellable(), nullptr);
        if (!registry)
            return std::string("Evolution Data Server's source registry stopped answering");
        ESource* book = e_source_registry_ref_builtin_address_book(registry);
        g_object_unref(registry);
        if (!book)
            return std::string("no built-in address book");
        struct Wait {
            bool done = false;
            EClient* client = nullptr;
        } wait;
        e_book_client_connect(
            book, guint32(-1), deadline.Cancellable(),
            [](GObject*, GAsyncResult* result, gpointer data) {
                auto* w = static_cast<Wait*>(data);
                w->client = e_book_client_connect_finish(result, nullptr);
                w->done = true;
                g_main_context_wakeup(nullptr);
            },
            &wait);
        while (!wait.done)
            g_main_context_iteration(nullptr, TRUE);
        g_object_unref(book);
        if (!wait.client)
            return "Evolution Data Server's address book factory answers the opening of the built-in book, but the "
                   "client's connection to it did not complete within " + std::to_string(kBookWait / 1000) + " s";
        g_object_unref(wait.client);
        return std::string();
    }();
    return reason;
}

