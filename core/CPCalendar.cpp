#include "core/CPCalendar.h"

namespace {
// The first item of 1..count whose id is id (case and accents count); the others
// fetched are freed as the search goes.
template <class Item, class Get>
bool FindById(SInt32 count, ConstStr255Param id, Get get, std::unique_ptr<Item>& out)
{
    for (SInt32 i = 1; i <= count; ++i) {
        std::unique_ptr<Item> item;
        if (!get(i, item) || !item)
            continue;
        PString itemId;
        item->GetID(itemId);
        if (CPEqualStrings(itemId, id, true)) {
            out = std::move(item);
            return true;
        }
    }
    return false;
}

CPCalendarMaker& SystemMaker()
{
    static CPCalendarMaker maker;
    return maker;
}

CPCalendarMaker& FileMaker()
{
    static CPCalendarMaker maker;
    return maker;
}

template <class Count, class Delete>
bool DeleteAll(Count count, Delete remove)
{
    for (SInt32 n = count(); n != 0; n = count())
        if (!remove(1))
            return false;
    return true;
}
} // namespace

CPCalendarItem::~CPCalendarItem() = default;
CPCalendar::~CPCalendar() = default;

bool CPCalendar::FindEventByName(ConstStr255Param id, std::unique_ptr<CPCalendarEvent>& event)
{
    return FindById<CPCalendarEvent>(
        CountEvents(), id, [this](SInt32 i, std::unique_ptr<CPCalendarEvent>& e) { return GetEvent(i, e); }, event);
}

bool CPCalendar::FindToDoByName(ConstStr255Param id, std::unique_ptr<CPCalendarToDo>& toDo)
{
    return FindById<CPCalendarToDo>(
        CountToDos(), id, [this](SInt32 i, std::unique_ptr<CPCalendarToDo>& t) { return GetToDo(i, t); }, toDo);
}

bool CPCalendar::DeleteAllEvents()
{
    return DeleteAll([this] { return CountEvents(); }, [this](SInt32 i) { return DeleteEvent(i); });
}

bool CPCalendar::DeleteAllToDos()
{
    return DeleteAll([this] { return CountToDos(); }, [this](SInt32 i) { return DeleteToDo(i); });
}

std::unique_ptr<CPCalendar> CPMakeCalendar(ConstStr255Param name, ConstStr255Param idProperty)
{
    if (SystemMaker())
        return SystemMaker()(name, idProperty);
    if (FileMaker())
        return FileMaker()(name, idProperty);
    return nullptr;
}

void CPSetSystemCalendarMaker(CPCalendarMaker maker) { SystemMaker() = std::move(maker); }

void CPSetFileCalendarMaker(CPCalendarMaker maker) { FileMaker() = std::move(maker); }
