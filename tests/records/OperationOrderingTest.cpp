#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "records/OperationOrdering.h"
#include "records/OperationSortKeys.h"
#include "tests/support/TestText.h"

namespace {

int Sign(SInt32 v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

class FakeSet : public ZEBNamedRecords {
public:
    FakeSet(std::map<CPResID, std::string> n) : names(std::move(n)) {}
    bool Exists(CPResID id) override { return names.count(id) != 0; }
    void GetName(CPResID id, StringPtr out) override { StringToPString(names.at(id), out); }
    std::map<CPResID, std::string> names;
};

class FakeAccount : public ZEBOrderingAccount {
public:
    FakeAccount(std::string n, std::map<CPResID, std::string> names) : name(std::move(n)), set(std::move(names)) {}
    ZEBNamedRecords* GetCategories() override { return &set; }
    ZEBNamedRecords* GetModes() override { return &set; }
    ZEBNamedRecords* GetTauxTVA() override { return &set; }
    ZEBNamedRecords* GetTargets() override { return &set; }
    ZEBNamedRecords* GetAffectations() override { return &set; }
    ZEBNamedRecords* GetTitres() override { return &set; }
    void GetName(StringPtr out) override { StringToPString(name, out); }
    std::string name;
    FakeSet set;
};

// The same id names different records in the two accounts: each side reads its own.
FakeAccount gA("Compte courant", {{1, "Loyer"}, {2, "Électricité"}});
FakeAccount gB("Livret A", {{1, "Alimentation"}, {3, "Zoo"}});

Operation Base()
{
    Operation op;
    op.date = CPMakeDate(10, 3, 2024);
    op.header.creation = op.header.modification = op.date;
    return op;
}

using Edit = std::function<void(Operation&)>;

struct KeyCase {
    int key;
    const char* what;
    Edit a;
    Edit b;
    int sign;
};

} // namespace

// Pairs of operations differing in the field of a key, with the order wanted.
std::vector<KeyCase> KeyCases()
{
    return {
        {0, "earlier date first", [](Operation& o) { o.date = CPMakeDate(1, 3, 2024); }, [](Operation&) {}, -1},
        {0, "time of day ignored", [](Operation& o) { o.date += 3600; }, [](Operation&) {}, 0},
        {1, "value date, else the date", [](Operation& o) { o.date = CPMakeDate(12, 3, 2024); },
         [](Operation& o) { o.date = CPMakeDate(1, 3, 2024); o.datePointe = CPMakeDate(15, 3, 2024); }, -1},
        {2, "cheque numbers right-aligned", [](Operation& o) { SetText(o.noCheque, "99"); },
         [](Operation& o) { SetText(o.noCheque, "100"); }, -1},
        {3, "label", [](Operation& o) { SetText(o.libelle, "Abricot"); },
         [](Operation& o) { SetText(o.libelle, "Banane"); }, -1},
        {4, "category names in each account's set", [](Operation& o) { o.categorie = 1; },
         [](Operation& o) { o.categorie = 1; }, 1},
        {4, "missing category first", [](Operation& o) { o.categorie = 7; },
         [](Operation& o) { o.categorie = 3; }, -1},
        {4, "no category first", [](Operation& o) { o.categorie = 0; },
         [](Operation& o) { o.categorie = 1; }, -1},
        {4, "two missing are equal", [](Operation& o) { o.categorie = 7; },
         [](Operation& o) { o.categorie = 0; }, 0},
        {5, "payment mode", [](Operation& o) { o.mode = 1; }, [](Operation& o) { o.mode = 3; }, -1},
        {6, "month of the next year after December", [](Operation& o) { o.mois = 1; o.date = CPMakeDate(15, 12, 2023); },
         [](Operation& o) { o.mois = 12; o.date = CPMakeDate(15, 12, 2023); }, 1},
        {7, "amount", [](Operation& o) { o.montant = -5; }, [](Operation& o) { o.montant = -10; }, -1},
        {8, "higher status first", [](Operation& o) { o.status = 2; }, [](Operation& o) { o.status = 0; }, -1},
        {9, "statement numbers right-aligned", [](Operation& o) { SetText(o.releve, "9"); },
         [](Operation& o) { SetText(o.releve, "10"); }, -1},
        {10, "VAT rate record", [](Operation& o) { o.tva = 1; }, [](Operation& o) { o.tva = 3; }, -1},
        {11, "VAT amount", [](Operation& o) { o.montantTva = 3; }, [](Operation& o) { o.montantTva = -1; }, 1},
        {12, "amount before tax", [](Operation& o) { o.montant = -120; o.montantTva = -20; },
         [](Operation& o) { o.montant = -60; o.montantTva = -10; }, 1},
        {13, "transfer destination", [](Operation& o) { o.virementId = 0; }, [](Operation& o) { o.virementId = 3; }, -1},
        {14, "amount again", [](Operation& o) { o.montant = 0; }, [](Operation& o) { o.montant = -1; }, 1},
        {15, "creation day", [](Operation& o) { o.header.creation = CPMakeDate(1, 1, 2024); }, [](Operation&) {}, -1},
        {16, "modification day", [](Operation&) {}, [](Operation& o) { o.header.modification = CPMakeDate(1, 1, 2024); }, 1},
        {17, "quantity only of securities", [](Operation& o) { o.quantity = 5; },
         [](Operation& o) { o.isATitre = 1; o.quantity = 2; }, -1},
        {18, "with a note after", [](Operation& o) { o.note = 4; }, [](Operation&) {}, 1},
        {18, "two notes equal", [](Operation& o) { o.note = 4; }, [](Operation& o) { o.note = 9; }, 0},
        {19, "with a document after", [](Operation&) {}, [](Operation& o) { o.pj = 2; }, -1},
        {19, "none equal", [](Operation&) {}, [](Operation&) {}, 0},
        {20, "always equal", [](Operation& o) { o.montant = 5; }, [](Operation& o) { SetText(o.libelle, "x"); }, 0},
        {21, "always equal", [](Operation& o) { o.date = 0; }, [](Operation&) {}, 0},
        {22, "allocation", [](Operation& o) { o.affectation = 2; }, [](Operation& o) { o.affectation = 1; }, 1},
        {23, "account name", [](Operation&) {}, [](Operation&) {}, -1},
        {24, "security", [](Operation& o) { o.titre = 1; }, [](Operation& o) { o.titre = 0; }, 1},
        {25, "piece number", [](Operation& o) { SetText(o.noPiece, "P2"); }, [](Operation& o) { SetText(o.noPiece, "P1"); }, 1},
        {26, "VAT percentage", [](Operation& o) { o.montant = 120; o.montantTva = 20; },
         [](Operation& o) { o.montant = 105.5; o.montantTva = 5.5; }, 1},
        {26, "no amount before tax counts as 0", [](Operation& o) { o.montant = 10; o.montantTva = 10; },
         [](Operation& o) { o.montant = 105.5; o.montantTva = 5.5; }, -1},
        {27, "beyond the keys", [](Operation& o) { o.montant = 5; }, [](Operation&) {}, 0},
        {-1, "below the keys", [](Operation& o) { o.montant = 5; }, [](Operation&) {}, 0},
    };
}

TEST(OperationOrdering, EveryKeyComparesItsField)
{
    for (const KeyCase& c : KeyCases()) {
        Operation a = Base(), b = Base();
        c.a(a);
        c.b(b);
        EXPECT_EQ(Sign(CompareOperations(&gA, a, &gB, b, c.key)), c.sign) << "key " << c.key << ": " << c.what;
        // Exchanging the sides reverses the order.
        EXPECT_EQ(Sign(CompareOperations(&gB, b, &gA, a, c.key)), c.key == 23 ? 1 : -c.sign)
            << "key " << c.key << " reversed: " << c.what;
    }
}

TEST(OperationOrdering, DifferencesAreNotClamped)
{
    Operation a = Base(), b = Base();
    a.mois = 3;
    b.mois = 5;
    EXPECT_EQ(CompareOperations(&gA, a, &gA, b, kSortMois), -2);
    a.status = 2;
    b.status = 0;
    EXPECT_EQ(CompareOperations(&gA, a, &gA, b, kSortStatus), -2);
}

TEST(OperationOrdering, AmountsSortExpensesByMagnitudeThenIncomes)
{
    std::vector<double> amounts = {8, -10, 3, 0, -5};
    std::sort(amounts.begin(), amounts.end(), [](double x, double y) { return CompareAmounts(x, y) < 0; });
    EXPECT_EQ(amounts, (std::vector<double>{-5, -10, 0, 3, 8}));

    struct Case { double a, b; SInt32 r; };
    for (const Case& c : {Case{-10, -5, 1}, Case{-5, 3, -1}, Case{0, 0, 0}, Case{3, -5, 1}, Case{-2, -2, 0}, Case{0, 1, -1}})
        EXPECT_EQ(CompareAmounts(c.a, c.b), c.r) << c.a << " vs " << c.b;
}

TEST(OperationOrdering, ReferencesAbsentFirst)
{
    FakeSet set({{1, "Loyer"}, {2, "Alimentation"}});
    EXPECT_EQ(CompareReferences(&set, 9, &set, 2), -1);    // no longer in the set
    EXPECT_EQ(CompareReferences(&set, 2, &set, 0), 1);
    EXPECT_EQ(CompareReferences(&set, 0, &set, 9), 0);
    EXPECT_EQ(CompareReferences(nullptr, 1, &set, 1), -1); // no set: absent
    EXPECT_LT(CompareReferences(&set, 2, &set, 1), 0);      // by name
    EXPECT_EQ(CompareReferences(&set, 1, &set, 1), 0);
}

TEST(OperationOrdering, YearOfOperationMonth)
{
    struct Case { CPMonth month; int d, m, y; CPYear year; };
    for (const Case& c : {Case{12, 10, 1, 2024, 2023}, Case{7, 10, 1, 2024, 2024}, Case{8, 10, 1, 2024, 2023},
                          Case{6, 10, 12, 2024, 2025}, Case{7, 10, 12, 2024, 2024}, Case{5, 10, 12, 2024, 2025}, Case{1, 15, 12, 2023, 2024},
                          Case{12, 15, 12, 2023, 2023}, Case{3, 10, 3, 2024, 2024}})
        EXPECT_EQ(YearOfOperationMonth(c.month, CPMakeDate(SInt16(c.d), SInt16(c.m), SInt16(c.y))), c.year)
            << "month " << c.month << " on " << c.d << "/" << c.m << "/" << c.y;
}

TEST(OperationOrdering, SubOperationRowsUseTheirOwnFields)
{
    Operation opA = Base(), opB = Base();
    SetText(opA.libelle, "Zèbre");
    SetText(opB.libelle, "Abeille");
    opA.montant = -100;
    opB.montant = -50;
    opB.date = CPMakeDate(11, 3, 2024);
    SousOperation a, b;
    SetText(a.libelle, "Alpha");
    SetText(b.libelle, "Beta");
    a.montant = -20;
    b.montant = -30;
    a.categorie = 2;   // "Électricité" in A
    b.categorie = 1;   // "Alimentation" in B
    a.mois = 3;
    b.mois = 4;

    EXPECT_LT(CompareSousOperations(&gA, opA, a, &gB, opB, b, kSortLibelle), 0);
    EXPECT_GT(CompareOperations(&gA, opA, &gB, opB, kSortLibelle), 0);
    EXPECT_GT(CompareSousOperations(&gA, opA, a, &gB, opB, b, kSortCategorie), 0);
    EXPECT_LT(CompareSousOperations(&gA, opA, a, &gB, opB, b, kSortMontant), 0);
    // Key 14 and the dates belong to the parent operations.
    EXPECT_GT(CompareSousOperations(&gA, opA, a, &gB, opB, b, kSortMontantBis), 0);
    EXPECT_LT(CompareSousOperations(&gA, opA, a, &gB, opB, b, kSortDate), 0);
    EXPECT_EQ(CompareSousOperations(&gA, opA, a, &gB, opB, b, kSortMois), -1);

    // The month's year comes from each parent's date.
    opA.date = CPMakeDate(15, 12, 2023);
    opB.date = CPMakeDate(15, 12, 2023);
    a.mois = 1;
    b.mois = 12;
    EXPECT_GT(CompareSousOperations(&gA, opA, a, &gB, opB, b, kSortMois), 0);
}

TEST(OperationOrdering, SubOperationAgainstOperation)
{
    Operation opA = Base(), b = Base();
    SousOperation a;
    SetText(a.libelle, "Alpha");
    SetText(opA.libelle, "Zèbre");
    SetText(b.libelle, "Milieu");
    a.montant = -1;
    b.montant = -2;
    for (int key = 0; key < kSortKeyCount; ++key)
        EXPECT_EQ(CompareOperationWithSousOp(&gB, b, &gA, opA, a, key), -CompareSousOpWithOperation(&gA, opA, a, &gB, b, key))
            << "key " << key;
    EXPECT_LT(CompareSousOpWithOperation(&gA, opA, a, &gB, b, kSortLibelle), 0);
    EXPECT_LT(CompareSousOpWithOperation(&gA, opA, a, &gB, b, kSortMontant), 0);
    EXPECT_GT(CompareOperationWithSousOp(&gB, b, &gA, opA, a, kSortLibelle), 0);
}

// The keys a sort makes once per row order the rows as CompareOperations does, key by
// key: the table's pairs both ways, then operations and sub-operations drawn at random
// (labels of either case with and without accents, amounts of both signs, days at any
// hour, references present, missing or none), every pair of them.
TEST(OperationOrdering, SortKeysMadeOnceOrderAsTheComparison)
{
    CPDateZoneHold zone;
    for (const KeyCase& c : KeyCases()) {
        Operation a = Base(), b = Base();
        c.a(a);
        c.b(b);
        OperationSortKeys keys;
        const OperationSortKeys::Cell ka = keys.Make(&gA, a, nullptr, c.key), kb = keys.Make(&gB, b, nullptr, c.key);
        EXPECT_EQ(Sign(keys.Compare(ka, kb)), c.sign) << "key " << c.key << ": " << c.what;
        EXPECT_EQ(Sign(keys.Compare(kb, ka)), -c.sign) << "key " << c.key << " reversed: " << c.what;
    }

    std::mt19937 random(12);
    const std::vector<std::string> labels = {"éte", "Été", "ete", "ETE", "été", "Eté", "étés", "Zoo", "zoo",
                                             "Œuf", "oeuf", "Ça", "ça va", "", "a", "A", "à", "10", "9",
                                             "Opération 12", "Opération 9", "Opération 120", "Opératio",
                                             "Opérations", "Opérat", "OPÉRATION 12", "Virement reçu",
                                             "Virement permanent 12", "Virement permanent 9",
                                             "Virement permanent", "Virement permanez"};
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    struct Row {
        FakeAccount* account;
        Operation op;
        SousOperation sop;
        bool sub;
    };
    std::vector<Row> rows;
    for (int i = 0; i < 60; ++i) {
        Row row{pick(2) ? &gA : &gB, Base(), SousOperation{}, pick(4) == 0};
        Operation& o = row.op;
        SetText(o.libelle, labels[size_t(pick(int(labels.size())))]);
        SetText(o.noCheque, labels[size_t(pick(int(labels.size())))].substr(0, 3));
        SetText(o.releve, std::to_string(pick(30)));
        SetText(o.noPiece, labels[size_t(pick(int(labels.size())))]);
        const double amounts[] = {-10, -5, -0.0, 0, 3, 8, -1e-9, 1e9, -2.5, 2.5};
        o.montant = amounts[pick(10)];
        o.montantTva = amounts[pick(10)] / 10;
        o.date = CPMakeDate(SInt16(1 + pick(28)), SInt16(1 + pick(12)), SInt16(2023 + pick(2))) + pick(86400);
        o.datePointe = pick(2) ? 0 : o.date + pick(3) * 86400;
        o.header.creation = o.date - pick(5) * 3600 * 7;
        o.header.modification = o.date + pick(5) * 3600 * 7;
        o.categorie = CPResID(pick(5));
        o.mode = CPResID(pick(5));
        o.tva = CPResID(pick(5));
        o.virementId = CPResID(pick(5));
        o.affectation = CPResID(pick(5));
        o.titre = CPResID(pick(5));
        o.mois = CPMonth(1 + pick(12));
        o.status = UInt8(pick(3));
        o.isATitre = UInt8(pick(2));
        o.quantity = pick(5) - 2;
        o.note = pick(2);
        o.pj = pick(2);
        SetText(row.sop.libelle, labels[size_t(pick(int(labels.size())))]);
        row.sop.montant = amounts[pick(10)];
        row.sop.montantTva = amounts[pick(10)] / 10;
        row.sop.categorie = CPResID(pick(5));
        row.sop.mois = CPMonth(1 + pick(12));
        rows.push_back(row);
    }
    const auto compare = [](const Row& a, const Row& b, int key) {
        if (a.sub && b.sub)
            return CompareSousOperations(a.account, a.op, a.sop, b.account, b.op, b.sop, key);
        if (a.sub)
            return CompareSousOpWithOperation(a.account, a.op, a.sop, b.account, b.op, key);
        if (b.sub)
            return CompareOperationWithSousOp(a.account, a.op, b.account, b.op, b.sop, key);
        return CompareOperations(a.account, a.op, b.account, b.op, key);
    };
    for (int key = -1; key <= kSortKeyCount; ++key) {
        OperationSortKeys keys;
        std::vector<OperationSortKeys::Cell> cells;
        for (const Row& row : rows)
            cells.push_back(keys.Make(row.account, row.op, row.sub ? &row.sop : nullptr, key));
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = 0; j < rows.size(); ++j)
                ASSERT_EQ(Sign(keys.Compare(cells[i], cells[j])), Sign(compare(rows[i], rows[j], key)))
                    << "key " << key << ", rows " << i << " and " << j;
    }
}

// A sort over many rows puts their leading words in order and leaves the rows whose words
// are equal to the whole comparison: the order is the stable sort of the rows by their
// two keys, either way, at any count (the radix passes of small and of large counts, the
// words narrowed one way or the other), whatever the rows share. Rows equal on both keys
// keep their order; labels differ after their sixteenth character, by accents, by case,
// or are empty; references are missing or named; amounts of any size and sign.
TEST(OperationOrdering, LeadsPutInOrderAsTheStableSortOfTheKeys)
{
    CPDateZoneHold zone;
    const std::vector<std::string> labels = {
        "Virement permanent 12", "Virement permanent 9", "Virement permanent", "Virement permanez",
        "Virement permanent 12 bis", "Virement permanent 12 ter",
        "Opération d'un libellé assez long 2", "Opération d'un libellé assez long 10", "Opératio", "Opération 12",
        "Opération 120", "Opérations", "OPÉRATION 12", "éte", "Été", "ete", "ETE", "été", "", "a", "A", "à", "Zoo"};
    const double amounts[] = {-10, -5, -0.0, 0, 3, 8, -1e-9, 1e9, -2.5, 2.5, -123456.78, 0.01};
    struct Keys {
        int key1;
        bool up1;
        int key2;
        bool up2;
    };
    const Keys table[] = {
        {kSortLibelle, true, kSortDate, true},       {kSortLibelle, false, kSortMontant, true},
        {kSortMontant, true, kSortMontant, false},   {kSortMontant, false, kSortLibelle, true},
        {kSortCategorie, true, kSortLibelle, false}, {kSortDate, false, kSortStatus, true},
        {kSortNoPiece, true, kSortCategorie, false}, {kSortStatus, true, kSortDate, false},
    };
    for (const size_t count : {size_t(2), size_t(60), size_t(5000)}) {
        std::mt19937 random{unsigned(count)};
        const auto pick = [&](size_t n) { return size_t(random() % unsigned(n)); };
        std::vector<Operation> ops;
        for (size_t i = 0; i < count; ++i) {
            Operation o = Base();
            SetText(o.libelle, labels[pick(labels.size())]);
            SetText(o.noPiece, labels[pick(labels.size())].substr(0, 12));
            o.montant = amounts[pick(std::size(amounts))];
            // Few days at small counts: rows equal on both keys.
            o.date = CPMakeDate(SInt16(1 + pick(count < 100 ? 2 : 28)), 3, 2024) + SInt32(pick(2) * 3600);
            o.categorie = CPResID(pick(4));
            o.status = UInt8(pick(3));
            ops.push_back(o);
        }
        for (const Keys& k : table) {
            OperationSortKeys keys;
            std::vector<OperationSortKeys::Cell> first, second;
            for (const Operation& o : ops) {
                first.push_back(keys.Make(&gA, o, nullptr, k.key1));
                second.push_back(keys.Make(&gA, o, nullptr, k.key2));
            }
            const auto compare = [&](UInt32 a, UInt32 b) {
                SInt32 result = keys.Compare(first[a], first[b]);
                if (result != 0)
                    return k.up1 ? result : -result;
                result = keys.Compare(second[a], second[b]);
                return k.up2 ? result : -result;
            };
            std::vector<UInt32> expected(count);
            for (size_t i = 0; i < count; ++i)
                expected[i] = UInt32(i);
            std::stable_sort(expected.begin(), expected.end(), [&](UInt32 a, UInt32 b) { return compare(a, b) < 0; });
            std::vector<OperationSortKeys::Lead> leads, room;
            for (size_t i = 0; i < count; ++i)
                leads.push_back(OperationSortKeys::LeadOf(first[i], OperationSortKeys::IsTextKey(k.key1), k.up1,
                                                          second[i], OperationSortKeys::IsTextKey(k.key2), k.up2,
                                                          UInt32(i)));
            OperationSortKeys::SortLeads(leads, room, [&](UInt32 a, UInt32 b) {
                const SInt32 result = compare(a, b);
                return result != 0 ? result < 0 : a < b;
            });
            std::vector<UInt32> order;
            for (const OperationSortKeys::Lead& l : leads)
                order.push_back(l.at);
            EXPECT_EQ(order, expected) << count << " rows, keys " << k.key1 << "/" << k.key2;
        }
    }
}

// The radix passes alone: words drawn from few values or from all, in the high or the low
// word or both, at counts that take either width of pass, come in the order of their words,
// those equal in the order given.
TEST(OperationOrdering, LeadWordsSortStably)
{
    struct Draw {
        const char* what;
        std::function<UInt64(std::mt19937_64&)> hi, lo;
    };
    const Draw draws[] = {
        {"both from all values", [](std::mt19937_64& r) { return r(); }, [](std::mt19937_64& r) { return r(); }},
        {"hi equal, lo from all", [](std::mt19937_64&) { return UInt64(7); }, [](std::mt19937_64& r) { return r(); }},
        {"hi from a few, lo from all", [](std::mt19937_64& r) { return UInt64(r() % 5) << 60; },
         [](std::mt19937_64& r) { return r(); }},
        {"hi from all, lo from a few", [](std::mt19937_64& r) { return r(); },
         [](std::mt19937_64& r) { return r() % 3; }},
        {"both from a few, far apart", [](std::mt19937_64& r) { return (r() % 3) * 0x0100000000000001ULL; },
         [](std::mt19937_64& r) { return (r() % 3) * 0x8000000000000001ULL; }},
        {"all equal", [](std::mt19937_64&) { return UInt64(1); }, [](std::mt19937_64&) { return UInt64(2); }},
    };
    for (const Draw& draw : draws)
        for (const size_t count : {size_t(1), size_t(3), size_t(300), size_t(6000)}) {
            std::mt19937_64 random(count);
            std::vector<OperationSortKeys::Lead> leads, room;
            for (size_t i = 0; i < count; ++i) {
                const UInt64 hi = draw.hi(random);
                leads.push_back({hi, draw.lo(random), UInt32(i)});
            }
            std::vector<OperationSortKeys::Lead> expected = leads;
            std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
                return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
            });
            const std::vector<OperationSortKeys::Lead> given = leads;
            OperationSortKeys::SortLeads(leads, room, [&](UInt32 a, UInt32 b) {
                return given[a].hi != given[b].hi ? given[a].hi < given[b].hi
                                                  : (given[a].lo != given[b].lo ? given[a].lo < given[b].lo : a < b);
            });
            ASSERT_EQ(leads.size(), count);
            for (size_t i = 0; i < count; ++i)
                ASSERT_EQ(leads[i].at, expected[i].at) << draw.what << ", " << count << " leads, at " << i;
        }
}
