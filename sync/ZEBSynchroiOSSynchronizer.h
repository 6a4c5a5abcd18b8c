// ZEBSynchroiOSSynchronizer: the phone synchronizer of one group. This part holds its
// account filter, its log file and the identifier maps of id.plist:
//
//   { "<account id>": { "<object>": { "localToDistant": { "<local>": distant },
//                                     "distantToLocal": { "<distant>": local } } } }
//
// with scope "0" for the group's objects ("devi", "cate", "affe", "colo", "cpte") and
// an account's own id for its "mode", "auto", "oper" and "ssop". Distant ids from
// -999999 to 999999 are desktop ids and are never looked up. A sub-operation's local
// key is its operation's id × 100 + its number (1 to 99), kept as a 64-bit decimal.
//
// The table is read once, on the first lookup; every change saves the whole file, and
// a change whose save fails is undone so that memory and file agree.
#pragma once

#include <memory>
#include <string>

#include "core/files/CPFileSpec.h"
#include "storage/CPPropertyList.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBUserSynchronizer.h"

class ZEBCompte;

// Distant ids in this range are the desktop's own.
constexpr SInt64 kZEBSyncDesktopIdLimit = 999999;

class ZEBSynchroiOSSynchronizer : public ZEBUserSynchronizer {
public:
    explicit ZEBSynchroiOSSynchronizer(ZEBUserPreferences* group);
    ~ZEBSynchroiOSSynchronizer() override;

    // An account is synchronised when the group holds it and the account list names it.
    bool IsCompteSynchronized(ZEBCompte* account) override;
    bool GetCompteID(ZEBCompte* account, ResID& outId) override;
    // log.txt of the group folder (made when needed).
    bool GetLogFile(CPFileSpec& out) override;

    // --- Identifier maps -----------------------------------------------------------------
    // True when the table's root is there; id.plist read at the first call. A file that
    // does not read is renamed "id.plist.bak" (logged) and the table starts empty.
    bool LoadIDTable();
    // The two maps of a scope and object, made when missing.
    bool GetObjectIDTables(SInt16 account, const char* object, CPPlistRef& localToDistant,
                           CPPlistRef& distantToLocal);
    // Both pairs set (or removed), then id.plist saved; false, nothing changed, when the
    // save fails.
    bool StoreIDs(SInt16 account, const char* object, SInt64 distant, SInt64 local);
    bool StoreIDs(const char* object, SInt64 distant, SInt64 local) { return StoreIDs(0, object, distant, local); }
    bool RemoveIDs(SInt16 account, const char* object, SInt64 distant, SInt64 local);
    // Between these, changes stay in memory and id.plist is saved once at the outermost
    // end; when that save fails the table is read again from the file.
    void BeginIDChanges() { ++mIDBatch; }
    bool EndIDChanges();
    bool RemoveIDs(const char* object, SInt64 distant, SInt64 local) { return RemoveIDs(0, object, distant, local); }
    // A desktop id is its own local id; another is looked up. False when unmapped or
    // when the local id does not fit the out value.
    bool DistantToLocal(SInt16 account, const char* object, SInt64 distant, SInt16& outLocal);
    bool DistantToLocal(SInt16 account, const char* object, SInt64 distant, SInt32& outLocal);
    bool DistantToLocal(SInt16 account, const char* object, SInt64 distant, SInt64& outLocal);
    bool DistantToLocal(const char* object, SInt64 distant, SInt16& outLocal)
    {
        return DistantToLocal(0, object, distant, outLocal);
    }
    // The out value is the local id itself unless a distant one is stored.
    bool LocalToDistant(SInt16 account, const char* object, SInt64 local, SInt64& outDistant);
    bool LocalToDistant(const char* object, SInt64 local, SInt64& outDistant)
    {
        return LocalToDistant(0, object, local, outDistant);
    }
    // The sub-operation key of an operation's number; false (logged) above 99.
    bool SousOperationKey(UInt32 operationId, UInt32 number, SInt64& outKey);
    // The number of the sub-operation a distant id names, within that operation; false
    // when unmapped or when the key belongs to another operation.
    bool SousOperationNumber(SInt16 account, const char* object, SInt64 distant, UInt32 operationId,
                             UInt32& outNumber);

    // --- Accounts named by the phones ------------------------------------------------------
    // The local id of a distant account id, when the group has that entry (logged when
    // the id does not map).
    bool GetCompte(SInt64 distant, SInt16& outLocal);
    // The same, and its document, opened when needed; false when it cannot be opened.
    bool GetCompte(SInt64 distant, SInt16& outLocal, ZEBCompte*& outAccount);

protected:
    bool SaveIDTable();

    std::unique_ptr<ZEBSynchroiOSExchangeFile> mIDTable;
    CPPlistRef mIDRoot;
    int mIDBatch = 0;
    bool mIDDirty = false;
    // The maps of the last scope and object asked for.
    struct IDMaps {
        CPPlistRef root;
        SInt16 account = 0;
        std::string object;
        CPPlistRef localToDistant, distantToLocal;
    } mLastMaps;
};

// A batch of identifier changes for a scope.
class ZEBSyncIDChanges {
public:
    explicit ZEBSyncIDChanges(ZEBSynchroiOSSynchronizer* synchronizer) : mSynchronizer(synchronizer)
    {
        if (mSynchronizer)
            mSynchronizer->BeginIDChanges();
    }
    ~ZEBSyncIDChanges()
    {
        if (mSynchronizer)
            mSynchronizer->EndIDChanges();
    }
    ZEBSyncIDChanges(const ZEBSyncIDChanges&) = delete;
    ZEBSyncIDChanges& operator=(const ZEBSyncIDChanges&) = delete;

private:
    ZEBSynchroiOSSynchronizer* mSynchronizer;
};

// geolocalisations.plist opened into the list when it exists, else a new empty root;
// false without the group folder or a root.
bool ZEBSyncOpenGeolocFile(ZEBSynchroiOSSynchronizer* synchronizer, CPPropertyList& plist, CPPlistRef& root);
