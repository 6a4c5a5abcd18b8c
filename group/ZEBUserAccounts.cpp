#include "group/ZEBUserAccounts.h"

#include <cstring>
#include <vector>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "core/CPDate.h"
#include "core/CPFileOperations.h"
#include "core/CPFilePanels.h"
#include "core/CPPasswordScrambler.h"
#include "core/CPServices.h"
#include "group/ZEBUserComptePassword.h"
#include "group/ZEBUserComptesEventsSet.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserDevisesSet.h"
#include "storage/CPFileReference.h"

namespace {

constexpr SInt32 kReferenceKind = kCPFileReferenceAlias;
constexpr OSType kAccountTypes[] = {'CPT2', 'CPT3'};
constexpr OSType kOpenAccountType = 'CPT3';
constexpr SInt16 kPromptsList = 270;
constexpr SInt16 kWhereIsItem = 15;     // "Indiquez où se trouve “^1”"
constexpr SInt16 kGroupList = 353;
constexpr SInt16 kChooseAccountItem = 82;   // "Veuillez indiquer le compte :"
constexpr size_t kOwnerLength = 32;

using Items = CPArray_T<ZEBUserEcheancierItem>;

// The account's schedule items, when the account document computes them.
template <class Account>
void CollectScheduleItems(Account& account, Items& items)
{
    if constexpr (requires { account.GetScheduleItems(items); })
        account.GetScheduleItems(items);
}

void CopyText(ConstStr255Param text, unsigned char* field, size_t capacity)
{
    const size_t n = std::min<size_t>(text[0], capacity);
    std::memset(field, 0, capacity + 1);
    field[0] = UInt8(n);
    std::memcpy(field + 1, text + 1, n);
}

} // namespace

ZEBUserAccounts::ZEBUserAccounts(CPBroadcaster& group, ZEBUserComptesSet& comptes, ZEBUserComptesEventsSet& events,
                                 ZEBUserCurrencies& currencies, CPResourceStorage& storage,
                                 const CPFileSpec& groupFile, ZEBContainer& container)
    : mGroup(group), mComptes(comptes), mEvents(events), mCurrencies(currencies), mStorage(storage),
      mGroupFile(groupFile), mContainer(container)
{
}

// --- Entries --------------------------------------------------------------------------

SInt16 ZEBUserAccounts::CountAccounts() { return mComptes.Count(); }

bool ZEBUserAccounts::GetAccountIdAt(SInt16 position, ResID& outId)
{
    if (position < 1 || position > CountAccounts())
        return false;
    try {
        outId = mComptes.IdAt(position);
        return true;
    } catch (...) {
        return false;
    }
}

bool ZEBUserAccounts::GetAccountPosition(ResID id, SInt16& outPosition)
{
    try {
        if (!mComptes.Exists(id))
            return false;
        outPosition = mComptes.PositionOf(id);
        return true;
    } catch (...) {
        return false;
    }
}

bool ZEBUserAccounts::ReadAccountEntry(SInt16 position, UserCompte& out)
{
    ResID id = 0;
    if (!GetAccountIdAt(position, id))
        return false;
    UserCompte::Init(out);
    return mComptes.SafeReadRecord(id, out);
}

bool ZEBUserAccounts::WriteAccountEntry(SInt16 position, const UserCompte& entry)
{
    ResID id = 0;
    if (!GetAccountIdAt(position, id))
        return false;
    mComptes.WriteRecord(id, entry);
    return true;
}

// --- Files ----------------------------------------------------------------------------

bool ZEBUserAccounts::FindResolved(ResID id, UInt32& outIndex)
{
    for (UInt32 i = 1; i <= mResolved.GetCount(); ++i)
        if (mResolved.GetItem(i).id == id) {
            outIndex = i;
            return true;
        }
    return false;
}

void ZEBUserAccounts::SetResolved(ResID id, const CPFileSpec& file)
{
    const ZEBUserComptesFileSpec item{id, file};
    UInt32 index = 0;
    if (FindResolved(id, index))
        mResolved.SetItem(index, item);
    else
        mResolved.AddItem(item);
}

void ZEBUserAccounts::GetPrompt(ConstStr255Param entryName, StringPtr out)
{
    PString prompt(kPromptsList, kWhereIsItem);
    CPReplacePlaceholders(prompt, entryName);
    prompt.CopyTo(out);
}

bool ZEBUserAccounts::ResolveAccountFile(SInt16 position, CPFileSpec& out, bool ask)
{
    ResID id = 0;
    if (!GetAccountIdAt(position, id))
        return false;
    UInt32 index = 0;
    if (FindResolved(id, index)) {
        out = mResolved.GetItem(index).file;
        return true;
    }
    UserCompte entry;
    if (!ReadAccountEntry(position, entry))
        return false;
    Str255 name = {};
    mComptes.GetName(id, name);
    Str255 prompt;
    GetPrompt(name, prompt);

    CPFileSpec file{};
    bool found = entry.alias != 0 && ResolveFileReference(mStorage, entry.alias, false, prompt, kAccountTypes, 2,
                                                          &mGroupFile, file, kReferenceKind);
    if (!found) {
        // Moved next to the group file.
        CPFileSpec folder{};
        found = name[0] != 0 && CPGetParentFolder(mGroupFile, folder) && CPMakeFileSpec(folder, name, file) &&
                CPFileExists(file);
    }
    if (!found && ask)
        found = ResolveFileReference(mStorage, entry.alias, true, prompt, kAccountTypes, 2, &mGroupFile, file,
                                     kReferenceKind);
    if (!found)
        return false;

    Str255 fileName = {};
    CPGetFileName(file, fileName, true);
    if (!CPEqualStringsOptions(fileName, name, true, true) && !mComptes.ExistsNamed(fileName)) {
        try {
            mComptes.Rename(id, fileName);
        } catch (...) {
        }
    }
    SetResolved(id, file);
    out = file;
    return true;
}

bool ZEBUserAccounts::FindOpenAccountByFile(const CPFileSpec& file, ZEBCompte*& out)
{
    for (UInt32 i = 1; i <= mContainer.CountOpenAccounts(); ++i) {
        ZEBCompte* account = mContainer.GetOpenAccount(i);
        if (account && !account->IsClosing() && account->IsFile(file)) {
            out = account;
            return true;
        }
    }
    return false;
}

bool ZEBUserAccounts::FindOpenAccount(SInt16 position, ZEBCompte*& out, bool ask)
{
    CPFileSpec file{};
    return ResolveAccountFile(position, file, ask) && FindOpenAccountByFile(file, out);
}

bool ZEBUserAccounts::FindAccountPosition(const ZEBCompte* account, SInt16& outPosition)
{
    if (account == nullptr)
        return false;
    const SInt16 count = CountAccounts();
    for (SInt16 p = 1; p <= count; ++p) {
        CPFileSpec file{};
        if (ResolveAccountFile(p, file, false) && account->IsFile(file)) {
            outPosition = p;
            return true;
        }
    }
    return false;
}

bool ZEBUserAccounts::FindAccountByFileSpec(const CPFileSpec& file, SInt16& outPosition)
{
    const SInt16 count = CountAccounts();
    for (SInt16 p = 1; p <= count; ++p) {
        CPFileSpec resolved{};
        if (ResolveAccountFile(p, resolved, false) && CPEqualFileSpecs(resolved, file)) {
            outPosition = p;
            return true;
        }
    }
    return false;
}

bool ZEBUserAccounts::GetAccountIdOf(const ZEBCompte* account, ResID& outId)
{
    SInt16 position = 0;
    return FindAccountPosition(account, position) && GetAccountIdAt(position, outId);
}

bool ZEBUserAccounts::FindOpenAccountById(ResID id, ZEBCompte*& out, bool ask)
{
    SInt16 position = 0;
    return GetAccountPosition(id, position) && FindOpenAccount(position, out, ask);
}

ZEBCompte* ZEBUserAccounts::OpenAccountFile(const CPFileSpec& file)
{
    ZEBCompte* account = nullptr;
    return mContainer.OpenAccountFile(file, account) ? account : nullptr;
}

ZEBCompte* ZEBUserAccounts::OpenAccount(SInt16 position)
{
    UserCompte entry;
    if (!ReadAccountEntry(position, entry))
        return nullptr;
    // The file is resolved once: a refusal of the user ends here.
    CPFileSpec file{};
    if (!ResolveAccountFile(position, file, true))
        return nullptr;
    ZEBCompte* account = nullptr;
    if (FindOpenAccountByFile(file, account)) {
        account->NotifyContainer();
        return account;
    }
    account = OpenAccountFile(file);
    if (account == nullptr)
        return nullptr;
    if (FileReferenceExists(mStorage, entry.alias, kReferenceKind)) {
        CPFileSpec opened{};
        account->GetFileSpec(opened);
        UpdateFileReference(mStorage, entry.alias, &mGroupFile, opened, kReferenceKind);
    }
    return account;
}

SInt16 ZEBUserAccounts::AddAccount(const CPFileSpec& file, ResID id)
{
    try {
        if (id == 0)
            id = mComptes.UniqueID();
    } catch (...) {
        return 0;
    }
    ResID reference = 0;
    if (!AddFileReference(&mGroupFile, file, mStorage, reference, kReferenceKind))
        return 0;
    UserCompte entry;
    UserCompte::Init(entry);
    entry.alias = reference;
    Str255 name = {};
    CPGetFileName(file, name, true);
    SInt16 position = 0;
    try {
        mComptes.AddRecord(id, name, entry, nullptr);
        position = mComptes.PositionOf(id);
    } catch (...) {
        RemoveFileReference(mStorage, reference, kReferenceKind);
        return 0;
    }
    CPFileSpec announced = file;
    mGroup.NotifyListeners(kZEBUserMessage, kUserAccountAdded, &announced);
    return position;
}

void ZEBUserAccounts::RemoveAccount(SInt16 position)
{
    ResID id = 0;
    UserCompte entry;
    if (!GetAccountIdAt(position, id) || !ReadAccountEntry(position, entry))
        return;
    mComptes.Remove(id);
    UInt32 index = 0;
    if (FindResolved(id, index))
        mResolved.RemoveItemAt(index);
    if (entry.alias != 0)
        RemoveFileReference(mStorage, entry.alias, kReferenceKind);
    mGroup.NotifyListeners(kZEBUserMessage, kUserAccountRemoved, &id);
}

void ZEBUserAccounts::RelocateAccount(SInt16 position, const CPFileSpec& file)
{
    ResID id = 0;
    UserCompte entry;
    if (!GetAccountIdAt(position, id) || !ReadAccountEntry(position, entry))
        return;
    if (FileReferenceExists(mStorage, entry.alias, kReferenceKind)) {
        UpdateFileReference(mStorage, entry.alias, &mGroupFile, file, kReferenceKind);
    } else {
        ResID reference = 0;
        if (AddFileReference(&mGroupFile, file, mStorage, reference, kReferenceKind)) {
            entry.alias = reference;
            mComptes.WriteRecord(id, entry);
        }
    }
    SetResolved(id, file);
}

UInt32 ZEBUserAccounts::FillAccountFileList(CPArray_T<CPFileSpec>& list, bool ask)
{
    list.RemoveAll();
    const SInt16 count = CountAccounts();
    for (SInt16 p = 1; p <= count; ++p) {
        CPFileSpec file{};
        if (ResolveAccountFile(p, file, ask))
            list.AddItem(file);
    }
    return list.GetCount();
}

UInt32 ZEBUserAccounts::FillOpenAccountList(CPObjectArray_T<ZEBCompte>& list)
{
    list.RemoveAll();
    const SInt16 count = CountAccounts();
    for (SInt16 p = 1; p <= count; ++p) {
        ZEBCompte* account = nullptr;
        if (FindOpenAccount(p, account, false))
            list.AddObject(account);
    }
    return list.GetCount();
}

bool ZEBUserAccounts::ChooseAccountFile(CPFileSpec& out)
{
    const PString prompt(kGroupList, kChooseAccountItem);
    return CPChooseOpenFile(prompt, nullptr, &kOpenAccountType, 1, 0, out);
}

bool ZEBUserAccounts::ChooseAccountEntry(ConstStr255Param prompt, ResID& outId)
{
    std::vector<PString> lines;
    const SInt16 count = CountAccounts();
    for (SInt16 p = 1; p <= count; ++p) {
        CPFileSpec file{};
        Str255 name = {0};
        if (ResolveAccountFile(p, file, false))
            CPGetFileName(file, name, true);
        lines.emplace_back(name);
    }
    int choice = 0;
    if (!CPGetServices().ChooseItem(PString(prompt), lines, choice) || choice < 1 || choice > count)
        return false;
    return GetAccountIdAt(SInt16(choice), outId);
}

// --- Modules --------------------------------------------------------------------------

Boolean* ZEBUserAccounts::ModuleFlag(UserCompte& entry, SInt16 module)
{
    switch (module) {
    case 3: return &entry.solde;
    case 4: return &entry.tresor;
    case 5: case 14: case 15: case 16: case 17: case 21: case 23: case 24: return &entry.bilan;
    case 6: return &entry.filters;
    case 7: return &entry.titres;
    case 8: return &entry.budget;
    case 9: return &entry.echeancier;
    case 11: return &entry.save;
    case 12: case 13: case 25: return &entry.pro;
    default: return nullptr;
    }
}

bool ZEBUserAccounts::GetModuleFlag(SInt16 position, SInt16 module)
{
    UserCompte entry;
    if (!ReadAccountEntry(position, entry))
        return false;
    switch (module) {
    case kUserModuleAll:
        return entry.solde && entry.bilan && entry.filters && entry.budget && entry.tresor && entry.titres;
    case 1: case 2: case 10: case 18: case 19: case 20:
        return true;
    default:
        const Boolean* flag = ModuleFlag(entry, module);
        return flag && *flag;
    }
}

bool ZEBUserAccounts::GetModuleFlagOf(const ZEBCompte* account, SInt16 module)
{
    SInt16 position = 0;
    return FindAccountPosition(account, position) && GetModuleFlag(position, module);
}

bool ZEBUserAccounts::SetModuleFlag(SInt16 position, SInt16 module, bool value)
{
    UserCompte entry;
    if (!ReadAccountEntry(position, entry))
        return false;
    Boolean* flag = ModuleFlag(entry, module);
    if (flag == nullptr || (*flag != 0) == value)
        return false;
    *flag = value ? 1 : 0;
    if (!WriteAccountEntry(position, entry))
        return false;
    ZEBUserModuleFlagMessage message{position, UInt8(module), *flag};
    mGroup.NotifyListeners(kZEBUserMessage, kUserModuleFlagChanged, &message);
    return true;
}

bool ZEBUserAccounts::SetModuleFlagOf(const ZEBCompte* account, SInt16 module, bool value)
{
    SInt16 position = 0;
    return FindAccountPosition(account, position) && SetModuleFlag(position, module, value);
}

SInt16 ZEBUserAccounts::CountModuleAccounts(SInt16 module)
{
    SInt16 n = 0;
    const SInt16 count = CountAccounts();
    for (SInt16 p = 1; p <= count; ++p)
        if (GetModuleFlag(p, module))
            ++n;
    return n;
}

bool ZEBUserAccounts::GetModuleAccountAt(SInt16 index, SInt16 module, SInt16& outPosition)
{
    if (index < 1)
        return false;
    SInt16 n = 0;
    const SInt16 count = CountAccounts();
    for (SInt16 p = 1; p <= count; ++p)
        if (GetModuleFlag(p, module) && ++n == index) {
            outPosition = p;
            return true;
        }
    return false;
}

bool ZEBUserAccounts::AreModuleAccountsOpen(SInt16 module)
{
    const SInt16 count = CountAccounts();
    for (SInt16 p = 1; p <= count; ++p) {
        ZEBCompte* account = nullptr;
        if (GetModuleFlag(p, module) && !FindOpenAccount(p, account, false))
            return false;
    }
    return true;
}

void ZEBUserAccounts::OpenModuleAccounts(SInt16 module)
{
    // Opening an account may change the entries: counted again at every round.
    for (SInt16 i = 1; i <= CountModuleAccounts(module); ++i) {
        SInt16 position = 0;
        ZEBCompte* account = nullptr;
        if (GetModuleAccountAt(i, module, position) && !FindOpenAccount(position, account, false))
            OpenAccount(position);
    }
}

// --- Summaries ------------------------------------------------------------------------

void ZEBUserAccounts::StoreScheduleEvents(ZEBCompte& account, ResID id, const UserCompte& entry)
{
    if (!entry.echeancier) {
        if (mEvents.Exists(id))
            mEvents.Remove(id);
        return;
    }
    Items items;
    CollectScheduleItems(account, items);
    ZEBUserEcheancierHeader header;
    ZEBUserEcheancierHeader::Init(header);
    header.version = kZEBComptesEventsVersion;
    header.date = CPGetCurrentDate();
    Str255 name = {};
    account.GetName(name);
    mEvents.WriteOrAddWithItems(id, name, header, items);
}

void ZEBUserAccounts::StoreAccountSummary(ZEBCompte* account, SInt16 position)
{
    if (account == nullptr || !account->IsOpened())
        return;
    Str255 password = {0};
    try {
        ResID id = 0;
        UserCompte entry;
        if (!GetAccountIdAt(position, id) || !ReadAccountEntry(position, entry))
            return;
        entry.reports = account->GetReport();
        entry.sums = account->GetTotal();
        entry.plusValues = account->GetPlusValue();
        entry.historique = account->GetHistoryDate();
        ZEBCompteInternetPrefs internet;
        account->GetInternetPrefs(internet);
        entry.soldeInternet = internet.solde;
        entry.devise = mCurrencies.FindCurrency(account->GetCurrency());

        account->GetPassword(password);
        if (password[0] == 0 || !ZEBUserComptePassword::Matches(entry, password))
            ZEBUserComptePassword::Store(entry, password);
        CPWipeSecret(password, sizeof password);

        entry.type = account->GetAccountType();
        ZEBUserAddress address;
        account->GetUserAddress(address);
        const PString first(address.firstName, 31);
        const PString last(address.lastName, 31);
        PString owner(first);
        if (!last.IsEmpty()) {
            owner += UInt8(' ');
            owner += last;
        }
        CopyText(owner, entry.ownerName, kOwnerLength);
        ZEBCompteBanqueInfos bank;
        account->GetBankRecord(bank);
        CopyText(PString(bank.banque, 50), entry.bankName, 50);

        StoreScheduleEvents(*account, id, entry);
        entry.encours = account->GetCardOutstanding();
        entry.lockDate = account->GetLockDate();
        mComptes.WriteRecord(id, entry);
    } catch (...) {
        CPWipeSecret(password, sizeof password);
    }
}

bool ZEBUserAccounts::IsEntryProtected(const UserCompte& entry, ConstStr255Param groupName)
{
    return ZEBUserComptePassword::HasPassword(entry) && !ZEBUserComptePassword::Matches(entry, groupName);
}

// --- Currencies -----------------------------------------------------------------------

ResID ZEBUserAccounts::GetAccountCurrencyId(SInt16 position)
{
    UserCompte entry;
    return ReadAccountEntry(position, entry) ? entry.devise : 0;
}

ResID ZEBUserAccounts::GetAccountCurrencyIdOf(const ZEBCompte* account)
{
    SInt16 position = 0;
    return FindAccountPosition(account, position) ? GetAccountCurrencyId(position) : 0;
}

void ZEBUserAccounts::SetAccountCurrencyIdOf(const ZEBCompte* account, ResID id)
{
    SInt16 position = 0;
    UserCompte entry;
    if (!FindAccountPosition(account, position) || !ReadAccountEntry(position, entry) || entry.devise == id)
        return;
    entry.devise = id;
    WriteAccountEntry(position, entry);
}

DeviseCode ZEBUserAccounts::GetAccountCurrency(SInt16 position)
{
    UserCompte entry;
    return ReadAccountEntry(position, entry) ? mCurrencies.GetCurrencyCode(entry.devise) : 0;
}

DeviseCode ZEBUserAccounts::GetDocumentCurrency(ZEBCompte* account) { return account ? account->GetCurrency() : 0; }

void ZEBUserAccounts::SetAccountCurrency(const ZEBCompte* account, DeviseCode code)
{
    SInt16 position = 0;
    if (!FindAccountPosition(account, position))
        return;
    ResID id = kZEBReferenceCurrencyID;
    if (code != 0) {
        id = mCurrencies.FindCurrency(code);
        if (id == 0) {
            // Named by the code's text, so that the code finds it again.
            ZEBUserDevisesSet& devises = mCurrencies.GetDevises();
            Devise devise;
            Devise::Init(devise);
            Str255 name;
            ZEBUserCurrencies::CurrencyCodeToText(code, name);
            id = devises.UniqueID();
            devises.AddRecord(id, name, devise, nullptr);
        }
    }
    SetAccountCurrencyIdOf(account, id);
}
