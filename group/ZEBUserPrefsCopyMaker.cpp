#include "group/ZEBUserPrefsCopyMaker.h"

#include <cerrno>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "core/files/CPFilePanels.h"
#include "core/files/CPTemporaryFolder.h"
#include "group/ZEBGroupAccount.h"
#include "group/ZEBGroupContainer.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserBackup.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserColumnsSet.h"
#include "group/ZEBUserComptesEventsSet.h"
#include "group/ZEBUserComptesSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserDicoSet.h"
#include "group/ZEBUserFiltersSet.h"
#include "group/ZEBUserFiltersSetsSet.h"
#include "group/ZEBUserModesSet.h"
#include "group/ZEBUserOpSelectionsSet.h"
#include "group/ZEBUserPostesExtraSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserPreferences.h"
#include "group/ZEBUserPreferencesSet.h"
#include "group/ZEBUserResIndexesSet.h"
#include "records/prefs/ZEBDialogPosSet.h"
#include "records/prefs/ZEBModuleDisplayPrefsSet.h"
#include "records/prefs/ZEBPageSetupSet.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"
#include "records/prefs/ZEBTablePrefsSet.h"
#include "records/prefs/ZEBWindowPosSet.h"
#include "storage/CPResourceSetIndex.h"

namespace {

// Every record of the destination set removed, then the source's records read in.
void ReplaceSet(CPResourceSet* source, CPResourceSet* destination, bool empty)
{
    if (!source || !destination)
        return;
    if (empty) {
        std::vector<ResID> ids;
        const SInt16 count = destination->Count();
        for (SInt16 p = 1; p <= count; ++p)
            ids.push_back(destination->IdAt(p, false));
        for (ResID id : ids)
            destination->Remove(id);
    }
    source->CopyTo(*destination, false);
}

// The named preference records copied as they are.
std::vector<ResID> NamedRecordIds()
{
    std::vector<ResID> ids;
    for (ResID id = 1046; id <= 1058; ++id)
        ids.push_back(id);
    ids.push_back(1087);
    ids.push_back(10000);
    for (ResID id = 10006; id <= 10022; ++id)
        ids.push_back(id);
    ids.push_back(10040);
    for (ResID id = 10023; id <= 10029; ++id)
        ids.push_back(id);
    ids.push_back(10037);
    ids.push_back(10038);
    return ids;
}

} // namespace

ZEBUserPrefsCopyMaker::ZEBUserPrefsCopyMaker(ZEBUserPreferences& source, CPDialDialog* progress)
    : mSource(source), mProgress(progress)
{
}

ZEBUserPrefsCopyMaker::~ZEBUserPrefsCopyMaker() = default;

void ZEBUserPrefsCopyMaker::Progress(int percent)
{
    if (mProgress)
        mProgress->SetProgress(percent);
}

void ZEBUserPrefsCopyMaker::Copy(ZEBUserPreferences& destination, DeviseCode target, SInt32)
{
    mDestination = &destination;
    mTarget = target;
    try {
        CopyDisplayPrefs();
        Progress(10);
        CopyPrefRecords();
        Progress(30);
        CopySets();
        Progress(70);
        CopyExtras();
        Progress(100);
    } catch (const CPException& e) {
        // With the system's sentence for a full disk.
        if (e.GetCode() != 0)
            CPErrorAlertForCurrentFailure(e.GetCode(), 351, 31);
        else
            CPAlertFromList(351, 31);
        throw CPException(SInt16(0));
    } catch (SInt16 code) {
        if (code != 0)
            CPErrorAlertForCurrentFailure(code, 351, 31);
        else
            CPAlertFromList(351, 31);
        throw CPException(SInt16(0));
    }
}

void ZEBUserPrefsCopyMaker::CopyDisplayPrefs()
{
    ZEBUserPreferences& d = *mDestination;
    d.SetDecimals(mSource.GetDecimals());
    d.SetThousandsSeparator(mSource.GetThousandsSeparator());
    d.SetColumnSeparators(mSource.GetColumnSeparators());
    d.SetLineSeparators(mSource.GetLineSeparators());
    d.SetAlternatingRows(mSource.GetAlternatingRows());
    d.SetQuantityDecimals(mSource.GetQuantityDecimals());
    d.SetReportDecimals(mSource.GetReportDecimals());
    ZEBUserAddress address;
    mSource.GetAddress(address);
    d.SetAddress(address);
}

void ZEBUserPrefsCopyMaker::CopyPrefRecords()
{
    ZEBUserPreferences& d = *mDestination;
    d.SetDecimals(mSource.GetDecimals());
    d.SetQuantityDecimals(mSource.GetQuantityDecimals());
    d.SetReportDecimals(mSource.GetReportDecimals());
    d.SetThousandsSeparator(mSource.GetThousandsSeparator());
    d.SetColumnSeparators(mSource.GetColumnSeparators());
    d.SetLineSeparators(mSource.GetLineSeparators());
    d.SetAlternatingRows(mSource.GetAlternatingRows());

    // A display currency that named the source's reference names the copy's in a
    // converted copy: its pages show the currency it was converted into.
    const DeviseCode reference = mSource.GetReferenceCurrency();
    const auto follow = [&](auto& record) {
        if constexpr (requires { record.devise; })
            if (mTarget != 0 && DeviseCode{record.devise} == reference)
                record.devise = mTarget;
    };
#define ZEB_COPY_RECORD(Type, Get, Set) \
    {                                   \
        Type record;                    \
        mSource.Get(record);            \
        follow(record);                 \
        d.Set(record);                  \
    }
    ZEB_COPY_RECORD(ZEBEuroConverterPrefs, GetEuroConverterPrefs, SetEuroConverterPrefs)
    ZEB_COPY_RECORD(ZEBUserSendSoldesPrefs, GetSendBalancesPrefs, SetSendBalancesPrefs)
    ZEB_COPY_RECORD(ZEBUserBackupPrefs, GetBackupPrefs, SetBackupPrefs)
    ZEB_COPY_RECORD(ZEBGraphViewPrefs, GetGraphViewPrefs, SetGraphViewPrefs)
    ZEB_COPY_RECORD(ZEBUserComptesPrefs, GetComptesPrefs, SetComptesPrefs)
    ZEB_COPY_RECORD(ZEBUserSoldesPrefs, GetSoldesPrefs, SetSoldesPrefs)
    ZEB_COPY_RECORD(ZEBCompteBilanPrefs, GetBilanPrefs, SetBilanPrefs)
    ZEB_COPY_RECORD(ZEBCompteBilanCroisePrefs, GetBilanCroisePrefs, SetBilanCroisePrefs)
    ZEB_COPY_RECORD(ZEBCompteAffectationsPrefs, GetAffectationsPrefs, SetAffectationsPrefs)
    ZEB_COPY_RECORD(ZEBCompteFiltresPrefs, GetFiltresPrefs, SetFiltresPrefs)
    ZEB_COPY_RECORD(ZEBCompteTresorPrefs, GetTresorPrefs, SetTresorPrefs)
    ZEB_COPY_RECORD(ZEBCompteTitresPrefs, GetTitresPrefs, SetTitresPrefs)
    ZEB_COPY_RECORD(ZEBUserBudgetPrefs, GetBudgetPrefs, SetBudgetPrefs)
    ZEB_COPY_RECORD(ZEBUserEcheancierPrefs, GetEcheancierPrefs, SetEcheancierPrefs)
    ZEB_COPY_RECORD(ZEBLivreComptesInfos, GetLivreComptesInfos, SetLivreComptesInfos)
#undef ZEB_COPY_RECORD

    ZEBUserPreferencesSet* from = mSource.GetPreferencesSet();
    ZEBUserPreferencesSet* to = d.GetPreferencesSet();
    if (from && to) {
        for (ResID id : NamedRecordIds())
            from->CopyRecordTo(id, *to);
    }
}

void ZEBUserPrefsCopyMaker::CopySets()
{
    ZEBUserPreferences& s = mSource;
    ZEBUserPreferences& d = *mDestination;
    struct Pair {
        CPResourceSet* from;
        CPResourceSet* to;
        bool empty;
    };
    const Pair pairs[] = {
        {s.GetColors(), d.GetColors(), false},
        {s.GetComptes(), d.GetComptes(), true},
        {s.GetComptesEvents(), d.GetComptesEvents(), true},
        {s.GetDevises(), d.GetDevises(), true},
        {s.GetCategories(), d.GetCategories(), true},
        {s.GetAffectations(), d.GetAffectations(), true},
        {s.GetModes(), d.GetModes(), true},
        {s.GetPostes(), d.GetPostes(), true},
        {s.GetPostesExtra(), d.GetPostesExtra(), true},
        {s.GetFilters(), d.GetFilters(), true},
        {s.GetFiltersSets(), d.GetFiltersSets(), true},
        {s.GetSelections(), d.GetSelections(), true},
        {s.GetColumns(), d.GetColumns(), true},
        {s.GetListColumns(), d.GetListColumns(), true},
        {s.GetTablePrefs(), d.GetTablePrefs(), true},
        {s.GetWindowPositions(), d.GetWindowPositions(), true},
        {s.GetDialogPositions(), d.GetDialogPositions(), true},
        {s.GetPageSetups(), d.GetPageSetups(), true},
        // Beyond the sets above, what the user also keeps in the group.
        {s.GetDico(), d.GetDico(), true},
        {s.GetModuleDisplayPrefs(), d.GetModuleDisplayPrefs(), true},
        {s.GetSmallNotesTexts(), d.GetSmallNotesTexts(), true},
        {s.GetSmallNotesStyles(), d.GetSmallNotesStyles(), true},
        {s.GetSmallNotesInfos(), d.GetSmallNotesInfos(), true},
    };
    int step = 0;
    const int steps = int(std::size(pairs));
    for (const Pair& p : pairs) {
        ReplaceSet(p.from, p.to, p.empty);
        Progress(30 + 35 * ++step / steps);
    }

    // The user orderings travel through 'HIER'.
    CPResourceSet* const sourceOrdered[] = {s.GetColors(), s.GetComptes(), s.GetDevises(), s.GetCategories(),
                                            s.GetAffectations(), s.GetModes(), s.GetPostes(), s.GetFilters(),
                                            s.GetFiltersSets(), s.GetSelections(), s.GetColumns(),
                                            s.GetListColumns(), s.GetDico()};
    CPResourceSet* const destinationOrdered[] = {d.GetColors(), d.GetComptes(), d.GetDevises(), d.GetCategories(),
                                                 d.GetAffectations(), d.GetModes(), d.GetPostes(), d.GetFilters(),
                                                 d.GetFiltersSets(), d.GetSelections(), d.GetColumns(),
                                                 d.GetListColumns(), d.GetDico()};
    for (CPResourceSet* set : sourceOrdered)
        if (set && set->GetIndex())
            set->GetIndex()->Save();
    ReplaceSet(s.GetResIndexes(), d.GetResIndexes(), true);
    for (CPResourceSet* set : destinationOrdered)
        if (set && set->GetIndex())
            set->GetIndex()->Load();

    // The file references of the accounts and what they hold.
    CPResourceStorage* from = s.GetResourceStorage();
    CPResourceStorage* to = d.GetResourceStorage();
    if (from && to && from != to) {
        for (OSType type : {OSType('styl'), OSType('alis'), OSType('FILR')}) {
            CPResourceSet a(from, type, -1);
            CPResourceSet b(to, type, -1);
            ReplaceSet(&a, &b, true);
        }
    }

    if (mTarget != 0)
        ConvertCurrencies();
}

void ZEBUserPrefsCopyMaker::ConvertCurrencies()
{
    ZEBUserPreferences& d = *mDestination;
    ZEBUserDevisesSet* devises = d.GetDevises();
    const ResID y = mSource.FindCurrency(mTarget);
    if (y == 0)
        throw CPException(SInt16(1));
    Devise t;
    devises->ReadRecord(y, t);
    const double tTaux = t.taux;
    const double tBase = t.base;

    const SInt16 count = devises->Count();
    for (SInt16 p = 1; p <= count; ++p) {
        const ResID id = devises->IdAt(p, false);
        Devise r;
        devises->ReadRecord(id, r);
        const double rTaux = r.taux;
        const double rBase = r.base;
        if (id == y) {
            r.taux = 1;
            r.base = 1;
        } else if (rBase == tBase) {
            r.taux = rTaux / tTaux;
            r.base = 1;
        } else if (rBase > tBase) {
            r.taux = rTaux / tTaux;
            r.base = rBase / tBase;
        } else {
            r.taux = (tBase / rBase) * (rTaux / tTaux);
            r.base = 1;
        }
        devises->WriteRecord(id, r);
    }

    // The target becomes record 1.
    if (y != kZEBReferenceCurrencyID) {
        Devise oldReference, target;
        Str255 oldName = {}, targetName = {};
        devises->ReadRecord(kZEBReferenceCurrencyID, oldReference);
        devises->GetName(kZEBReferenceCurrencyID, oldName);
        devises->ReadRecord(y, target);
        devises->GetName(y, targetName);
        PString temp(425, 39);
        devises->Rename(y, temp);
        devises->WriteRecord(kZEBReferenceCurrencyID, target);
        devises->Rename(kZEBReferenceCurrencyID, targetName);
        devises->WriteRecord(y, oldReference);
        devises->Rename(y, oldName);
    }

    if (ZEBUserCategoriesSet* categories = d.GetCategories()) {
        const SInt16 n = categories->Count();
        for (SInt16 p = 1; p <= n; ++p) {
            const ResID id = categories->IdAt(p, false);
            Categorie c;
            categories->ReadRecord(id, c);
            c.objectif = ConvertAmount(c.objectif);
            categories->WriteRecord(id, c);
        }
    }
    if (ZEBUserAffectationsSet* affectations = d.GetAffectations()) {
        const SInt16 n = affectations->Count();
        for (SInt16 p = 1; p <= n; ++p) {
            const ResID id = affectations->IdAt(p, false);
            Affectation a;
            affectations->ReadRecord(id, a);
            a.objectif = ConvertAmount(a.objectif);
            affectations->WriteRecord(id, a);
        }
    }
    if (ZEBUserPostesSet* postes = d.GetPostes()) {
        const SInt16 n = postes->Count();
        for (SInt16 p = 1; p <= n; ++p) {
            const ResID id = postes->IdAt(p, false);
            if (id == 0)
                continue;
            Poste header;
            CPArray_T<BudgetItem> items;
            if (!postes->SafeReadWithItems(id, header, items))
                continue;
            for (UInt32 i = 1; i <= items.GetCount(); ++i) {
                BudgetItem item;
                items.GetItem(i, item);
                item.montant = ConvertAmount(item.montant);
                items.SetItem(i, item);
            }
            postes->WriteWithItems(id, header, items);
        }
    }
}

double ZEBUserPrefsCopyMaker::ConvertAmount(double amount) const
{
    if (mTarget == 0 || !mDestination)
        return amount;
    const DeviseCode reference = mSource.GetReferenceCurrency();
    if (mTarget == reference)
        return amount;
    if (std::fabs(amount) < 1e-4)
        return 0;
    return mDestination->ConvertToReferenceCurrency(reference, amount);
}

namespace {

// The name without the extension of the program's documents, and that extension.
PString Stem(ConstStr255Param fileName, PString& extension)
{
    extension = CPDocumentExtension(fileName);
    PString stem(fileName);
    stem.SetLength(UInt8(stem.GetLength() - extension.GetLength()));
    return stem;
}

} // namespace

PString ZEBUserPrefsCopyMaker::DatedFolderName(ConstStr255Param fileName, CPDate date)
{
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%04u-%02u-%02u ", unsigned(CPGetYear(date)), unsigned(CPGetMonth(date)),
                  unsigned(CPGetDay(date)));
    PString extension;
    const PString head(PString(prefix), Stem(fileName, extension));
    return CPFitFileName(head, extension);
}

PString ZEBUserPrefsCopyMaker::CurrencyCopyName(ConstStr255Param fileName, DeviseCode code)
{
    PString extension;
    const PString stem = Stem(fileName, extension);
    std::string text(stem.Bytes());
    const size_t open = text.find('[');
    if (open != std::string::npos && open + 4 < text.size() && text[open + 4] == ']')
        text.erase(open);
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    PString suffix(425, 11);
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned char c = static_cast<unsigned char>(code >> shift);
        if (c != ' ' && c != 0)
            suffix += c;
    }
    suffix += static_cast<unsigned char>(']');
    suffix += extension;
    return CPFitFileName(PString(text.c_str()), suffix);
}

void ZEBUserPrefsCopyMaker::RemoveLeftovers(ZEBUserPreferences& group)
{
    CPFileSpec groupFile, folder;
    group.GetFileSpec(groupFile);
    if (CPGetParentFolder(groupFile, folder)) {
        CPTemporaryFolder::RemoveStale(StringWithFileSpec(folder), [&](const std::string& document) {
            SInt16 position = 0;
            try {
                return group.GetAccounts().FindAccountByFileSpec(CPFileSpecFromString(document), position);
            } catch (...) {
                return true;   // kept when in doubt
            }
        });
    }
    const std::string backups = ZEBUserBackup::FolderPath();
    if (!backups.empty())
        CPTemporaryFolder::RemoveStale(backups);
}

// The group's copy commands ----------------------------------------------------------------

namespace {

constexpr SInt16 kCopiesModule = 11;

// A folder at the place made by an earlier copy of this group: it holds a group file
// of the group's file name.
bool IsFormerCopy(const CPFileSpec& folder, ConstStr255Param groupFileName)
{
    CPFileSpec file;
    return CPFolderExists(folder) && CPMakeFileSpec(folder, groupFileName, file) &&
           CPGetFileContentType(file) == 'USR3';
}

// The name beside the place, with " 2", " 3"... when taken.
bool MakeUniqueCopyPlace(const CPFileSpec& place, ConstStr255Param name, CPFileSpec& out)
{
    for (int n = 1; n < 1000; ++n) {
        PString candidate(name);
        if (n > 1) {
            char suffix[8];
            std::snprintf(suffix, sizeof suffix, " %d", n);
            candidate = CPFitFileName(name, PString(suffix));
        }
        out = place;
        if (!CPSetFileName(out, candidate))
            return false;
        if (!CPFileExists(out) && !CPFolderExists(out))
            return true;
    }
    return false;
}

// Inside a catch: a full disk is told with the system's sentence.
void AlertFailure(SInt16 code, SInt16 list, SInt16 index)
{
    if (code != 0)
        CPErrorAlertForCurrentFailure(code, list, index);
    else
        CPAlertFromList(list, index);
}

} // namespace

void ZEBUserPreferences::SaveCopyAs(const CPFileSpec&, CPDialDialog*, DeviseCode) { throw CPException(paramErr); }

bool ZEBUserPreferences::CopyModuleAccountsInto(const CPFileSpec& folder, bool ask, CPDialDialog* progress,
                                                SInt16 count, SInt16 failureList, SInt16 failureIndex)
{
    bool all = true;
    for (SInt16 i = 1; i <= count; ++i) {
        if (progress)
            progress->SetProgress(i * 100 / (count + 1));
        SInt16 position = 0;
        if (!GetModuleAccountAt(i, kCopiesModule, position))
            continue;
        ZEBGroupAccount* account = nullptr;
        CPFileSpec file;
        bool copied = false;
        errno = 0;
        if (FindOpenAccount(position, account, ask) && account) {
            account->GetFileSpec(file);
            Str255 name = {};
            CPGetFileName(file, name, true);
            CPFileSpec target;
            copied = !CPMakeFileSpec(folder, name, target) && account->SaveCopyAs(target);
        } else if (ResolveAccountFile(position, file, false)) {
            Str255 name = {};
            CPGetFileName(file, name, true);
            copied = CPCopyFile(file, folder, name);
        } else {
            Str255 entryName = {};
            ResID id = 0;
            if (GetAccountIdAt(position, id))
                GetComptes()->GetName(id, entryName);
            PString message(351, 32);
            CPReplacePlaceholders(message, entryName);
            CPAlert(message);
            continue;
        }
        if (!copied) {
            // A full disk told with the system's sentence.
            if (errno == ENOSPC || errno == EDQUOT) {
                PString text(failureList, failureIndex);
                text += PString(" ");
                text += CPStatusText(dskFulErr);
                CPErrorAlert(dskFulErr, text);
            } else {
                CPErrorAlertFromList(ioErr, failureList, failureIndex);
            }
            all = false;
        }
    }
    return all;
}

void ZEBUserPreferences::WriteGroupCopy(const CPFileSpec& chosen, bool openAccountsFirst)
{
    const SInt16 count = CountModuleAccounts(kCopiesModule);
    Str255 fileName = {};
    GetFileName(fileName);
    // Only a former copy of this group is replaced; anything else in the way stays and
    // the copy takes a free name beside it.
    CPFileSpec folder = chosen;
    bool replace = false;
    if (CPFileExists(chosen) || CPFolderExists(chosen)) {
        if (IsFormerCopy(chosen, fileName)) {
            replace = true;
        } else {
            Str255 name = {};
            CPGetFileName(chosen, name, true);
            if (!MakeUniqueCopyPlace(chosen, name, folder))
                throw CPException(dupFNErr);
        }
    }
    // Built beside its place and renamed into place whole: a copy cut short leaves no
    // folder that looks like a copy, and the next copy removes what it left.
    const std::string place = StringWithFileSpec(folder);
    CPTemporaryFolder::RemoveStale(std::filesystem::path(place).parent_path().string());
    CPTemporaryFolder building(place);
    const CPFileSpec inside = CPFileSpecFromString(building.Path());
    CPFileSpec groupCopy;
    CPMakeFileSpec(inside, fileName, groupCopy);
    CPDialDialog dial(PString(270, 11), 0, 0);
    SaveCopyAs(groupCopy, &dial, 0);
    if (openAccountsFirst) {
        for (SInt16 i = 1; i <= count; ++i) {
            SInt16 position = 0;
            CPFileSpec file;
            if (GetModuleAccountAt(i, kCopiesModule, position) && ResolveAccountFile(position, file, true))
                OpenAccountFile(file);
        }
    }
    // A copy is whole or not made: one without an account it should hold is not
    // published (the failure was told).
    if (!CopyModuleAccountsInto(inside, openAccountsFirst, &dial, count, 351, 31))
        throw CPException(SInt16(0));
    building.Publish(replace);
}

bool ZEBUserPreferences::SaveGroupCopy(bool openAccountsFirst)
{
    Str255 fileName = {};
    GetFileName(fileName);
    const PString proposed = ZEBUserPrefsCopyMaker::DatedFolderName(fileName, CPGetCurrentDate());
    CPFileSpec groupFile, groupFolder, chosen;
    GetFileSpec(groupFile);
    const bool hasFolder = CPGetParentFolder(groupFile, groupFolder);
    bool replacing = false;
    if (!CPChooseSaveFile(PString(353, 74), proposed, hasFolder ? &groupFolder : nullptr, 'USR3', chosen, replacing))
        return false;

    try {
        if (GetContainer() && !GetContainer()->CloseAllAccountDocuments()) {
            CPAlertFromList(351, 29);
            return false;
        }
    } catch (const CPException& e) {
        AlertFailure(e.GetCode(), 351, 29);
        return false;
    } catch (SInt16 code) {
        AlertFailure(code, 351, 29);
        return false;
    }

    NotifyListeners(kZEBUserMessage, kUserSaveBegins, this);
    try {
        WriteGroupCopy(chosen, openAccountsFirst);
    } catch (const CPException& e) {
        AlertFailure(e.GetCode(), 351, 30);
        return false;
    } catch (SInt16 code) {
        AlertFailure(code, 351, 30);
        return false;
    }
    NotifyListeners(kZEBUserMessage, kUserSaveEnds, this);
    return true;
}

namespace {

// The copy made and, when asked, opened (which closes this group). Built in a hidden
// folder beside its place and moved into place once whole, over a former copy of that
// name: a copy cut short or refused leaves none, and the next copy removes what it left.
bool SaveConvertedCopy(ZEBUserPreferences& group, const CPFileSpec& file, DeviseCode code, bool openCopy)
{
    try {
        const std::string place = StringWithFileSpec(file);
        CPTemporaryFolder::RemoveStale(std::filesystem::path(place).parent_path().string());
        CPTemporaryFolder building(place);
        Str255 name = {};
        CPGetFileName(file, name, true);
        CPFileSpec inside;
        CPMakeFileSpec(CPFileSpecFromString(building.Path()), name, inside);
        {
            CPDialDialog dial(PString(270, 11), 0, 0);
            group.SaveCopyAs(inside, &dial, code);
        }
        building.PublishDocuments(true);
    } catch (const CPException& e) {
        if (e.GetCode() != 0)
            CPErrorAlert(e.GetCode(), PString(e.GetMessage()));
        return false;
    } catch (SInt16 failure) {
        if (failure != 0)
            CPErrorAlertFromList(failure, 351, 31);
        return false;
    }
    if (openCopy && group.GetContainer())
        group.GetContainer()->OpenGroupFile(file);
    return true;
}

} // namespace

bool ZEBUserPreferences::SaveGroupCopyInEuros()
{
    Str255 fileName = {};
    GetFileName(fileName);
    const PString proposed = ZEBUserPrefsCopyMaker::CurrencyCopyName(fileName, 'EUR ');
    CPFileSpec groupFile, groupFolder, chosen;
    GetFileSpec(groupFile);
    const bool hasFolder = CPGetParentFolder(groupFile, groupFolder);
    bool replacing = false;
    if (!CPChooseSaveFile(PString(353, 75), proposed, hasFolder ? &groupFolder : nullptr, 'USR3', chosen, replacing))
        return false;
    return SaveConvertedCopy(*this, chosen, 'EUR ', true);
}

bool ZEBUserPreferences::SaveGroupCopyInCurrency(DeviseCode code, bool openCopy)
{
    Str255 fileName = {};
    GetFileName(fileName);
    const PString name = ZEBUserPrefsCopyMaker::CurrencyCopyName(fileName, code);
    CPFileSpec groupFile, target;
    GetFileSpec(groupFile);
    target = groupFile;
    if (!CPSetFileName(target, name))
        return false;
    return SaveConvertedCopy(*this, target, code, openCopy);
}
