// The element names of an account's "COMPTE" block, shared by ZEBCompteXMDWriter and
// ZEBCompteXMDReader so that what one writes the other reads under the same name.
// The address and bank texts are tables (name, field) walked in writing order; the
// other elements are named constants, each converted its own way.
#pragma once

#include <cstddef>

#include "records/ZEBCompteBanqueInfos.h"
#include "records/ZEBUserAddress.h"

namespace ZEBCompteXMDKeys {

// A fixed Pascal-string field: its bytes and its capacity (length byte included).
struct TextField {
    unsigned char* text;
    size_t capacity;
};

template <size_t N>
TextField Field(unsigned char (&field)[N])
{
    return {field, N};
}

template <class Record>
struct TextKey {
    const char* name;
    TextField (*field)(Record&);
};

#define ZEB_XMD_TEXT(name, Record, member) {name, [](Record& r) { return Field(r.member); }}

inline const TextKey<ZEBUserAddress> kAddress[] = {
    ZEB_XMD_TEXT("ADRESSE_SOCIETE", ZEBUserAddress, company),
    ZEB_XMD_TEXT("ADRESSE_NOM", ZEBUserAddress, lastName),
    ZEB_XMD_TEXT("ADRESSE_PRENOM", ZEBUserAddress, firstName),
    ZEB_XMD_TEXT("ADRESSE_ADRESSE1", ZEBUserAddress, address1),
    ZEB_XMD_TEXT("ADRESSE_ADRESSE2", ZEBUserAddress, address2),
    ZEB_XMD_TEXT("ADRESSE_CP", ZEBUserAddress, cp),
    ZEB_XMD_TEXT("ADRESSE_VILLE", ZEBUserAddress, town),
    ZEB_XMD_TEXT("ADRESSE_PAYS", ZEBUserAddress, country),
    ZEB_XMD_TEXT("ADRESSE_TEL", ZEBUserAddress, phone),
    ZEB_XMD_TEXT("ADRESSE_FAX", ZEBUserAddress, fax),
    ZEB_XMD_TEXT("ADRESSE_EMAIL", ZEBUserAddress, email),
};

inline const TextKey<ZEBCompteBanqueInfos> kBank[] = {
    ZEB_XMD_TEXT("BANQUE_NOM", ZEBCompteBanqueInfos, banque),
    ZEB_XMD_TEXT("BANQUE_BIC", ZEBCompteBanqueInfos, bic),
    ZEB_XMD_TEXT("BANQUE_NOCOMPTE_IBAN", ZEBCompteBanqueInfos, prefixIBAN),
    ZEB_XMD_TEXT("BANQUE_NOCOMPTE_ETAB", ZEBCompteBanqueInfos, etablissement),
    ZEB_XMD_TEXT("BANQUE_NOCOMPTE_GUICHET", ZEBCompteBanqueInfos, guichet),
    ZEB_XMD_TEXT("BANQUE_NOCOMPTE_NO", ZEBCompteBanqueInfos, numeroCompte),
    ZEB_XMD_TEXT("BANQUE_NOCOMPTE_CLE", ZEBCompteBanqueInfos, cleRIB),
    ZEB_XMD_TEXT("BANQUE_NO_EMETTEUR", ZEBCompteBanqueInfos, noEmetteur),
    ZEB_XMD_TEXT("BANQUE_ADDRESSE", ZEBCompteBanqueInfos, adresse),
    ZEB_XMD_TEXT("BANQUE_CP", ZEBCompteBanqueInfos, cp),
    ZEB_XMD_TEXT("BANQUE_VILLE", ZEBCompteBanqueInfos, ville),
    ZEB_XMD_TEXT("BANQUE_HORAIRES", ZEBCompteBanqueInfos, horaires),
    ZEB_XMD_TEXT("BANQUE_CONTACT1_FONCTION", ZEBCompteBanqueInfos, contacts[0].Function),
    ZEB_XMD_TEXT("BANQUE_CONTACT1_NOM", ZEBCompteBanqueInfos, contacts[0].Name),
    ZEB_XMD_TEXT("BANQUE_CONTACT1_TEL", ZEBCompteBanqueInfos, contacts[0].Phone),
    ZEB_XMD_TEXT("BANQUE_CONTACT2_FONCTION", ZEBCompteBanqueInfos, contacts[1].Function),
    ZEB_XMD_TEXT("BANQUE_CONTACT2_NOM", ZEBCompteBanqueInfos, contacts[1].Name),
    ZEB_XMD_TEXT("BANQUE_CONTACT2_TEL", ZEBCompteBanqueInfos, contacts[1].Phone),
    ZEB_XMD_TEXT("BANQUE_CONTACT3_FONCTION", ZEBCompteBanqueInfos, contacts[2].Function),
    ZEB_XMD_TEXT("BANQUE_CONTACT3_NOM", ZEBCompteBanqueInfos, contacts[2].Name),
    ZEB_XMD_TEXT("BANQUE_CONTACT3_TEL", ZEBCompteBanqueInfos, contacts[2].Phone),
};

#undef ZEB_XMD_TEXT

constexpr const char* kNom = "NOM";
constexpr const char* kType = "TYPE";
constexpr const char* kMotDePasse = "MOTDEPASSE";
constexpr const char* kDevise = "DEVISE";
constexpr const char* kReportPrevu = "REPORT_PREVU";
constexpr const char* kReportEngage = "REPORT_ENGAGE";
constexpr const char* kReportPointe = "REPORT_POINTE";
constexpr const char* kRemiseNo = "REMISE_NO";
constexpr const char* kRemiseGrouper = "REMISE_GROUPER";
constexpr const char* kRemiseCopierNoRemise = "REMISE_COPIERNOREMISE";
constexpr const char* kRemiseCopierNoPiece = "REMISE_COPIERNOPIECE";
constexpr const char* kRemiseEditer = "REMISE_EDITER";
constexpr const char* kDefautDebCred = "VALEURSPARDEFAUT_DEBCRED";
constexpr const char* kDefautStatut = "VALEURSPARDEFAUT_STATUT";
constexpr const char* kDefautMode = "VALEURSPARDEFAUT_MODE";
constexpr const char* kDefautCategorie = "VALEURSPARDEFAUT_CATEGORIE";
constexpr const char* kDefautAffectation = "VALEURSPARDEFAUT_AFFECTATION";
constexpr const char* kDefautMois = "VALEURSPARDEFAUT_MOIS";
constexpr const char* kDefautTVADep = "VALEURSPARDEFAUT_TVADEP";
constexpr const char* kDefautTVARec = "VALEURSPARDEFAUT_TVAREC";
constexpr const char* kListeSaisieRapide = "LISTE_SAISIERAPIDE";
constexpr const char* kListeDateAnterieure = "LISTE_DATESAISIEANTERIEURE";
constexpr const char* kListeDatePointage = "LISTE_DATEPOINTAGE";
constexpr const char* kInternetType = "INTERNET_TYPE";
constexpr const char* kInternetURL = "INTERNET_URL";
constexpr const char* kInternetLogin = "INTERNET_LOGIN";
constexpr const char* kSeuilOpPos = "ECHEANCIER_SEUILOPPOS";
constexpr const char* kSeuilOpNeg = "ECHEANCIER_SEUILOPNEG";
constexpr const char* kSeuilSoldePos = "ECHEANCIER_SEUILSOLDEPOS";
constexpr const char* kSeuilSoldeNeg = "ECHEANCIER_SEUILSOLDENEG";
constexpr const char* kTVA = "TVA";
constexpr const char* kTitres = "TITRES";
constexpr const char* kGenererAuto = "GENERER_AUTO";

} // namespace ZEBCompteXMDKeys
