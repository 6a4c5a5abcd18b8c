#include "group/ZEBUserAccounts.h"

#include <string_view>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/CPAlerts.h"
#include "core/CPDate.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/CPPasswordScrambler.h"
#include "core/files/CPResourceManager.h"
#include "core/CPServices.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserComptePassword.h"
#include "group/ZEBUserComptesEventsSet.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserCurrencies.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserStoreBatch.h"

namespace {

constexpr OSType kAccountTypes[] = {'CPT2', 'CPT3'};
constexpr OSType kOpenAccountType = 'CPT3';
constexpr SInt16 kPromptsList = 270;
constexpr SInt16 kWhereIsItem = 15;     // "Indiquez où se trouve “^1”"
constexpr SInt16 kGroupList = 353;
constexpr SInt16 kChooseAccountItem = 82;   // "Veuillez indiquer le compte :"
constexpr size_t kOwnerLength = 32;

using Items = CPArray_T<ZEBUserEcheancierItem>;

// "Problème rencontré lors de la sauvegarde du groupe !"
constexpr SInt16 kStoreFailureList = 351;
constexpr SInt16 kStoreFailureIndex = 30;

void CopyText(ConstStr255Param text, unsigned char* field, size_t capacity)
{
    const size_t n = std::min<size_t>(text[0], capacity);
    std::memset(field, 0, capacity + 1);
    field[0] = UInt8(n);
    std::memcpy(field + 1, text + 1, n);
}

} // namespace

ZEBUserComptesSet& ZEBUserAccounts::Comptes() const { return *mGroup.GetComptes(); }

ZEBUserComptesEventsSet& ZEBUserAccounts::Events() const { return *mGroup.GetComptesEvents(); }

ZEBUserCurrencies ZEBUserAccounts::Currencies() const
{
    return ZEBUserCurrencies(*mGroup.GetDevises(), mGroup.GetDisplayPrefs());
}

// --- Entries --------------------------------------------------------------------------

SInt16 ZEBUserAccounts::CountAccounts() { return mGroup.GetComptes() ? Comptes().Count() : 0; }

bool ZEBUserAccounts::GetAccountIdAt(SInt16 position, ResID& outId)
{
    if (position < 1 || position > CountAccounts())
        return false;
    try {
        outId = Comptes().IdAt(position);
        return true;
    } catch (...) {
        return false;
    }
}

bool ZEBUserAccounts::GetAccountPosition(ResID id, SInt16& outPosition)
{
    try {
        if (!Comptes().Exists(id))
            return false;
        outPosition = Comptes().PositionOf(id);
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
    return Comptes().SafeReadRecord(id, out);
}

bool ZEBUserAccounts::WriteAccountEntry(SInt16 position, const UserCompte& entry)
{
    ResID id = 0;
    if (!GetAccountIdAt(position, id))
        return false;
    Comptes().WriteRecord(id, entry);
    return true;
}

// --- Files ----------------------------------------------------------------------------

bool ZEBUserAccounts::FindResolved(ResID id, UInt32& outIndex)
{
    const ZEBUserComptesFileSpec* items = mResolved.Items();
    for (UInt32 i = 1, count = mResolved.GetCount(); i <= count; ++i)
        if (items[i - 1].id == id) {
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
    Comptes().GetName(id, name);
    PString prompt(kPromptsList, kWhereIsItem);
    CPReplacePlaceholders(prompt, name);

    // A damaged reference (a name that makes no path, a record that does not read) is a
    // way that fails, not a failure of the caller.
    CPFileSpec file{};
    bool formerPlace = false;
    bool found = CPFalseOnFailure([&] {
        return entry.alias != 0 &&
               mGroup.ResolveFileReference(entry.alias, false, prompt, kAccountTypes, 2, file, &formerPlace);
    });
    if (found && formerPlace) {
        // Named in the group's folder but found only where it was before (a group file
        // moved alone, or a copy without its accounts): used, and said, once a session;
        // the group keeps naming its own place.
        PString message = PString::FromUTF8(
            "Le compte ^1 n'a pas été trouvé dans le dossier du groupe : celui de son ancien emplacement est "
            "utilisé (^2).");
        const PString place = PString::FromUTF8(StringWithFileSpec(file));
        CPReplacePlaceholders(message, name, place.Data());
        CPAlert(message);
    }
    if (!found) {
        // Moved next to the group file.
        found = CPFalseOnFailure([&] {
            CPFileSpec groupFile{}, folder{};
            mGroup.GetFileSpec(groupFile);
            return name[0] != 0 && CPGetParentFolder(groupFile, folder) && CPMakeFileSpec(folder, name, file) &&
                   CPFileExists(file);
        });
    }
    if (!found && ask)
        found = CPFalseOnFailure(
            [&] { return mGroup.ResolveFileReference(entry.alias, true, prompt, kAccountTypes, 2, file); });
    if (!found)
        return false;

    Str255 fileName = {};
    CPGetFileName(file, fileName, true);
    if (!CPEqualStringsOptions(fileName, name, true, true) && !Comptes().ExistsNamed(fileName)) {
        try {
            Comptes().Rename(id, fileName);
        } catch (...) {
        }
    }
    SetResolved(id, file);
    out = file;
    return true;
}

bool ZEBUserAccounts::FindOpenAccountByFile(const CPFileSpec& file, ZEBGroupAccount*& out)
{
    ZEBGroupContainer* container = mGroup.GetContainer();
    ZEBGroupAccount* account = container ? container->FindOpenAccountDocument(file) : nullptr;
    if (!account)
        return false;
    out = account;
    return true;
}

bool ZEBUserAccounts::FindOpenAccount(SInt16 position, ZEBGroupAccount*& out, bool ask)
{
    CPFileSpec file{};
    return ResolveAccountFile(position, file, ask) && FindOpenAccountByFile(file, out);
}

bool ZEBUserAccounts::FindAccountPosition(ZEBGroupAccount* account, SInt16& outPosition)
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

bool ZEBUserAccounts::GetAccountIdOf(ZEBGroupAccount* account, ResID& outId)
{
    SInt16 position = 0;
    return FindAccountPosition(account, position) && GetAccountIdAt(position, outId);
}

bool ZEBUserAccounts::FindOpenAccountById(ResID id, ZEBGroupAccount*& out, bool ask)
{
    SInt16 position = 0;
    return GetAccountPosition(id, position) && FindOpenAccount(position, out, ask);
}

ZEBGroupAccount* ZEBUserAccounts::OpenAccountFile(const CPFileSpec& file)
{
    ZEBGroupContainer* container = mGroup.GetContainer();
    ZEBGroupAccount* account = nullptr;
    return container && container->OpenAccountDocument(file, account) ? account : nullptr;
}

ZEBGroupAccount* ZEBUserAccounts::OpenAccount(SInt16 position)
{
    UserCompte entry;
    if (!ReadAccountEntry(position, entry))
        return nullptr;
    // The file is resolved once: a refusal of the user ends here.
    CPFileSpec file{};
    if (!ResolveAccountFile(position, file, true))
        return nullptr;
    ZEBGroupAccount* account = nullptr;
    if (FindOpenAccountByFile(file, account)) {
        account->NotifyContainer();
        return account;
    }
    account = OpenAccountFile(file);
    if (account == nullptr)
        return nullptr;
    CPFalseOnFailure([&] {
        if (mGroup.FileReferenceExists(entry.alias)) {
            CPFileSpec opened{};
            account->GetFileSpec(opened);
            mGroup.UpdateFileReference(entry.alias, opened);
        }
        return true;
    });
    return account;
}

SInt16 ZEBUserAccounts::AddAccount(const CPFileSpec& file, ResID id)
{
    try {
        if (id == 0)
            id = Comptes().UniqueID();
    } catch (...) {
        return 0;
    }
    // The reference and the entry reach the group's file in one write.
    ZEBUserStoreBatch batch(&mGroup);
    ResID reference = 0;
    if (!mGroup.AddFileReference(file, reference))
        return 0;
    UserCompte entry;
    UserCompte::Init(entry);
    entry.alias = reference;
    Str255 name = {};
    CPGetFileName(file, name, true);
    SInt16 position = 0;
    try {
        Comptes().AddRecord(id, name, entry, nullptr);
        position = Comptes().PositionOf(id);
    } catch (...) {
        mGroup.RemoveFileReference(reference);
        return 0;
    }
    // An account open already is summed up in the same write.
    ZEBGroupAccount* open = nullptr;
    if (FindOpenAccountByFile(file, open))
        StoreAccountSummary(open, position);
    if (!batch.End())
        return 0;
    CPFileSpec announced = file;
    mGroup.NotifyListeners(kZEBUserMessage, kUserAccountAdded, &announced);
    if (open)
        mGroup.AccountJoined(open);
    return position;
}

void ZEBUserAccounts::RemoveAccount(SInt16 position)
{
    ResID id = 0;
    UserCompte entry;
    if (!GetAccountIdAt(position, id) || !ReadAccountEntry(position, entry))
        return;
    Comptes().Remove(id);
    UInt32 index = 0;
    if (FindResolved(id, index))
        mResolved.RemoveItemAt(index);
    if (entry.alias != 0)
        mGroup.RemoveFileReference(entry.alias);
    mGroup.NotifyListeners(kZEBUserMessage, kUserAccountRemoved, &id);
}

void ZEBUserAccounts::RelocateAccount(SInt16 position, const CPFileSpec& file)
{
    ResID id = 0;
    UserCompte entry;
    if (!GetAccountIdAt(position, id) || !ReadAccountEntry(position, entry))
        return;
    if (mGroup.FileReferenceExists(entry.alias)) {
        mGroup.UpdateFileReference(entry.alias, file);
    } else {
        ResID reference = 0;
        if (mGroup.AddFileReference(file, reference)) {
            entry.alias = reference;
            Comptes().WriteRecord(id, entry);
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

UInt32 ZEBUserAccounts::FillOpenAccountList(CPObjectArray_T<ZEBGroupAccount>& list)
{
    list.RemoveAll();
    const SInt16 count = CountAccounts();
    for (SInt16 p = 1; p <= count; ++p) {
        ZEBGroupAccount* account = nullptr;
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

bool ZEBUserAccounts::GetModuleFlagOf(ZEBGroupAccount* account, SInt16 module)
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

bool ZEBUserAccounts::SetModuleFlagOf(ZEBGroupAccount* account, SInt16 module, bool value)
{
    SInt16 position = 0;
    return FindAccountPosition(account, position) && SetModuleFlag(position, module, value);
}

std::vector<SInt16> ZEBUserAccounts::GetModuleAccountPositions(SInt16 module)
{
    std::vector<SInt16> positions;
    const SInt16 count = CountAccounts();
    for (SInt16 p = 1; p <= count; ++p)
        if (GetModuleFlag(p, module))
            positions.push_back(p);
    return positions;
}

SInt16 ZEBUserAccounts::CountModuleAccounts(SInt16 module)
{
    return SInt16(GetModuleAccountPositions(module).size());
}

bool ZEBUserAccounts::GetModuleAccountAt(SInt16 index, SInt16 module, SInt16& outPosition)
{
    if (index < 1)
        return false;
    const std::vector<SInt16> positions = GetModuleAccountPositions(module);
    if (size_t(index) > positions.size())
        return false;
    outPosition = positions[size_t(index - 1)];
    return true;
}

bool ZEBUserAccounts::AreModuleAccountsOpen(SInt16 module)
{
    const SInt16 count = CountAccounts();
    for (SInt16 p = 1; p <= count; ++p) {
        ZEBGroupAccount* account = nullptr;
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
        ZEBGroupAccount* account = nullptr;
        if (GetModuleAccountAt(i, module, position) && !FindOpenAccount(position, account, false))
            OpenAccount(position);
    }
}

// --- Summaries ------------------------------------------------------------------------

void ZEBUserAccounts::StoreScheduleEvents(ZEBGroupAccount& account, ResID id, const UserCompte& entry)
{
    // The labels and amounts of an account behind a password never stay in the group file.
    if (!entry.echeancier || ZEBUserComptePassword::HasPassword(entry)) {
        if (Events().Exists(id))
            Events().Remove(id);
        return;
    }
    Str255 name = {};
    account.GetName(name);
    const CPDate today = CPGetCurrentDate();
    // An account whose items are still those its opening found, written after its file
    // last changed and this month (the months kept, the occurrences to come), is not
    // asked for them again.
    const CPDate changed = account.GetLastFileChange();
    if (changed != 0 && account.ScheduleKeptSinceOpened() && EventsWrittenSince(id, name, changed, today))
        return;
    Items all;
    account.GetScheduleItems(all);
    const Items items = ItemsToCache(all, today);
    // A record that holds these items already stays as it is (its date is the day they
    // were written), so a close that changed nothing writes nothing; its date is renewed
    // when the account's file changed after it, or in another month, so that the next
    // close of the account unchanged takes it as it is.
    if (HoldsScheduleEvents(id, name, items)) {
        if (changed == 0 || EventsWrittenSince(id, name, changed, today))
            return;
        ZEBUserEcheancierHeader header;
        Events().ReadHeader(id, header);
        header.date = today;
        Events().WriteHeader(id, header);
        return;
    }
    ZEBUserEcheancierHeader header;
    ZEBUserEcheancierHeader::Init(header);
    header.version = kZEBComptesEventsVersion;
    header.date = today;
    if (!Events().WriteOrAddWithItems(id, name, header, items))
        CPErrorAlertFromList(addResFailed, kStoreFailureList, kStoreFailureIndex);
}

bool ZEBUserAccounts::EventsWrittenSince(ResID id, ConstStr255Param name, CPDate changed, CPDate today)
{
    if (!Events().Exists(id))
        return false;
    const UInt32 size = Events().GetSize(id);
    if (size < sizeof(ZEBUserEcheancierHeader) ||
        (size - sizeof(ZEBUserEcheancierHeader)) % sizeof(ZEBUserEcheancierItem) != 0)
        return false;
    ZEBUserEcheancierHeader header, fresh;
    Events().ReadHeader(id, header);
    ZEBUserEcheancierHeader::Init(fresh);
    if (header.version != kZEBComptesEventsVersion ||
        std::memcmp(header.reserved, fresh.reserved, sizeof header.reserved) != 0)
        return false;
    // The items kept are the months around today's; when they were too many, the
    // nearest to that day.
    const CPDate written = header.date;
    const bool bounded = size == sizeof(ZEBUserEcheancierHeader) + kZEBMaxCachedScheduleItems * sizeof(ZEBUserEcheancierItem);
    if (written < changed || written > today || CPGetMonth(written) != CPGetMonth(today) ||
        CPGetYear(written) != CPGetYear(today) || (bounded && !CPSameDate(written, today, false)))
        return false;
    Str255 current = {};
    Events().GetName(id, current);
    return CPEqualStringsOptions(current, name, false, false);
}

bool ZEBUserAccounts::HoldsScheduleEvents(ResID id, ConstStr255Param name, const Items& items)
{
    ZEBUserEcheancierHeader header;
    Items stored;
    if (!Events().SafeReadWithItems(id, header, stored) || header.version != kZEBComptesEventsVersion)
        return false;
    ZEBUserEcheancierHeader fresh;
    ZEBUserEcheancierHeader::Init(fresh);
    if (std::memcmp(header.reserved, fresh.reserved, sizeof header.reserved) != 0)
        return false;
    if (stored.GetCount() != items.GetCount())
        return false;
    for (UInt32 i = 1; i <= items.GetCount(); ++i) {
        const ZEBUserEcheancierItem was = stored.GetItem(i), now = items.GetItem(i);
        if (std::memcmp(&was, &now, sizeof was) != 0)
            return false;
    }
    Str255 current = {};
    Events().GetName(id, current);
    return CPEqualStringsOptions(current, name, false, false);
}

CPArray_T<ZEBUserEcheancierItem> ZEBUserAccounts::ItemsToCache(const CPArray_T<ZEBUserEcheancierItem>& items,
                                                               CPDate today)
{
    // The schedule's months around today: from the first day of the month a year back.
    const CPDate from = CPMakeDate(1, SInt16(CPGetMonth(today)), SInt16(CPGetYear(today) - 1));
    std::vector<UInt32> kept;
    for (UInt32 i = 1; i <= items.GetCount(); ++i)
        if (items.GetItem(i).date >= from)
            kept.push_back(i);
    if (kept.size() > kZEBMaxCachedScheduleItems) {
        // The nearest to today, then back in the account's order.
        auto distance = [&](UInt32 i) {
            const CPDate d = items.GetItem(i).date;
            return d > today ? d - today : today - d;
        };
        std::stable_sort(kept.begin(), kept.end(), [&](UInt32 a, UInt32 b) { return distance(a) < distance(b); });
        kept.resize(kZEBMaxCachedScheduleItems);
        std::sort(kept.begin(), kept.end());
    }
    Items out;
    for (UInt32 i : kept)
        out.AddItem(items.GetItem(i));
    return out;
}

void ZEBUserAccounts::StoreAccountSummary(ZEBGroupAccount* account, SInt16 position)
{
    if (account == nullptr || !account->IsOpened())
        return;
    Str255 password = {0};
    try {
        // The entry and the schedule events reach the group's file in one write.
        ZEBUserStoreBatch batch(&mGroup);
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
        entry.devise = Currencies().FindCurrency(account->GetCurrency());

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
        Comptes().WriteRecord(id, entry);
    } catch (...) {
        CPWipeSecret(password, sizeof password);
    }
}

void ZEBUserAccounts::RefreshLaggingSummaries()
{
    ZEBGroupContainer* container = mGroup.GetContainer();
    if (!container)
        return;
    // The figures read again and the references of a group found moved (rewritten as
    // they resolve) reach the group's file in one write.
    ZEBUserStoreBatch batch(&mGroup);
    for (SInt16 p = 1; p <= CountAccounts(); ++p) {
        UserCompte entry;
        CPFileSpec file{};
        ZEBGroupAccount* open = nullptr;
        if (!ReadAccountEntry(p, entry) || IsAccountProtected(p) || !ResolveAccountFile(p, file, false) ||
            FindOpenAccountByFile(file, open) || !container->AccountFiguresLag(file, entry.reports, entry.sums))
            continue;
        ZEBGroupAccount* account = nullptr;
        if (container->OpenAccountDocument(file, account) && account)
            container->CloseAccountDocument(account);
    }
}

bool ZEBUserAccounts::IsEntryProtected(const UserCompte& entry, ConstStr255Param groupName)
{
    return ZEBUserComptePassword::HasPassword(entry) && !ZEBUserComptePassword::Matches(entry, groupName);
}

bool ZEBUserAccounts::IsAccountProtected(SInt16 position)
{
    UserCompte entry;
    if (!ReadAccountEntry(position, entry))
        return false;
    Str255 name = {};
    mGroup.GetGroupName(name);
    return IsEntryProtected(entry, name);
}

// --- Currencies -----------------------------------------------------------------------

ResID ZEBUserAccounts::GetAccountCurrencyId(SInt16 position)
{
    UserCompte entry;
    return ReadAccountEntry(position, entry) ? entry.devise : 0;
}

ResID ZEBUserAccounts::GetAccountCurrencyIdOf(ZEBGroupAccount* account)
{
    SInt16 position = 0;
    return FindAccountPosition(account, position) ? GetAccountCurrencyId(position) : 0;
}

void ZEBUserAccounts::SetAccountCurrencyIdOf(ZEBGroupAccount* account, ResID id)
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
    return ReadAccountEntry(position, entry) ? Currencies().GetCurrencyCode(entry.devise) : 0;
}

DeviseCode ZEBUserAccounts::GetDocumentCurrency(ZEBGroupAccount* account) { return account ? account->GetCurrency() : 0; }

void ZEBUserAccounts::SetAccountCurrency(ZEBGroupAccount* account, DeviseCode code)
{
    SInt16 position = 0;
    if (!FindAccountPosition(account, position))
        return;
    ResID id = kZEBReferenceCurrencyID;
    if (code != 0) {
        id = Currencies().FindCurrency(code);
        if (id == 0) {
            // Named by the code's text, so that the code finds it again.
            ZEBUserDevisesSet& devises = Currencies().GetDevises();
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

PString ZEBDocumentDisplayName(ConstStr255Param fileName)
{
    PString name(fileName);
    std::string_view text = name.Bytes();
    for (std::string_view extension : {std::string_view(".zebgroupe"), std::string_view(".zebcompte")})
        if (text.size() > extension.size() && text.substr(text.size() - extension.size()) == extension) {
            name.SetLength(UInt8(text.size() - extension.size()));
            break;
        }
    return name;
}
