// Copying lists and settings from another account.
#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "account/sets/ZEBCompteFiltersSet.h"
#include "account/sets/ZEBCompteSelectionsSet.h"
#include "core/CPException.h"
#include "core/CPHandle.h"
#include "core/CPMemory.h"

namespace {

// The other set's records in its order, each added here under its id and name unless
// this set has that id; fix adjusts the copy. A record of the other account that does
// not read (a damaged file) is left out.
template <class T, class Set, class Fix>
void CopyRecords(Set* from, Set* to, Fix fix)
{
    if (!from || !to)
        return;
    const SInt16 count = from->Count();
    for (SInt16 p = 1; p <= count; ++p) {
        T record;
        Str255 name = {};
        ResID id = 0;
        if (!CPFalseOnFailure([&] {
                id = from->IdAt(p, true);
                if (id == 0 || to->Exists(id))
                    return false;
                from->InitRecord(id, record);
                from->ReadRecord(id, record);
                from->GetName(id, name);
                return true;
            }))
            continue;
        fix(record);
        to->AddRecord(id, name, record, nullptr);
    }
}

template <class T, class Set>
void CopyRecords(Set* from, Set* to)
{
    CopyRecords<T>(from, to, [](T&) {});
}

// The same for sets whose stored bytes are copied as they are (the criteria lists of
// selections and filters, whose names are translated where they are read).
void CopyStored(CPResourceSet* from, CPResourceSet* to)
{
    if (!from || !to)
        return;
    const SInt16 count = from->Count();
    for (SInt16 p = 1; p <= count; ++p) {
        Handle bytes = nullptr;
        Str255 name = {};
        ResID id = 0;
        if (!CPFalseOnFailure([&] {
                id = from->IdAt(p, true);
                if (id == 0 || to->Exists(id) || !from->ReadHandle(id, &bytes))
                    return false;
                from->GetName(id, name);
                return true;
            })) {
            DisposeHandle(bytes);
            continue;
        }
        CPStackHandle owner(bytes);
        to->WriteHandle(id, name, bytes);
    }
}

// A whole copy; the import makes it with the receiving set's messages off.
void CopyWhole(CPResourceSet* from, CPResourceSet* to, const ZEBCopySettingsOptions& options)
{
    if (from && to)
        CPFalseOnFailure([&] {
            from->CopyTo(*to, !options.asImport);
            return true;
        });
}

// Selections and filters: as they are stored, unless the import does not take every set
// their criteria name: then read as masks, the lists of the sets not taken released, and written
// again (their names then those of this account's sets).
template <class MaskSet>
void CopyMasks(CPResourceSet* from, CPResourceSet* to, const ZEBCopySettingsOptions& options)
{
    if (!options.asImport || (options.categories && options.affectations && options.modes)) {
        CopyStored(from, to);
        return;
    }
    CopyRecords<ZEBSelectionMask>(dynamic_cast<MaskSet*>(from), dynamic_cast<MaskSet*>(to),
                                  [&](ZEBSelectionMask& mask) {
                                      auto release = [](Handle& list) {
                                          DisposeHandle(list);
                                          list = nullptr;
                                      };
                                      if (!options.categories)
                                          release(mask.categories);
                                      if (!options.affectations)
                                          release(mask.affectations);
                                      if (!options.modes)
                                          release(mask.modes);
                                  });
}

} // namespace

void ZEBCompte::CopySettingsFromFile(const ZEBCopySettingsOptions& options)
{
    ZEBContainer* container = GetContainer();
    if (!container)
        return;
    ZEBCompte* other = nullptr;
    if (container->FindOpenAccountByFile(options.file, other) && other) {
        CopySettingsFromAccount(*other, options);
        return;
    }
    other = nullptr;
    if (!container->OpenAccountFile(options.file, other) || !other)
        return;
    try {
        CopySettingsFromAccount(*other, options);
    } catch (...) {
        container->CloseAccount(other);
        throw;
    }
    container->CloseAccount(other);
}

void ZEBCompte::CopySettingsFromAccount(ZEBCompte& other, const ZEBCopySettingsOptions& options)
{
    SetSecuritiesAccount(other.IsSecuritiesAccount(), true);

    if (options.bankAndAddress) {
        ZEBCompteBanqueInfos bank;
        other.GetBankRecord(bank);
        SetBankRecord(bank);
        ZEBUserAddress address;
        other.GetUserAddress(address);
        SetUserAddress(address);
        ZEBComptePointagePrefs statements;
        other.GetInternetSettings(statements);
        SetInternetSettings(statements);
        ZEBCompteInternetPrefs internet;
        other.GetInternetPrefs(internet);
        SetInternetPrefs(internet);
    }

    if (options.categories)
        CopyRecords<Categorie>(other.GetCategories(), GetCategories());
    if (options.affectations)
        CopyRecords<Affectation>(other.GetAffectations(), GetAffectations());
    if (options.chequiers)
        CopyRecords<Chequier>(other.GetChequiers(), GetChequiers());
    if (options.modes)
        CopyRecords<Mode>(other.GetModes(), GetModes(), [&](Mode& m) {
            if (!options.chequiers)
                m.chequierID = 0;
        });

    // A copied record names none of the records that were not copied with it.
    auto clear = [&](auto& r) {
        if (!options.categories)
            r.categorie = 0;
        if (!options.affectations)
            r.affectation = 0;
    };
    auto clearWithMode = [&](auto& r) {
        clear(r);
        if (!options.modes)
            r.mode = 0;
    };
    if (options.sousOps)
        CopyRecords<SousOpPredefinie>(other.GetSsOpPreds(), GetSsOpPreds(), clear);
    if (options.autos) {
        CopyRecords<OperationAuto>(other.GetOpAutos(), GetOpAutos(), clearWithMode);
        if (options.sousOps)
            CopyWhole(other.GetAutosSsOps(), GetAutosSsOps(), options);
    }
    if (options.preds) {
        CopyRecords<OpPredefinie>(other.GetOpPreds(), GetOpPreds(), clearWithMode);
        if (options.sousOps)
            CopyWhole(other.GetPredSsOps(), GetPredSsOps(), options);
    }
    if (options.libelles)
        CopyRecords<LibelleTelematique>(other.GetLibelles(), GetLibelles(), clearWithMode);

    if (options.selections)
        CopyMasks<ZEBCompteSelectionsSet>(other.GetSelections(), GetSelections(), options);
    if (options.filters) {
        CopyMasks<ZEBCompteFiltersSet>(other.GetFilters(), GetFilters(), options);
        CopyWhole(other.GetFiltersSets(), GetFiltersSets(), options);
    }

    if (options.report)
        SetReport(other.GetStatusTotals());
}

void ZEBCompte::ImportFromAccountFile(const ZEBCompteImportOptions& options)
{
    ZEBCopySettingsOptions copy;
    copy.file = options.source;
    copy.categories = options.categories != 0;
    copy.affectations = options.affectations != 0;
    copy.modes = options.modes != 0;
    copy.chequiers = options.chequiers != 0;
    copy.autos = options.opAutos != 0;
    copy.preds = options.opPreds != 0;
    copy.sousOps = options.ssOpPreds != 0;
    copy.libelles = options.libelles != 0;
    copy.selections = options.selections != 0;
    copy.filters = options.filters != 0;
    copy.bankAndAddress = options.prefs != 0;
    copy.report = options.soldeAsReport != 0;
    copy.asImport = true;
    CopySettingsFromFile(copy);
}
