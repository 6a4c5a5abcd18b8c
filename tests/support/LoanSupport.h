// The loan the calculator's tests work on.
#pragma once

#include "editors/ZEBPlacementEmprunt.h"
#include "records/PlacementEmprunt.h"
#include "records/TimeUnit.h"

// record made a loan of 100 000 at 12 % a year over 10 years; its other fields kept.
inline void SetLoan100k(PlacementEmprunt& record)
{
    record.type = kZEBKindEmprunt;
    record.montant = 100000;
    record.taux = 12;
    record.tauxUnit = kTimeYears;
    record.duree = 10;
    record.dureeUnit = kTimeYears;
}
