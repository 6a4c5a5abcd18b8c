// The accounts of the report pages' tests: categories "Alimentation" (expense),
// "Salaire" (revenue) and "Livret" (savings), allocations "Maison" and "Voiture", and
// on the 10th of January to March 2024 -100 a month more each month to Alimentation
// (Maison), 2000 to Salaire and -300 to Livret (Voiture), all reconciled.
#pragma once

#include <tuple>

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "core/text/PString.h"
#include "modules/records/ZEBUserResourceHandler.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Operation.h"
#include "storage/CPResourceSet.h"

// The id of the record of that name, added first if the set has none.
inline ResID AddNamedRecord(CPResourceSet* set, const char* name, const void* record, size_t size)
{
    ResID id = 0;
    const PString text = PString::FromUTF8(name);
    if (ZEBFindNamedRecord(set, text.Data(), id))
        return id;
    id = set->UniqueID();
    Str255 buffer = {};
    text.CopyTo(buffer);
    set->Add(id, buffer, record, SInt32(size), nullptr);
    return id;
}

inline void FillReportAccount(ZEBCompte& account)
{
    const std::tuple<const char*, UInt8> categories[] = {{"Alimentation", 1}, {"Salaire", 2}, {"Livret", 3}};
    ResID ids[3];
    for (int k = 0; k < 3; ++k) {
        Categorie cat;
        Categorie::Init(cat);
        cat.type = std::get<1>(categories[k]);
        ids[k] = AddNamedRecord(account.GetCategories(), std::get<0>(categories[k]), &cat, sizeof cat);
    }
    Affectation record;
    Affectation::Init(record);
    const ResID maison = AddNamedRecord(account.GetAffectations(), "Maison", &record, sizeof record);
    const ResID voiture = AddNamedRecord(account.GetAffectations(), "Voiture", &record, sizeof record);
    for (SInt16 month = 1; month <= 3; ++month)
        for (const auto& [amount, category, allocation] :
             {std::tuple{-100.0 * month, ids[0], maison}, std::tuple{2000.0, ids[1], ResID(0)},
              std::tuple{-300.0, ids[2], voiture}}) {
            Operation op;
            Operation::Init(op);
            op.date = CPMakeDate(10, month, 2024);
            op.mois = month;
            op.montant = amount;
            op.categorie = category;
            op.affectation = allocation;
            op.status = kOpPointe;
            UInt32 id = 0;
            account.AddOperation(op, id);
        }
}
