#include "group/ZEBUserTitresSet.h"

#include "group/ZEBGroupAccount.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserPreferences.h"


CPResourceSet* ZEBUserTitresSet::LinkedSet(SInt16 position, ResID& outId) const
{
    ZEBGroupAccount* account = nullptr;
    if (!GetUserTitre(position, account, outId) || !account)
        return nullptr;
    return account->GetSecuritySet();
}

bool ZEBUserTitresSet::Exists(ResID id)
{
    ResID own = 0;
    CPResourceSet* set = LinkedSet(id, own);
    return set && set->Exists(own);
}

bool ZEBUserTitresSet::ExistsNamed(ConstStr255Param name)
{
    for (UInt32 i = 1; i <= mLinks.GetCount(); ++i) {
        const ZEBUserTitreLink link = mLinks.GetItem(i);
        CPResourceSet* set = link.account ? link.account->GetSecuritySet() : nullptr;
        if (set && set->ExistsNamed(name))
            return true;
    }
    return false;
}

void ZEBUserTitresSet::ReadRecord(ResID id, Titre& record)
{
    ResID own = 0;
    CPResourceSet* set = LinkedSet(id, own);
    if (!set || !set->Exists(own))
        return;
    Titre copy = record;
    set->Read(own, &copy, SInt32(sizeof copy));
    record = copy;
}

StringPtr ZEBUserTitresSet::GetName(ResID id, StringPtr outName)
{
    ResID own = 0;
    CPResourceSet* set = LinkedSet(id, own);
    if (set && set->Exists(own))
        set->GetName(own, outName);
    return outName;
}

void ZEBUserTitresSet::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param)
{
    if (kind == kCPResourceSetMessage) {
        // A security written or renamed keeps the links: its line is told alone.
        if ((code == kCPResourceSetWritten || code == kCPResourceSetRenamed) && param) {
            const ResID id = *static_cast<const ResID*>(param);
            for (UInt32 i = 1; i <= mLinks.GetCount(); ++i) {
                const ZEBUserTitreLink link = mLinks.GetItem(i);
                if (link.titreID == id && link.account &&
                    static_cast<CPBroadcaster*>(link.account->GetSecuritySet()) == broadcaster) {
                    ResID position = ResID(i);
                    NotifyListeners(kCPResourceSetMessage, code, &position);
                    return;
                }
            }
        }
        Rebuild();
        return;
    }
    if (kind != kZEBUserMessage || broadcaster != static_cast<CPBroadcaster*>(GetGroup()))
        return;
    switch (code) {
    case kUserAccountOpened:
        if (MayAddSecurities(static_cast<const ZEBGroupAccount*>(param)))
            Rebuild();
        break;
    case kUserModuleFlagChanged: Rebuild(); break;
    case kUserAccountClosing: Rebuild(static_cast<const ZEBGroupAccount*>(param)); break;
    case kUserClosing:
        if (mLinks.GetCount() > 0) {
            mLinks.RemoveAll();
            NotifyListeners(kCPResourceSetMessage, kCPResourceSetRebuilt, nullptr);
        }
        break;
    default: break;
    }
}

bool ZEBUserTitresSet::GetUserTitre(SInt16 position, ZEBGroupAccount*& outAccount, ResID& outId) const
{
    if (position < 1 || UInt32(position) > mLinks.GetCount())
        return false;
    const ZEBUserTitreLink link = mLinks.GetItem(UInt32(position));
    outAccount = link.account;
    outId = link.titreID;
    return true;
}

bool ZEBUserTitresSet::GetUserTitrePointer(SInt16 position, ZEBGroupAccount*& outAccount) const
{
    ResID id = 0;
    return GetUserTitre(position, outAccount, id);
}

bool ZEBUserTitresSet::GetUserTitreCount(SInt16 position, ResID& outId) const
{
    ZEBGroupAccount* account = nullptr;
    return GetUserTitre(position, account, outId);
}

bool ZEBUserTitresSet::FindUserTitre(const ZEBGroupAccount* account, ResID id, SInt16& outPosition) const
{
    for (UInt32 i = 1; i <= mLinks.GetCount(); ++i) {
        const ZEBUserTitreLink link = mLinks.GetItem(i);
        if (link.account == account && link.titreID == id) {
            outPosition = SInt16(i);
            return true;
        }
    }
    return false;
}

bool ZEBUserTitresSet::MayAddSecurities(const ZEBGroupAccount* opened)
{
    ZEBUserPreferences* group = GetGroup();
    ZEBUserComptesSet* comptes = group ? group->GetComptes() : nullptr;
    SInt16 position = 0;
    if (!opened || !comptes || !group->FindAccountPosition(const_cast<ZEBGroupAccount*>(opened), position))
        return true;
    // An account outside the portfolio is not among the links a rebuild makes (nor
    // listened to): they stay as they are.
    UserCompte entry;
    return !comptes->SafeReadRecord(comptes->IdAt(position), entry) || entry.titres;
}

void ZEBUserTitresSet::Rebuild(const ZEBGroupAccount* leaving)
{
    ZEBUserPreferences* group = GetGroup();
    const SInt16 count = group ? group->CountAccounts() : 0;
    mLinks.RemoveAll();
    NotifyListeners(kCPResourceSetMessage, kCPResourceSetRebuilt, nullptr);
    ZEBUserComptesSet* comptes = group ? group->GetComptes() : nullptr;
    // Without an open account nothing is looked for (no account file is resolved).
    ZEBGroupContainer* container = group ? group->GetContainer() : nullptr;
    if (!container || container->CountOpenAccountDocuments() == 0)
        comptes = nullptr;
    for (SInt16 position = 1; position <= count && comptes; ++position) {
        ZEBGroupAccount* account = nullptr;
        if (!group->FindOpenAccount(position, account, false) || !account || account->IsClosing() ||
            account == leaving)
            continue;
        UserCompte entry;
        if (!comptes->SafeReadRecord(comptes->IdAt(position), entry) || !entry.titres)
            continue;
        CPResourceSet* set = account->GetSecuritySet();
        if (!set)
            continue;
        if (!IsListeningTo(set))
            set->AttachListener(this);
        const SInt16 securities = set->Count();
        for (SInt16 j = 1; j <= securities; ++j) {
            ResID id = set->IdAt(j);
            mLinks.AddItem(ZEBUserTitreLink{account, id});
            ResID added = ResID(mLinks.GetCount());
            NotifyListeners(kCPResourceSetMessage, kCPResourceSetAdded, &added);
        }
    }
}
