#include "records/SousOperation.h"

#include <cmath>
#include <cstring>

#include "core/text/PString.h"
#include "records/Operation.h"
#include "records/RecordConversion.h"

namespace {

using S = SousOperation;

constexpr RecordText kTexts[] = {{offsetof(S, libelle), 99}};
constexpr RecordNumber kNumbers[] = {
    {offsetof(S, operation), 2},
    {offsetof(S, tva), 2},
    {offsetof(S, categorie), 2},
    {offsetof(S, mois), 2},
    {offsetof(S, tiers), 2},
    {offsetof(S, affaire), 2},
    {offsetof(S, affectation), 2},
    {offsetof(S, note), 2},
    {offsetof(S, pj), 2},
    {offsetof(S, pourcentagePerso), 2},
    {offsetof(S, montant), 8},
    {offsetof(S, montantTva), 8},
    {offsetof(S, montantOrigine), 8},
};
constexpr RecordLayout kLayout = {kTexts, {}, kNumbers};

bool Close(double a, double b) { return std::fabs(a - b) < 1e-4; }

} // namespace

void SousOperation::Init(SousOperation& sop)
{
    std::memset(static_cast<void*>(&sop), 0, sizeof sop);
    CompteDataHeader::Init(sop.header, kCompteDataSousOperation);
    sop.mois = 1;
}

void SousOperation::InitFromOperation(SousOperation& sop, const Operation& op)
{
    std::memset(static_cast<void*>(&sop), 0, sizeof sop);
    CompteDataHeader::Init(sop.header, kCompteDataSousOperation);
    sop.header.dataID = DataID(op.sousOpsNbr + 1);
    sop.operation = UInt16(op.header.dataID & 0xFFFF);
    sop.categorie = op.categorie;
    sop.mois = op.mois;
    sop.tva = op.tva;
    sop.tiers = op.tiers;
    sop.affaire = op.affaire;
    sop.affectation = op.affectation;
}

void SousOperation::ToFormat(SousOperation& sop, const CPDataEncoding& context)
{
    CompteDataHeader::ToFormat(sop.header, context);
    RecordToFormat(&sop, kLayout, context);
}

void SousOperation::FromFormat(SousOperation& sop, const CPDataEncoding& context)
{
    CompteDataHeader::FromFormat(sop.header, context);
    RecordFromFormat(&sop, kLayout, context);
}

void SousOperation::Swap(SousOperation& sop)
{
    CompteDataHeader::Swap(sop.header);
    RecordSwap(&sop, kLayout);
}

bool SousOperation::IsSame(SousOperation a, SousOperation b)
{
    Str255 la, lb;
    la[0] = a.libelle[0] > 99 ? 99 : a.libelle[0];
    lb[0] = b.libelle[0] > 99 ? 99 : b.libelle[0];
    std::memcpy(la + 1, a.libelle + 1, la[0]);
    std::memcpy(lb + 1, b.libelle + 1, lb[0]);
    return a.operation == b.operation && a.categorie == b.categorie && a.affaire == b.affaire &&
           a.affectation == b.affectation && a.tiers == b.tiers && a.mois == b.mois &&
           a.deviseOrigine == b.deviseOrigine && a.tva == b.tva &&
           a.pourcentagePerso == b.pourcentagePerso && Close(a.montant, b.montant) &&
           Close(a.montantOrigine, b.montantOrigine) && Close(a.montantTva, b.montantTva) &&
           CPEqualStrings(la, lb, true);
}
