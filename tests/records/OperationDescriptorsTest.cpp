#include <gtest/gtest.h>

#include "core/streams/CPHandleStream.h"
#include "records/Affectation.h"
#include "records/Categorie.h"
#include "records/Mode.h"
#include "records/Titre.h"
#include "records/descriptors/ZEBOpDataStructure.h"
#include "tests/records/DescriptorTestSupport.h"

namespace {

// The account's sets the operation descriptors resolve names in.
class Sets : public ZEBCompteSetsAccess {
public:
    explicit Sets(MemoryStorage& storage)
        : categories(&storage, 'CATE'), affectations(&storage, 'AFFE'), modes(&storage, 'MODE'),
          titres(&storage, 'TITR')
    {
    }
    RecordSet<Categorie> categories;
    RecordSet<Affectation> affectations;
    RecordSet<Mode> modes;
    RecordSet<Titre> titres;

    CPResourceSet* GetCategories() const override { return const_cast<RecordSet<Categorie>*>(&categories); }
    CPResourceSet* GetAffectations() const override { return const_cast<RecordSet<Affectation>*>(&affectations); }
    CPResourceSet* GetModes() const override { return const_cast<RecordSet<Mode>*>(&modes); }
    CPResourceSet* GetTitres() const override { return const_cast<RecordSet<Titre>*>(&titres); }
};

CPDate Day(int d, int m, int y)
{
    CPDate date = 0;
    EXPECT_TRUE(CPStringToDate(PString::FromUTF8(std::to_string(d) + "/" + std::to_string(m) + "/" +
                                                 std::to_string(y)),
                               date));
    return date;
}

template <class R>
bool SameBytes(const R& a, const R& b)
{
    return std::memcmp(&a, &b, sizeof(R)) == 0;
}

class OperationDescriptorsTest : public ServicesTest {
protected:
    MemoryStorage storage;
    Sets sets{storage};
    ResID courses = sets.categories.AddNamed("Courses");
    ResID vacances = sets.affectations.AddNamed("Vacances");
    ResID cheque = sets.modes.AddNamed("Chèque");
    ResID action = sets.titres.AddNamed("Action");

    Operation Sample()
    {
        Operation op;
        op.date = Day(5, 3, 2024);
        op.datePointe = Day(8, 3, 2024);
        CPCopyPString(PString::FromUTF8("Supermarché"), op.libelle);
        op.categorie = courses;
        op.affectation = vacances;
        op.mois = 3;
        op.mode = cheque;
        CPCopyPString(PString("1234567"), op.noCheque);
        op.status = kOpPointe;
        op.montant = -84.35;
        op.montantOrigine = -92.1;
        op.deviseOrigine = 'USD ';
        op.fictive = 1;
        CPCopyPString(PString("R12"), op.releve);
        op.isATitre = 1;
        op.titre = action;
        op.quantity = 12.5;
        op.sousOpsNbr = 2;
        return op;
    }
};

} // namespace

TEST_F(OperationDescriptorsTest, OperationRoundTripsThroughItsTextForm)
{
    ZEBOpDataStructure d(sets);
    const Operation op = Sample();
    const TextForm form = ExportAll(d, &op, false);
    const TextForm expected = {
        {"Date", "05/03/24"},
        {"Date pointé", "08/03/24"},
        {"Libellé", "Supermarché"},
        {"Catégorie", "Courses"},
        {"Affectation", "Vacances"},
        {"Mois", "Mars"},
        {"Mode", "Chèque"},
        {"No chèque", "1234567"},
        {"Statut", "Pointé"},
        {"Montant", "-84,35"},
        {"Montant d'origine", "-92,1"},
        {"Devise d'origine", "USD"},
        {"Fictive", "Oui"},
        {"No relevé", "R12"},
        {"Titre ?", "Oui"},
        {"Titre", "Action"},
        {"Quantité", "12,5"},
        {"Nbr de sous-opérations", "2"},
    };
    EXPECT_EQ(form, expected);

    Operation copy;
    ImportAll(d, &copy, form);
    EXPECT_TRUE(SameBytes(copy, op));
    EXPECT_EQ(copy.deviseOrigine, DeviseCode('USD '));

    // The stream form carries the same fields, the currency code aside (a 'code'
    // field has no value there).
    CPHandleStream stream;
    d.WriteRecord(&op, stream, CPDataEncoding::BigEndian());
    stream.SetPosition(0, kCPFromStart);
    Operation again;
    d.ReadRecord(stream, &again, CPDataEncoding::BigEndian());
    again.deviseOrigine = op.deviseOrigine;
    EXPECT_TRUE(SameBytes(again, op));
}

TEST_F(OperationDescriptorsTest, StatusTexts)
{
    ZEBOpDataStructure d(sets);
    Operation op;
    op.status = kOpPointe;
    EXPECT_EQ(FieldText(d, &op, 9), "Pointé");
    struct Case {
        const char* text;
        OpStatus status;
    };
    for (const Case& c : {Case{"pointé", 2}, Case{"POINTE", 2}, Case{"Prévu", 0}, Case{"prevu", 0},
                          Case{"Engagé", 1}, Case{"Réglé", 1}, Case{"", 1}}) {
        op.status = 7;
        ImportField(d, &op, "Statut", c.text);
        EXPECT_EQ(op.status, c.status) << c.text;
    }
    op.status = 5;
    EXPECT_EQ(FieldText(d, &op, 9), "");
}

TEST_F(OperationDescriptorsTest, MonthNamesAndNumbers)
{
    ZEBOpDataStructure d(sets);
    ZEBSousOpDataStructure s(sets);
    ZEBOpCompDataStructure c(sets);
    struct Case {
        const char* text;
        CPMonth op, sousOp, comp;   // from month 6
    };
    for (const Case& k : {Case{"MARS", 3, 3, 3}, Case{"février", 2, 2, 2}, Case{"Fevrier", 2, 2, 2},
                          Case{"12", 12, 12, 6}, Case{"13", 6, 6, 6}, Case{"0", 6, 6, 6}, Case{"", 6, 6, 6}}) {
        Operation op;
        op.mois = 6;
        ImportField(d, &op, "Mois", k.text);
        EXPECT_EQ(op.mois, k.op) << k.text;
        SousOperation sop;
        sop.mois = 6;
        ImportField(s, &sop, "Mois", k.text);
        EXPECT_EQ(sop.mois, k.sousOp) << k.text;
        Operation comp;
        comp.mois = 6;
        ImportField(c, &comp, "Mois", k.text);
        EXPECT_EQ(comp.mois, k.comp) << k.text;
    }
    Operation op;
    op.mois = 8;
    EXPECT_EQ(FieldText(d, &op, 6), "Août");
    // The month and status texts never go over the record's bytes.
    const Operation before = op;
    d.SetField(&op, 6, PString("une phrase bien plus longue que deux octets").Data());
    EXPECT_TRUE(SameBytes(op, before));
}

TEST_F(OperationDescriptorsTest, ChequeColumnUnderEitherName)
{
    ZEBOpDataStructure d(sets);
    ZEBOpData207Structure old(sets);
    Str255 name = {};
    old.FieldName(8, name);
    EXPECT_EQ(Utf8(name), "No pièce");
    old.FieldName(7, name);
    EXPECT_EQ(Utf8(name), "Mode");

    for (const CPDataStructure* descriptor : {static_cast<const CPDataStructure*>(&d), static_cast<const CPDataStructure*>(&old)}) {
        for (const char* column : {"No pièce", "No chèque"}) {
            Operation op;
            ImportField(*descriptor, &op, column, "0012345");
            EXPECT_EQ(PString(op.noCheque), PString("0012345")) << column;
        }
    }
    PString asked = PString::FromUTF8("No pièce");
    SInt16 n = 0;
    ASSERT_TRUE(d.FindFieldByName(asked, n));
    EXPECT_EQ(n, 8);
    EXPECT_EQ(asked.ToUTF8(), "No chèque");
    PString other = PString::FromUTF8("no pièce");   // names are exact
    EXPECT_FALSE(d.FindFieldByName(other, n));

    // The 2.0.7 form writes its own tag for field 8 and the usual ones for the others.
    const Operation op = Sample();
    const TextForm a = ExportAll(d, &op, false), b = ExportAll(old, &op, false);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].second, b[i].second);
        EXPECT_EQ(b[i].first, i == 7 ? "No pièce" : a[i].first);
    }
}

TEST_F(OperationDescriptorsTest, LabelIsCutToTheRecord)
{
    ZEBOpDataStructure d(sets);
    Operation op;
    ImportField(d, &op, "Libellé", std::string(120, 'x'));
    EXPECT_EQ(op.libelle[0], 99);
    EXPECT_EQ(op.fictive, 0);   // the byte after the label is untouched
}

TEST_F(OperationDescriptorsTest, UnknownNamesAddRecordsWithTheirDefaults)
{
    ZEBOpDataStructure d(sets);
    Operation op;
    ImportField(d, &op, "Catégorie", "Loisirs");
    ASSERT_TRUE(sets.categories.ExistsNamed(PString("Loisirs")));
    const ResID loisirs = sets.categories.IdByName(PString("Loisirs"));
    EXPECT_EQ(op.categorie, loisirs);
    EXPECT_TRUE(SameBytes(sets.categories.Get(loisirs), Categorie()));

    ImportField(d, &op, "Affectation", "Travaux");
    ImportField(d, &op, "Mode", "Carte");
    ImportField(d, &op, "Titre", "Obligation");
    EXPECT_EQ(FieldText(d, &op, 5), "Travaux");
    EXPECT_EQ(FieldText(d, &op, 7), "Carte");
    EXPECT_EQ(FieldText(d, &op, 16), "Obligation");
    Affectation zero;
    std::memset(static_cast<void*>(&zero), 0, sizeof zero);
    EXPECT_TRUE(SameBytes(sets.affectations.Get(op.affectation), zero));

    // A known name is linked, an empty one clears the link; neither adds a record.
    const SInt16 count = sets.categories.Count();
    ImportField(d, &op, "Catégorie", "Courses");
    EXPECT_EQ(op.categorie, courses);
    ImportField(d, &op, "Catégorie", "");
    EXPECT_EQ(op.categorie, 0);
    EXPECT_EQ(sets.categories.Count(), count);
    EXPECT_EQ(FieldText(d, &op, 4), "");
    op.categorie = 4321;   // an id the account no longer has
    EXPECT_EQ(FieldText(d, &op, 4), "");
}

TEST_F(OperationDescriptorsTest, CurrencyOfOrigin)
{
    ZEBOpDataStructure d(sets);
    Operation op;
    EXPECT_EQ(FieldText(d, &op, 12), "");
    struct Case {
        const char* text;
        DeviseCode code;
    };
    for (const Case& c : {Case{"CHF", 'CHF '}, Case{" GBP ", 'GBP '}, Case{"XAUX", 'XAUX'}, Case{"", 0}}) {
        op.deviseOrigine = 'EUR ';
        ImportField(d, &op, "Devise d'origine", c.text);
        EXPECT_EQ(op.deviseOrigine, c.code) << c.text;
    }
    op.deviseOrigine = 'EUR ';
    ImportField(d, &op, "Devise d'origine", "Euros");   // no code: unchanged
    EXPECT_EQ(op.deviseOrigine, DeviseCode('EUR '));
    EXPECT_EQ(FieldText(d, &op, 12), "EUR");
}

TEST_F(OperationDescriptorsTest, SubOperationRoundTrip)
{
    ZEBSousOpDataStructure d(sets);
    SousOperation sop;
    CPCopyPString(PString("Part alimentaire"), sop.libelle);
    sop.categorie = courses;
    sop.affectation = vacances;
    sop.mois = 11;
    sop.montant = -20.5;
    sop.montantOrigine = -22;
    sop.deviseOrigine = 'USD ';
    const TextForm form = ExportAll(d, &sop, false);
    EXPECT_EQ(FieldText(d, &sop, 6), "Novembre");
    EXPECT_EQ(FieldText(d, &sop, 12), "USD");
    EXPECT_EQ(FieldText(d, &sop, 1), "");   // the date is the operation's
    EXPECT_EQ(FieldText(d, &sop, 9), "");
    SousOperation copy;
    ImportAll(d, &copy, form);
    EXPECT_TRUE(SameBytes(copy, sop));
}

TEST_F(OperationDescriptorsTest, ComplementLineIsTheRestOfTheAmount)
{
    ZEBOpCompDataStructure d(sets);
    Operation op = Sample();
    op.montant = 100;
    op.montantSousOp = 70;
    EXPECT_EQ(FieldText(d, &op, 10), "30");
    EXPECT_EQ(FieldText(d, &op, 4), "Courses");
    EXPECT_EQ(FieldText(d, &op, 6), "Mars");
    EXPECT_EQ(FieldText(d, &op, 9), "");
    const Operation before = op;
    ImportField(d, &op, "Montant", "55");
    EXPECT_TRUE(SameBytes(op, before));

    OSType id = 0, type = 0;
    SInt32 offset = 0;
    UInt32 size = 0;
    d.FieldInfo(10, id, type, offset, size);
    EXPECT_EQ(id, OSType('mont'));
    EXPECT_EQ(offset, -1);
    // A field number out of range leaves the caller's values.
    id = 'keep';
    d.FieldInfo(19, id, type, offset, size);
    EXPECT_EQ(id, OSType('keep'));
}

TEST_F(OperationDescriptorsTest, OtherOrderAndWindowsFormTouchOnlyTheRecordsOwnValues)
{
    ZEBOpDataStructure d(sets);
    const Operation op = Sample();
    Operation swapped = op;
    d.SwapRecord(&swapped);
    EXPECT_EQ(swapped.categorie, CPSwap(op.categorie));
    EXPECT_EQ(swapped.mois, CPSwap(op.mois));
    EXPECT_EQ(+swapped.date, CPSwap(op.date));
    EXPECT_EQ(swapped.status, op.status);
    d.SwapRecord(&swapped);
    EXPECT_TRUE(SameBytes(swapped, op));

    Operation windows = op;
    d.ToWindowsForm(&windows);
    EXPECT_EQ(windows.libelle[0], op.libelle[0]);
    EXPECT_EQ(windows.libelle[op.libelle[0]], 0xE9);   // é in Windows-1252
    EXPECT_EQ(windows.affectation, CPSwap(op.affectation));
    d.FromWindowsForm(&windows);
    EXPECT_TRUE(SameBytes(windows, op));
}
