#include "tools/DataDictionary.h"

#include <cstddef>
#include <type_traits>
#include <utility>

#include "core/files/CPFilePanels.h"
#include "core/files/CPFileStream.h"
#include "core/streams/CPHandleStream.h"
#include "core/CPMemory.h"
#include "core/text/PString.h"
#include "core/text/VariablesInfos.h"
#include "records/Affectation.h"
#include "records/prefs/CPTableDisplayInfos.h"
#include "records/Categorie.h"
#include "records/Chequier.h"
#include "records/CompteDataHeader.h"
#include "records/CompteInfos.h"
#include "records/CompteTarget.h"
#include "records/Devise.h"
#include "records/GenerateAuto.h"
#include "records/LibelleTelematique.h"
#include "records/ListDataItem.h"
#include "records/Mode.h"
#include "records/Montant.h"
#include "records/OpPredefinie.h"
#include "records/Operation.h"
#include "records/OperationAuto.h"
#include "records/PlacementEmprunt.h"
#include "records/Poste.h"
#include "records/RemiseInfos.h"
#include "records/Simulation.h"
#include "records/SousOpPredefinie.h"
#include "records/SousOperation.h"
#include "records/TauxTVA.h"
#include "records/Titre.h"
#include "records/UserCompte.h"
#include "records/ZEBCompteBanqueInfos.h"
#include "records/prefs/ZEBCompteBilanPrefs.h"
#include "records/ZEBCompteDefaultValues.h"
#include "records/prefs/ZEBCompteEcheancierPrefs.h"
#include "records/prefs/ZEBCompteInternetPrefs.h"
#include "records/prefs/ZEBCompteListGroupPref.h"
#include "records/prefs/ZEBCompteListPrefs.h"
#include "records/prefs/ZEBComptePointagePrefs.h"
#include "records/prefs/ZEBComptePrefs.h"
#include "records/prefs/ZEBCompteTresorPrefs.h"
#include "records/prefs/ZEBModuleDisplayPrefs.h"
#include "records/prefs/ZEBStdUserPrefs.h"
#include "records/ZEBUserAddress.h"
#include "records/ZEBUserEcheancierItem.h"
#include "records/prefs/ZEBUserPrefs.h"

namespace {

std::string ArrayName(const char* member, size_t count)
{
    return std::string(member) + "[" + std::to_string(count) + "]";
}

} // namespace

// One field: a member, or a dotted path into a nested structure or overlay.
#define DD_FIELD(T, member) \
    DataDictionaryField{#member, UInt32(sizeof(std::declval<T&>().member)), UInt32(offsetof(T, member))}
// A whole array on one line, with its element count.
#define DD_ARRAY(T, member)                                                              \
    DataDictionaryField{ArrayName(#member, std::extent_v<decltype(std::declval<T&>().member)>), \
                        UInt32(sizeof(std::declval<T&>().member)), UInt32(offsetof(T, member))}
// A record of that name with the layout of T.
#define DD_RECORD_AS(name, T, ...) DataDictionaryRecord{name, UInt32(sizeof(T)), {__VA_ARGS__}}

// The fields of the nested structures, by the member holding them.
#define DD_DATAHEADER(T, h)                                                                       \
    DD_FIELD(T, h.marker), DD_FIELD(T, h.type), DD_FIELD(T, h.deleted), DD_FIELD(T, h.creation), \
        DD_FIELD(T, h.modification), DD_FIELD(T, h.dataID)
#define DD_MONTANTSET(T, m) DD_FIELD(T, m.prevu), DD_FIELD(T, m.engage), DD_FIELD(T, m.pointe)
#define DD_PERIOD(T, p) DD_FIELD(T, p.begin), DD_FIELD(T, p.end)
#define DD_MODETYPE(T, m)                                                                  \
    DD_FIELD(T, m.Enabled), DD_FIELD(T, m.ModeType), DD_FIELD(T, m.Types.Delta.DeltaDay), \
        DD_FIELD(T, m.Types.Differed.MonthDay), DD_FIELD(T, m.Types.Differed.StopDay)
#define DD_ADDRESS(T, a)                                                                            \
    DD_FIELD(T, a.company), DD_FIELD(T, a.lastName), DD_FIELD(T, a.firstName), DD_FIELD(T, a.address1), \
        DD_FIELD(T, a.address2), DD_FIELD(T, a.cp), DD_FIELD(T, a.town), DD_FIELD(T, a.country),        \
        DD_FIELD(T, a.phone), DD_FIELD(T, a.fax), DD_FIELD(T, a.email), DD_FIELD(T, a.siren),            \
        DD_FIELD(T, a.etablissement), DD_FIELD(T, a.codeAPE)
#define DD_REPORT_PREFS(T)                                                                          \
    DD_FIELD(T, devise), DD_FIELD(T, showPrevu), DD_FIELD(T, showEngage), DD_FIELD(T, showPointe), \
        DD_FIELD(T, showCumul), DD_FIELD(T, showObjectifs), DD_FIELD(T, displayMode), DD_PERIOD(T, period)

namespace {

DataDictionaryRecord OperationRecord(const char* name)
{
    using T = Operation;
    return DD_RECORD_AS(
        name, T, DD_DATAHEADER(T, header), DD_FIELD(T, date), DD_FIELD(T, libelle), DD_FIELD(T, fictive),
        DD_FIELD(T, montant), DD_FIELD(T, tva), DD_FIELD(T, montantTva), DD_FIELD(T, sousOpsNbr),
        DD_FIELD(T, montantSousOp), DD_FIELD(T, mode), DD_FIELD(T, noCheque), DD_FIELD(T, categorie),
        DD_FIELD(T, mois), DD_FIELD(T, status), DD_FIELD(T, datePointe), DD_FIELD(T, releve),
        DD_FIELD(T, isATitre), DD_FIELD(T, titre), DD_FIELD(T, quantity), DD_FIELD(T, virementId),
        DD_FIELD(T, virementKey), DD_FIELD(T, virementTargetKey), DD_FIELD(T, note), DD_FIELD(T, pj),
        DD_FIELD(T, montantTvaSousOp), DD_FIELD(T, tiers), DD_FIELD(T, affaire), DD_FIELD(T, deviseOrigine),
        DD_FIELD(T, montantOrigine), DD_FIELD(T, facture), DD_FIELD(T, affectation), DD_FIELD(T, automatique),
        DD_FIELD(T, noPiece), DD_FIELD(T, pourcentagePerso));
}

DataDictionaryRecord SousOperationRecord(const char* name)
{
    using T = SousOperation;
    return DD_RECORD_AS(name, T, DD_DATAHEADER(T, header), DD_FIELD(T, operation), DD_FIELD(T, libelle),
                        DD_FIELD(T, montant), DD_FIELD(T, tva), DD_FIELD(T, montantTva), DD_FIELD(T, categorie),
                        DD_FIELD(T, mois), DD_FIELD(T, pieceJointe), DD_FIELD(T, tiers), DD_FIELD(T, affaire),
                        DD_FIELD(T, deviseOrigine), DD_FIELD(T, montantOrigine), DD_FIELD(T, affectation),
                        DD_FIELD(T, note), DD_FIELD(T, pj), DD_FIELD(T, pourcentagePerso));
}

DataDictionaryRecord CompteDataHeaderRecord(const char* name)
{
    using T = CompteDataHeader;
    return DD_RECORD_AS(name, T, DD_FIELD(T, marker), DD_FIELD(T, type), DD_FIELD(T, deleted),
                        DD_FIELD(T, creation), DD_FIELD(T, modification), DD_FIELD(T, dataID));
}

DataDictionaryRecord CompteInfosRecord(const char* name)
{
    using T = CompteInfos;
    return DD_RECORD_AS(
        name, T, DD_DATAHEADER(T, header), DD_FIELD(T, fileVersion), DD_FIELD(T, creatorAppVersion),
        DD_FIELD(T, modificationAppVersion), DD_FIELD(T, crypt), DD_FIELD(T, passWord), DD_MONTANTSET(T, report),
        DD_MONTANTSET(T, total), DD_FIELD(T, tvaTotaux.ht), DD_FIELD(T, tvaTotaux.tva), DD_FIELD(T, autoIncrement),
        DD_FIELD(T, nbOfOperations), DD_FIELD(T, autoGenerate), DD_FIELD(T, linked), DD_FIELD(T, linkID),
        DD_FIELD(T, compteTVA), DD_FIELD(T, compteTitres), DD_FIELD(T, historiqueDate),
        DD_FIELD(T, historiqueOffset), DD_FIELD(T, devise), DD_FIELD(T, reload), DD_FIELD(T, lastReloadDate),
        DD_FIELD(T, reservedDate), DD_FIELD(T, converted), DD_FIELD(T, typeOfCompte), DD_FIELD(T, lockDate),
        DD_FIELD(T, compteNoPiece));
}

DataDictionaryRecord ListGroupPrefRecord()
{
    using T = ZEBCompteListGroupPref;
    return DD_RECORD_AS("ZEBCompteListGroupPref", T, DD_FIELD(T, classement), DD_FIELD(T, extended), DD_FIELD(T, data.bucket),
                     DD_FIELD(T, data.noCheque), DD_FIELD(T, data.resID.resID), DD_FIELD(T, data.month.month),
                     DD_FIELD(T, data.month.year), DD_FIELD(T, data.status), DD_FIELD(T, data.releve),
                     DD_FIELD(T, data.devise.devise));
}

std::vector<DataDictionaryRecord> BuildRecords()
{
    std::vector<DataDictionaryRecord> r;

    {
        using T = VariablesInfos;
        r.push_back(DD_RECORD_AS("VariablesInfos", T, DD_FIELD(T, name), DD_FIELD(T, text), DD_FIELD(T, flag)));
    }
    {
        using T = CPTableDisplayInfos;
        r.push_back(DD_RECORD_AS("CPTableDisplayInfos", T, DD_FIELD(T, ColumnHeaderHeight), DD_FIELD(T, RowHeaderWidth), DD_FIELD(T, ColumnWidth),
            DD_FIELD(T, RowHeight), DD_FIELD(T, ColumnHeaderHeightMin), DD_FIELD(T, RowHeaderWidthMin),
            DD_FIELD(T, ColumnWidthMin), DD_FIELD(T, RowHeightMin), DD_FIELD(T, ColumnHeaderHeightMax),
            DD_FIELD(T, RowHeaderWidthMax), DD_FIELD(T, ColumnWidthMax), DD_FIELD(T, RowHeightMax),
            DD_FIELD(T, NbOfLines), DD_FIELD(T, TextFont), DD_FIELD(T, TextSize), DD_FIELD(T, Dividers),
            DD_FIELD(T, LineSymbols), DD_FIELD(T, SwapRowsAndColumns)));
    }
    {
        using T = TvaMontant;
        r.push_back(DD_RECORD_AS("TvaMontant", T, DD_FIELD(T, ht), DD_FIELD(T, tva)));
    }
    {
        using T = ExtMontant;
        r.push_back(DD_RECORD_AS("ExtMontant", T, DD_FIELD(T, recette), DD_FIELD(T, depense)));
    }
    {
        using T = YearExtMontant;
        r.push_back(DD_RECORD_AS("YearExtMontant", T, DD_ARRAY(T, montants)));
    }
    {
        using T = MontantSet;
        r.push_back(DD_RECORD_AS("MontantSet", T, DD_FIELD(T, prevu), DD_FIELD(T, engage), DD_FIELD(T, pointe)));
    }
    {
        using T = ExtMontantSet;
        r.push_back(DD_RECORD_AS("ExtMontantSet", T, DD_MONTANTSET(T, depense), DD_MONTANTSET(T, recette)));
    }
    {
        using T = PeriodRec;
        r.push_back(DD_RECORD_AS("PeriodRec", T, DD_FIELD(T, begin), DD_FIELD(T, end)));
    }
    {
        using T = UserColorItem;
        r.push_back(DD_RECORD_AS("UserColorItem", T, DD_FIELD(T, name), DD_FIELD(T, color)));
    }
    {
        using T = ZEBUserAddress;
        r.push_back(DD_RECORD_AS("ZEBUserAddress", T, DD_FIELD(T, company), DD_FIELD(T, lastName), DD_FIELD(T, firstName),
                              DD_FIELD(T, address1), DD_FIELD(T, address2), DD_FIELD(T, cp), DD_FIELD(T, town),
                              DD_FIELD(T, country), DD_FIELD(T, phone), DD_FIELD(T, fax), DD_FIELD(T, email),
                              DD_FIELD(T, siren), DD_FIELD(T, etablissement), DD_FIELD(T, codeAPE)));
    }
    {
        using T = ModeTypeInfo;
        r.push_back(DD_RECORD_AS("ModeTypeInfo", T, DD_FIELD(T, Enabled), DD_FIELD(T, ModeType), DD_FIELD(T, Types.Delta.DeltaDay),
                              DD_FIELD(T, Types.Differed.MonthDay), DD_FIELD(T, Types.Differed.StopDay)));
    }
    {
        using T = Categorie;
        r.push_back(DD_RECORD_AS("Categorie", T, DD_FIELD(T, type), DD_ARRAY(T, reserved), DD_FIELD(T, objectif),
                              DD_FIELD(T, colorID), DD_FIELD(T, noCompte), DD_FIELD(T, dontExportTiers),
                              DD_FIELD(T, dontExportAchatVente), DD_FIELD(T, pictogram)));
    }
    {
        using T = Affectation;
        r.push_back(DD_RECORD_AS("Affectation", T, DD_FIELD(T, objectif), DD_FIELD(T, colorID)));
    }
    {
        using T = Mode;
        r.push_back(DD_RECORD_AS("Mode", T, DD_FIELD(T, askForChequier), DD_FIELD(T, chequierID), DD_FIELD(T, askForVirement),
                              DD_FIELD(T, virementID), DD_FIELD(T, colorID), DD_MODETYPE(T, debitModeType),
                              DD_MODETYPE(T, creditModeType), DD_FIELD(T, type), DD_FIELD(T, releveSepare),
                              DD_FIELD(T, noCarte), DD_FIELD(T, expirationCarte), DD_FIELD(T, titulaireCarte),
                              DD_FIELD(T, noAppelCarte)));
    }
    {
        using T = UserDataHeader;
        r.push_back(DD_RECORD_AS("UserDataHeader", T, DD_FIELD(T, marker), DD_FIELD(T, type), DD_FIELD(T, deleted),
                              DD_FIELD(T, creation), DD_FIELD(T, modification), DD_FIELD(T, dataID)));
    }
    {
        using T = UserCompte;
        r.push_back(DD_RECORD_AS("UserCompte", T, DD_FIELD(T, historique), DD_FIELD(T, alias), DD_FIELD(T, save), DD_FIELD(T, solde),
            DD_FIELD(T, bilan), DD_FIELD(T, filters), DD_FIELD(T, budget), DD_FIELD(T, tresor), DD_FIELD(T, titres),
            DD_FIELD(T, pro), DD_MONTANTSET(T, reports), DD_MONTANTSET(T, sums), DD_MONTANTSET(T, plusValues),
            DD_FIELD(T, devise), DD_FIELD(T, hasPassword), DD_FIELD(T, crypt), DD_FIELD(T, password),
            DD_FIELD(T, encours), DD_FIELD(T, echeancier), DD_FIELD(T, type), DD_FIELD(T, ownerName),
            DD_FIELD(T, bankName), DD_FIELD(T, lockDate), DD_FIELD(T, soldeInternet), DD_FIELD(T, flag454)));
    }
    {
        using T = Poste;
        r.push_back(DD_RECORD_AS("Poste", T, DD_FIELD(T, colorID), DD_FIELD(T, reserved1), DD_FIELD(T, reserved2),
                              DD_FIELD(T, reserved3), DD_FIELD(T, reserved4), DD_FIELD(T, reserved5)));
    }
    {
        using T = BudgetItem;
        r.push_back(DD_RECORD_AS("BudgetItem", T, DD_FIELD(T, month), DD_FIELD(T, year), DD_FIELD(T, montant)));
    }
    {
        using T = PosteExtra;
        r.push_back(DD_RECORD_AS("PosteExtra", T, DD_FIELD(T, reserved1), DD_FIELD(T, reserved2), DD_FIELD(T, reserved3),
                              DD_FIELD(T, reserved4), DD_FIELD(T, reserved5)));
    }
    {
        using T = PosteExtraItem;
        r.push_back(DD_RECORD_AS("PosteExtraItem", T, DD_FIELD(T, month), DD_FIELD(T, year), DD_FIELD(T, note), DD_FIELD(T, reserved1),
                              DD_FIELD(T, reserved2), DD_FIELD(T, reserved3), DD_FIELD(T, reserved4),
                              DD_FIELD(T, formula)));
    }
    {
        using T = Devise;
        r.push_back(DD_RECORD_AS("Devise", T, DD_FIELD(T, taux), DD_FIELD(T, base), DD_FIELD(T, monnaie), DD_FIELD(T, symbol)));
    }
    {
        using T = ZEBUserEcheancierHeader;
        r.push_back(DD_RECORD_AS("ZEBUserEcheancierHeader", T, DD_FIELD(T, version), DD_FIELD(T, date), DD_ARRAY(T, reserved)));
    }
    {
        using T = ZEBUserEcheancierItem;
        r.push_back(DD_RECORD_AS("ZEBUserEcheancierItem", T, DD_FIELD(T, type), DD_FIELD(T, compteID), DD_FIELD(T, dataID), DD_FIELD(T, date),
                              DD_FIELD(T, libelle), DD_FIELD(T, montant), DD_FIELD(T, status),
                              DD_FIELD(T, position), DD_FIELD(T, extra), DD_FIELD(T, reserved)));
    }
    r.push_back(CompteDataHeaderRecord("CompteDataHeader"));
    r.push_back(CompteInfosRecord("CompteInfos"));
    {
        using T = ZEBCompteBanqueContact;
        r.push_back(DD_RECORD_AS("ZEBCompteBanqueContact", T, DD_FIELD(T, Function), DD_FIELD(T, Name), DD_FIELD(T, Phone)));
    }
    {
        using T = ZEBCompteBanqueInfos;
        r.push_back(DD_RECORD_AS("ZEBCompteBanqueInfos", T, DD_FIELD(T, banque), DD_FIELD(T, etablissement), DD_FIELD(T, guichet),
                              DD_FIELD(T, numeroCompte), DD_FIELD(T, cleRIB), DD_FIELD(T, adresse), DD_FIELD(T, cp),
                              DD_FIELD(T, ville), DD_FIELD(T, horaires), DD_FIELD(T, oldCB1), DD_FIELD(T, oldCB2),
                              DD_ARRAY(T, contacts), DD_FIELD(T, bic), DD_FIELD(T, prefixIBAN),
                              DD_FIELD(T, noEmetteur)));
    }
    {
        using T = ZEBCompteDefaultValues;
        r.push_back(DD_RECORD_AS("ZEBCompteDefaultValues", T, DD_FIELD(T, debCred), DD_FIELD(T, status), DD_FIELD(T, mode),
                              DD_FIELD(T, categorie), DD_FIELD(T, mois), DD_FIELD(T, tvaDep), DD_FIELD(T, tvaRec),
                              DD_FIELD(T, affectation)));
    }
    {
        using T = RemiseInfos;
        r.push_back(DD_RECORD_AS("RemiseInfos", T, DD_FIELD(T, no), DD_FIELD(T, group), DD_FIELD(T, copyNoRemise),
                              DD_FIELD(T, copyNoPiece), DD_FIELD(T, edit)));
    }
    {
        using T = PointageInfos;
        r.push_back(DD_RECORD_AS("PointageInfos", T, DD_FIELD(T, removeOp), DD_FIELD(T, keepDate), DD_FIELD(T, date),
                              DD_FIELD(T, releve)));
    }
    {
        using T = Chequier;
        r.push_back(DD_RECORD_AS("Chequier", T, DD_FIELD(T, prefix), DD_FIELD(T, first), DD_FIELD(T, number), DD_FIELD(T, next)));
    }
    {
        using T = CompteTarget;
        r.push_back(DD_RECORD_AS("CompteTarget", T, DD_FIELD(T, aliasID)));
    }
    r.push_back(OperationRecord("Operation"));
    r.push_back(SousOperationRecord("SousOperation"));
    {
        using T = OperationAuto;
        r.push_back(DD_RECORD_AS("OperationAuto", T, DD_FIELD(T, next), DD_FIELD(T, nextDay), DD_FIELD(T, periode), DD_FIELD(T, periodeUnit),
            DD_FIELD(T, monthFilter), DD_FIELD(T, hasDateLimit), DD_FIELD(T, dateLimit), DD_FIELD(T, hasNbrLimit),
            DD_FIELD(T, numberLimit), DD_FIELD(T, number), DD_FIELD(T, createBefore), DD_FIELD(T, before),
            DD_FIELD(T, beforeUnit), DD_FIELD(T, libelle), DD_FIELD(T, debCred), DD_FIELD(T, montant),
            DD_FIELD(T, tva), DD_FIELD(T, mode), DD_FIELD(T, categorie), DD_FIELD(T, mois), DD_FIELD(T, sousOpsID),
            DD_FIELD(T, placementEmpruntID), DD_FIELD(T, fictive), DD_FIELD(T, tiers), DD_FIELD(T, affaire),
            DD_FIELD(T, virement), DD_FIELD(T, affectation), DD_FIELD(T, doNotConvert),
            DD_FIELD(T, virementDestID)));
    }
    {
        using T = GenerateAuto;
        r.push_back(DD_RECORD_AS("GenerateAuto", T, DD_FIELD(T, toBeDeleted), DD_FIELD(T, dateEngage), DD_FIELD(T, confirmation),
                              DD_FIELD(T, dataID), DD_FIELD(T, libelle)));
    }
    {
        using T = OpPredefinie;
        r.push_back(DD_RECORD_AS("OpPredefinie", T, DD_FIELD(T, libelle), DD_FIELD(T, debCred), DD_FIELD(T, askForMontant),
                              DD_FIELD(T, montant), DD_FIELD(T, fictive), DD_FIELD(T, tva), DD_FIELD(T, askForDate),
                              DD_FIELD(T, date), DD_FIELD(T, status), DD_FIELD(T, mode), DD_FIELD(T, categorie),
                              DD_FIELD(T, mois), DD_FIELD(T, sousOpsID), DD_FIELD(T, tiers), DD_FIELD(T, affaire),
                              DD_FIELD(T, virement), DD_FIELD(T, affectation)));
    }
    {
        using T = SousOpPredefinie;
        r.push_back(DD_RECORD_AS("SousOpPredefinie", T, DD_FIELD(T, libelle), DD_FIELD(T, debCred), DD_FIELD(T, askForMontant),
                              DD_FIELD(T, montant), DD_FIELD(T, tva), DD_FIELD(T, opCategorie),
                              DD_FIELD(T, categorie), DD_FIELD(T, mois), DD_FIELD(T, opTiers), DD_FIELD(T, tiers),
                              DD_FIELD(T, opAffaire), DD_FIELD(T, affaire), DD_FIELD(T, opTva),
                              DD_FIELD(T, opAffectation), DD_FIELD(T, affectation)));
    }
    {
        using T = Titre;
        r.push_back(DD_RECORD_AS("Titre", T, DD_FIELD(T, codeSICOVAM), DD_FIELD(T, initialQuantity), DD_FIELD(T, initialSolde),
                              DD_FIELD(T, initialPAMP), DD_FIELD(T, coursAchat), DD_FIELD(T, coursVente),
                              DD_FIELD(T, dateMAJ), DD_FIELD(T, codeISIN), DD_FIELD(T, nbOfSplits),
                              DD_ARRAY(T, splits), DD_FIELD(T, splits[0].date), DD_FIELD(T, splits[0].from),
                              DD_FIELD(T, splits[0].to)));
    }
    {
        using T = TitreFiscData;
        r.push_back(DD_RECORD_AS("TitreFiscData", T, DD_FIELD(T, date), DD_FIELD(T, quantite), DD_FIELD(T, montant)));
    }
    {
        using T = PlacementEmprunt;
        r.push_back(DD_RECORD_AS("PlacementEmprunt", T, DD_FIELD(T, type), DD_FIELD(T, montant), DD_FIELD(T, montantType),
                              DD_FIELD(T, taux), DD_FIELD(T, tauxUnit), DD_FIELD(T, duree), DD_FIELD(T, dureeUnit),
                              DD_FIELD(T, frais), DD_FIELD(T, assurance), DD_FIELD(T, assuranceType),
                              DD_FIELD(T, resultat)));
    }
    {
        using T = Simulation;
        r.push_back(DD_RECORD_AS("Simulation", T, DD_FIELD(T, type), DD_FIELD(T, enabled), DD_FIELD(T, resID), DD_FIELD(T, next),
                              DD_FIELD(T, nextDay), DD_FIELD(T, periode), DD_FIELD(T, periodeUnit),
                              DD_FIELD(T, monthFilter), DD_FIELD(T, hasDateLimit), DD_FIELD(T, dateLimit),
                              DD_FIELD(T, hasNbrLimit), DD_FIELD(T, numberLimit), DD_FIELD(T, number),
                              DD_FIELD(T, libelle), DD_FIELD(T, debCred), DD_FIELD(T, montant),
                              DD_FIELD(T, placementEmpruntID)));
    }
    {
        using T = LibelleTelematique;
        r.push_back(DD_RECORD_AS("LibelleTelematique", T, DD_FIELD(T, libelle), DD_FIELD(T, mode), DD_FIELD(T, mois), DD_FIELD(T, categorie),
                              DD_FIELD(T, pointe), DD_FIELD(T, tva), DD_FIELD(T, tiers), DD_FIELD(T, affaire),
                              DD_FIELD(T, affectation)));
    }
    {
        using T = TauxTVA;
        r.push_back(DD_RECORD_AS("TauxTVA", T, DD_FIELD(T, taux), DD_FIELD(T, oldCategorie), DD_FIELD(T, affectation),
                              DD_FIELD(T, typeOfTaux), DD_FIELD(T, typeOfTVA), DD_FIELD(T, immobilisation),
                              DD_FIELD(T, noCompte)));
    }
    {
        using T = ZEBStdUserPrefs;
        r.push_back(DD_RECORD_AS("ZEBStdUserPrefs", T, DD_FIELD(T, decimales), DD_FIELD(T, milliers), DD_FIELD(T, showToolBar),
                              DD_FIELD(T, toolBarPos), DD_ARRAY(T, colors), DD_FIELD(T, columnsSep),
                              DD_FIELD(T, linesSep), DD_FIELD(T, titresQtyDecimals), DD_FIELD(T, resultDecimals),
                              DD_FIELD(T, linesListing)));
    }
    {
        using T = ZEBLivreComptesInfos;
        r.push_back(DD_RECORD_AS("ZEBLivreComptesInfos", T, DD_FIELD(T, debut), DD_FIELD(T, fin), DD_FIELD(T, whichComptes),
                              DD_FIELD(T, type)));
    }
    {
        using T = ZEBGlobalPrefs;
        r.push_back(DD_RECORD_AS("ZEBGlobalPrefs", T, DD_FIELD(T, userFileRefId)));
    }
    {
        using T = ZEBUserComptesPrefs;
        r.push_back(DD_RECORD_AS("ZEBUserComptesPrefs", T, DD_FIELD(T, devise), DD_FIELD(T, sortOrder)));
    }
    {
        using T = ZEBGraphViewPrefs;
        r.push_back(DD_RECORD_AS("ZEBGraphViewPrefs", T, DD_FIELD(T, type), DD_FIELD(T, color), DD_FIELD(T, showGrid),
                              DD_FIELD(T, showLegend), DD_FIELD(T, showValues), DD_FIELD(T, showValue),
                              DD_FIELD(T, showPerCent)));
    }
    {
        using T = ZEBCompteListPrefs;
        r.push_back(DD_RECORD_AS("ZEBCompteListPrefs", T, DD_FIELD(T, devise), DD_FIELD(T, classement1), DD_FIELD(T, classement2), DD_FIELD(T, rupture1),
            DD_FIELD(T, rupture2), DD_FIELD(T, colorMode), DD_FIELD(T, showSoldes), DD_FIELD(T, soldesMode),
            DD_FIELD(T, showTotaux), DD_FIELD(T, showMode), DD_FIELD(T, printFont), DD_FIELD(T, printSize),
            DD_FIELD(T, printTotaux), DD_FIELD(T, pointageRemoveOp), DD_FIELD(T, pointageKeepDate),
            DD_FIELD(T, pointageDate), DD_FIELD(T, pointageReleve), DD_FIELD(T, remiseInfos.no),
            DD_FIELD(T, remiseInfos.group), DD_FIELD(T, remiseInfos.copyNoRemise),
            DD_FIELD(T, remiseInfos.copyNoPiece), DD_FIELD(T, remiseInfos.edit), DD_FIELD(T, clickMode),
            DD_FIELD(T, saisieRapide), DD_FIELD(T, controleDatePointage), DD_FIELD(T, displayGroups),
            DD_FIELD(T, ascendant1), DD_FIELD(T, ascendant2), DD_FIELD(T, dateParDefautPassee)));
    }
    r.push_back(ListGroupPrefRecord());
    {
        using T = ListDataItem;
        r.push_back(DD_RECORD_AS("ListDataItem", T, DD_FIELD(T, type), DD_FIELD(T, data.op.op), DD_FIELD(T, data.op.extended),
                              DD_FIELD(T, data.sousOp.sousOp), DD_FIELD(T, data.sousOp.op),
                              DD_FIELD(T, data.group.op), DD_FIELD(T, data.group.extended)));
    }
    // The file lists the grouping record a second time after the list rows.
    r.push_back(ListGroupPrefRecord());
    {
        using T = ZEBCompteBilanPrefs;
        r.push_back(DD_RECORD_AS("ZEBCompteBilanPrefs", T, DD_REPORT_PREFS(T)));
    }
    {
        using T = ZEBCompteFiltresPrefs;
        r.push_back(DD_RECORD_AS("ZEBCompteFiltresPrefs", T, DD_FIELD(T, devise), DD_FIELD(T, showPrevu), DD_FIELD(T, showEngage),
                              DD_FIELD(T, showPointe), DD_FIELD(T, showCumul), DD_FIELD(T, showAverage),
                              DD_FIELD(T, displayMode), DD_PERIOD(T, period), DD_FIELD(T, setID)));
    }
    {
        using T = ZEBCompteTitresPrefs;
        r.push_back(DD_RECORD_AS("ZEBCompteTitresPrefs", T, DD_FIELD(T, devise), DD_FIELD(T, showPrevu), DD_FIELD(T, showEngage),
                              DD_FIELD(T, showPointe), DD_FIELD(T, showFisc), DD_FIELD(T, autoUpdate),
                              DD_FIELD(T, autoFileRefID), DD_PERIOD(T, period)));
    }
    {
        using T = ZEBCompteTresorPrefs;
        r.push_back(DD_RECORD_AS("ZEBCompteTresorPrefs", T, DD_FIELD(T, devise), DD_FIELD(T, showPrevu), DD_FIELD(T, showEngage),
                              DD_FIELD(T, showPointe), DD_FIELD(T, horizZoom), DD_FIELD(T, vertZoom),
                              DD_PERIOD(T, period), DD_FIELD(T, showGrid), DD_FIELD(T, showSimulation),
                              DD_FIELD(T, simuOffset), DD_FIELD(T, simuDate)));
    }
    {
        using T = ZEBCompteNotesPrefs;
        r.push_back(DD_RECORD_AS("ZEBCompteNotesPrefs", T, DD_FIELD(T, defaultNote)));
    }
    {
        using T = ZEBCompteInternetPrefs;
        r.push_back(DD_RECORD_AS("ZEBCompteInternetPrefs", T, DD_FIELD(T, solde), DD_FIELD(T, date), DD_FIELD(T, showPrevu),
                              DD_FIELD(T, defaultActionPointer), DD_FIELD(T, deleteAfterDater),
                              DD_FIELD(T, encoursMode), DD_FIELD(T, importDate), DD_FIELD(T, askImportSolde),
                              DD_FIELD(T, deleteImportFile), DD_FIELD(T, scriptAliasId), DD_FIELD(T, dividerPos),
                              DD_FIELD(T, classement1), DD_FIELD(T, classement2), DD_FIELD(T, colorMode),
                              DD_FIELD(T, ascendant1), DD_FIELD(T, ascendant2), DD_FIELD(T, americanDates)));
    }
    {
        using T = ZEBCompteRelevesPrefs;
        r.push_back(DD_RECORD_AS("ZEBCompteRelevesPrefs", T, DD_FIELD(T, devise)));
    }
    {
        using T = ZEBCompteAffectationsPrefs;
        r.push_back(DD_RECORD_AS("ZEBCompteAffectationsPrefs", T, DD_REPORT_PREFS(T), DD_FIELD(T, display_ttc)));
    }
    {
        using T = ZEBCompteBilanCroisePrefs;
        r.push_back(DD_RECORD_AS("ZEBCompteBilanCroisePrefs", T, DD_REPORT_PREFS(T), DD_FIELD(T, display_ttc)));
    }
    {
        using T = ZEBUserAddressPrefs;
        r.push_back(DD_RECORD_AS("ZEBUserAddressPrefs", T, DD_ADDRESS(T, userAddress)));
    }
    {
        using T = ZEBUserBackupPrefs;
        r.push_back(DD_RECORD_AS("ZEBUserBackupPrefs", T, DD_FIELD(T, enabled), DD_FIELD(T, nextDate), DD_FIELD(T, delay)));
    }
    {
        using T = ZEBUserSoldesPrefs;
        r.push_back(DD_RECORD_AS("ZEBUserSoldesPrefs", T, DD_FIELD(T, devise), DD_FIELD(T, display)));
    }
    {
        using T = ZEBUserBudgetPrefs;
        r.push_back(DD_RECORD_AS("ZEBUserBudgetPrefs", T, DD_REPORT_PREFS(T)));
    }
    {
        using T = ZEBCompteEcheancierPrefs;
        r.push_back(DD_RECORD_AS("ZEBCompteEcheancierPrefs", T, DD_FIELD(T, hasSeuilOpPositif), DD_FIELD(T, seuilOpPositif),
                              DD_FIELD(T, hasSeuilOpNegatif), DD_FIELD(T, seuilOpNegatif),
                              DD_FIELD(T, hasSeuilSoldePositif), DD_FIELD(T, seuilSoldePositif),
                              DD_FIELD(T, hasSeuilSoldeNegatif), DD_FIELD(T, seuilSoldeNegatif)));
    }
    {
        using T = ZEBUserEcheancierPrefs;
        r.push_back(DD_RECORD_AS("ZEBUserEcheancierPrefs", T, DD_FIELD(T, synchronize)));
    }
    {
        using T = ZEBUserSynchroiOSPrefs;
        r.push_back(DD_RECORD_AS("ZEBUserSynchroiOSPrefs", T, DD_FIELD(T, on), DD_FIELD(T, groupe)));
    }
    {
        using T = ZEBUserSynchroMobilePrefs;
        r.push_back(DD_RECORD_AS("ZEBUserSynchroMobilePrefs", T, DD_FIELD(T, pdaIndex)));
    }
    {
        using T = ZEBCompteSynchroMobilePrefs;
        r.push_back(DD_RECORD_AS("ZEBCompteSynchroMobilePrefs", T, DD_FIELD(T, synchronized), DD_FIELD(T, opAdded), DD_FIELD(T, opModified),
                              DD_FIELD(T, opDeleted), DD_FIELD(T, sousOpAdded), DD_FIELD(T, sousOpModified),
                              DD_FIELD(T, sousOpDeleted)));
    }
    {
        using T = ZEBDataViewerPrefs;
        r.push_back(DD_RECORD_AS("ZEBDataViewerPrefs", T, DD_FIELD(T, sortColumn), DD_FIELD(T, sortAscendant)));
    }
    {
        using T = ZEBRemoteFolderPrefs;
        r.push_back(DD_RECORD_AS("ZEBRemoteFolderPrefs", T, DD_FIELD(T, lastUpdate), DD_FIELD(T, login), DD_FIELD(T, password),
                              DD_FIELD(T, folderName)));
    }
    {
        using T = ZEBEuroConverterPrefs;
        r.push_back(DD_RECORD_AS("ZEBEuroConverterPrefs", T, DD_FIELD(T, firstDevise), DD_FIELD(T, firstAmount), DD_FIELD(T, secondDevise),
                              DD_FIELD(T, secondAmount), DD_FIELD(T, firstToSecond)));
    }
    {
        using T = ZEBUserSendSoldesPrefs;
        r.push_back(DD_RECORD_AS("ZEBUserSendSoldesPrefs", T, DD_FIELD(T, sendMethod), DD_FIELD(T, email), DD_FIELD(T, emailSMTP),
                              DD_FIELD(T, emailAuto), DD_FIELD(T, emailNextDate), DD_FIELD(T, emailDelay),
                              DD_FIELD(T, addressID), DD_FIELD(T, addressUpdateAuto), DD_FIELD(T, taskID),
                              DD_FIELD(T, taskUpdateAuto), DD_FIELD(T, text1037), DD_FIELD(T, flag1293)));
    }
    {
        using T = ZEBSmallNoteInfos;
        r.push_back(DD_RECORD_AS("ZEBSmallNoteInfos", T, DD_FIELD(T, position), DD_FIELD(T, color)));
    }
    {
        using T = ZEBComptePointagePrefs;
        r.push_back(DD_RECORD_AS("ZEBComptePointagePrefs", T, DD_FIELD(T, type), DD_FIELD(T, url), DD_FIELD(T, script), DD_FIELD(T, paramsNbr),
                              DD_ARRAY(T, params), DD_FIELD(T, login), DD_FIELD(T, crypt), DD_FIELD(T, password)));
    }
    {
        using T = ZEBComptePalmPrefs;
        r.push_back(DD_RECORD_AS("ZEBComptePalmPrefs", T, DD_FIELD(T, enabled), DD_FIELD(T, linkID), DD_FIELD(T, lastUpdate),
                              DD_FIELD(T, userName), DD_FIELD(T, exportEnBanque), DD_FIELD(T, exportReel),
                              DD_FIELD(T, exportFinal)));
    }
    // The disk forms of the account file's records: the same layouts as the records.
    r.push_back(CompteDataHeaderRecord("ZEB3CompteDataHeader"));
    r.push_back(CompteInfosRecord("ZEB3CompteInfos"));
    r.push_back(OperationRecord("ZEB3Operation"));
    r.push_back(SousOperationRecord("ZEB3SousOperation"));
    return r;
}

} // namespace

const std::vector<DataDictionaryRecord>& DataDictionaryRecords()
{
    static const std::vector<DataDictionaryRecord> records = BuildRecords();
    return records;
}

void WriteStructLine(ConstStr255Param name, CPTextStream& stream, SInt32 size)
{
    stream.WriteText(name);
    CPStreamWriteByte(stream, '\t');
    stream.WriteInt(size);
    stream.WriteNewLine();
}

void WriteFieldLine(ConstStr255Param record, ConstStr255Param field, CPTextStream& stream, SInt32 size,
                    SInt32 offset)
{
    stream.WriteText(record);
    CPStreamWriteByte(stream, '\t');
    stream.WriteText(field);
    CPStreamWriteByte(stream, '\t');
    stream.WriteInt(size);
    CPStreamWriteByte(stream, '\t');
    stream.WriteInt(offset);
    stream.WriteNewLine();
}

void WriteDataDictionary(CPStream& stream)
{
    CPTextStream text(stream);
    for (const DataDictionaryRecord& record : DataDictionaryRecords()) {
        const PString recordName(record.name.c_str());
        WriteStructLine(recordName, text, SInt32(record.size));
        for (const DataDictionaryField& field : record.fields)
            WriteFieldLine(recordName, PString(field.name.c_str()), text, SInt32(field.size), SInt32(field.offset));
    }
}

std::string DataDictionaryText()
{
    CPHandleStream stream;
    WriteDataDictionary(stream);
    Handle h = stream.GetHandle();
    return h ? std::string(*h, stream.GetLength()) : std::string();
}

void WriteStructDescription(const CPFileSpec& file)
{
    CPFileStream stream(file);
    stream.Create('ttxt', 'TEXT', true, false);
    stream.Open(kCPReadWritePermission);
    WriteDataDictionary(stream);
    stream.Close();
}

void WriteStructDescription()
{
    CPFileSpec file;
    bool replacing = false;
    if (!CPChooseSaveFile(PString::FromUTF8("Description des données :"), PString("ZEB Struct Def.txt"), nullptr,
                          'TEXT', file, replacing))
        return;
    WriteStructDescription(file);
}
