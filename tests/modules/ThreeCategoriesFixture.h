// The printing tests' account content: eight operations of February 2024 in three
// categories, by date A L A S S A S S (Alimentation, Loisirs, Santé), each with a VAT
// part of a sixth; "Médecin" planned, "Dentiste" at the status given, the others committed.
#pragma once

#include "tests/account/AccountTestSupport.h"

struct ThreeCategories {
    ResID alimentation = 0, loisirs = 0, sante = 0;
};

inline ThreeCategories AddThreeCategoryOperations(ZEBCompte& account, OpStatus dentiste = kOpEngage)
{
    ThreeCategories ids;
    ids.alimentation = AddTestCategory(account, "Alimentation");
    ids.loisirs = AddTestCategory(account, "Loisirs");
    ids.sante = AddTestCategory(account, "Santé");
    const struct {
        const char* label;
        double amount;
        ResID category;
        OpStatus status;
    } lines[] = {
        {"Boulangerie", -5, ids.alimentation, kOpEngage}, {"Cinéma", -18, ids.loisirs, kOpEngage},
        {"Marché", -30, ids.alimentation, kOpEngage},    {"Pharmacie", -25, ids.sante, kOpEngage},
        {"Médecin", -50, ids.sante, kOpPrevu},           {"Épicerie", -12, ids.alimentation, kOpEngage},
        {"Dentiste", -80, ids.sante, dentiste},          {"Kiné", -40, ids.sante, kOpEngage},
    };
    int day = 1;
    for (const auto& line : lines) {
        Operation op = MakeOperation(line.label, line.amount, line.status, CPMakeDate(day++, 2, 2024));
        op.categorie = line.category;
        op.montantTva = line.amount / 6;
        UInt32 id = 0;
        account.AddOperation(op, id);
    }
    return ids;
}
