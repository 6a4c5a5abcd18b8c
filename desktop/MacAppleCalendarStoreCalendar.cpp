#include "desktop/MacAppleCalendarStoreCalendar.h"

#include <libecal/libecal.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/CPDate.h"
#include "desktop/DesktopStoreCall.h"

namespace {

// The zone the user's dates are in.
ICalTimezone* LocalZone()
{
    const char* tz = std::getenv("TZ");
    if (tz && *tz == ':')
        ++tz;
    ICalTimezone* zone = tz && *tz ? i_cal_timezone_get_builtin_timezone(tz) : nullptr;
    return zone ? zone : i_cal_timezone_get_utc_timezone();
}

// 00:00:00 of date's day, local time.
ICalTime* Midnight(CPDate date)
{
    ICalTime* t = i_cal_time_new_null_time();
    i_cal_time_set_date(t, CPGetYear(date), CPGetMonth(date), CPGetDay(date));
    i_cal_time_set_time(t, 0, 0, 0);
    i_cal_time_set_is_date(t, FALSE);
    i_cal_time_set_timezone(t, LocalZone());
    return t;
}

// Noon of the time's day, local time (0 without a time).
CPDate DayOf(ICalTime* t)
{
    if (!t)
        return 0;
    CPDate date = 0;
    if (!i_cal_time_is_null_time(t)) {
        ICalTimezone* zone = i_cal_time_get_timezone(t);
        if (zone && !i_cal_time_is_date(t))
            i_cal_time_convert_to_zone_inplace(t, LocalZone());
        date = CPMakeDate(SInt16(i_cal_time_get_day(t)), SInt16(i_cal_time_get_month(t)),
                          SInt16(i_cal_time_get_year(t)));
    }
    g_object_unref(t);
    return date;
}

bool HasXProperty(ICalComponent* comp, const std::string& name)
{
    for (ICalProperty* p = i_cal_component_get_first_property(comp, I_CAL_X_PROPERTY); p;
         p = i_cal_component_get_next_property(comp, I_CAL_X_PROPERTY)) {
        const char* x = i_cal_property_get_x_name(p);
        const bool match = x && g_ascii_strcasecmp(x, name.c_str()) == 0;
        g_object_unref(p);
        if (match)
            return true;
    }
    return false;
}

// What events and to-dos share: the component, its client, whether it is in the store.
class StoreItem {
public:
    // Without a client the item belongs to no store: it is read, never saved.
    StoreItem(ECalClient* client, ICalComponent* comp, bool stored)
        : mClient(client ? E_CAL_CLIENT(g_object_ref(client)) : nullptr), mComp(comp), mStored(stored)
    {
    }
    ~StoreItem()
    {
        g_object_unref(mComp);
        if (mClient)
            g_object_unref(mClient);
    }
    StoreItem(const StoreItem&) = delete;
    StoreItem& operator=(const StoreItem&) = delete;

    void Uid(PString& id) const { id = DesktopToPString(i_cal_component_get_uid(mComp)); }
    void Title(PString& t) const { t = DesktopToPString(i_cal_component_get_summary(mComp)); }
    void SetTitleText(ConstStr255Param t) { i_cal_component_set_summary(mComp, DesktopFromPString(t).c_str()); }
    void Notes(PString& n) const { n = DesktopToPString(i_cal_component_get_description(mComp)); }
    void SetNotesText(ConstStr255Param n) { i_cal_component_set_description(mComp, DesktopFromPString(n).c_str()); }

    bool SaveItem()
    {
        if (!mClient)
            return false;
        DesktopDeadline deadline(DesktopDeadline::kOperation);
        GError* error = nullptr;
        bool ok = false;
        if (mStored) {
            ok = e_cal_client_modify_object_sync(mClient, mComp, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
                                                 deadline.Cancellable(), &error);
        } else {
            gchar* uid = nullptr;
            ok = e_cal_client_create_object_sync(mClient, mComp, E_CAL_OPERATION_FLAG_NONE, &uid,
                                                 deadline.Cancellable(), &error);
            if (ok && uid)
                i_cal_component_set_uid(mComp, uid);
            g_free(uid);
            mStored = ok;
        }
        DesktopLogError("Calendar save", error);
        return ok;
    }

    ICalComponent* Comp() const { return mComp; }

private:
    ECalClient* mClient;
    ICalComponent* mComp;
    bool mStored;
};

class StoreEvent : public CPCalendarEvent, public StoreItem {
public:
    using StoreItem::StoreItem;
    void GetID(PString& id) override { Uid(id); }
    CPDate GetStartDate() override { return DayOf(i_cal_component_get_dtstart(Comp())); }
    void SetStartDate(CPDate d) override { Take(d, true); }
    CPDate GetEndDate() override { return DayOf(i_cal_component_get_dtend(Comp())); }
    void SetEndDate(CPDate d) override { Take(d, false); }
    void SetDates(CPDate start, CPDate end) override
    {
        Take(start, true);
        Take(end, false);
    }
    bool IsAllDay() override
    {
        ICalTime* t = i_cal_component_get_dtstart(Comp());
        const bool allDay = t && i_cal_time_is_date(t);
        if (t)
            g_object_unref(t);
        return allDay;
    }
    void SetAllDay(bool allDay) override
    {
        for (bool start : {true, false}) {
            ICalTime* t = start ? i_cal_component_get_dtstart(Comp()) : i_cal_component_get_dtend(Comp());
            if (!t)
                continue;
            if (!i_cal_time_is_null_time(t)) {
                i_cal_time_set_is_date(t, allDay);
                if (start)
                    i_cal_component_set_dtstart(Comp(), t);
                else
                    i_cal_component_set_dtend(Comp(), t);
            }
            g_object_unref(t);
        }
    }
    void GetTitle(PString& t) override { Title(t); }
    void SetTitle(ConstStr255Param t) override { SetTitleText(t); }
    void GetNotes(PString& n) override { Notes(n); }
    void SetNotes(ConstStr255Param n) override { SetNotesText(n); }
    bool Save() override { return SaveItem(); }

private:
    void Take(CPDate d, bool start)
    {
        ICalTime* t = Midnight(d);
        if (start)
            i_cal_component_set_dtstart(Comp(), t);
        else
            i_cal_component_set_dtend(Comp(), t);
        g_object_unref(t);
    }
};

class StoreToDo : public CPCalendarToDo, public StoreItem {
public:
    using StoreItem::StoreItem;
    void GetID(PString& id) override { Uid(id); }
    CPDate GetDueDate() override { return DayOf(i_cal_component_get_due(Comp())); }
    void SetDueDate(CPDate d) override
    {
        ICalTime* t = Midnight(d);
        i_cal_component_set_due(Comp(), t);
        g_object_unref(t);
    }
    void GetTitle(PString& t) override { Title(t); }
    void SetTitle(ConstStr255Param t) override { SetTitleText(t); }
    void GetNotes(PString& n) override { Notes(n); }
    void SetNotes(ConstStr255Param n) override { SetNotesText(n); }
    bool Save() override { return SaveItem(); }
};

ESource* FindOrCreateSource(ESourceRegistry* registry, const char* extension, ConstStr255Param name,
                            GCancellable* cancellable)
{
    ESource* found = nullptr;
    GList* sources = e_source_registry_list_sources(registry, extension);
    for (GList* l = sources; l && !found; l = l->next) {
        ESource* source = E_SOURCE(l->data);
        const PString title = DesktopToPString(e_source_get_display_name(source));
        if (CPEqualStringsOptions(title, name, false, false))
            found = E_SOURCE(g_object_ref(source));
    }
    g_list_free_full(sources, g_object_unref);
    if (found)
        return found;

    GError* error = nullptr;
    ESource* scratch = e_source_new(nullptr, nullptr, &error);
    if (!scratch) {
        DesktopLogError("Calendar source", error);
        return nullptr;
    }
    e_source_set_display_name(scratch, DesktopFromPString(name).c_str());
    e_source_set_parent(scratch, "local-stub");
    e_source_backend_set_backend_name(E_SOURCE_BACKEND(e_source_get_extension(scratch, extension)), "local");
    if (!e_source_registry_commit_source_sync(registry, scratch, cancellable, &error)) {
        DesktopLogError("Calendar source", error);
        g_object_unref(scratch);
        return nullptr;
    }
    ESource* made = e_source_registry_ref_source(registry, e_source_get_uid(scratch));
    g_object_unref(scratch);
    return made;
}

// The client's set-up answers on the default main context (the store does not wait
// for a connection status, which local calendars may never report).
ECalClient* Connect(ESource* source, ECalClientSourceType type, GCancellable* cancellable)
{
    struct Start {
        ESource* source;
        ECalClientSourceType type;
        GCancellable* cancellable;
    } start{source, type, cancellable};
    EClient* client = DesktopWaitForClient(
        [](void* context, GAsyncReadyCallback callback, gpointer data) {
            auto* s = static_cast<Start*>(context);
            e_cal_client_connect(s->source, s->type, guint32(-1), s->cancellable, callback, data);
        },
        &start, e_cal_client_connect_finish, cancellable, "Calendar connection");
    return client ? E_CAL_CLIENT(client) : nullptr;
}

}   // namespace

ECalClient* MacAppleCalendarStoreCalendar::ConnectClient(ESource* source, bool events, GCancellable* cancellable)
{
    return Connect(source, events ? E_CAL_CLIENT_SOURCE_TYPE_EVENTS : E_CAL_CLIENT_SOURCE_TYPE_TASKS, cancellable);
}

struct MacAppleCalendarStoreCalendar::Items {
    bool ok = false;
    std::vector<ICalComponent*> comps;   // owned
    Items() = default;
    Items(Items&& o) noexcept : ok(o.ok), comps(std::move(o.comps)) { o.comps.clear(); }
    ~Items()
    {
        for (ICalComponent* c : comps)
            g_object_unref(c);
    }
    SInt32 Count() const { return SInt32(comps.size()); }
    // Handed over: the list no longer owns it.
    ICalComponent* Take(SInt32 index)
    {
        ICalComponent* c = comps[size_t(index - 1)];
        comps[size_t(index - 1)] = i_cal_component_new_vevent();
        return c;
    }
};

MacAppleCalendarStoreCalendar::MacAppleCalendarStoreCalendar(ConstStr255Param name, ConstStr255Param idProperty)
    : mName(name), mIdProperty(DesktopFromPString(idProperty))
{
}

MacAppleCalendarStoreCalendar::~MacAppleCalendarStoreCalendar() { Close(); }

std::unique_ptr<CPCalendar> MacAppleCalendarStoreCalendar::Make(ConstStr255Param name, ConstStr255Param idProperty)
{
    return std::make_unique<MacAppleCalendarStoreCalendar>(name, idProperty);
}

bool MacAppleCalendarStoreCalendar::Open()
{
    Close();
    // Each call to the store has its own deadline: a store that answers none of them
    // in time fails the opening.
    ESourceRegistry* registry = DesktopOpenRegistry("Calendar registry");
    if (!registry)
        return false;
    auto open = [&](const char* extension, ECalClientSourceType type) -> ECalClient* {
        ESource* source = nullptr;
        {
            DesktopDeadline deadline(DesktopDeadline::kOpen);
            source = FindOrCreateSource(registry, extension, mName, deadline.Cancellable());
        }
        if (!source)
            return nullptr;
        DesktopDeadline deadline(DesktopDeadline::kOpen);
        ECalClient* client = Connect(source, type, deadline.Cancellable());
        g_object_unref(source);
        return client;
    };
    mEvents = open(E_SOURCE_EXTENSION_CALENDAR, E_CAL_CLIENT_SOURCE_TYPE_EVENTS);
    if (mEvents)
        mTasks = open(E_SOURCE_EXTENSION_TASK_LIST, E_CAL_CLIENT_SOURCE_TYPE_TASKS);
    g_object_unref(registry);
    if (!mEvents || !mTasks) {
        Close();
        return false;
    }
    return true;
}

void MacAppleCalendarStoreCalendar::Close()
{
    if (mEvents)
        g_object_unref(mEvents);
    if (mTasks)
        g_object_unref(mTasks);
    mEvents = mTasks = nullptr;
}

MacAppleCalendarStoreCalendar::Items MacAppleCalendarStoreCalendar::List(ECalClient* client)
{
    Items items;
    if (!client)
        return items;
    DesktopDeadline deadline(DesktopDeadline::kOperation);
    GSList* comps = nullptr;
    GError* error = nullptr;
    if (!e_cal_client_get_object_list_as_comps_sync(client, "#t", &comps, deadline.Cancellable(), &error)) {
        DesktopLogError("Calendar query", error);
        return items;
    }
    items.ok = true;
    for (GSList* l = comps; l; l = l->next) {
        ICalComponent* ic = e_cal_component_get_icalcomponent(E_CAL_COMPONENT(l->data));
        if (ic && HasXProperty(ic, mIdProperty))
            items.comps.push_back(i_cal_component_clone(ic));
    }
    g_slist_free_full(comps, g_object_unref);
    // The store answers in no set order: by uid, so an index stays between calls.
    std::sort(items.comps.begin(), items.comps.end(), [](ICalComponent* a, ICalComponent* b) {
        return std::string(i_cal_component_get_uid(a) ? i_cal_component_get_uid(a) : "") <
               std::string(i_cal_component_get_uid(b) ? i_cal_component_get_uid(b) : "");
    });
    return items;
}

bool MacAppleCalendarStoreCalendar::Delete(ECalClient* client, SInt32 index)
{
    Items items = List(client);
    if (!items.ok || index < 1 || index > items.Count())
        return false;
    DesktopDeadline deadline(DesktopDeadline::kOperation);
    GError* error = nullptr;
    const bool ok = e_cal_client_remove_object_sync(client, i_cal_component_get_uid(items.comps[size_t(index - 1)]),
                                                    nullptr, E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE,
                                                    deadline.Cancellable(), &error);
    DesktopLogError("Calendar delete", error);
    return ok;
}

bool MacAppleCalendarStoreCalendar::DeleteAll(ECalClient* client)
{
    Items items = List(client);
    if (!items.ok)
        return false;
    for (ICalComponent* c : items.comps) {
        DesktopDeadline deadline(DesktopDeadline::kOperation);
        GError* error = nullptr;
        if (!e_cal_client_remove_object_sync(client, i_cal_component_get_uid(c), nullptr, E_CAL_OBJ_MOD_ALL,
                                             E_CAL_OPERATION_FLAG_NONE, deadline.Cancellable(), &error)) {
            DesktopLogError("Calendar delete", error);
            return false;
        }
    }
    return true;
}

SInt32 MacAppleCalendarStoreCalendar::CountEvents() { return List(mEvents).Count(); }

bool MacAppleCalendarStoreCalendar::GetEvent(SInt32 index, std::unique_ptr<CPCalendarEvent>& event)
{
    Items items = List(mEvents);
    if (!items.ok || index < 1 || index > items.Count())
        return false;
    event = std::make_unique<StoreEvent>(mEvents, items.Take(index), true);
    return true;
}

namespace {

ICalComponent* NewComponent(bool event, const std::string& idProperty)
{
    ICalComponent* comp = event ? i_cal_component_new_vevent() : i_cal_component_new_vtodo();
    gchar* uid = e_util_generate_uid();
    i_cal_component_set_uid(comp, uid);
    ICalProperty* mark = i_cal_property_new_x(uid);
    i_cal_property_set_x_name(mark, idProperty.c_str());
    i_cal_component_take_property(comp, mark);
    g_free(uid);
    return comp;
}

}   // namespace

bool MacAppleCalendarStoreCalendar::NewEvent(std::unique_ptr<CPCalendarEvent>& event)
{
    if (!mEvents)
        return false;
    event = std::make_unique<StoreEvent>(mEvents, NewComponent(true, mIdProperty), false);
    return true;
}

bool MacAppleCalendarStoreCalendar::DeleteEvent(SInt32 index) { return Delete(mEvents, index); }
bool MacAppleCalendarStoreCalendar::DeleteAllEvents() { return DeleteAll(mEvents); }
SInt32 MacAppleCalendarStoreCalendar::CountToDos() { return List(mTasks).Count(); }

bool MacAppleCalendarStoreCalendar::GetToDo(SInt32 index, std::unique_ptr<CPCalendarToDo>& toDo)
{
    Items items = List(mTasks);
    if (!items.ok || index < 1 || index > items.Count())
        return false;
    toDo = std::make_unique<StoreToDo>(mTasks, items.Take(index), true);
    return true;
}

bool MacAppleCalendarStoreCalendar::NewToDo(std::unique_ptr<CPCalendarToDo>& toDo)
{
    if (!mTasks)
        return false;
    toDo = std::make_unique<StoreToDo>(mTasks, NewComponent(false, mIdProperty), false);
    return true;
}

bool MacAppleCalendarStoreCalendar::DeleteToDo(SInt32 index) { return Delete(mTasks, index); }
bool MacAppleCalendarStoreCalendar::DeleteAllToDos() { return DeleteAll(mTasks); }

bool MacAppleCalendarStoreCalendar::ReadItemText(const std::string& text, const std::string& idProperty,
                                                 std::unique_ptr<CPCalendarEvent>& event,
                                                 std::unique_ptr<CPCalendarToDo>& toDo)
{
    event.reset();
    toDo.reset();
    ICalComponent* read = i_cal_component_new_from_string(text.c_str());
    if (!read)
        return false;
    // The item itself, or the first event or to-do of a calendar.
    ICalComponent* item = nullptr;
    // As a number: the library knows kinds its binding's enumeration does not.
    const int kind = int(i_cal_component_isa(read));
    if (kind == int(I_CAL_VEVENT_COMPONENT) || kind == int(I_CAL_VTODO_COMPONENT)) {
        item = i_cal_component_clone(read);
    } else {
        for (ICalComponentKind inner : {I_CAL_VEVENT_COMPONENT, I_CAL_VTODO_COMPONENT}) {
            if (ICalComponent* first = i_cal_component_get_first_component(read, inner)) {
                item = i_cal_component_clone(first);
                g_object_unref(first);
                break;
            }
        }
    }
    g_object_unref(read);
    if (!item)
        return false;
    if (!HasXProperty(item, idProperty)) {
        g_object_unref(item);
        return false;
    }
    event = std::make_unique<StoreEvent>(nullptr, i_cal_component_clone(item), true);
    toDo = std::make_unique<StoreToDo>(nullptr, item, true);
    return true;
}
