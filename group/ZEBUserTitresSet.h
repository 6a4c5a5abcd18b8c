// ZEBUserTitresSet ('TITR'): the securities of the group, a view over the securities
// of its open accounts that are in the portfolio module (module 7). The view stores
// nothing (it is its own empty storage): security n of the group is the n-th link
// (account, security id), in the order of the accounts list and, within an account, of
// its securities set; reads go to the account that holds the security. Any 'RSRC'
// message of a securities set it listens to rebuilds it. Label "Titres", new record
// "Nouveau titre".
#pragma once

#include "core/collections/CPArray_T.h"
#include "core/CPListener.h"
#include "group/ZEBUserRecordSet_T.h"
#include "records/Titre.h"
#include "storage/CPEmptyResourceStorage.h"
#include "storage/CPResourceSet_T.h"

class ZEBGroupAccount;

#pragma pack(push, 2)
// One security of the group: the open account that holds it and its id there.
struct ZEBUserTitreLink {
    ZEBGroupAccount* account;
    ResID titreID;
};
#pragma pack(pop)
static_assert(sizeof(ZEBUserTitreLink) == 10);

struct ZEBUserTitresStorage {
    CPEmptyResourceStorage mEmptyStorage;
};

class ZEBUserTitresSet : private ZEBUserTitresStorage,
                         public ZEBUserRecordSet_T<Titre, CPResourceSet_T<Titre>>,
                         public CPListener {
public:
    static constexpr OSType kType = 'TITR';
    static constexpr SInt16 kPortfolioModule = 7;

    explicit ZEBUserTitresSet(ZEBUserPreferences* group)
        : ZEBUserRecordSet_T(group, 20, 21, &mEmptyStorage, kType)
    {
    }

    SInt16 Count() override { return SInt16(mLinks.GetCount()); }
    ResID UniqueID() override { return 0; }
    bool Exists(ResID id) override;
    bool ExistsNamed(ConstStr255Param name) override;
    // An id that is no position leaves the record as it was.
    void ReadRecord(ResID id, Titre& record) override;
    StringPtr GetName(ResID id, StringPtr outName) override;
    ResID IdByName(ConstStr255Param) override { return 0; }
    ResID IdAt(SInt16 position, bool = true) override { return position; }
    SInt16 PositionOf(ResID id) override { return id; }

    // Every 'RSRC' message rebuilds the links, and so do the group's accounts opening,
    // closing or changing their inclusion ('USER' 7, 8, 9); the group closing empties them.
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // The link at a position (1-based); false, outputs untouched, beyond them.
    bool GetUserTitre(SInt16 position, ZEBGroupAccount*& outAccount, ResID& outId) const;
    bool GetUserTitrePointer(SInt16 position, ZEBGroupAccount*& outAccount) const;
    bool GetUserTitreCount(SInt16 position, ResID& outId) const;
    bool FindUserTitre(const ZEBGroupAccount* account, ResID id, SInt16& outPosition) const;
    // The links again from the open accounts of the portfolio module (but the one
    // leaving): 'RSRC' 1, then 'RSRC' 4 for each security.
    void Rebuild(const ZEBGroupAccount* leaving = nullptr);
    // Whether the account just opened may bring links (false: a rebuild would give the
    // same ones).
    bool MayAddSecurities(const ZEBGroupAccount* opened);

private:
    CPResourceSet* LinkedSet(SInt16 position, ResID& outId) const;

    CPArray_T<ZEBUserTitreLink> mLinks{5};
};
