// A group as the phones see it: EUR and USD, two categories, an allocation, a cheque
// book with a mode of type 1 bound to it, an automatic debit of 12,50, and the accounts
// "Courant" (A) and "Compte joint" (B) both open.
#pragma once

#include <map>
#include <string>

#include "account/ZEBCompte.h"
#include "group/ZEBUserAffectationsSet.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "records/Chequier.h"
#include "records/Mode.h"
#include "records/OperationAuto.h"
#include "sync/ZEBSynchroiOSExchangeFile.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"
#include "tests/sync/SyncTestSupport.h"

// The keys of a dictionary and their values as XML fragments, for key-by-key checks.
inline std::map<std::string, std::string> Keys(const CPPlistRef& d)
{
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : d->Entries()) {
        std::string xml = CPPlistToXML(*value);
        const size_t a = xml.find("<plist version=\"1.0\">\n") + 22;
        out[key] = xml.substr(a, xml.rfind("\n</plist>") - a);
    }
    return out;
}
inline std::string KeyList(const CPPlistRef& d)
{
    std::string out;
    for (const auto& entry : d->Entries())
        out += "[" + entry.first + "]";
    return out;
}

class RecordsGroupTest : public SyncGroupTest {
protected:
    ZEBCompte* a = courant;
    ZEBCompte* b = nullptr;
    ResID usd = 0, alimentation = 0, salaire = 0, vacances = 0, chequier = 0, cheque = 0, prelevement = 0;

    RecordsGroupTest()
    {
        services.SetNow(2026, 12, 28);
        b = Open(jointPosition);
        ZEBUserDevisesSet* devises = G()->GetDevises();
        Devise d;
        d.taux = 0.92;
        d.base = 1;
        CPSetPString(d.monnaie, "Dollar");
        CPSetPString(d.symbol, "$");
        usd = devises->UniqueID();
        PString code("USD ");
        devises->AddRecord(usd, code, d, nullptr);
        alimentation = AddCategorie(a, "Alimentation", 1);
        salaire = AddCategorie(a, "Salaire", 2);
        Affectation aff;
        aff.objectif = 300;
        PString affName = PString::FromUTF8("Vacances");
        vacances = a->GetAffectations()->UniqueID();
        a->GetAffectations()->AddRecord(vacances, affName, aff, nullptr);
        Chequier book;
        Chequier::Init(book);
        book.first = 1000001;
        book.next = 12;
        PString bookName = PString::FromUTF8("Carnet");
        chequier = a->GetChequiers()->UniqueID();
        a->GetChequiers()->AddRecord(chequier, bookName, book, nullptr);
        Mode m;
        Mode::Init(m);
        m.type = 1;
        m.chequierID = chequier;
        PString modeName = PString::FromUTF8("Chèque");
        cheque = a->GetModes()->UniqueID();
        a->GetModes()->AddRecord(cheque, modeName, m, nullptr);
        OperationAuto op;
        OperationAuto::Init(op, 0);
        CPSetPString(op.libelle, "Assurance");
        CPSetPString(op.montant, "12,50");
        op.debCred = 0;
        op.next = CPMakeDate(5, 1, 2027);
        op.periode = 1;
        op.periodeUnit = 5;
        PString autoName = PString::FromUTF8("Assurance");
        prelevement = a->GetOpAutos()->UniqueID();
        a->GetOpAutos()->AddRecord(prelevement, autoName, op, nullptr);
    }

    ResID AddCategorie(ZEBCompte* account, const char* name, UInt8 type)
    {
        Categorie c;
        c.type = type;
        PString n = PString::FromUTF8(name);
        const ResID id = account->GetCategories()->UniqueID();
        account->GetCategories()->AddRecord(id, n, c, nullptr);
        return id;
    }
    // The group's master record of an account category.
    ResID Master(ZEBCompte* account, ResID id)
    {
        Str255 name = {};
        account->GetCategories()->GetName(id, name);
        return G()->GetCategories()->ExistsNamed(name) ? G()->GetCategories()->IdByName(name) : ResID(0);
    }
    UInt32 AddOp(ZEBCompte* account, const char* label, double amount, CPDate date, OpStatus status = 1,
                 CPDate pointe = 0)
    {
        Operation op;
        Operation::Init(op);
        CPSetPString(op.libelle, PString::FromUTF8(label).ToStdString());
        op.montant = amount;
        op.date = date;
        op.datePointe = pointe;
        op.status = status;
        op.mois = CPGetMonth(date);
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    Operation Get(ZEBCompte* account, UInt32 id)
    {
        Operation op;
        account->GetOperation(id, op);
        return op;
    }
};
