#include <gtest/gtest.h>

#include <memory>

#include "core/streams/CPHandleStream.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Chequier.h"
#include "records/CompteTarget.h"
#include "records/Devise.h"
#include "records/Mode.h"
#include "records/Poste.h"
#include "records/Titre.h"
#include "records/UserCompte.h"
#include "records/descriptors/ZEBAffectationDataStructure.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/descriptors/ZEBChequierDataStructure.h"
#include "records/descriptors/ZEBColorDataStructure.h"
#include "records/descriptors/ZEBDeviseDataStructure.h"
#include "records/descriptors/ZEBDicoDataStructure.h"
#include "records/descriptors/ZEBModeDataStructure.h"
#include "records/descriptors/ZEBPosteDataStructure.h"
#include "records/descriptors/ZEBTitreDataStructure.h"
#include "records/descriptors/ZEBUserCompteDataStructure.h"
#include "tests/records/DescriptorTestSupport.h"

namespace {

CPDate Day(int d, int m, int y)
{
    CPDate date = 0;
    EXPECT_TRUE(CPStringToDate(PString::FromUTF8(std::to_string(d) + "/" + std::to_string(m) + "/" +
                                                 std::to_string(y)),
                               date));
    return date;
}

// The group's budget items as the category descriptor asks for them.
class FakeGroup : public ZEBUserPreferencesSetsAccess {
public:
    explicit FakeGroup(CPResourceSet* postes) : mPostes(postes) {}

    std::map<std::string, ResID> posteOf;   // category name -> budget item
    std::vector<std::string> calls;

    CPResourceSet* GetPostes() const override { return mPostes; }
    bool GetCategoryPoste(ConstStr255Param category, ResID& poste) override
    {
        auto it = posteOf.find(Utf8(category));
        if (it == posteOf.end())
            return false;
        poste = it->second;
        return true;
    }
    bool SetCategoryPoste(ConstStr255Param category, ConstStr255Param posteName, bool create) override
    {
        calls.push_back(Utf8(category) + " -> " + Utf8(posteName) + (create ? " (create)" : ""));
        ResID id = 0;
        if (CPLength(posteName) > 0) {
            if (mPostes->ExistsNamed(posteName))
                id = mPostes->IdByName(posteName);
            else if (create)
                id = AddBare(*mPostes, Utf8(posteName).c_str());
        }
        posteOf[Utf8(category)] = id;
        return true;
    }

private:
    CPResourceSet* mPostes;
};

class ResourceDescriptorsTest : public ServicesTest {
protected:
    MemoryStorage storage;
};

// Every field a descriptor describes has a name, so no exchange tag is empty.
void ExpectNamedFields(const CPDataStructure& d, const char* what)
{
    for (SInt16 n = 1; n <= d.FieldCount(); ++n) {
        OSType id = 0, type = 0;
        SInt32 offset = 0;
        UInt32 size = 0;
        d.FieldInfo(n, id, type, offset, size);
        Str255 name = {};
        d.FieldName(n, name);
        EXPECT_GT(CPLength(name), 0) << what << " field " << n;
    }
}

} // namespace

TEST_F(ResourceDescriptorsTest, EveryFieldHasItsNameFromTheStringLists)
{
    CPResourceSet any(&storage, 'TIER', 2);
    ExpectNamedFields(ZEBUserCompteDataStructure(&any), "CPTE");
    ExpectNamedFields(ZEBColorDataStructure(&any), "COLO");
    ExpectNamedFields(ZEBDeviseDataStructure(&any), "DEVI");
    ExpectNamedFields(ZEBCategorieDataStructure(&any), "CATE");
    ExpectNamedFields(ZEBAffectationDataStructure(&any), "AFFE");
    ExpectNamedFields(ZEBPosteDataStructure(&any), "PBDG");
    ExpectNamedFields(ZEBModeDataStructure(&any, &any, &any), "MODE");
    ExpectNamedFields(ZEBUserModeDataStructure(&any), "MODE group");
    ExpectNamedFields(ZEBTitreDataStructure(&any, false), "TITR");
    ExpectNamedFields(ZEBChequierDataStructure(&any), "CHQS");

    // The payees', destinations' and filter sets' names are served too.
    for (const CPDataStructure* d : std::initializer_list<const CPDataStructure*>{
             std::make_unique<ZEBDicoDataStructure>(&any).release(),
             std::make_unique<ZEBDestinationDataStructure>(&any).release()}) {
        std::unique_ptr<const CPDataStructure> owner(d);
        EXPECT_EQ(d->FieldCount(), 1);
        Str255 name = {};
        d->FieldName(1, name);
        EXPECT_EQ(Utf8(name), "Nom");
    }
    for (SInt16 list : {387, 388, 389})
        EXPECT_EQ(CPGetIndString(list, 1).ToUTF8(), "Nom") << list;

    Str255 name = {};
    ZEBModeDataStructure(&any, &any, &any).FieldName(12, name);
    EXPECT_EQ(Utf8(name), "Date d'expiration");
    ZEBChequierDataStructure(&any).FieldName(3, name);
    EXPECT_EQ(Utf8(name), "N° du premier");
    ZEBUserCompteDataStructure(&any).FieldName(11, name);
    EXPECT_EQ(Utf8(name), "Echéancier");
}

TEST_F(ResourceDescriptorsTest, NameOnlyDescriptorsReadAndRenameTheRecord)
{
    CPResourceSet dico(&storage, 'TIER', 2);
    const ResID id = AddBare(dico, "Boulangerie");
    ZEBDicoDataStructure d(&dico);
    EXPECT_EQ(FieldText(d, id, 1), "Boulangerie");
    ImportField(d, id, "Nom", "Pâtisserie");
    EXPECT_EQ(FieldText(d, id, 1), "Pâtisserie");
    EXPECT_EQ(FieldText(d, id, 2), "");
}

TEST_F(ResourceDescriptorsTest, CurrencyRatesHaveFiveDecimals)
{
    RecordSet<Devise> devises(&storage, 'DEVI');
    Devise franc;
    franc.taux = 6.55957;
    franc.base = 1;
    CPCopyPString(PString("Franc"), franc.monnaie);
    CPCopyPString(PString("FRF"), franc.symbol);
    const ResID frf = devises.AddNamed("FRF", franc);
    ZEBDeviseDataStructure d(&devises);
    // The symbol's column is titled in French; texts keep the field's name.
    Str255 title = {}, name = {};
    d.FieldTitle(5, title);
    d.FieldName(5, name);
    EXPECT_EQ(PString(title).ToUTF8(), "Symbole");
    EXPECT_EQ(PString(name).ToUTF8(), "Symbol");
    for (SInt16 n = 1; n <= 4; ++n) {
        d.FieldTitle(n, title);
        d.FieldName(n, name);
        EXPECT_EQ(PString(title), PString(name)) << n;
    }
    EXPECT_EQ(FieldText(d, frf, 2), "6,55957");
    EXPECT_EQ(FieldText(d, frf, 3), "1,00000");
    EXPECT_EQ(FieldText(d, frf, 4), "Franc");

    const ResID copy = devises.AddNamed("Copie");
    ExpectRoundTrip<Devise>(d, devises, frf, copy);
    EXPECT_EQ(devises.Get(copy).taux, 6.55957);

    // A rate that is no number is refused and changes nothing.
    ResID id = copy;
    PString bad("six");
    EXPECT_THROW(d.TextToField(&id, 2, bad), SInt16);
    EXPECT_EQ(devises.Get(copy).taux, 6.55957);
}

TEST_F(ResourceDescriptorsTest, GroupRecordsRoundTripThroughTheirText)
{
    RecordSet<ZEBColorRecord> colors(&storage, 'COLO');
    ZEBColorRecord red;
    red.color = {0xFFFF, 0x1234, 0};
    const ResID c1 = colors.AddNamed("Rouge vif", red), c2 = colors.AddNamed("Autre");
    ZEBColorDataStructure colorStructure(&colors);
    EXPECT_EQ(FieldText(colorStructure, c1, 3), "4660");
    ExpectRoundTrip<ZEBColorRecord>(colorStructure, colors, c1, c2);

    RecordSet<Poste> postes(&storage, 'PBDG');
    Poste maison;
    maison.colorID = 7;
    const ResID p1 = postes.AddNamed("Maison", maison), p2 = postes.AddNamed("Autre");
    ZEBPosteDataStructure posteStructure(&postes);
    ExpectRoundTrip<Poste>(posteStructure, postes, p1, p2);

    RecordSet<Affectation> affectations(&storage, 'AFFE');
    Affectation projet;
    projet.objectif = -1250.5;
    projet.colorID = 3;
    const ResID a1 = affectations.AddNamed("Projet", projet), a2 = affectations.AddNamed("Autre");
    ZEBAffectationDataStructure affStructure(&affectations);
    EXPECT_EQ(FieldText(affStructure, a1, 2), "-1250,5");
    ExpectRoundTrip<Affectation>(affStructure, affectations, a1, a2);
}

TEST_F(ResourceDescriptorsTest, AccountsListHasNoStorageForFileOpenAndAccount)
{
    RecordSet<UserCompte> comptes(&storage, 'CPTE');
    UserCompte compte;
    compte.solde = 1;
    compte.tresor = 0;
    compte.bilan = 1;
    compte.filters = 0;
    compte.titres = 1;
    compte.budget = 0;
    compte.echeancier = 1;
    compte.pro = 1;
    const ResID id = comptes.AddNamed("Courant", compte);
    ZEBUserCompteDataStructure d(&comptes);
    EXPECT_EQ(d.FieldCount(), 12);
    for (SInt16 n : {2, 3, 4})
        EXPECT_EQ(FieldText(d, id, n), "") << n;
    EXPECT_EQ(FieldText(d, id, 5), "Oui");
    EXPECT_EQ(FieldText(d, id, 6), "Non");
    EXPECT_EQ(FieldText(d, id, 12), "Oui");

    const UserCompte before = comptes.Get(id);
    ImportField(d, id, "Fichier", "/tmp/autre.zeb");
    ImportField(d, id, "Ouvert", "Oui");
    ImportField(d, id, "Compte", "Epargne");
    const UserCompte after = comptes.Get(id);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof after), 0);

    const ResID copy = comptes.AddNamed("Copie");
    ExpectRoundTrip<UserCompte>(d, comptes, id, copy);
}

TEST_F(ResourceDescriptorsTest, AccountPasswordNeverLeavesThroughTheDescriptor)
{
    RecordSet<UserCompte> comptes(&storage, 'CPTE');
    UserCompte compte;
    UserCompte::SetPassword(compte, PString("Sesame42"));
    const ResID id = comptes.AddNamed("Courant", compte);
    ZEBUserCompteDataStructure d(&comptes);

    const UserCompte stored = comptes.Get(id);
    const std::string scrambled(reinterpret_cast<const char*>(stored.password + 1), stored.password[0]);
    ASSERT_FALSE(scrambled.empty());
    for (SInt16 n = 1; n <= d.FieldCount(); ++n) {
        const std::string text = FieldText(d, id, n);
        EXPECT_EQ(text.find("Sesame42"), std::string::npos) << n;
        EXPECT_EQ(text.find(scrambled), std::string::npos) << n;
        OSType fieldId = 0, type = 0;
        SInt32 offset = 0;
        UInt32 size = 0;
        d.FieldInfo(n, fieldId, type, offset, size);
        const bool overlaps = offset >= 0 && type != kCPUnknownField && offset < SInt32(offsetof(UserCompte, encours)) &&
                              offset + SInt32(size) > SInt32(offsetof(UserCompte, hasPassword));
        EXPECT_FALSE(overlaps) << "field " << n << " covers the password";
    }
}

TEST_F(ResourceDescriptorsTest, CategoryBudgetItemBelongsToTheGroup)
{
    RecordSet<Categorie> categories(&storage, 'CATE');
    CPResourceSet postes(&storage, 'PBDG', 2);
    FakeGroup group(&postes);
    const ResID maison = AddBare(postes, "Maison");
    Categorie loyer;
    loyer.type = kCategorieDepense;
    loyer.objectif = -800;
    loyer.colorID = 4;
    const ResID id = categories.AddNamed("Loyer", loyer);
    const ResID alone = categories.AddNamed("Divers");
    group.posteOf["Loyer"] = maison;

    ZEBCategorieDataStructure d(&categories, &group);
    EXPECT_EQ(FieldText(d, id, 3), "Maison");
    EXPECT_EQ(FieldText(d, alone, 3), "");   // its namesake belongs to no budget item
    EXPECT_EQ(FieldText(d, id, 6), "");      // the icon has no storage

    const Categorie before = categories.Get(alone);
    ImportField(d, alone, "Poste", "Loisirs");
    EXPECT_EQ(group.calls.back(), "Divers -> Loisirs (create)");
    EXPECT_TRUE(postes.ExistsNamed(PString("Loisirs")));
    EXPECT_EQ(FieldText(d, alone, 3), "Loisirs");
    const Categorie after = categories.Get(alone);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof after), 0);

    // Without a group the budget item reads empty and writes nothing.
    ZEBCategorieDataStructure local(&categories);
    EXPECT_EQ(FieldText(local, id, 3), "");
    ImportField(local, id, "Poste", "Autre");
    EXPECT_EQ(group.calls.size(), 1u);

    const ResID copy = categories.AddNamed("Copie");
    ExpectRoundTrip<Categorie>(local, categories, id, copy);
    EXPECT_EQ(+categories.Get(copy).objectif, -800.0);
}

TEST_F(ResourceDescriptorsTest, PaymentModeSidesChequeBookAndTransfer)
{
    RecordSet<Mode> modes(&storage, 'MODE');
    RecordSet<Chequier> chequiers(&storage, 'CHQS');
    RecordSet<CompteTarget> destinations(&storage, 'DEST');
    // A cheque book and a destination under the same id: the transfer must name the
    // destination.
    const ResID book = chequiers.AddNamed("Carnet 1");
    const ResID epargne = destinations.AddNamed("Livret A");
    ASSERT_EQ(book, epargne);
    const ResID other = destinations.AddNamed("Compte joint");

    Mode virement;
    virement.type = kModeVirement;
    virement.virementID = epargne;
    virement.chequierID = book;
    virement.creditModeType.Enabled = 1;
    virement.creditModeType.ModeType = kDebitCreditDiffered;
    virement.creditModeType.Types.Differed.MonthDay = 5;
    virement.creditModeType.Types.Differed.StopDay = 25;
    const ResID id = modes.AddNamed("Virement", virement);
    ZEBModeDataStructure d(&modes, &chequiers, &destinations);

    EXPECT_EQ(FieldText(d, id, 3), "Carnet 1");
    EXPECT_EQ(FieldText(d, id, 4), "Livret A");
    EXPECT_EQ(FieldText(d, id, 5), "0");   // debit side disabled
    EXPECT_EQ(FieldText(d, id, 8), "3");
    EXPECT_EQ(FieldText(d, id, 9), "5");
    EXPECT_EQ(FieldText(d, id, 10), "25");

    ImportField(d, id, "Virement", "Compte joint");
    EXPECT_EQ(modes.Get(id).virementID, other);
    EXPECT_EQ(modes.Get(id).askForVirement, 0);
    ImportField(d, id, "Virement", "À la saisie");
    EXPECT_EQ(modes.Get(id).askForVirement, 1);
    EXPECT_EQ(modes.Get(id).virementID, 0);
    EXPECT_EQ(FieldText(d, id, 4), "À la saisie");
    ImportField(d, id, "Virement", "Nulle part");
    EXPECT_EQ(modes.Get(id).askForVirement, 0);
    EXPECT_EQ(modes.Get(id).virementID, 0);
    EXPECT_EQ(destinations.Count(), 2);

    // Asking for the cheque book at entry wins over the id it holds.
    Mode asking = modes.Get(id);
    asking.askForChequier = 1;
    asking.chequierID = book;
    modes.WriteRecord(id, asking);
    EXPECT_EQ(FieldText(d, id, 3), "À la saisie");
    ImportField(d, id, "Chéquier", "Carnet 1");
    EXPECT_EQ(modes.Get(id).askForChequier, 0);
    EXPECT_EQ(modes.Get(id).chequierID, book);
    ImportField(d, id, "Chéquier", "");
    EXPECT_EQ(modes.Get(id).chequierID, 0);

    ImportField(d, id, "Débit", "3");
    EXPECT_EQ(modes.Get(id).debitModeType.Enabled, 1);
    EXPECT_EQ(modes.Get(id).debitModeType.ModeType, 2);
    ImportField(d, id, "Débit", "0");
    EXPECT_EQ(modes.Get(id).debitModeType.Enabled, 0);
    EXPECT_EQ(modes.Get(id).debitModeType.ModeType, 0);
}

TEST_F(ResourceDescriptorsTest, PaymentModesRoundTrip)
{
    RecordSet<Mode> modes(&storage, 'MODE');
    RecordSet<Chequier> chequiers(&storage, 'CHQS');
    RecordSet<CompteTarget> destinations(&storage, 'DEST');
    chequiers.AddNamed("Carnet");
    const ResID dest = destinations.AddNamed("Livret");
    Mode carte;
    carte.type = kModeCarteCredit;
    carte.askForChequier = 1;
    carte.virementID = dest;
    carte.colorID = 9;
    carte.releveSepare = 1;
    carte.debitModeType.Enabled = 1;
    carte.debitModeType.ModeType = kDebitCreditDelta;
    carte.debitModeType.Types.Delta.DeltaDay = 3;
    CPCopyPString(PString("4970 1234"), carte.noCarte);
    CPCopyPString(PString("M DUPONT"), carte.titulaireCarte);
    CPCopyPString(PString("0800"), carte.noAppelCarte);
    carte.expirationCarte = Day(30, 6, 2027);
    const ResID id = modes.AddNamed("Carte", carte), copy = modes.AddNamed("Copie");
    ZEBModeDataStructure d(&modes, &chequiers, &destinations);
    EXPECT_EQ(FieldText(d, id, 12), "30/06/27");
    ExpectRoundTrip<Mode>(d, modes, id, copy);

    // The group's modes: ten fields, the cards have no storage, the asking flags pass.
    Mode groupe;
    groupe.askForVirement = 1;
    groupe.type = kModeCheque;
    const ResID g = modes.AddNamed("Chèque", groupe), gcopy = modes.AddNamed("Copie groupe");
    ZEBUserModeDataStructure u(&modes);
    EXPECT_EQ(FieldText(u, g, 4), "À la saisie");
    EXPECT_EQ(FieldText(u, id, 11), "");
    ExpectRoundTrip<Mode>(u, modes, g, gcopy);
}

TEST_F(ResourceDescriptorsTest, SecuritySplitsAreReplacedWithinTheRecordsRoom)
{
    RecordSet<Titre> titres(&storage, 'TITR');
    Titre titre;
    titre.initialQuantity = 10;
    titre.coursAchat = 12.5;
    titre.dateMAJ = Day(1, 2, 2024);
    CPCopyPString(PString("FR0000120271"), titre.codeISIN);
    CPCopyPString(PString("12027"), titre.codeSICOVAM);
    titre.nbOfSplits = 2;
    titre.splits[0] = {Day(1, 2, 2003), 1, 2};
    titre.splits[1] = {Day(15, 6, 2004), 1, 10};
    const ResID id = titres.AddNamed("Total", titre);
    ZEBTitreDataStructure d(&titres, false);
    EXPECT_EQ(FieldText(d, id, 10), "{01/02/03,1,2}{15/06/04,1,10}");

    const ResID copy = titres.AddNamed("Copie");
    ExpectRoundTrip<Titre>(d, titres, id, copy);

    // Writing the splits replaces them; a group whose date is no date adds nothing.
    ImportField(d, id, "Splits", "{10/03/2020,2,3}{pas une date,1,1}{bad}");
    Titre t = titres.Get(id);
    ASSERT_EQ(t.nbOfSplits, 1);
    EXPECT_EQ(t.splits[0].date, Day(10, 3, 2020));
    EXPECT_EQ(t.splits[0].from, 2);
    EXPECT_EQ(t.splits[0].to, 3);
    EXPECT_EQ(t.splits[1].date, 0u);

    // Groups beyond the eighth are not stored; a group left open ends the reading.
    std::string ten;
    for (int i = 1; i <= 10; ++i)
        ten += "{0" + std::to_string(i % 9 + 1) + "/01/10,1," + std::to_string(i) + "}";
    ImportField(d, id, "Splits", ten + "{01/01/11,1");
    t = titres.Get(id);
    EXPECT_EQ(t.nbOfSplits, 8);
    EXPECT_EQ(t.splits[7].to, 8);

    ImportField(d, id, "Splits", "");
    EXPECT_EQ(titres.Get(id).nbOfSplits, 0);

    // The short form leaves the splits out.
    ZEBTitreDataStructure nine(&titres, true);
    EXPECT_EQ(nine.FieldCount(), 9);
}

TEST_F(ResourceDescriptorsTest, ChequeBookNextNumber)
{
    RecordSet<Chequier> chequiers(&storage, 'CHQS');
    Chequier book;
    CPCopyPString(PString("AB"), book.prefix);
    book.first = 1000;
    book.next = 5;
    book.number = 25;
    const ResID id = chequiers.AddNamed("Carnet", book);
    ZEBChequierDataStructure d(&chequiers);
    EXPECT_EQ(FieldText(d, id, 4), "1004");
    ImportField(d, id, "N° du suivant", "1010");
    EXPECT_EQ(chequiers.Get(id).next, 11);

    const ResID copy = chequiers.AddNamed("Copie");
    ImportField(d, copy, "N° du premier", "1000");   // the rank follows the first number
    ExpectRoundTrip<Chequier>(d, chequiers, id, copy);
}

TEST_F(ResourceDescriptorsTest, RecordNameIsFieldOneAndUnknownIdsPassToTheCaller)
{
    RecordSet<Affectation> affectations(&storage, 'AFFE');
    const ResID a = affectations.AddNamed("Vacances");
    affectations.AddNamed("Travaux");
    ZEBAffectationDataStructure d(&affectations);
    ImportField(d, a, "Nom", "Travaux");   // a clashing name is made unique
    EXPECT_EQ(FieldText(d, a, 1), "Travaux 1");

    ResID missing = 999;
    Str255 text = {};
    EXPECT_THROW(d.FieldToText(&missing, 2, text), SInt16);

    // The descriptor stream form carries every field, the name included.
    ImportField(d, a, "Objectif", "75,25");
    CPHandleStream stream;
    d.WriteRecord(&a, stream, CPDataEncoding::BigEndian());
    ResID b = affectations.AddNamed("Copie");
    stream.SetPosition(0, kCPFromStart);
    d.ReadRecord(stream, &b, CPDataEncoding::BigEndian());
    EXPECT_EQ(affectations.Get(b).objectif, 75.25);
    EXPECT_EQ(FieldText(d, b, 1), "Travaux 1 1");
}
