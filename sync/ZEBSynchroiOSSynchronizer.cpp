#include "sync/ZEBSynchroiOSSynchronizer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "account/ZEBCompte.h"
#include "core/CPStatus.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBUserPreferences.h"
#include "sync/ZEBSyncValues.h"

namespace {

std::string Decimal(SInt64 value) { return std::to_string(value); }

PString Text(SInt64 value) { return PString(Decimal(value).c_str()); }

bool InDesktopRange(SInt64 distant) { return distant >= -kZEBSyncDesktopIdLimit && distant <= kZEBSyncDesktopIdLimit; }

CPPlistRef ChildDictionary(const CPPlistRef& parent, const std::string& key, size_t capacity)
{
    CPPlistRef child = parent->Get(key);
    if (child && child->Kind() == CPPlistKind::Dictionary)
        return child;
    child = CPPlistObject::NewDictionary(capacity);
    return parent->Set(key, child) ? child : nullptr;
}

// The previous value under a key (null when none), to undo a change.
struct Saved {
    CPPlistRef map;
    std::string key;
    CPPlistRef value;
    void Restore() const
    {
        if (value)
            map->Set(key, value);
        else
            map->Remove(key);
    }
};

} // namespace

ZEBSynchroiOSSynchronizer::ZEBSynchroiOSSynchronizer(ZEBUserPreferences* group) : ZEBUserSynchronizer(group)
{
    if (!group)
        return;
    // The base attached the accounts open already through the base filter: ask ours.
    const SInt16 count = group->CountAccounts();
    for (SInt16 i = 1; i <= count; ++i) {
        ZEBGroupAccount* open = nullptr;
        if (group->FindOpenAccount(i, open, false) && open)
            if (auto* account = dynamic_cast<ZEBCompte*>(open); account && !IsCompteSynchronized(account))
                DisableListening(account);
    }
    CPFileSpec folder{};
    if (!ZEBSyncGroupFolder(group, folder, true))
        SafeLog("Impossible de créer le dossier du groupe dans DropBox !");
    else if (!ZEBSyncSynchrosFolder(group, folder, true))
        SafeLog("Impossible de créer le dossier de synchronisation dans DropBox !");
    else
        OpenEvents();
    Synchronize(true, true);
    KeepTracesAgain();   // those dropped above went to this class's Trace, not an heir's
}

ZEBSynchroiOSSynchronizer::~ZEBSynchroiOSSynchronizer()
{
    ZEBUserSynchroiOSPrefs prefs;
    if (GetGroup())
        GetGroup()->GetSynchroiOSPrefs(prefs);
    if (prefs.on && !ZEBSyncWriteGroupInfo(GetGroup(), this))
        SafeLog("Impossible de créer le fichier d'informations du groupe !");
    CloseJournal(false);
}

bool ZEBSynchroiOSSynchronizer::GetCompteID(ZEBCompte* account, ResID& outId)
{
    return ZEBUserSynchronizer::GetCompteID(account, outId);
}

bool ZEBSynchroiOSSynchronizer::IsCompteSynchronized(ZEBCompte* account)
{
    ResID id = 0;
    return GetCompteID(account, id) && ZEBSyncIsCompteListed(GetGroup(), id);
}

bool ZEBSynchroiOSSynchronizer::GetLogFile(CPFileSpec& out) { return ZEBSyncLogFile(GetGroup(), out); }

// --- The table ---------------------------------------------------------------------------

bool ZEBSynchroiOSSynchronizer::LoadIDTable()
{
    static const PString kTrace = PString::FromUTF8("Appel méthode LoadIDTable.");
    Trace(kTrace);
    if (mIDRoot)
        return true;
    if (!mIDTable)
        mIDTable = std::make_unique<ZEBSynchroiOSExchangeFile>(GetGroup(), this);
    CPFileSpec file{};
    const bool exists = ZEBSyncIDFile(GetGroup(), file);
    if (CPIsEmptyFileSpec(file))
        return false;   // no group folder
    if (exists)
        mIDRoot = ZEBSyncOpenRoot(*mIDTable, file);
    if (!mIDRoot && exists) {
        // Kept aside for whoever looks into it; the maps start again.
        const std::string path = StringWithFileSpec(file);
        if (std::rename(path.c_str(), (path + ".bak").c_str()) != 0)
            return false;
        try {
            LogError(PString::FromUTF8("Fichier id.plist illisible, renommé id.plist.bak !"));
        } catch (...) {
        }
    }
    if (!mIDRoot)
        mIDRoot = mIDTable->NewRoot();
    return mIDRoot != nullptr;
}

bool ZEBSynchroiOSSynchronizer::GetObjectIDTables(SInt16 account, const char* object, CPPlistRef& localToDistant,
                                                  CPPlistRef& distantToLocal)
{
    static const PString kTrace = PString::FromUTF8("Appel méthode GetObjectIDTables.");
    Trace(kTrace);
    localToDistant = distantToLocal = nullptr;
    if (!object || !LoadIDTable())
        return false;
    if (const IDMaps* kept = KeptMaps(account, object)) {
        localToDistant = kept->localToDistant;
        distantToLocal = kept->distantToLocal;
        return true;
    }
    CPPlistRef scope = ChildDictionary(mIDRoot, Decimal(account), 100);
    CPPlistRef entry = scope ? ChildDictionary(scope, object, 2) : nullptr;
    if (!entry)
        return false;
    localToDistant = ChildDictionary(entry, "localToDistant", 100);
    distantToLocal = ChildDictionary(entry, "distantToLocal", 100);
    if (!localToDistant || !distantToLocal)
        return false;
    if (!mLastMaps.empty() && mLastMaps.front().root != mIDRoot)
        mLastMaps.clear();
    if (mLastMaps.size() == kKeptMaps)
        mLastMaps.erase(mLastMaps.begin());
    size_t length = 0;
    const UInt64 tag = ObjectTag(object, length);
    mLastMaps.push_back(IDMaps{mIDRoot, account, object, tag, localToDistant, distantToLocal});
    return true;
}

UInt64 ZEBSynchroiOSSynchronizer::ObjectTag(const char* object, size_t& length)
{
    UInt64 tag = 0;
    size_t n = 0;
    for (; n < 7 && object[n] != 0; ++n)
        tag |= UInt64(UInt8(object[n])) << (8 * n);
    length = n == 7 ? 7 + std::strlen(object + 7) : n;
    return tag | UInt64(std::min<size_t>(length, 255)) << 56;
}

const ZEBSynchroiOSSynchronizer::IDMaps* ZEBSynchroiOSSynchronizer::KeptMaps(SInt16 account, const char* object) const
{
    size_t length = 0;
    const UInt64 tag = ObjectTag(object, length);
    for (const IDMaps& kept : mLastMaps)
        if (kept.tag == tag && kept.root == mIDRoot && kept.account == account &&
            (length <= 7 || kept.object == std::string_view(object, length)))
            return &kept;
    return nullptr;
}

bool ZEBSynchroiOSSynchronizer::StoreIDs(SInt16 account, const char* object, SInt64 distant, SInt64 local)
{
    CPPlistRef toDistant, toLocal;
    if (!GetObjectIDTables(account, object, toDistant, toLocal))
        return false;
    if (mIDBatch > 0 && IDsDeferred()) {   // undone as a whole at the batch's end
        toDistant->Set(Decimal(local), CPPlistObject::NewInteger(distant));
        toLocal->Set(Decimal(distant), CPPlistObject::NewInteger(local));
        JournalIDs('I', account, object, distant, local);
        if (SaveIDTable())
            return true;
        NoteStoreRefused(errno);
        return false;
    }
    const Saved saved[2] = {{toDistant, Decimal(local), toDistant->Get(Decimal(local))},
                            {toLocal, Decimal(distant), toLocal->Get(Decimal(distant))}};
    toDistant->Set(Decimal(local), CPPlistObject::NewInteger(distant));
    toLocal->Set(Decimal(distant), CPPlistObject::NewInteger(local));
    if (SaveIDTable()) {
        JournalIDs('I', account, object, distant, local);
        return true;
    }
    const int error = errno;
    for (const Saved& s : saved)
        s.Restore();
    NoteStoreRefused(error);
    return false;
}

void ZEBSynchroiOSSynchronizer::NoteStoreRefused(int error)
{
    mStoreRefused = true;
    if (mRefusedCode == 0)
        mRefusedCode = CPErrnoToOSErr(error != 0 ? error : EIO);
}

bool ZEBSynchroiOSSynchronizer::RemoveIDs(SInt16 account, const char* object, SInt64 distant, SInt64 local)
{
    CPPlistRef toDistant, toLocal;
    if (!GetObjectIDTables(account, object, toDistant, toLocal))
        return false;
    const Saved saved[2] = {{toDistant, Decimal(local), toDistant->Get(Decimal(local))},
                            {toLocal, Decimal(distant), toLocal->Get(Decimal(distant))}};
    toDistant->Remove(Decimal(local));
    toLocal->Remove(Decimal(distant));
    if (SaveIDTable()) {
        JournalIDs('R', account, object, distant, local);
        return true;
    }
    for (const Saved& s : saved)
        s.Restore();
    return false;
}

bool ZEBSynchroiOSSynchronizer::SaveIDTable()
{
    if (mIDBatch > 0 && IDsDeferred()) {
        mIDDirty = true;
        return true;
    }
    CPFileSpec file{};
    ZEBSyncIDFile(GetGroup(), file);
    const bool saved = !CPIsEmptyFileSpec(file) && mIDTable && mIDTable->Save(file);
    if (saved && mJournalFd >= 0)
        mJournalIDWritten = true;   // the file can be written: the later changes wait
    return saved;
}

bool ZEBSynchroiOSSynchronizer::EndIDChanges()
{
    if (mIDBatch == 0 || --mIDBatch > 0 || !mIDDirty)
        return true;
    mIDDirty = false;
    if (SaveIDTable())
        return true;
    // Memory follows the file again.
    mIDRoot = nullptr;
    return false;
}

bool ZEBSynchroiOSSynchronizer::DistantToLocal(SInt16 account, const char* object, SInt64 distant, SInt64& outLocal)
{
    if (InDesktopRange(distant)) {
        outLocal = distant;
        return true;
    }
    CPPlistRef toDistant, toLocal;
    if (!GetObjectIDTables(account, object, toDistant, toLocal))
        return false;
    SInt64 local = 0;
    if (!ZEBSyncIntegerOf(toLocal->Get(Decimal(distant)), INT64_MIN, INT64_MAX, local))
        return false;
    outLocal = local;
    return true;
}

bool ZEBSynchroiOSSynchronizer::DistantToLocal(SInt16 account, const char* object, SInt64 distant, SInt16& outLocal)
{
    SInt64 local = 0;
    if (!DistantToLocal(account, object, distant, local) || local < -32768 || local > 32767)
        return false;
    outLocal = SInt16(local);
    return true;
}

bool ZEBSynchroiOSSynchronizer::DistantToLocal(SInt16 account, const char* object, SInt64 distant, SInt32& outLocal)
{
    SInt64 local = 0;
    if (!DistantToLocal(account, object, distant, local) || local < INT32_MIN || local > INT32_MAX)
        return false;
    outLocal = SInt32(local);
    return true;
}

bool ZEBSynchroiOSSynchronizer::LocalToDistant(SInt16 account, const char* object, SInt64 local, SInt64& outDistant)
{
    outDistant = local;
    // Kept maps are looked at without the calls' trace lines once those are dropped.
    const IDMaps* kept = TracesDropped() && mIDRoot && object ? KeptMaps(account, object) : nullptr;
    CPPlistRef toDistant, toLocal;
    if (!kept && !GetObjectIDTables(account, object, toDistant, toLocal))
        return false;
    const CPPlistObject& map = kept ? *kept->localToDistant : *toDistant;
    if (map.Count() == 0)
        return false;
    char key[24];
    const char* end = std::to_chars(key, key + sizeof key, local).ptr;
    SInt64 distant = 0;
    if (!ZEBSyncIntegerOf(map.Get(std::string_view(key, size_t(end - key))), INT64_MIN, INT64_MAX, distant))
        return false;
    outDistant = distant;
    return true;
}

bool ZEBSynchroiOSSynchronizer::SousOperationKey(UInt32 operationId, UInt32 number, SInt64& outKey)
{
    if (number < 1 || number > 99) {
        try {
            LogError(PString::FromUTF8("Sous-opération ^1 de l'opération ^2 : au plus 99 sous-opérations !"),
                     Text(number), Text(operationId));
        } catch (...) {
        }
        return false;
    }
    outKey = SInt64(operationId) * 100 + number;
    return true;
}

bool ZEBSynchroiOSSynchronizer::SousOperationNumber(SInt16 account, const char* object, SInt64 distant,
                                                    UInt32 operationId, UInt32& outNumber)
{
    SInt64 key = 0;
    if (!DistantToLocal(account, object, distant, key) || key < 0 || key / 100 != SInt64(operationId) ||
        key % 100 == 0)
        return false;
    outNumber = UInt32(key % 100);
    return true;
}

// --- Accounts --------------------------------------------------------------------------------

bool ZEBSynchroiOSSynchronizer::GetCompte(SInt64 distant, SInt16& outLocal)
{
    SInt16 local = 0;
    if (!DistantToLocal(0, "cpte", distant, local)) {
        LogError(PString::FromUTF8("Impossible de trouver l'ID local ^1 de ^2 !"), Text(distant), PString("cpte"));
        return false;
    }
    SInt16 position = 0;
    if (!GetGroup() || !GetGroup()->GetAccountPosition(local, position))
        return false;
    outLocal = local;
    return true;
}

bool ZEBSynchroiOSSynchronizer::GetCompte(SInt64 distant, SInt16& outLocal, ZEBCompte*& outAccount)
{
    outAccount = nullptr;
    SInt16 local = 0;
    if (!GetCompte(distant, local))
        return false;
    outLocal = local;
    ZEBGroupAccount* open = nullptr;
    if (!GetGroup()->GetAccounts().FindOpenAccountById(local, open, false) || !open) {
        SInt16 position = 0;
        if (GetGroup()->GetAccountPosition(local, position))
            open = GetGroup()->OpenAccount(position);
    }
    outAccount = dynamic_cast<ZEBCompte*>(open);
    // An account of the group that does not open now (a full disk, another program): the
    // event waits for it.
    if (!outAccount)
        mAccountShut = true;
    if (outAccount && mReadingPeers && std::find(mHeaderBatched.begin(), mHeaderBatched.end(), local) == mHeaderBatched.end()) {
        // A read's additions: the account's header is written once, at the read's end.
        outAccount->BeginHeaderBatch();
        mHeaderBatched.push_back(local);
    }
    return outAccount != nullptr;
}

bool ZEBSyncOpenGeolocFile(ZEBSynchroiOSSynchronizer* synchronizer, CPPropertyList& plist, CPPlistRef& root)
{
    root = nullptr;
    CPFileSpec file{};
    if (!synchronizer || !ZEBSyncGeolocFile(synchronizer->GetGroup(), file))
        return false;
    if (ZEBSyncIsRealFile(file))
        root = ZEBSyncOpenRoot(plist, file);
    if (!root)
        root = plist.NewRoot();
    return root != nullptr;
}
