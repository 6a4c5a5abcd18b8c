#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/CPDebugLog.h"
#include "core/CPHandle.h"
#include "records/ZEBSelectionCriteria.h"
#include "tests/support/RecordBytes.h"
#include "tests/records/SelectionAccount.h"
#include "tests/support/ScriptedServices.h"

namespace {

using namespace ZEBSelectionTest;

const CPDataEncoding kBig = CPDataEncoding::BigEndian();

Bytes HandleBytes(Handle h)
{
    const UInt32 n = CPGetHandleSize(h);
    return n ? Bytes(reinterpret_cast<uint8_t*>(*h), reinterpret_cast<uint8_t*>(*h) + n) : Bytes();
}

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

Operation Op(double amount, const char* label = "", DataID number = 2)
{
    Operation op;
    op.montant = amount;
    P(label).CopyTo(op.libelle);
    op.header.dataID = number;
    return op;
}

// The list a writer built, owned by the test.
struct List {
    explicit List(ZEBCriteriaWriter& w) : handle(w.Release()) {}
    ~List() { DisposeHandle(handle); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    Handle handle;
};

// The subjects of the criteria of a list, in order.
std::vector<UInt16> Subjects(Handle list, const CPDataEncoding& format = kBig)
{
    std::vector<UInt16> out;
    ZEBCriteriaReader::ForEach(list, format, [&](const CPTaggedEntryHeader& e, UInt32) { out.push_back(e.tag); });
    return out;
}

CPTaggedEntryHeader FirstEntry(Handle list, const CPDataEncoding& format, UInt32& position)
{
    CPTaggedEntryHeader entry{};
    CPTaggedHeader header;
    CPTaggedRecord::ReadHeader(list, format, header, position);
    CPTaggedRecord::ReadEntryHeader(list, format, position, entry);
    return entry;
}

} // namespace

class SelectionCriteria : public ServicesTest {
protected:
    SelectionAccount account;

    bool Match(Handle list, const Operation& op, const CPDataEncoding& format = kBig)
    {
        return MatchOperation(account, op, list, format);
    }
};

TEST_F(SelectionCriteria, AnEmptyListIsFourBytesAndMeetsEverything)
{
    ZEBCriteriaWriter w(kBig);
    w.AddStatus(true, true, true);
    w.AddAmount(kZEBBoundNone, kZEBAmountAny, 0, 0);
    w.AddDates(kZEBCriterionDate, kZEBBoundNone, P(""), P(""));
    const Boolean allMonths[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    w.AddMonths(allMonths);
    w.AddLabel(P(""), 1);
    w.AddSousOperations();   // nothing to search in sub-operations
    List list(w);
    EXPECT_EQ(HandleBytes(list.handle), (Bytes{0, 0, 0, 0}));
    EXPECT_TRUE(Match(list.handle, Op(-12.5, "quoi que ce soit")));
    EXPECT_FALSE(MatchOperation(account, Op(1), nullptr, kBig));
}

TEST_F(SelectionCriteria, StatusesWriteTheSelectedOneOrTheOneLeftOut)
{
    {
        ZEBCriteriaWriter w(kBig);
        w.AddStatus(true, true, false);
        List list(w);
        // One criterion: and, 1005, negative, equal; a byte value 2.
        EXPECT_EQ(HandleBytes(list.handle),
                  (Bytes{0, 0, 0, 1, 0, 0, 0x03, 0xED, 1, 1, 0, 5, 0, 0, 0, 1, 2}));
        UInt32 position = 0;
        const CPTaggedEntryHeader entry = FirstEntry(list.handle, kBig, position);
        bool planned = false, committed = false, reconciled = true;
        ZEBCriteriaReader::ReadStatus(list.handle, kBig, entry, position, planned, committed, reconciled);
        EXPECT_TRUE(planned);
        EXPECT_TRUE(committed);
        EXPECT_FALSE(reconciled);

        Operation op = Op(10);
        for (UInt8 status : {0, 1, 2}) {
            op.status = status;
            EXPECT_EQ(Match(list.handle, op), status != 2) << int(status);
        }
    }
    {
        ZEBCriteriaWriter w(kBig);
        w.AddStatus(false, false, true);
        List list(w);
        EXPECT_EQ(HandleBytes(list.handle),
                  (Bytes{0, 0, 0, 1, 0, 0, 0x03, 0xED, 0, 1, 0, 5, 0, 0, 0, 1, 2}));
        Operation op = Op(10);
        op.status = 2;
        EXPECT_TRUE(Match(list.handle, op));
        op.status = 0;
        EXPECT_FALSE(Match(list.handle, op));
    }
}

TEST_F(SelectionCriteria, AmountsByModeAndType)
{
    struct Case {
        SInt16 mode, type;
        double minimum, maximum;
        UInt16 subject;
        std::vector<std::pair<double, bool>> amounts;
    };
    const Case cases[] = {
        // Debits up to 50: the signed range -50..0.
        {kZEBBoundAtMost, kZEBAmountDebits, -50, 0, kZEBCriterionAmount, {{-20, true}, {-50, true}, {-80, false}, {20, false}}},
        // Any amount equal to 100: the absolute amount.
        {kZEBBoundEqual, kZEBAmountAny, 100, 0, kZEBCriterionAbsAmount, {{-100, true}, {100, true}, {99.99, false}}},
        {kZEBBoundEqual, kZEBAmountAny, -100, 0, kZEBCriterionAmount, {{-100, true}, {100, false}}},
        {kZEBBoundNone, kZEBAmountCredits, 0, 0, kZEBCriterionAmount, {{5, true}, {0, true}, {-5, false}}},
        {kZEBBoundNone, kZEBAmountDebits, 0, 0, kZEBCriterionAmount, {{-5, true}, {5, false}}},
        {kZEBBoundAtLeast, kZEBAmountDebits, -50, 0, kZEBCriterionAmount, {{-60, true}, {-50, true}, {-40, false}}},
        {kZEBBoundAtMost, kZEBAmountCredits, 30, 0, kZEBCriterionAmount, {{0, true}, {30, true}, {31, false}, {-1, false}}},
        {kZEBBoundNotBetween, kZEBAmountAny, 10, 20, kZEBCriterionAbsAmount, {{15, false}, {-15, false}, {25, true}, {10, false}}},
        {kZEBBoundBetween, kZEBAmountAny, -20, 20, kZEBCriterionAmount, {{-20, true}, {19.99, true}, {20.01, false}}},
        {kZEBBoundAtMost, kZEBAmountAny, 30, 0, kZEBCriterionAbsAmount, {{-20, true}, {30, true}, {40, false}}},
        {kZEBBoundDifferent, kZEBAmountCredits, 12.34, 0, kZEBCriterionAmount, {{12.34, false}, {12.35, true}}},
    };
    for (const CPDataEncoding format : {kBig, CPDataEncoding::Native()}) {
        for (const Case& c : cases) {
            ZEBCriteriaWriter w(format);
            w.AddAmount(c.mode, c.type, c.minimum, c.maximum);
            List list(w);
            EXPECT_EQ(Subjects(list.handle, format), std::vector<UInt16>{c.subject}) << c.mode << "/" << c.type;
            for (auto [amount, met] : c.amounts)
                EXPECT_EQ(Match(list.handle, Op(amount), format), met)
                    << "mode " << c.mode << " type " << c.type << " amount " << amount;
        }
    }
}

TEST_F(SelectionCriteria, AmountBoundsAreRoundedToTheGroupsDecimals)
{
    ZEBCriteriaWriter w(kBig);
    w.AddBounds(kZEBCriterionAmount, kZEBBoundEqual, kZEBValueCents, w.CentsData(10.4), {}, true);
    List list(w);
    account.decimals = 0;
    EXPECT_TRUE(Match(list.handle, Op(10)));
    account.decimals = 2;
    EXPECT_FALSE(Match(list.handle, Op(10)));
    EXPECT_TRUE(Match(list.handle, Op(10.4)));
}

// Decoding an amount criterion and writing it again gives the same criterion: a filter
// opened and saved again keeps its meaning.
TEST_F(SelectionCriteria, AmountCriteriaReadBackToTheSameList)
{
    struct Case {
        SInt16 mode, type;
        double minimum, maximum;
    };
    const Case cases[] = {
        {kZEBBoundAtMost, kZEBAmountDebits, -50, 0},   {kZEBBoundAtLeast, kZEBAmountDebits, -50, 0},
        {kZEBBoundNone, kZEBAmountDebits, 0, 0},       {kZEBBoundBetween, kZEBAmountDebits, -100, -50},
        {kZEBBoundNotBetween, kZEBAmountDebits, -100, -50},
        {kZEBBoundAtMost, kZEBAmountCredits, 30, 0},   {kZEBBoundAtLeast, kZEBAmountCredits, 30, 0},
        {kZEBBoundNone, kZEBAmountCredits, 0, 0},      {kZEBBoundBetween, kZEBAmountCredits, 10, 20},
        {kZEBBoundEqual, kZEBAmountAny, 100, 0},       {kZEBBoundAtMost, kZEBAmountAny, -30, 0},
        {kZEBBoundAtLeast, kZEBAmountAny, -30, 0},     {kZEBBoundBetween, kZEBAmountAny, -20, 20},
        {kZEBBoundNotBetween, kZEBAmountAny, 10, 20},  {kZEBBoundDifferent, kZEBAmountAny, -5, 0},
    };
    for (const Case& c : cases) {
        ZEBCriteriaWriter first(kBig);
        first.AddAmount(c.mode, c.type, c.minimum, c.maximum);
        List written(first);

        SInt16 mode = kZEBBoundNone, type = kZEBAmountAny;
        double minimum = 0, maximum = 0;
        UInt32 position = 0;
        const CPTaggedEntryHeader entry = FirstEntry(written.handle, kBig, position);
        mode = ZEBCriteriaReader::ReadAmountBounds(written.handle, kBig, entry, position, minimum, maximum);
        if (entry.tag == kZEBCriterionAmount)
            ZEBCriteriaReader::InferAmountType(mode, type, minimum, maximum);

        ZEBCriteriaWriter second(kBig);
        second.AddAmount(mode, type, minimum, maximum);
        List rewritten(second);
        EXPECT_EQ(HandleBytes(rewritten.handle), HandleBytes(written.handle))
            << "mode " << c.mode << " type " << c.type << " read as " << mode << "/" << type;
    }
}

TEST_F(SelectionCriteria, PlainDatesAreStoredAsDatesExpressionsAsTexts)
{
    Operation op = Op(-10, "Loyer");
    op.date = CPMakeDate(15, 3, 2024);
    {
        ZEBCriteriaWriter w(kBig);
        w.AddDates(kZEBCriterionDate, kZEBBoundBetween, P("01/03/24"), P("31/03/24"));
        List list(w);
        UInt32 position = 0;
        const CPTaggedEntryHeader entry = FirstEntry(list.handle, kBig, position);
        EXPECT_EQ(entry.value.type, kCPTaggedPair);
        Str255 minimum, maximum;
        EXPECT_EQ(ZEBCriteriaReader::ReadTextBounds(list.handle, kBig, entry, position, minimum, maximum, 31),
                  kZEBBoundBetween);
        EXPECT_EQ(PString(minimum).ToUTF8(), "01/03/2024");
        EXPECT_EQ(PString(maximum).ToUTF8(), "31/03/2024");
        EXPECT_TRUE(Match(list.handle, op));
        op.date = CPMakeDate(1, 4, 2024);
        EXPECT_FALSE(Match(list.handle, op));
    }
    {
        // A date expression is evaluated at every test: "today" follows the clock.
        ZEBCriteriaWriter w(kBig);
        w.AddDates(kZEBCriterionDate, kZEBBoundEqual, P("Date()"), P(""));
        List list(w);
        UInt32 position = 0;
        const CPTaggedEntryHeader entry = FirstEntry(list.handle, kBig, position);
        EXPECT_EQ(entry.value.type, kZEBValueText);
        services.SetNow(2024, 3, 15);
        op.date = CPMakeDate(15, 3, 2024);
        EXPECT_TRUE(Match(list.handle, op));
        services.SetNow(2024, 3, 16);
        EXPECT_FALSE(Match(list.handle, op));
    }
}

TEST_F(SelectionCriteria, StoredDatesReadBackWithTheirCenturyAndWriteTheSameEntry)
{
    // Written again from what was read, 1940 must stay 1940 (a two-digit year reads 2040).
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"12/05/1940", "12/05/1940"}, {"31/12/2039", "31/12/2039"}, {"01/01/2021", "01/01/2021"}};
    for (const Case& c : cases) {
        ZEBCriteriaWriter w(kBig);
        w.AddDates(kZEBCriterionDate, kZEBBoundAtLeast, P(c.typed), P(""));
        List list(w);
        UInt32 position = 0;
        const CPTaggedEntryHeader entry = FirstEntry(list.handle, kBig, position);
        ASSERT_EQ(entry.value.type, kZEBValueDate) << c.typed;
        Str255 minimum, maximum;
        ASSERT_EQ(ZEBCriteriaReader::ReadTextBounds(list.handle, kBig, entry, position, minimum, maximum, 31),
                  kZEBBoundAtLeast);
        EXPECT_EQ(PString(minimum).ToUTF8(), c.shown);
        ZEBCriteriaWriter again(kBig);
        again.AddDates(kZEBCriterionDate, kZEBBoundAtLeast, minimum, P(""));
        List second(again);
        EXPECT_EQ(HandleBytes(second.handle), HandleBytes(list.handle)) << c.typed;
    }
}

TEST_F(SelectionCriteria, TheDateTestLogsOnlyToTheDebugLog)
{
    ZEBCriteriaWriter w(kBig);
    w.AddDates(kZEBCriterionDate, kZEBBoundAtLeast, P("01/01/24"), P(""));
    List list(w);
    Operation op = Op(-10, "Pharmacie Dupont");
    op.date = CPMakeDate(5, 2, 2024);

    EXPECT_TRUE(Match(list.handle, op));
    EXPECT_TRUE(services.logLines.empty());

    CPDebugLogScope debug(true);
    EXPECT_TRUE(Match(list.handle, op));
    ASSERT_EQ(services.logLines.size(), 1u);
    EXPECT_EQ(services.logLines[0], "Selection comparing dates : 05/02/24 - 01/01/24 for libelle Pharmacie Dupont");
}

TEST_F(SelectionCriteria, LabelPartsMatchAnyOrEvery)
{
    const PString label = P("loyer¬EDF");
    struct Case {
        const char* text;
        bool any, every;
    };
    const Case cases[] = {
        {"Loyer de mars", true, false},
        {"Facture ÉDF", true, false},
        {"LOYER + edf", true, true},
        {"Courses", false, false},
    };
    for (UInt8 op : {UInt8(1), UInt8(0)}) {
        ZEBCriteriaWriter w(kBig);
        w.AddLabel(label, op);
        List list(w);
        for (const Case& c : cases)
            EXPECT_EQ(Match(list.handle, Op(-1, c.text)), op ? c.any : c.every) << c.text << " op " << int(op);

        UInt32 position = 0;
        const CPTaggedEntryHeader entry = FirstEntry(list.handle, kBig, position);
        Str255 read;
        UInt8 readOp = 9;
        ZEBCriteriaReader::ReadLabel(list.handle, kBig, entry, position, read, readOp);
        EXPECT_EQ(PString(read), label);
        EXPECT_EQ(readOp, op);
    }
}

TEST_F(SelectionCriteria, LabelSplitting)
{
    struct Case {
        const char* label;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"a¬¬b", {"a", "¬b"}},
        {"¬a¬b¬", {"¬a", "b"}},
        {"x\ry¬z", {"xy", "z"}},
        {"  loyer ", {"  loyer "}},   // no separator: the whole label
    };
    for (const Case& c : cases) {
        ZEBCriteriaWriter w(CPDataEncoding::Native());
        w.AddLabel(P(c.label), 1);
        List list(w);
        std::vector<std::string> parts;
        ZEBCriteriaReader::ForEach(list.handle, CPDataEncoding::Native(), [&](const CPTaggedEntryHeader& e, UInt32 p) {
            EXPECT_EQ(e.argB, kZEBCompareContains);
            if (e.value.type != kCPTaggedList) {
                Str255 t;
                CPTaggedRecord::ReadStringValue(list.handle, CPDataEncoding::Native(), p, e.value, t);
                parts.push_back(PString(t).ToUTF8());
                return;
            }
            CPTaggedListHeader h;
            CPTaggedRecord::ReadListHeader(list.handle, CPDataEncoding::Native(), p, h);
            for (UInt16 k = 0; k < h.count; ++k) {
                CPTaggedValueHeader v;
                CPTaggedRecord::ReadValueHeader(list.handle, CPDataEncoding::Native(), p, v);
                Str255 t;
                CPTaggedRecord::ReadStringValue(list.handle, CPDataEncoding::Native(), p, v, t);
                parts.push_back(PString(t).ToUTF8());
            }
        });
        EXPECT_EQ(parts, c.parts) << c.label;
    }
    // The surrounding blanks of a searched text do not count; a blank text finds nothing.
    EXPECT_TRUE(CompareTexts(P("Le loyer"), P("  loyer "), kZEBCompareContains));
    EXPECT_FALSE(CompareTexts(P("Le loyer"), P("   "), kZEBCompareContains));
}

TEST_F(SelectionCriteria, ChequeNumbersCompareBySizeUnlessSearchedByPart)
{
    struct Case {
        SInt16 mode;
        const char *minimum, *maximum;
        std::vector<std::pair<const char*, bool>> cheques;
    };
    const Case cases[] = {
        {kZEBBoundBetween, "95", "120", {{"100", true}, {"95", true}, {"130", false}, {"1000", false}}},
        {kZEBBoundAtLeast, "1", "", {{"120", true}, {"1000", true}, {"200", false}}},
        {kZEBBoundAtMost, "00", "", {{"1200", true}, {"1201", false}}},
        {kZEBBoundEqual, "0042", "", {{"42", false}, {"0042", true}}},
    };
    for (const Case& c : cases) {
        ZEBCriteriaWriter w(kBig);
        w.AddTexts(kZEBCriterionCheque, c.mode, P(c.minimum), P(c.maximum), kZEBChequeTextWidth);
        List list(w);
        for (auto [cheque, met] : c.cheques) {
            Operation op = Op(-10);
            P(cheque).CopyTo(op.noCheque);
            EXPECT_EQ(Match(list.handle, op), met) << c.mode << " " << cheque;
        }
    }
}

TEST_F(SelectionCriteria, CategoriesByNameAcrossAccounts)
{
    SelectionAccount::AddNamed(account.categories, 5, "Loyer");
    SelectionAccount::AddNamed(account.categories, 6, "Énergie");
    SelectionAccount::AddNamed(account.categories, 7, "Supprimée");

    account.categories.Remove(7);
    ZEBCriteriaWriter w(kBig);
    w.AddNames(kZEBCriterionCategory, {5, 0, 7, 6}, &account.categories);
    List list(w);

    Operation op = Op(-10);
    for (auto [category, met] : {std::pair{ResID(5), true}, {ResID(6), true}, {ResID(0), true}, {ResID(9), false}}) {
        op.categorie = category;
        EXPECT_EQ(Match(list.handle, op), met) << category;
    }

    // Another account knows the same names under other ids, and not one of them.
    SelectionAccount other;
    SelectionAccount::AddNamed(other.categories, 20, "Énergie");
    SelectionAccount::AddNamed(other.categories, 21, "Loyer");
    SelectionAccount::AddNamed(other.categories, 22, "Supprimée");
    op.categorie = 20;
    EXPECT_TRUE(MatchOperation(other, op, list.handle, kBig));
    op.categorie = 22;   // the name was not written: its category had gone
    EXPECT_FALSE(MatchOperation(other, op, list.handle, kBig));

    std::vector<ResID> ids;
    UInt32 position = 0;
    const CPTaggedEntryHeader entry = FirstEntry(list.handle, kBig, position);
    ZEBCriteriaReader::ReadNames(list.handle, kBig, entry, position, &other.categories, ids);
    EXPECT_EQ(ids, (std::vector<ResID>{21, 0, 20}));

    // A category deleted after the list was written fails the criterion.
    other.categories.Remove(21);
    op.categorie = 21;
    EXPECT_FALSE(MatchOperation(other, op, list.handle, kBig));
    ids.clear();
    ZEBCriteriaReader::ReadNames(list.handle, kBig, entry, position, &other.categories, ids);
    EXPECT_EQ(ids, (std::vector<ResID>{0, 20}));
}

TEST_F(SelectionCriteria, OneIdWritesOneText)
{
    SelectionAccount::AddNamed(account.modes, 3, "Chèque");
    ZEBCriteriaWriter w(kBig);
    w.AddNames(kZEBCriterionMode, {3}, &account.modes);
    w.AddNames(kZEBCriterionCategory, {44}, &account.categories);   // gone: nothing
    List list(w);
    EXPECT_EQ(Subjects(list.handle), std::vector<UInt16>{kZEBCriterionMode});
    UInt32 position = 0;
    EXPECT_EQ(FirstEntry(list.handle, kBig, position).value.type, kZEBValueText);
    Operation op = Op(-10);
    op.mode = 3;
    EXPECT_TRUE(Match(list.handle, op));
    op.mode = 0;
    EXPECT_FALSE(Match(list.handle, op));
}

TEST_F(SelectionCriteria, MonthsSelectedAreAList)
{
    Boolean months[12] = {};
    months[0] = months[11] = 1;
    ZEBCriteriaWriter w(kBig);
    w.AddMonths(months);
    List list(w);
    Operation op = Op(-10);
    for (UInt16 m = 1; m <= 12; ++m) {
        op.mois = m;
        EXPECT_EQ(Match(list.handle, op), m == 1 || m == 12) << m;
    }
    UInt32 position = 0;
    const CPTaggedEntryHeader entry = FirstEntry(list.handle, kBig, position);
    Boolean read[12];
    std::memset(read, 1, sizeof read);
    ZEBCriteriaReader::ReadMonths(list.handle, kBig, entry, position, read);
    EXPECT_EQ(0, std::memcmp(read, months, sizeof months));
}

TEST_F(SelectionCriteria, AnOperationIsMetThroughOneOfItsSubOperations)
{
    SelectionAccount::AddNamed(account.categories, 5, "Loyer");
    SelectionAccount::AddNamed(account.categories, 6, "Courses");
    ZEBCriteriaWriter w(kBig);
    w.AddNames(kZEBCriterionCategory, {5}, &account.categories);
    w.AddAmount(kZEBBoundAtMost, kZEBAmountDebits, -500, 0);
    w.AddSousOperations();
    List list(w);
    EXPECT_EQ(Subjects(list.handle),
              (std::vector<UInt16>{kZEBCriterionCategory, kZEBCriterionAmount, kZEBCriterionSousOperations}));

    Operation op = Op(-300, "Virement", 4);
    op.categorie = 6;
    SousOperation first, second;
    first.categorie = 6;
    first.montant = -100;
    second.categorie = 5;
    second.montant = -200;
    EXPECT_FALSE(Match(list.handle, op));   // no sub-operation yet
    account.subs[4] = {first};
    EXPECT_FALSE(Match(list.handle, op));
    account.subs[4] = {first, second};
    EXPECT_TRUE(Match(list.handle, op));

    // Stripped of its sub-operation criterion, the list tests the operation alone and
    // each sub-operation alone.
    const Bytes before = HandleBytes(list.handle);
    EXPECT_TRUE(IncludesSousOperations(list.handle, kBig));
    EXPECT_EQ(Subjects(list.handle), (std::vector<UInt16>{kZEBCriterionCategory, kZEBCriterionAmount}));
    EXPECT_FALSE(Match(list.handle, op));
    EXPECT_TRUE(MatchSousOperation(account, op, second, list.handle, kBig));
    EXPECT_FALSE(MatchSousOperation(account, op, first, list.handle, kBig));
    const Bytes stripped = HandleBytes(list.handle);
    EXPECT_LT(stripped.size(), before.size());
    EXPECT_FALSE(IncludesSousOperations(list.handle, kBig));
    EXPECT_EQ(HandleBytes(list.handle), stripped);
}

TEST_F(SelectionCriteria, SubOperationTestsTheirOwnFieldsAndTheParentsOthers)
{
    SelectionAccount::AddNamed(account.rates, 2, "20 %");
    ZEBCriteriaWriter w(kBig);
    const std::vector<UInt8> rate = w.TextData(P("20 %"));
    w.AddCriterion(kCPTaggedAnd, kZEBCriterionVATRate, false, kZEBCompareEqual,
                   CPTaggedRecord::NewValue(kZEBValueText, rate.data(), UInt32(rate.size()), kBig));
    w.AddStatus(false, true, false);
    List list(w);

    Operation op = Op(-120);
    op.status = 1;
    SousOperation sop;
    sop.tva = 2;
    EXPECT_TRUE(MatchSousOperation(account, op, sop, list.handle, kBig));
    op.status = 2;   // the status is the parent's
    EXPECT_FALSE(MatchSousOperation(account, op, sop, list.handle, kBig));
    // An operation passes a sub-operation criterion it has no field for.
    op.status = 1;
    EXPECT_TRUE(Match(list.handle, op));
}

TEST_F(SelectionCriteria, TheFieldsBothHaveAreTheSubOperationsOwn)
{
    SelectionAccount::AddNamed(account.categories, 5, "Loyer");
    SelectionAccount::AddNamed(account.allocations, 7, "Maison");
    struct Case {
        const char* name;
        void (*write)(ZEBCriteriaWriter&, SelectionAccount&);
        void (*meet)(Operation&, SousOperation&, bool met);
    };
    const Case cases[] = {
        {"label", [](ZEBCriteriaWriter& w, SelectionAccount&) { w.AddLabel(P("loyer"), 1); },
         [](Operation& op, SousOperation& sop, bool met) {
             P(met ? "Courses" : "Loyer").CopyTo(op.libelle);
             P(met ? "Loyer" : "Courses").CopyTo(sop.libelle);
         }},
        {"amount",
         [](ZEBCriteriaWriter& w, SelectionAccount&) { w.AddAmount(kZEBBoundAtMost, kZEBAmountDebits, -50, 0); },
         [](Operation& op, SousOperation& sop, bool met) {
             op.montant = met ? -80 : -20;
             sop.montant = met ? -20 : -80;
         }},
        {"absolute amount",
         [](ZEBCriteriaWriter& w, SelectionAccount&) { w.AddAmount(kZEBBoundEqual, kZEBAmountAny, 100, 0); },
         [](Operation& op, SousOperation& sop, bool met) {
             op.montant = met ? -99 : -100;
             sop.montant = met ? -100 : -99;
         }},
        {"category",
         [](ZEBCriteriaWriter& w, SelectionAccount& a) { w.AddNames(kZEBCriterionCategory, {5}, &a.categories); },
         [](Operation& op, SousOperation& sop, bool met) {
             op.categorie = met ? 0 : 5;
             sop.categorie = met ? 5 : 0;
         }},
        {"allocation",
         [](ZEBCriteriaWriter& w, SelectionAccount& a) { w.AddNames(kZEBCriterionAllocation, {7}, &a.allocations); },
         [](Operation& op, SousOperation& sop, bool met) {
             op.affectation = met ? 0 : 7;
             sop.affectation = met ? 7 : 0;
         }},
        {"month",
         [](ZEBCriteriaWriter& w, SelectionAccount&) {
             static const Boolean march[12] = {0, 0, 1};
             w.AddMonths(march);
         },
         [](Operation& op, SousOperation& sop, bool met) {
             op.mois = met ? 4 : 3;
             sop.mois = met ? 3 : 4;
         }},
    };
    for (const Case& c : cases) {
        ZEBCriteriaWriter w(kBig);
        c.write(w, account);
        List list(w);
        for (bool met : {true, false}) {
            Operation op = Op(-1);
            SousOperation sop;
            c.meet(op, sop, met);
            EXPECT_EQ(MatchSousOperation(account, op, sop, list.handle, kBig), met) << c.name;
            EXPECT_EQ(Match(list.handle, op), !met) << c.name;
        }
    }
}

TEST_F(SelectionCriteria, IdListHandles)
{
    EXPECT_EQ(ZEBNewIdList({}), nullptr);
    EXPECT_TRUE(ZEBIdListToVector(nullptr).empty());
    Handle h = ZEBNewIdList({4, 0, -3});
    EXPECT_EQ(CPGetHandleSize(h), 8u);
    EXPECT_EQ(ZEBIdListToVector(h), (std::vector<ResID>{4, 0, -3}));
    DisposeHandle(h);
}

TEST_F(SelectionCriteria, AmountCriteriaByKindOperatorAndBoundsToEntryAndBackToFields)
{
    // What the editor gives (kind, operator, signed bounds), the entry written, and the
    // fields read back from it.
    struct Case {
        SInt16 kind, op;
        double min, max;
        UInt16 tag;
        UInt8 negate, comparison, valueType;
        double storedMin, storedMax;
        SInt16 readKind, readOp;
        double readMin, readMax;
    };
    const Case cases[] = {
        // "Dépense" between 10 and 50 (bounds as the editor keeps them: negative).
        {2, 4, -50, -10, 1002, 0, 0, kCPTaggedPair, -50, -10, 2, 4, -50, -10},
        // "Montant" between 10 and 50: the absolute amount.
        {1, 4, 10, 50, 1008, 0, 0, kCPTaggedPair, 10, 50, 1, 4, 10, 50},
        // "Dépense" with no bound: every expense (at most 0).
        {2, 1, 0, 0, 1002, 1, 2, kZEBValueCents, 0, 0, 2, 1, 0, 0},
        // "Recette" with no bound: every income.
        {3, 1, 0, 0, 1002, 0, 3, kZEBValueCents, 0, 0, 3, 1, 0, 0},
        // "Dépense" of at least 20 typed: at most -20 signed, read as kind 2 operator 6.
        {2, 6, -20, 0, 1002, 1, 2, kZEBValueCents, -20, 0, 2, 6, -20, 0},
        // "Recette" of at most 30: the pair 0..30.
        {3, 7, 30, 0, 1002, 0, 0, kCPTaggedPair, 0, 30, 3, 7, 30, 0},
        // "Montant" equal to 100.
        {1, 2, 100, 0, 1008, 0, 1, kZEBValueCents, 100, 0, 1, 2, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " op " << c.op << " " << c.min << ".." << c.max);
        ZEBCriteriaWriter w(kBig);
        w.AddAmount(c.op, c.kind, c.min, c.max);
        List list(w);
        UInt32 position = 0;
        const CPTaggedEntryHeader entry = FirstEntry(list.handle, kBig, position);
        EXPECT_EQ(entry.tag, c.tag);
        EXPECT_EQ(entry.argA, c.negate);
        EXPECT_EQ(entry.argB, c.comparison);
        EXPECT_EQ(entry.value.type, c.valueType);
        double min = 0, max = 0;
        SInt16 op = ZEBCriteriaReader::ReadAmountBounds(list.handle, kBig, entry, position, min, max);
        EXPECT_DOUBLE_EQ(min, c.storedMin);
        if (c.valueType == kCPTaggedPair) {
            EXPECT_DOUBLE_EQ(max, c.storedMax);
        }
        SInt16 kind = kZEBAmountAny;
        if (entry.tag == kZEBCriterionAmount)
            ZEBCriteriaReader::InferAmountType(op, kind, min, max);
        EXPECT_EQ(kind, c.readKind);
        EXPECT_EQ(op, c.readOp);
        if (op != kZEBBoundNone) {
            EXPECT_DOUBLE_EQ(min, c.readMin);
            if (op == kZEBBoundBetween || op == kZEBBoundNotBetween) {
                EXPECT_DOUBLE_EQ(max, c.readMax);
            }
        }
    }
    // "Montant" between 10 and 50 meets incomes and expenses of 10 to 50 alike.
    ZEBCriteriaWriter w(kBig);
    w.AddAmount(4, 1, 10, 50);
    List list(w);
    for (auto [amount, met] : {std::pair{-30.0, true}, {30.0, true}, {-50.0, true}, {-9.99, false}, {51.0, false}})
        EXPECT_EQ(Match(list.handle, Op(amount)), met) << amount;
}
