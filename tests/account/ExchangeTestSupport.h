// Shared pieces of the tests of the account's XMD text, file reader and copies: a
// group that knows currency factors, a fixture account holding every kind of record
// the exchange carries, and helpers over the XMD text and the operations.
#pragma once

#include <string>
#include <vector>

#include "account/exchange/ZEBCompteSmallNotes.h"
#include "account/exchange/ZEBCompteXMDSets.h"
#include "core/CPDate.h"
#include "core/CPHandle.h"
#include "core/streams/CPHandleStream.h"
#include "core/formats/CPXMD.h"
#include "records/ZEBSelectionMask.h"
#include "records/prefs/ZEBSmallNotesInfosSet.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/account/AccountXMDText.h"

class ExchangeGroup : public FakeGroup {
public:
    double GetCurrencyFactor(DeviseCode currency) override
    {
        auto it = factors.find(currency);
        return it == factors.end() || it->second == 0 ? 1.0 : it->second;
    }
};

inline std::string U(ConstStr255Param s) { return StringWithPString(s); }

// Writes a descriptor's field, found by name, of the record with that id.
inline void SetField(const CPResourceStructure& d, ResID id, const char* field, const std::string& utf8)
{
    PString name = P(field);
    SInt16 n = 0;
    ASSERT_TRUE(d.FindFieldByName(name, n)) << field;
    PString value = P(utf8);
    d.TextToField(&id, n, value);
}

// A new record of the set's defaults under a new id.
template <class T>
ResID AddNamed(CPResourceSet* set, const std::string& utf8, const T& record = T())
{
    const ResID id = set->UniqueID();
    PString name = P(utf8);
    set->Add(id, name, &record, SInt32(sizeof(T)), nullptr);
    return id;
}

inline std::string NoteText(CPResourceSet* set, ResID id)
{
    Handle h = nullptr;
    if (!set->ReadHandle(id, &h))
        return {};
    CPStackHandle owner(h);
    return std::string(*h, CPGetHandleSize(h));
}

// One operation as the exchange carries it, with its sub-operations.
struct SubView {
    std::string libelle, category, allocation, note;
    double montant;
    bool operator==(const SubView&) const = default;
};
struct OpView {
    std::string day, libelle, category, allocation, mode, cheque, titre, note;
    double montant, montantOrigine;
    DeviseCode deviseOrigine;
    OpStatus status;
    std::vector<SubView> subs;
    bool operator==(const OpView&) const = default;
};

inline std::string NameIn(CPResourceSet* set, ResID id)
{
    Str255 name = {};
    if (id != 0 && set->Exists(id))
        set->GetName(id, name);
    return U(name);
}

inline std::vector<OpView> Operations(ZEBCompte& a)
{
    std::vector<OpView> out;
    Operation op;
    UInt32 id = 0;
    for (bool more = a.FirstOperation(op, id); more; more = a.NextOperation(op, id)) {
        Str255 day = {};
        CPDateToString(op.date, day);
        OpView v{U(day), U(op.libelle), NameIn(a.GetCategories(), op.categorie),
                 NameIn(a.GetAffectations(), op.affectation), NameIn(a.GetModes(), op.mode), U(op.noCheque),
                 NameIn(a.GetTitres(), op.titre), ZEBReadSmallNoteText(a, op.note), op.montant, op.montantOrigine,
                 op.deviseOrigine, op.status, {}};
        SousOperation sop;
        UInt32 sid = 0;
        for (bool sub = a.FirstSousOperationOf(op, sop, sid); sub; sub = a.NextSousOperationOf(op, sop, sid))
            v.subs.push_back({U(sop.libelle), NameIn(a.GetCategories(), sop.categorie),
                              NameIn(a.GetAffectations(), sop.affectation), ZEBReadSmallNoteText(a, sop.note),
                              sop.montant});
        out.push_back(v);
    }
    return out;
}

// The lines of a block, without their indentation.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\r', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        line.erase(0, line.find_first_not_of('\t'));
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The values of every line <name>value</name> of a block (Mac Roman).
inline std::vector<std::string> Values(const std::string& text, const std::string& name)
{
    std::vector<std::string> out;
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    for (const std::string& line : Lines(text))
        if (line.starts_with(open) && line.ends_with(close) && line.size() >= open.size() + close.size())
            out.push_back(line.substr(open.size(), line.size() - open.size() - close.size()));
    return out;
}

// A 450-character note with line breaks, a tab and escape texts written literally.
inline std::string LongNote()
{
    std::string text = "Ligne une\rLigne deux\nTab\there <CR> <LT> <cr> <TAB";
    while (text.size() < 450)
        text += char('a' + text.size() % 26);
    return text;
}

class ExchangeTest : public AccountTest {
protected:
    ExchangeGroup xgroup;

    ExchangeTest() { container.SetGroup(&xgroup); }

    // Every kind of record the XMD text carries, with references between them.
    void FillEveryKind(ZEB3Compte& a)
    {
        ZEBCompteXMDSets sets(a);
        auto descriptor = [&](OSType type) -> const CPResourceStructure& {
            return sets.DescriptorAt(sets.Find(PString::FromCode(type)));
        };

        a.SetAccountType(3);
        a.SetCurrency('USD ');
        a.SetPassword(true, P("secret"));
        a.SetReport(MontantSet(100.5, -20, 30.25));
        a.SetVATAccount(true);
        a.SetSecuritiesAccount(true, false);
        a.SetAutoGenerate(false);

        ZEBUserAddress address;
        CPSetPString(address.company, "Dupont SARL");
        CPSetPString(address.lastName, "Dupont");
        CPSetPString(address.firstName, P("Hélène").ToStdString());
        CPSetPString(address.town, "Lyon");
        CPSetPString(address.email, "helene@example.org");
        a.SetUserAddress(address);
        ZEBCompteBanqueInfos bank;
        CPSetPString(bank.banque, "Banque du Rhône");
        CPSetPString(bank.etablissement, "30002");
        CPSetPString(bank.guichet, "00550");
        CPSetPString(bank.numeroCompte, "0000157841Z");
        CPSetPString(bank.cleRIB, "25");
        CPSetPString(bank.prefixIBAN, "FR76");
        CPSetPString(bank.contacts[1].Name, "M. Martin");
        CPSetPString(bank.contacts[2].Phone, "0478000000");
        a.SetBankRecord(bank);
        RemiseInfos remise;
        CPSetPString(remise.no, "R0042");
        remise.group = 1;
        remise.edit = 1;
        a.SetRemiseInfos(remise);
        ZEBCompteListPrefs list;
        a.GetListPrefs(list);
        list.saisieRapide = 1;
        list.controleDatePointage = 0;
        list.dateParDefautPassee = 1;
        a.SetListPrefs(list);
        ZEBComptePointagePrefs internet;
        a.GetInternetSettings(internet);
        internet.type = 2;
        CPSetPString(internet.url, "https://banque.example/releves");
        CPSetPString(internet.login, "hdupont");
        a.SetInternetSettings(internet);
        ZEBCompteEcheancierPrefs schedule;
        schedule.hasSeuilOpNegatif = 0;      // off, at its default value
        schedule.seuilSoldePositif = 2500.75;
        schedule.hasSeuilSoldeNegatif = 0;
        a.SetScheduleSettings(schedule);

        loyer = AddNamed<Categorie>(a.GetCategories(), "Loyer");
        courses = AddNamed<Categorie>(a.GetCategories(), "Courses");
        SetField(descriptor('CATE'), courses, "Objectif", "-300,00");
        maison = AddNamed<Affectation>(a.GetAffectations(), "Maison");
        SetField(descriptor('AFFE'), maison, "Objectif", "1200,00");
        const ResID epargne = AddNamed<CompteTarget>(a.GetTargets(), "Livret");
        (void)epargne;
        const ResID carnet = AddNamed<Chequier>(a.GetChequiers(), "Carnet 1");
        SetField(descriptor('CHQS'), carnet, "Préfixe", "AB");
        SetField(descriptor('CHQS'), carnet, "N° du premier", "1000");
        cheque = AddNamed<Mode>(a.GetModes(), "Chèque");
        SetField(descriptor('MODE'), cheque, "Chéquier", "Carnet 1");
        AddNamed<CPNullStruct>(a.GetDico(), "Boulangerie");
        const ResID part = AddNamed<SousOpPredefinie>(a.GetSsOpPreds(), "Part loyer");
        SetField(descriptor('SPDF'), part, "Catégorie", "Loyer");
        SetField(descriptor('SPDF'), part, "Montant", "-400");
        // The sub-operation lists are kept under their operation's id.
        const ResID autoOp = a.GetOpAutos()->UniqueID();
        OperationAuto autoRecord;
        autoRecord.sousOpsID = autoOp;
        PString autoName = P("Loyer mensuel");
        a.GetOpAutos()->Add(autoOp, autoName, &autoRecord, SInt32(sizeof autoRecord), nullptr);
        SetField(descriptor('AUTO'), autoOp, "Libellé", "Loyer");
        SetField(descriptor('AUTO'), autoOp, "Montant", "-800");
        SetField(descriptor('AUTO'), autoOp, "Mode", "Chèque");
        SetField(descriptor('AUTO'), autoOp, "Sous-opérations prédéfinies", "Part loyer");
        const ResID pred = a.GetOpPreds()->UniqueID();
        OpPredefinie predRecord;
        predRecord.sousOpsID = pred;
        PString predName = P("Courses semaine");
        a.GetOpPreds()->Add(pred, predName, &predRecord, SInt32(sizeof predRecord), nullptr);
        SetField(descriptor('PDEF'), pred, "Montant", "-75,5");
        SetField(descriptor('PDEF'), pred, "Catégorie", "Courses");
        SetField(descriptor('PDEF'), pred, "Sous-opérations", "Part loyer");
        titre = AddNamed<Titre>(a.GetTitres(), "Action X");
        SetField(descriptor('TITR'), titre, "Code ISIN", "FR0000120271");
        SetField(descriptor('TITR'), titre, "Solde initial", "150,00");
        const ResID rule = AddNamed<LibelleTelematique>(a.GetLibelles(), "Règle loyer");
        SetField(descriptor('LIBM'), rule, "Libellé", "PRLV LOYER");
        SetField(descriptor('LIBM'), rule, "Catégorie", "Loyer");
        const ResID simulation = AddNamed<Simulation>(a.GetSimulations(), "Prêt");
        SetField(descriptor('SIMU'), simulation, "Montant", "-250");
        const ResID selection = AddNamed<ZEBSelectionMask>(a.GetSelections(), "Gros montants");
        SetField(descriptor('SEL '), selection, "Catégories", "Loyer,Courses");
        const ResID sheet = AddNamed<CPNullStruct>(a.GetFiltersSets(), "Feuille maison");
        (void)sheet;
        const ResID filter = AddNamed<ZEBSelectionMask>(a.GetFilters(), "Filtre loyer");
        SetField(descriptor('FLTR'), filter, "Catégories", "Loyer");
        SetField(descriptor('FLTR'), filter, "Feuille de filtres", "Feuille maison");

        PString title = P("Mémo");
        const std::string longNote = LongNote();
        a.GetNotesText()->Add(7, title, longNote.data(), SInt32(longNote.size()), nullptr);
        PString other = P("Courte");
        a.GetNotesText()->Add(9, other, "x", 1, nullptr);

        Operation op = MakeOperation("Loyer janvier", -800, kOpPointe, CPMakeDate(5, 1, 2024));
        op.categorie = loyer;
        op.affectation = maison;
        op.mode = cheque;
        CPSetPString(op.noCheque, "1000");
        UInt32 id1 = 0;
        a.AddOperation(op, id1);
        ZEBAddSmallNote(a, id1, 0, P("Payé en\ravance <CR>").ToStdString());
        SousOperation s1 = MakeSousOperation(-500);
        CPSetPString(s1.libelle, "Part A");
        s1.categorie = loyer;
        UInt32 sid = 0;
        a.AddSousOperation(id1, s1, sid);
        ZEBAddSmallNote(a, id1, sid, "Note\tde la part");
        SousOperation s2 = MakeSousOperation(-300);
        CPSetPString(s2.libelle, "Part B");
        s2.affectation = maison;
        a.AddSousOperation(id1, s2, sid);

        Operation buy = MakeOperation("Achat Action X", -1500, kOpEngage, CPMakeDate(10, 1, 2024));
        buy.isATitre = 1;
        buy.titre = titre;
        buy.quantity = 10;
        UInt32 id2 = 0;
        a.AddOperation(buy, id2);

        Operation foreign = MakeOperation("Hôtel Genève", -120, kOpPrevu, CPMakeDate(1, 2, 2024));
        foreign.categorie = courses;
        foreign.deviseOrigine = 'CHF ';
        foreign.montantOrigine = -115;
        UInt32 id3 = 0;
        a.AddOperation(foreign, id3);
    }

    ResID loyer = 0, courses = 0, maison = 0, cheque = 0, titre = 0;
};
