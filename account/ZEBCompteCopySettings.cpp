// Copying lists and settings from another account.
#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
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

void CopyWhole(CPResourceSet* from, CPResourceSet* to)
{
    if (from && to)
        CPFalseOnFailure([&] {
            from->CopyTo(*to, true);
            return true;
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
            CopyWhole(other.GetAutosSsOps(), GetAutosSsOps());
    }
    if (options.preds) {
        CopyRecords<OpPredefinie>(other.GetOpPreds(), GetOpPreds(), clearWithMode);
        if (options.sousOps)
            CopyWhole(other.GetPredSsOps(), GetPredSsOps());
    }
    if (options.libelles)
        CopyRecords<LibelleTelematique>(other.GetLibelles(), GetLibelles(), clearWithMode);

    if (options.selections)
        CopyStored(other.GetSelections(), GetSelections());
    if (options.filters) {
        CopyStored(other.GetFilters(), GetFilters());
        CopyWhole(other.GetFiltersSets(), GetFiltersSets());
    }

    if (options.report)
        SetReport(other.GetStatusTotals());
}
