// The phone synchronizer applying the phones' changes to the group's records: its
// colours, currencies, master categories and allocations. The outbound events these
// changes raise are recorded in events.plist but sent to no phone.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/CPFileSpec.h"
#include "sync/ZEBSynchroiOSFiles.h"

#include "account/ZEBCompte.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "sync/ZEBSyncValues.h"
#include "sync/ZEBSynchroiOSDataFile.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"

namespace {

PString P8(const char* utf8) { return PString::FromUTF8(utf8); }
PString Decimal(SInt64 value) { return PString(std::to_string(value).c_str()); }

// The dispatch suspended for the life of the object, restored on every way out.
class SuspendDispatch {
public:
    explicit SuspendDispatch(ZEBSynchroiOSSynchronizer& sync) : mSync(sync), mSaved(sync.IsDispatchSuspended())
    {
        mSync.SetDispatchSuspended(true);
    }
    ~SuspendDispatch() { mSync.SetDispatchSuspended(mSaved); }
    SuspendDispatch(const SuspendDispatch&) = delete;
    SuspendDispatch& operator=(const SuspendDispatch&) = delete;

private:
    ZEBSynchroiOSSynchronizer& mSync;
    bool mSaved;
};

// The event's data as the record readers take it: "id" set to 0 (the event's id is a
// distant one, which need not fit a record id) and "name" the current name when the
// phone sent none.
CPPlistRef ForReader(const CPPlistRef& data, ConstStr255Param name)
{
    CPPlistRef copy = CPPlistObject::NewDictionary(data->Entries().size());
    for (const auto& [key, value] : data->Entries())
        copy->Set(key, value);
    copy->Set("id", CPPlistObject::NewInteger(0));
    if (!data->Get("name"))
        copy->Set("name", CPPlistObject::NewString(PString(name).ToUTF8()));
    return copy;
}

enum class Action { kAdd, kModify, kRename, kDelete };

// A set of records the phones change, in the identifier maps' scope and object code.
template <class Set>
struct RecordKind {
    SInt16 scope;
    const char* code;
    const char* notRemoved;   // with the local id for ^1
    Set* set;
    ZEBCompte* account;       // null for the group's records
};

// A set's message given to the synchronizer again, for what it records of the change.
void Announce(ZEBSynchroiOSSynchronizer& sync, CPResourceSet* set, SInt32 code, ResID id)
{
    sync.ReceiveMessage(set, kCPResourceSetMessage, code, &id);
}

} // namespace

// The checks of the event's data and the four actions shared by the group's and the
// accounts' records. init(id, record) gives a new record its defaults and read(data,
// name, record) decodes the event over a name and a record.
template <class Record, class Set, class Init, class Read>
static bool ApplyRecord(ZEBSynchroiOSSynchronizer& sync, const CPPlistRef& event, const char* method, Action action,
                        const RecordKind<Set>& kind, Init init, Read read, bool trace)
{
    SuspendDispatch suspended(sync);
    Set* set = kind.set;
    CPPlistRef data = event ? event->Get("data") : nullptr;
    // The new record's id is taken before any check.
    const ResID newId = action == Action::kAdd && set ? set->UniqueID() : ResID(0);
    if (trace)
        sync.Trace(P8((std::string("Appel méthode ") + method + ".").c_str()));
    const PString methodName(method);
    if (!data || data->Kind() != CPPlistKind::Dictionary) {
        sync.LogError(P8("Data absent dans méthode ^1 !"), methodName);
        return false;
    }
    SInt64 distant = 0;
    if (!ZEBSyncGetInteger(data, "id", INT64_MIN, INT64_MAX, distant)) {
        sync.LogError(P8("ID absent dans méthode ^1 !"), methodName);
        return false;
    }
    if (!set)
        return false;
    const PString code(kind.code);
    auto refusedData = [&] {
        sync.LogError(P8("Données incorrectes de ^1 dans méthode ^2 !"), code, methodName);
        return false;
    };
    if (action == Action::kAdd) {
        Record record;
        init(newId, record);
        Str255 name = {};
        set->GetDefaultName(name);
        PString decoded;
        if (!read(ForReader(data, name), decoded, record))
            return refusedData();
        Str255 newName = {};
        CPSetPString(newName, decoded.ToStdString());
        // Added before a kill cut the read off: the record the journal names, of that name,
        // is the one; its pair is stored and its event recorded again.
        SInt64 intended = 0;
        Str255 storedName = {};
        if (sync.IntendedLocal(kind.scope, kind.code, distant, intended) && intended > 0 && intended <= 32767 &&
            set->Exists(ResID(intended)) && (set->GetName(ResID(intended), storedName), true) &&
            std::memcmp(storedName, newName, size_t(newName[0]) + 1) == 0) {
            if (!sync.StoreIDs(kind.scope, kind.code, distant, intended)) {
                sync.LogError(P8("Impossible de mémoriser l'ID distant ^1 pour ^2 !"), Decimal(distant), code);
                return false;
            }
            Announce(sync, set, kCPResourceSetAdded, ResID(intended));
            return true;
        }
        // The record first, then its pair: a pair that cannot be kept takes the
        // record away again. The journal of a read gets the pair first.
        sync.JournalIntent(kind.scope, kind.code, distant, newId);
        set->AddRecord(newId, newName, record, nullptr);
        if (!sync.StoreIDs(kind.scope, kind.code, distant, newId)) {
            set->Remove(newId);
            sync.LogError(P8("Impossible de mémoriser l'ID distant ^1 pour ^2 !"), Decimal(distant), code);
            return false;
        }
        return true;
    }
    SInt16 local = 0;
    const bool mapped = sync.DistantToLocal(kind.scope, kind.code, distant, local);
    if (mapped && action == Action::kDelete && !set->Exists(local) &&
        sync.IntendedChange('-', kind.scope, kind.code, distant, local)) {
        // Removed before a kill cut the read off.
        sync.RecordRemovedAgain(kind.account, kind.code, distant);
        return true;
    }
    if (!mapped || !set->Exists(local)) {
        sync.LogError(P8("Impossible de trouver l'ID local ^1 de ^2 !"), Decimal(distant), code);
        return false;
    }
    if (action == Action::kDelete) {
        if (!set->CanRemoveRecord(local)) {
            sync.LogError(P8(kind.notRemoved), Decimal(local));
            return false;
        }
        sync.JournalChange('-', kind.scope, kind.code, distant, local);
        set->Remove(local);
        return true;
    }
    Record record;
    set->ReadRecord(local, record);
    Str255 name = {};
    set->GetName(local, name);
    PString decoded;
    Record changed = record;
    if (!read(ForReader(data, name), decoded, changed))
        return refusedData();
    if (action == Action::kModify)
        set->WriteRecord(local, changed);
    Str255 newName = {};
    CPSetPString(newName, decoded.ToStdString());
    set->Rename(local, newName);
    return true;
}

template <class Record, class Set>
static bool ApplyGroupRecord(ZEBSynchroiOSSynchronizer& sync, ZEBSynchroiOSExchangeFile& list,
                             const CPPlistRef& event, const char* method, Action action, const char* code,
                             const char* notRemoved, Set* set,
                             bool (ZEBSynchroiOSExchangeFile::*reader)(const CPPlistRef&, SInt16&, PString&, Record&))
{
    return ApplyRecord<Record>(
        sync, event, method, action, RecordKind<Set>{0, code, notRemoved, set, nullptr},
        [](ResID, Record& r) { Record::Init(r); },
        [&](const CPPlistRef& d, PString& name, Record& r) {
            SInt16 id = 0;
            return (list.*reader)(d, id, name, r);
        },
        true);
}

#define ZEB_GROUP_INBOUND_ONE(Kind, Verb, Act, Getter, Code, NotRemoved)                                      \
    bool ZEBSynchroiOSSynchronizer::User##Kind##Verb(ZEBSynchroiOSExchangeFile& list, SInt16, const CPPlistRef& e) \
    {                                                                                                         \
        return ApplyGroupRecord(*this, list, e, "User" #Kind #Verb, Act, Code, NotRemoved,                    \
                                GetGroup() ? GetGroup()->Getter() : nullptr,                                  \
                                &ZEBSynchroiOSExchangeFile::Read##Kind);                                      \
    }
#define ZEB_GROUP_INBOUND(Kind, Getter, Code, NotRemoved)                                \
    ZEB_GROUP_INBOUND_ONE(Kind, Added, Action::kAdd, Getter, Code, NotRemoved)          \
    ZEB_GROUP_INBOUND_ONE(Kind, Modified, Action::kModify, Getter, Code, NotRemoved)    \
    ZEB_GROUP_INBOUND_ONE(Kind, Renamed, Action::kRename, Getter, Code, NotRemoved)     \
    ZEB_GROUP_INBOUND_ONE(Kind, Deleted, Action::kDelete, Getter, Code, NotRemoved)

ZEB_GROUP_INBOUND(Devise, GetDevises, "devi", "La devise ^1 ne peut être supprimée !")
ZEB_GROUP_INBOUND(Categorie, GetCategories, "cate", "La catégorie ^1 ne peut être supprimée !")
ZEB_GROUP_INBOUND(Affectation, GetAffectations, "affe", "L'affectation ^1 ne peut être supprimée !")

#undef ZEB_GROUP_INBOUND
#undef ZEB_GROUP_INBOUND_ONE

// --- Colours: "id" is the entry's index, and there are always 32 of them -------------------------

bool ZEBSynchroiOSSynchronizer::UserColorAdded(ZEBSynchroiOSExchangeFile&, SInt16, const CPPlistRef&) { return true; }

bool ZEBSynchroiOSSynchronizer::UserColorDeleted(ZEBSynchroiOSExchangeFile&, SInt16, const CPPlistRef&)
{
    TraceCall("UserColorDeleted");
    return true;
}

static bool ApplyColor(ZEBSynchroiOSSynchronizer& sync, ZEBSynchroiOSExchangeFile& list, const CPPlistRef& event,
                       const char* method, bool withColor)
{
    SuspendDispatch suspended(sync);
    ZEBUserColorsSet* colors = sync.GetGroup() ? sync.GetGroup()->GetColors() : nullptr;
    CPPlistRef data = event ? event->Get("data") : nullptr;
    if (!sync.TracesDropped())
        sync.Trace(P8((std::string("Appel méthode ") + method + ".").c_str()));
    const PString methodName(method);
    if (!data || data->Kind() != CPPlistKind::Dictionary) {
        sync.LogError(P8("Data absent dans méthode ^1 !"), methodName);
        return false;
    }
    SInt64 index = 0;
    if (!ZEBSyncGetInteger(data, "id", INT64_MIN, INT64_MAX, index)) {
        sync.LogError(P8("ID absent dans méthode ^1 !"), methodName);
        return false;
    }
    if (!colors || index < 0 || index >= ZEBUserColorsSet::kCount) {
        sync.LogError(P8("Impossible de trouver l'ID local ^1 de ^2 !"), Decimal(index), PString("colo"));
        return false;
    }
    const ResID id = ResID(index);
    CPRGBColor color{};
    colors->ReadRecord(id, color);
    Str255 name = {};
    colors->GetName(id, name);
    CPPlistRef forReader = ForReader(data, name);
    forReader->Set("id", CPPlistObject::NewInteger(index));
    SInt16 readId = 0;
    PString decoded;
    CPRGBColor changed = color;
    if (!list.ReadColor(forReader, readId, decoded, changed)) {
        sync.LogError(P8("Données incorrectes de ^1 dans méthode ^2 !"), PString("colo"), methodName);
        return false;
    }
    if (withColor)
        colors->WriteRecord(id, changed);
    Str255 newName = {};
    CPSetPString(newName, decoded.ToStdString());
    colors->Rename(id, newName);   // the set keeps the first 20 characters
    // The colours live in the group's display record, which the group keeps in memory until
    // it closes: written before the event is done, it is not lost to a kill.
    try {
        sync.GetGroup()->WritePrefRecords();
    } catch (...) {
        // Written again when the group closes.
    }
    return true;
}

bool ZEBSynchroiOSSynchronizer::UserColorModified(ZEBSynchroiOSExchangeFile& list, SInt16, const CPPlistRef& event)
{
    return ApplyColor(*this, list, event, "UserColorModified", true);
}

bool ZEBSynchroiOSSynchronizer::UserColorRenamed(ZEBSynchroiOSExchangeFile& list, SInt16, const CPPlistRef& event)
{
    return ApplyColor(*this, list, event, "UserColorRenamed", false);
}

// --- Places: geolocalisations.plist, with the phones' ids made the desktop's --------------------

namespace {

constexpr size_t kMaxPlaceOperations = 1000;
constexpr size_t kMaxPlaceEntries = 1000;
constexpr int kMaxPlaceDepth = 8;
constexpr size_t kMaxPlaceText = 255;

CPPlistRef Dict2(const char* k1, SInt64 v1, const char* k2, SInt64 v2)
{
    CPPlistRef d = CPPlistObject::NewDictionary(2);
    d->Set(k1, CPPlistObject::NewInteger(v1));
    d->Set(k2, CPPlistObject::NewInteger(v2));
    return d;
}

// A UTF-8 text cut after its first 255 characters, a U+0000 shown.
std::string CutText(const std::string& text)
{
    const std::string utf8 = ZEBSyncPhoneUTF8(text);
    size_t characters = 0, i = 0;
    while (i < utf8.size()) {
        if ((UInt8(utf8[i]) & 0xC0) != 0x80) {
            if (characters == kMaxPlaceText)
                break;
            ++characters;
        }
        ++i;
    }
    return utf8.substr(0, i);
}

// A key's value kept as the phone sent it, within bounds: texts and data cut, at most
// 1,000 entries a container, containers below the eighth level dropped (null).
CPPlistRef Bounded(const CPPlistRef& value, int depth)
{
    if (!value)
        return nullptr;
    switch (value->Kind()) {
    case CPPlistKind::String:
        return CPPlistObject::NewString(CutText(value->Text()));
    case CPPlistKind::Data: {
        std::vector<UInt8> bytes = value->DataValue();
        if (bytes.size() > kMaxPlaceText)
            bytes.resize(kMaxPlaceText);
        return CPPlistObject::NewData(std::move(bytes));
    }
    case CPPlistKind::Dictionary: {
        if (depth >= kMaxPlaceDepth)
            return nullptr;
        CPPlistRef out = CPPlistObject::NewDictionary();
        for (const auto& [key, item] : value->Entries()) {
            if (out->Count() == kMaxPlaceEntries)
                break;
            if (CPPlistRef kept = Bounded(item, depth + 1))
                out->Set(CutText(key), kept);
        }
        return out;
    }
    case CPPlistKind::Array: {
        if (depth >= kMaxPlaceDepth)
            return nullptr;
        CPPlistRef out = CPPlistObject::NewArray();
        for (const CPPlistRef& item : value->Elements()) {
            if (out->Count() == kMaxPlaceEntries)
                break;
            if (CPPlistRef kept = Bounded(item, depth + 1))
                out->Append(kept);
        }
        return out;
    }
    default:
        return value->Copy();
    }
}

// The places with that id taken out of the list; how many there were.
size_t RemovePlaces(const CPPlistRef& places, SInt64 id)
{
    size_t removed = 0;
    for (size_t i = places->Count(); i-- > 0;) {
        SInt64 placeId = 0;
        if (ZEBSyncGetInteger(places->At(i), "id", INT64_MIN, INT64_MAX, placeId) && placeId == id) {
            places->RemoveAt(i);
            ++removed;
        }
    }
    return removed;
}

} // namespace

bool ZEBSynchroiOSSynchronizer::SaveGeolocFile(CPPropertyList& plist)
{
    CPFileSpec file{};
    ZEBSyncGeolocFile(GetGroup(), file);
    return !CPIsEmptyFileSpec(file) && plist.Root() && plist.Save(file);
}

bool ZEBSynchroiOSSynchronizer::OpenPlaces(CPPropertyList& plist, CPPlistRef& places, const char* method)
{
    CPPlistRef root;
    if (!ZEBSyncOpenGeolocFile(this, plist, root)) {
        LogError(P8("Impossible d'ouvrir le fichier de géolocalisations dans ^1 !"), PString(method));
        return false;
    }
    places = root->Get("geoloc");
    if (!places) {
        places = CPPlistObject::NewArray(10);
        root->Set("geoloc", places);
    }
    if (places->Kind() != CPPlistKind::Array) {
        LogError(P8("Impossible de créer la liste des geolocalisations dans ^1 !"), PString(method));
        return false;
    }
    return true;
}

bool ZEBSynchroiOSSynchronizer::GeolocalisationAdded(ZEBSynchroiOSExchangeFile&, SInt16, const CPPlistRef& event)
{
    static const char* const kMethod = "GeolocalisationAdded";
    const PString method(kMethod);
    CPPlistRef data = event ? event->Get("data") : nullptr;
    TraceCall(kMethod);
    auto absent = [&](const char* key) {
        LogError(P8("Absence de la clé ^1 dans méthode ^2 !"), PString(key), method);
        return false;
    };
    if (!data || data->Kind() != CPPlistKind::Dictionary)
        return absent("data");
    SInt64 id = 0;
    if (!ZEBSyncGetInteger(data, "id", INT64_MIN, INT64_MAX, id))
        return absent("id");
    CPPlistRef operations = data->Get("operations");
    if (!operations || operations->Kind() != CPPlistKind::Array)
        return absent("operations");
    if (operations->Count() > kMaxPlaceOperations) {
        LogError(P8("Trop d'opérations dans la geolocalisation ^1 dans ^2 !"), Decimal(id), method);
        return false;
    }
    // The place as it will be kept: its operations with the desktop's ids, every other
    // key within bounds. Nothing is written unless every operation maps.
    CPPlistRef place = CPPlistObject::NewDictionary();
    for (const auto& [key, value] : data->Entries()) {
        if (key == "operations") {
            CPPlistRef converted = CPPlistObject::NewArray(operations->Count());
            for (const CPPlistRef& entry : operations->Elements()) {
                if (!entry || entry->Kind() != CPPlistKind::Dictionary)
                    continue;
                SInt64 compte = 0, operation = 0;
                if (!ZEBSyncGetInteger(entry, "compte", INT64_MIN, INT64_MAX, compte))
                    return absent("compte");
                SInt16 account = 0;
                if (!GetCompte(compte, account)) {
                    LogError(P8("Impossible d'ouvrir le compte ID ^1 dans méthode ^2 !"), Decimal(compte), method);
                    return false;
                }
                if (!ZEBSyncGetInteger(entry, "operation", INT64_MIN, INT64_MAX, operation))
                    return absent("operation");
                SInt64 local = 0;
                if (!DistantToLocal(account, "oper", operation, local) || local <= 0 || local > SInt64(UINT32_MAX)) {
                    LogError(P8("Impossible de trouver l'ID distant ^1 de ^2 !"), Decimal(operation), PString("oper"));
                    return false;
                }
                converted->Append(Dict2("compte", account, "operation", local));
            }
            place->Set(key, converted);
        } else if (CPPlistRef kept = Bounded(value, 1)) {
            place->Set(CutText(key), kept);
        }
    }
    CPPropertyList plist;
    CPPlistRef places;
    if (!OpenPlaces(plist, places, kMethod))
        return false;
    RemovePlaces(places, id);
    places->Append(place);
    if (!SaveGeolocFile(plist)) {
        LogError(P8("Impossible d'enregistrer le fichier de géolocalisations dans ^1 !"), method);
        return false;
    }
    return true;
}

bool ZEBSynchroiOSSynchronizer::GeolocalisationModified(ZEBSynchroiOSExchangeFile& list, SInt16 from,
                                                        const CPPlistRef& event)
{
    TraceCall("GeolocalisationModified");
    return GeolocalisationAdded(list, from, event);
}

bool ZEBSynchroiOSSynchronizer::GeolocalisationDeleted(ZEBSynchroiOSExchangeFile&, SInt16, const CPPlistRef& event)
{
    static const char* const kMethod = "GeolocalisationDeleted";
    const PString method(kMethod);
    CPPlistRef data = event ? event->Get("data") : nullptr;
    TraceCall(kMethod);
    SInt64 id = 0;
    if (!data || data->Kind() != CPPlistKind::Dictionary || !ZEBSyncGetInteger(data, "id", INT64_MIN, INT64_MAX, id)) {
        LogError(P8("Absence de la clé ^1 dans méthode ^2 !"), PString(data ? "id" : "data"), method);
        return false;
    }
    CPPropertyList plist;
    CPPlistRef places;
    if (!OpenPlaces(plist, places, kMethod))
        return false;
    if (RemovePlaces(places, id) == 0) {
        LogError(P8("Impossible de trouver la geolocalisation ^1 dans ^2 !"), Decimal(id), method);
        return false;
    }
    if (!SaveGeolocFile(plist)) {
        LogError(P8("Impossible d'enregistrer le fichier de géolocalisations dans ^1 !"), method);
        return false;
    }
    return true;
}

// --- An account's information, payment modes and automatic operations ----------------------------

// The account a phone's event names, opened when needed; false, logged, when the group
// has none of that id.
static bool OpenCompte(ZEBSynchroiOSSynchronizer& sync, SInt64 distant, const char* method, SInt16& local,
                       ZEBCompte*& account)
{
    if (!sync.TracesDropped())
        sync.Trace(P8((std::string("Appel méthode ") + method + ".").c_str()));
    if (sync.GetCompte(distant, local, account) && account)
        return true;
    sync.LogError(P8("Impossible d'ouvrir le compte ID ^1 dans méthode ^2 !"), Decimal(distant), PString(method));
    return false;
}

bool ZEBSynchroiOSSynchronizer::CompteInfosModified(ZEBSynchroiOSExchangeFile& list, SInt16, SInt64 distant,
                                                    const CPPlistRef& data)
{
    SInt16 local = 0;
    ZEBCompte* account = nullptr;
    if (!OpenCompte(*this, distant, "CompteInfosModified", local, account))
        return false;
    SuspendDispatch suspended(*this);
    if (!list.ReadCompteBanque(data, *account)) {
        LogError(P8("Impossible d'enregistrer les informations du compte ID ^1 dans méthode ^2 !"), Decimal(distant),
                 PString("CompteInfosModified"));
        return false;
    }
    return true;
}

template <class Record, class Set>
static bool ApplyAccountRecord(ZEBSynchroiOSSynchronizer& sync, ZEBSynchroiOSExchangeFile& list, SInt64 distant,
                               const CPPlistRef& event, const char* method, Action action, const char* code,
                               const char* notRemoved, Set* (ZEBCompte::*getter)() const,
                               bool (ZEBSynchroiOSExchangeFile::*reader)(const CPPlistRef&, SInt16, ZEBCompte&, SInt16&,
                                                                        PString&, Record&))
{
    SInt16 local = 0;
    ZEBCompte* account = nullptr;
    if (!OpenCompte(sync, distant, method, local, account))
        return false;
    Set* set = (account->*getter)();
    return ApplyRecord<Record>(
        sync, event, method, action, RecordKind<Set>{local, code, notRemoved, set, account},
        [set](ResID id, Record& r) { set->InitRecord(id, r); },
        [&](const CPPlistRef& d, PString& name, Record& r) {
            SInt16 id = 0;
            return (list.*reader)(d, local, *account, id, name, r);
        },
        false);
}

#define ZEB_ACCOUNT_INBOUND_ONE(Kind, Verb, Act, Record, Getter, Code, NotRemoved)                          \
    bool ZEBSynchroiOSSynchronizer::Compte##Kind##Verb(ZEBSynchroiOSExchangeFile& list, SInt16, SInt64 compte, \
                                                       const CPPlistRef& e)                                  \
    {                                                                                                        \
        return ApplyAccountRecord(*this, list, compte, e, "Compte" #Kind #Verb, Act, Code, NotRemoved,       \
                                  &ZEBCompte::Getter, &ZEBSynchroiOSExchangeFile::Read##Kind);               \
    }
#define ZEB_ACCOUNT_INBOUND(Kind, Record, Getter, Code, NotRemoved)                                \
    ZEB_ACCOUNT_INBOUND_ONE(Kind, Added, Action::kAdd, Record, Getter, Code, NotRemoved)          \
    ZEB_ACCOUNT_INBOUND_ONE(Kind, Modified, Action::kModify, Record, Getter, Code, NotRemoved)    \
    ZEB_ACCOUNT_INBOUND_ONE(Kind, Renamed, Action::kRename, Record, Getter, Code, NotRemoved)     \
    ZEB_ACCOUNT_INBOUND_ONE(Kind, Deleted, Action::kDelete, Record, Getter, Code, NotRemoved)

ZEB_ACCOUNT_INBOUND(Mode, Mode, GetModes, "mode", "Le mode ^1 ne peut être supprimé !")
ZEB_ACCOUNT_INBOUND(OpAuto, OperationAuto, GetOpAutos, "auto", "L'opération automatique ^1 ne peut être supprimée !")

#undef ZEB_ACCOUNT_INBOUND
#undef ZEB_ACCOUNT_INBOUND_ONE

// --- Operations and sub-operations ---------------------------------------------------------------

namespace {

// The account, the dispatch suspended and the data of an "oper" or "ssop" event.
struct OperationFrame {
    SInt16 local = 0;
    ZEBCompte* account = nullptr;
    CPPlistRef data;
};

bool Absent(ZEBSynchroiOSSynchronizer& sync, const char* key, const char* method)
{
    sync.LogError(P8("Absence de la clé ^1 dans méthode ^2 !"), PString(key), PString(method));
    return false;
}

bool BadData(ZEBSynchroiOSSynchronizer& sync, const char* code, const char* method)
{
    sync.LogError(P8("Données incorrectes de ^1 dans méthode ^2 !"), PString(code), PString(method));
    return false;
}

// A sub-operation of an event's "ssop" array, decoded.
struct SousOperationEntry {
    bool hasId = false;
    SInt64 distant = 0;
    SousOperation record;
};

// The dictionaries of "ssop" decoded before anything changes, each from the defaults
// with the operation's month; false (logged) when one fails its checks or when there
// are more than an operation holds. Entries without "id" are logged and left out when
// noIdWhere is given.
bool ReadSousOperations(ZEBSynchroiOSSynchronizer& sync, ZEBSynchroiOSExchangeFile& list, const OperationFrame& f,
                        const char* method, const char* noIdWhere, CPMonth month,
                        std::vector<SousOperationEntry>& out)
{
    CPPlistRef array = f.data->Get("ssop");
    if (!array || array->Kind() != CPPlistKind::Array)
        return true;
    for (const CPPlistRef& item : array->Elements()) {
        if (!item || item->Kind() != CPPlistKind::Dictionary)
            continue;
        SousOperationEntry entry;
        entry.hasId = item->Get("id") != nullptr;
        if (!entry.hasId && noIdWhere) {
            Absent(sync, "id", noIdWhere);
            continue;
        }
        SousOperation::Init(entry.record);
        entry.record.mois = month;
        if (!list.ReadSousOperation(item, f.local, *f.account, entry.distant, entry.record))
            return BadData(sync, "ssop", method);
        out.push_back(entry);
    }
    if (out.size() > kZEBSyncMaxSousOperations) {
        sync.LogError(P8("Plus de ^1 sous-opérations dans méthode ^2 !"),
                      Decimal(kZEBSyncMaxSousOperations), PString(method));
        return false;
    }
    return true;
}

} // namespace

// The account and the data of an event on its operations; the dispatch is suspended
// by the caller's guard once the account is found.
static bool OpenOperationEvent(ZEBSynchroiOSSynchronizer& sync, SInt64 distant, const CPPlistRef& event,
                               const char* method, OperationFrame& f)
{
    if (!OpenCompte(sync, distant, method, f.local, f.account))
        return false;
    f.data = event ? event->Get("data") : nullptr;
    return true;
}

static bool CheckData(ZEBSynchroiOSSynchronizer& sync, const OperationFrame& f, const char* method, SInt64& distant)
{
    if (!f.data || f.data->Kind() != CPPlistKind::Dictionary)
        return Absent(sync, "data", method);
    if (!ZEBSyncGetInteger(f.data, "id", INT64_MIN, INT64_MAX, distant))
        return Absent(sync, "id", method);
    return true;
}

// The operation a distant id names in the account: its handle and record.
static bool FindOperation(ZEBSynchroiOSSynchronizer& sync, const OperationFrame& f, SInt64 distant,
                          Operation& op, UInt32& handle)
{
    SInt64 dataID = 0;
    if (!sync.DistantToLocal(f.local, "oper", distant, dataID) || dataID <= 0 || dataID > SInt64(UINT32_MAX)) {
        sync.LogError(P8("Impossible de trouver l'ID local ^1 de ^2 !"), Decimal(distant), PString("data"));
        return false;
    }
    if (!f.account->FindOperationByDataID(DataID(dataID), op, handle)) {
        sync.LogError(P8("Impossible de trouver l'opération ^1 '^2' !"), Decimal(dataID), PString(""));
        return false;
    }
    return true;
}

// The transfer the phone names ("virDe" true, "virCpt" and "virOp" not 0) linked to
// the operation when both ends map; failures are logged and the caller goes on.
static void LinkFromPhone(ZEBSynchroiOSSynchronizer& sync, const OperationFrame& f, UInt32 handle, bool relink)
{
    bool virDe = false;
    SInt64 virCpt = 0, virOp = 0;
    if (!ZEBSyncGetBool(f.data, "virDe", virDe) || !virDe ||
        !ZEBSyncGetInteger(f.data, "virCpt", INT64_MIN, INT64_MAX, virCpt) ||
        !ZEBSyncGetInteger(f.data, "virOp", INT64_MIN, INT64_MAX, virOp) || virCpt == 0 || virOp == 0)
        return;
    SInt16 otherAccount = 0;
    if (!sync.DistantToLocal(0, "cpte", virCpt, otherAccount)) {
        sync.LogError(P8("Impossible d'obtenir l'ID local de ^1 pour ^2 !"), Decimal(virCpt), PString("cpte"));
        return;
    }
    SInt64 counterpart = 0;
    if (!sync.DistantToLocal(otherAccount, "oper", virOp, counterpart) || counterpart <= 0 ||
        counterpart > SInt64(UINT32_MAX)) {
        sync.LogError(P8("Impossible d'obtenir l'ID local de ^1 pour ^2 !"), Decimal(virOp), PString("oper"));
        return;
    }
    Operation op;
    f.account->GetOperation(handle, op);
    if (relink && op.virementId != 0)
        sync.RelinkTransfer(f.account, handle, op, otherAccount, UInt32(counterpart));
    else
        sync.LinkTransfer(f.account, handle, op, otherAccount, UInt32(counterpart));
}

// The number the account gives the next sub-operation of the operation: one above the
// highest of its live ones.
static UInt32 NextSousOperationNumber(ZEBCompte& account, const Operation& op)
{
    UInt32 highest = 0;
    SousOperation sop;
    UInt32 sopHandle = 0;
    for (bool more = account.FirstSousOperationOf(op, sop, sopHandle); more;
         more = account.NextSousOperationOf(op, sop, sopHandle))
        if (!sop.header.deleted)
            highest = std::max(highest, UInt32{sop.header.dataID});
    return highest + 1;
}

// A sub-operation added to the operation and its pair stored; when the pair cannot be
// kept (or the number has no key) the sub-operation is deleted again.
static bool AddSousOperationFromPhone(ZEBSynchroiOSSynchronizer& sync, const OperationFrame& f, UInt32 handle,
                                      DataID operationNumber, SousOperationEntry& entry)
{
    UInt32 sopHandle = 0;
    if (entry.hasId) {
        Operation op;
        f.account->GetOperation(handle, op);
        sync.JournalIntent(f.local, "ssop", entry.distant,
                           SInt64(operationNumber) * 100 + NextSousOperationNumber(*f.account, op));
    }
    f.account->AddSousOperation(handle, entry.record, sopHandle);
    SInt64 key = 0;
    if (sync.SousOperationKey(operationNumber, entry.record.header.dataID, key) &&
        (!entry.hasId || sync.StoreIDs(f.local, "ssop", entry.distant, key)))
        return true;
    f.account->DeleteSousOperation(handle, sopHandle);
    sync.LogError(P8("Impossible de mémoriser l'ID distant ^1 pour ^2 !"), Decimal(entry.distant), PString("ssop"));
    return false;
}

// A sub-operation the phone adds to the operation, taken up after a kill: the live one the
// journal names with the same label and amount has its pair stored and its event recorded
// again. False when there is none (it is then added as usual).
static bool CompleteSousOperation(ZEBSynchroiOSSynchronizer& sync, const OperationFrame& f, UInt32 handle,
                                  const SousOperationEntry& entry, std::vector<UInt32>* left)
{
    Operation op;
    f.account->GetOperation(handle, op);
    SInt64 key = 0;
    SousOperation stored;
    UInt32 storedHandle = 0;
    if (!entry.hasId || !sync.IntendedLocal(f.local, "ssop", entry.distant, key) ||
        key / 100 != SInt64(op.header.dataID) ||
        !f.account->FindSousOperationByDataID(handle, DataID(key % 100), stored, storedHandle) ||
        stored.header.deleted || std::fabs(stored.montant - entry.record.montant) > 0.0001 ||
        std::memcmp(stored.libelle, entry.record.libelle, size_t(entry.record.libelle[0]) + 1) != 0)
        return false;
    if (!sync.StoreIDs(f.local, "ssop", entry.distant, key))
        return false;
    if (left)
        std::erase(*left, storedHandle);
    sync.CompteSousOperationAdded(f.account, handle, op, storedHandle, stored);
    return true;
}

// The live operation of that number in the account.
static bool FindAdded(ZEBCompte& account, SInt64 number, Operation& op, UInt32& handle)
{
    return number > 0 && number <= SInt64(UINT32_MAX) && account.FindOperationByDataID(DataID(number), op, handle) &&
           !op.header.deleted;
}

// An addition a kill cut off, taken up on the operation it had written: its pair stored,
// the sub-operations it had added paired in their order and the others added, the events
// it had recorded recorded again.
static bool CompleteAddition(ZEBSynchroiOSSynchronizer& sync, const OperationFrame& f, SInt64 distant, UInt32 handle,
                             Operation& op, std::vector<SousOperationEntry>& subs)
{
    sync.FlushJournal();
    const DataID number = op.header.dataID;
    if (!sync.StoreIDs(f.local, "oper", distant, number)) {
        sync.LogError(P8("Impossible de mémoriser l'ID distant ^1 pour ^2 !"), Decimal(distant), PString("oper"));
        return false;
    }
    sync.CompteOperationAdded(f.account, handle, op);
    size_t next = 0;
    SousOperation made;
    UInt32 madeHandle = 0;
    for (bool more = f.account->FirstSousOperationOf(op, made, madeHandle); more && next < subs.size();
         more = f.account->NextSousOperationOf(op, made, madeHandle), ++next) {
        SInt64 key = 0;
        if (subs[next].hasId &&
            (!sync.SousOperationKey(number, made.header.dataID, key) || !sync.StoreIDs(f.local, "ssop", subs[next].distant, key)))
            return false;
        sync.CompteSousOperationAdded(f.account, handle, op, madeHandle, made);
    }
    if (op.virementId == 0)
        LinkFromPhone(sync, f, handle, false);
    for (; next < subs.size(); ++next)
        if (!AddSousOperationFromPhone(sync, f, handle, number, subs[next]))
            return false;
    return true;
}

// A sub-operation of the operation deleted, the journal of a read told first.
static void RemoveSousOperation(ZEBSynchroiOSSynchronizer& sync, const OperationFrame& f, UInt32 handle,
                                UInt32 sopHandle)
{
    Operation op;
    SousOperation sop;
    f.account->GetOperation(handle, op);
    f.account->GetSousOperation(sopHandle, sop);
    const SInt64 key = SInt64(op.header.dataID) * 100 + sop.header.dataID;
    sync.JournalChange('-', f.local, "ssop", key, key);
    f.account->DeleteSousOperation(handle, sopHandle);
}

// The sub-operations of the operation that an event cut off by a kill had deleted: their
// events recorded again.
static void RecordRemovedSousOperations(ZEBSynchroiOSSynchronizer& sync, const OperationFrame& f, UInt32 handle,
                                        const Operation& op)
{
    const std::vector<SInt64> keys = sync.IntendedChanges('-', f.local, "ssop");
    if (keys.empty())
        return;
    std::vector<SInt64> live;
    SousOperation sop;
    UInt32 sopHandle = 0;
    for (bool more = handle != 0 && f.account->FirstSousOperationOf(op, sop, sopHandle); more;
         more = f.account->NextSousOperationOf(op, sop, sopHandle))
        live.push_back(SInt64(op.header.dataID) * 100 + sop.header.dataID);
    for (SInt64 key : keys) {
        if (key / 100 != SInt64(op.header.dataID) || std::find(live.begin(), live.end(), key) != live.end())
            continue;
        SousOperation gone;
        SousOperation::Init(gone);
        gone.header.dataID = DataID(key % 100);
        gone.header.deleted = 1;
        sync.CompteSousOperationDeleted(f.account, handle, op, 0, gone);
    }
}

// The start of the three events on an operation: the account, the dispatch suspended,
// the data and its distant "id".
#define ZEB_OPERATION_START(Method)                                  \
    static const char* const kMethod = Method;                      \
    OperationFrame f;                                               \
    if (!OpenOperationEvent(*this, compte, event, kMethod, f))      \
        return false;                                               \
    SuspendDispatch suspended(*this);                               \
    SInt64 distant = 0;                                             \
    if (!CheckData(*this, f, kMethod, distant))                     \
        return false;

bool ZEBSynchroiOSSynchronizer::CompteOperationAdded(ZEBSynchroiOSExchangeFile& list, SInt16, SInt64 compte,
                                                     const CPPlistRef& event)
{
    ZEB_OPERATION_START("CompteOperationAdded")
    Operation op;
    Operation::Init(op);
    SInt64 ignored = 0;
    if (!list.ReadOperation(f.data, f.local, *f.account, ignored, op, nullptr))
        return BadData(*this, "oper", kMethod);
    std::vector<SousOperationEntry> subs;
    if (!ReadSousOperations(*this, list, f, kMethod, nullptr, op.mois, subs))
        return false;

    // Added before: the identifier names an operation of the account, or a read cut off
    // was adding it as that operation.
    SInt64 known = 0;
    Operation stored;
    UInt32 storedHandle = 0;
    if (IntendedLocal(f.local, "oper", distant, known) && FindAdded(*f.account, known, stored, storedHandle) &&
        stored.date == op.date && stored.montant == op.montant &&
        std::memcmp(stored.libelle, op.libelle, size_t(op.libelle[0]) + 1) == 0)
        return CompleteAddition(*this, f, distant, storedHandle, stored, subs);
    if (DistantToLocal(f.local, "oper", distant, known) && FindAdded(*f.account, known, stored, storedHandle))
        return true;

    // A full account takes no more: the event waits in its file.
    if (!f.account->HasRoomForOperation()) {
        LogError(P8("Le compte ^1 a atteint le nombre maximal d'opérations : l'opération ^2 est gardée pour plus tard !"),
                 Decimal(f.local), Decimal(distant));
        KeepForLater(compte, distant, f.account);
        return false;
    }
    // The operation first, then its pair; nothing stays when a pair cannot be kept. The
    // pair goes to the journal of a read before the account is written.
    op.sousOpsNbr = 0;
    UInt32 handle = 0;
    JournalIntent(f.local, "oper", distant, f.account->NextOperationNumber());
    f.account->AddOperation(op, handle);
    const DataID number = op.header.dataID;
    if (!StoreIDs(f.local, "oper", distant, number)) {
        f.account->DeleteOperation(handle);
        LogError(P8("Impossible de mémoriser l'ID distant ^1 pour ^2 !"), Decimal(distant), PString("oper"));
        return false;
    }
    LinkFromPhone(*this, f, handle, false);
    for (SousOperationEntry& entry : subs) {
        if (!AddSousOperationFromPhone(*this, f, handle, number, entry)) {
            f.account->DeleteOperation(handle);
            RemoveIDs(f.local, "oper", distant, number);
            return false;
        }
    }
    return true;
}

bool ZEBSynchroiOSSynchronizer::CompteOperationModified(ZEBSynchroiOSExchangeFile& list, SInt16, SInt64 compte,
                                                        const CPPlistRef& event)
{
    ZEB_OPERATION_START("CompteOperationModified")
    Operation op;
    UInt32 handle = 0;
    if (!FindOperation(*this, f, distant, op, handle))
        return false;
    SInt64 ignored = 0;
    if (!list.ReadOperation(f.data, f.local, *f.account, ignored, op, nullptr))
        return BadData(*this, "oper", kMethod);
    std::vector<SousOperationEntry> subs;
    if (!ReadSousOperations(*this, list, f, kMethod, "CompteOperationModified/SousOperation", op.mois, subs))
        return false;
    f.account->ModifyOperation(handle, op);
    LinkFromPhone(*this, f, handle, true);
    f.account->GetOperation(handle, op);
    CPPlistRef array = f.data->Get("ssop");
    const bool sent = array && array->Kind() == CPPlistKind::Array && array->Count() > 0;
    if (!sent && op.sousOpsNbr <= 0)
        return true;

    // The phone sends the whole list: matched entries are written when they changed,
    // new ones added, and the sub-operations it no longer sends deleted.
    std::vector<UInt32> left;
    SousOperation current;
    UInt32 sopHandle = 0;
    for (bool more = f.account->FirstSousOperationOf(op, current, sopHandle); more;
         more = f.account->NextSousOperationOf(op, current, sopHandle))
        left.push_back(sopHandle);
    const DataID number = op.header.dataID;
    for (SousOperationEntry& entry : subs) {
        UInt32 sopNumber = 0;
        SousOperation stored;
        UInt32 storedHandle = 0;
        if (SousOperationNumber(f.local, "ssop", entry.distant, number, sopNumber) &&
            f.account->FindSousOperationByDataID(handle, DataID(sopNumber), stored, storedHandle)) {
            entry.record.header = stored.header;
            entry.record.operation = stored.operation;
            const SInt64 key = SInt64(number) * 100 + sopNumber;
            if (!SousOperation::IsSame(entry.record, stored)) {
                JournalChange('~', f.local, "ssop", key, key);
                f.account->ModifySousOperation(handle, entry.record, storedHandle);
            } else if (IntendedChange('~', f.local, "ssop", key, key)) {
                // Written before a kill cut the read off.
                CompteSousOperationModified(f.account, handle, op, storedHandle, stored, stored);
            }
            std::erase(left, storedHandle);
        } else if (!CompleteSousOperation(*this, f, handle, entry, &left) &&
                   !AddSousOperationFromPhone(*this, f, handle, number, entry)) {
            return false;
        }
    }
    RecordRemovedSousOperations(*this, f, handle, op);
    for (UInt32 gone : left)
        RemoveSousOperation(*this, f, handle, gone);
    return true;
}

bool ZEBSynchroiOSSynchronizer::CompteOperationDeleted(ZEBSynchroiOSExchangeFile&, SInt16, SInt64 compte,
                                                       const CPPlistRef& event)
{
    ZEB_OPERATION_START("CompteOperationDeleted")
    Operation op;
    UInt32 handle = 0;
    SInt64 number = 0;
    if (DistantToLocal(f.local, "oper", distant, number) && number > 0 && number <= SInt64(UINT32_MAX) &&
        !FindAdded(*f.account, number, op, handle) && IntendedChange('-', f.local, "oper", distant, number)) {
        // Deleted with its sub-operations before a kill cut the read off: their events are
        // recorded again.
        Operation::Init(op);
        op.header.dataID = DataID(number);
        op.header.deleted = 1;
        RecordRemovedSousOperations(*this, f, 0, op);
        CompteOperationDeleted(f.account, 0, op);
        return true;
    }
    if (!FindOperation(*this, f, distant, op, handle))
        return false;
    // The account deletes its sub-operations, then the operation: the journal of a read is
    // told of each before; those a kill had cut off deleting have their events recorded.
    RecordRemovedSousOperations(*this, f, handle, op);
    SousOperation sop;
    UInt32 sopHandle = 0;
    for (bool more = f.account->FirstSousOperationOf(op, sop, sopHandle); more;
         more = f.account->NextSousOperationOf(op, sop, sopHandle)) {
        const SInt64 key = SInt64(op.header.dataID) * 100 + sop.header.dataID;
        JournalChange('-', f.local, "ssop", key, key);
    }
    JournalChange('-', f.local, "oper", distant, op.header.dataID);
    f.account->DeleteOperation(handle);
    return true;
}

#undef ZEB_OPERATION_START

// The start shared by the three events on one sub-operation: the account, the
// operation named by the event's "oper", and the data with its "id".
static bool OpenSousOperationEvent(ZEBSynchroiOSSynchronizer& sync, SInt64 compte, SInt64 operation,
                                   const CPPlistRef& event, const char* method, OperationFrame& f, Operation& op,
                                   UInt32& handle, SInt64& distant)
{
    f.data = event ? event->Get("data") : nullptr;
    if (!f.data || f.data->Kind() != CPPlistKind::Dictionary)
        return Absent(sync, "data", method);
    if (!FindOperation(sync, f, operation, op, handle))
        return false;
    if (!ZEBSyncGetInteger(f.data, "id", INT64_MIN, INT64_MAX, distant))
        return Absent(sync, "id", method);
    (void)compte;
    return true;
}

#define ZEB_SOUS_OPERATION_START(Method)                                                                \
    static const char* const kMethod = Method;                                                         \
    OperationFrame f;                                                                                  \
    if (!OpenOperationEvent(*this, compte, event, kMethod, f))                                         \
        return false;                                                                                  \
    SuspendDispatch suspended(*this);                                                                  \
    Operation op;                                                                                      \
    UInt32 handle = 0;                                                                                 \
    SInt64 distant = 0;                                                                                \
    if (!OpenSousOperationEvent(*this, compte, operation, event, kMethod, f, op, handle, distant))     \
        return false;

bool ZEBSynchroiOSSynchronizer::CompteSousOperationAdded(ZEBSynchroiOSExchangeFile& list, SInt16, SInt64 compte,
                                                         SInt64 operation, const CPPlistRef& event)
{
    ZEB_SOUS_OPERATION_START("CompteSousOperationAdded")
    if (op.sousOpsNbr >= SInt16(kZEBSyncMaxSousOperations)) {
        LogError(P8("Plus de ^1 sous-opérations dans méthode ^2 !"), Decimal(kZEBSyncMaxSousOperations),
                 PString(kMethod));
        return false;
    }
    SousOperationEntry entry;
    entry.hasId = true;
    SousOperation::Init(entry.record);
    entry.record.mois = op.mois;
    if (!list.ReadSousOperation(f.data, f.local, *f.account, entry.distant, entry.record))
        return BadData(*this, "ssop", kMethod);
    return CompleteSousOperation(*this, f, handle, entry, nullptr) ||
           AddSousOperationFromPhone(*this, f, handle, op.header.dataID, entry);
}

// The sub-operation a distant id names under the operation; false, logged only when
// the id does not map.
static bool FindSousOperation(ZEBSynchroiOSSynchronizer& sync, const OperationFrame& f, const Operation& op,
                              UInt32 handle, SInt64 distant, SousOperation& sop, UInt32& sopHandle)
{
    SInt64 key = 0;
    if (!sync.DistantToLocal(f.local, "ssop", distant, key)) {
        sync.LogError(P8("Impossible de trouver l'ID local ^1 de ^2 !"), Decimal(distant), PString("ssop"));
        return false;
    }
    UInt32 number = 0;
    return sync.SousOperationNumber(f.local, "ssop", distant, op.header.dataID, number) &&
           f.account->FindSousOperationByDataID(handle, DataID(number), sop, sopHandle);
}

bool ZEBSynchroiOSSynchronizer::CompteSousOperationModified(ZEBSynchroiOSExchangeFile& list, SInt16, SInt64 compte,
                                                            SInt64 operation, const CPPlistRef& event)
{
    ZEB_SOUS_OPERATION_START("CompteSousOperationModified")
    SousOperation sop;
    UInt32 sopHandle = 0;
    if (!FindSousOperation(*this, f, op, handle, distant, sop, sopHandle))
        return false;
    SInt64 ignored = 0;
    if (!list.ReadSousOperation(f.data, f.local, *f.account, ignored, sop))
        return BadData(*this, "ssop", kMethod);
    f.account->ModifySousOperation(handle, sop, sopHandle);
    return true;
}

bool ZEBSynchroiOSSynchronizer::CompteSousOperationDeleted(ZEBSynchroiOSExchangeFile&, SInt16, SInt64 compte,
                                                           SInt64 operation, const CPPlistRef& event)
{
    ZEB_SOUS_OPERATION_START("CompteSousOperationDeleted")
    SousOperation sop;
    UInt32 sopHandle = 0;
    SInt64 key = 0;
    if (DistantToLocal(f.local, "ssop", distant, key) && key / 100 == SInt64(op.header.dataID) &&
        !f.account->FindSousOperationByDataID(handle, DataID(key % 100), sop, sopHandle) &&
        IntendedChange('-', f.local, "ssop", key, key)) {
        RecordRemovedSousOperations(*this, f, handle, op);   // deleted before a kill cut the read off
        return true;
    }
    if (!FindSousOperation(*this, f, op, handle, distant, sop, sopHandle))
        return false;
    RemoveSousOperation(*this, f, handle, sopHandle);
    return true;
}

#undef ZEB_SOUS_OPERATION_START
