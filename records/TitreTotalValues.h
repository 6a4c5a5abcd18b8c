// The totals of one security over a period, by status; quantities in the units of the
// period's end (corrected for the splits up to it).
#pragma once

#include "records/Montant.h"

struct TitreTotalValues {
    MontantSet quantiteInitiale;   // held before the period (the record's own start as reconciled)
    MontantSet soldeInitial;       // the amount invested before it
    MontantSet quantiteAchetee;    // bought in the period
    MontantSet totalAchats;
    MontantSet quantiteVendue;     // sold in the period (positive)
    MontantSet totalVentes;        // the proceeds (positive)
    MontantSet quantite;           // held at the end
    MontantSet solde;              // invested at the end
    MontantSet plusValue;          // the final quantity at the quote, less what is invested
};

// The average purchase price method over a period.
struct TitreResults {
    double fiscalGain = 0;   // the period's sales: proceeds less their quantity at the average price
    float gainPercent = 0;   // the gain against that cost, 0 when either is below 1e-4
    double startPAMP = 0;    // the average price at the period's start
    double endPAMP = 0;      // and at its end
};
