// The matcher of a criteria list read once answers as the tests over the list's bytes,
// for every kind of criterion, over operations with and without sub-operations, inside
// and outside a walk, in both byte orders and for damaged lists.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/CPHandle.h"
#include "core/formats/CPTaggedRecord.h"
#include "records/ZEBSelectionCriteria.h"
#include "records/ZEBSelectionMask.h"
#include "records/ZEBSelectionMatcher.h"
#include "tests/records/SelectionAccount.h"
#include "tests/support/ScriptedServices.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

struct Line {
    double amount;
    const char* label;
    ResID category;
    ResID allocation;
    ResID mode;
    UInt8 status;
    CPMonth month;
    const char* cheque;
    const char* statement;
    SInt16 day;
};

Operation MakeOp(const Line& l, DataID number)
{
    Operation op;
    op.header.dataID = number;
    op.montant = l.amount;
    P(l.label).CopyTo(op.libelle);
    op.categorie = l.category;
    op.affectation = l.allocation;
    op.mode = l.mode;
    op.status = l.status;
    op.mois = l.month;
    P(l.cheque).CopyTo(op.noCheque);
    P(l.statement).CopyTo(op.releve);
    op.date = CPMakeDate(l.day, SInt16(l.month), 2024);
    return op;
}

SousOperation MakeSop(double amount, ResID category, ResID allocation, ResID rate, double vat, const char* label)
{
    SousOperation sop;
    sop.montant = amount;
    sop.categorie = category;
    sop.affectation = allocation;
    sop.tva = rate;
    sop.montantTva = vat;
    P(label).CopyTo(sop.libelle);
    return sop;
}

using Build = std::function<void(ZEBCriteriaWriter&, SelectionAccount&)>;

struct Case {
    const char* name;
    Build build;
};

} // namespace

class SelectionMatcher : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        for (SelectionAccount* a : {&account, &little}) {
            SelectionAccount::AddNamed(a->categories, 5, "Loyer");
            SelectionAccount::AddNamed(a->categories, 6, "Courses");
            SelectionAccount::AddNamed(a->categories, 7, "Électricité");
            SelectionAccount::AddNamed(a->allocations, 3, "Maison");
            SelectionAccount::AddNamed(a->allocations, 4, "Voiture");
            SelectionAccount::AddNamed(a->modes, 1, "Chèque");
            SelectionAccount::AddNamed(a->modes, 2, "Carte");
            SelectionAccount::AddNamed(a->rates, 2, "20 %");
        }
        const Line lines[] = {
            {-50, "Loyer janvier", 5, 3, 1, 2, 1, "1234", "12", 10},
            {-30, "Supermarché", 6, 0, 2, 0, 2, "", "", 5},
            {2000, "Salaire", 0, 3, 0, 1, 1, "", "3", 31},
            {-120.5, "Courses et loyer", 6, 4, 2, 1, 3, "77", "12", 20},
            {-300, "Virement partagé", 7, 0, 1, 2, 6, "0012", "", 15},
            {0, "", 99, 99, 99, 0, 12, "", "", 1},
        };
        DataID number = 1;
        for (const Line& l : lines)
            ops.push_back(MakeOp(l, number++));
        // Splits: the fourth and the fifth operations.
        for (SelectionAccount* a : {&account, &little}) {
            a->subs[4] = {MakeSop(-100, 6, 3, 2, -16.67, "Courses"), MakeSop(-20.5, 5, 0, 0, 0, "Loyer part")};
            a->subs[5] = {MakeSop(-300, 7, 4, 2, -50, "Électricité")};
        }
    }

    // The matcher and the bytes' tests agree on every operation and sub-operation,
    // outside a walk and inside one; answers how many operations it took.
    int Agree(Handle list, const CPDataEncoding& format, SelectionAccount& source, const std::string& name)
    {
        const ZEBSelectionMatcher matcher(list, format);
        int met = 0;
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1)
                matcher.BeginWalk();
            for (int twice = 0; twice < 2; ++twice)
                for (const Operation& op : ops) {
                    const bool expected = ZEBSelectionTest::MatchOperation(source, op, list, format);
                    EXPECT_EQ(matcher.MatchOperation(source, op), expected)
                        << name << " pass " << pass << " operation " << +UInt32{op.header.dataID};
                    met += expected && pass == 0 && twice == 0 ? 1 : 0;
                    const DataID number = op.header.dataID;
                    auto subs = source.subs.find(number);
                    if (subs == source.subs.end())
                        continue;
                    for (const SousOperation& sop : subs->second)
                        EXPECT_EQ(matcher.MatchSousOperation(source, op, sop),
                                  ZEBSelectionTest::MatchSousOperation(source, op, sop, list, format))
                            << name << " pass " << pass << " sub-operation of " << +UInt32{op.header.dataID};
                }
            if (pass == 1)
                matcher.EndWalk();
        }
        return met;
    }

    SelectionAccount account{CPDataEncoding::BigEndian()};
    SelectionAccount little{CPDataEncoding::Native()};
    std::vector<Operation> ops;
};

TEST_F(SelectionMatcher, EveryKindOfCriterionAnswersAsTheListsBytes)
{
    const std::vector<Case> cases = {
        {"empty", [](ZEBCriteriaWriter&, SelectionAccount&) {}},
        {"status", [](ZEBCriteriaWriter& w, SelectionAccount&) { w.AddStatus(false, true, false); }},
        {"two statuses", [](ZEBCriteriaWriter& w, SelectionAccount&) { w.AddStatus(true, false, true); }},
        {"amount at most", [](ZEBCriteriaWriter& w, SelectionAccount&) {
             w.AddAmount(kZEBBoundAtMost, kZEBAmountDebits, -100, 0);
         }},
        {"amount between", [](ZEBCriteriaWriter& w, SelectionAccount&) {
             w.AddAmount(kZEBBoundBetween, kZEBAmountAny, -200, 100);
         }},
        {"amount not between", [](ZEBCriteriaWriter& w, SelectionAccount&) {
             w.AddAmount(kZEBBoundNotBetween, kZEBAmountAny, -60, 0);
         }},
        {"amount different", [](ZEBCriteriaWriter& w, SelectionAccount&) {
             w.AddAmount(kZEBBoundDifferent, kZEBAmountAny, -30, 0);
         }},
        {"credits", [](ZEBCriteriaWriter& w, SelectionAccount&) {
             w.AddAmount(kZEBBoundAtLeast, kZEBAmountCredits, 10, 0);
         }},
        {"plain dates", [](ZEBCriteriaWriter& w, SelectionAccount&) {
             w.AddDates(kZEBCriterionDate, kZEBBoundBetween, P("01/01/2024"), P("29/02/2024"));
         }},
        {"date formula", [](ZEBCriteriaWriter& w, SelectionAccount&) {
             w.AddDates(kZEBCriterionDate, kZEBBoundAtLeast, P("aujourdhui-365"), P(""));
         }},
        {"reconciled date", [](ZEBCriteriaWriter& w, SelectionAccount&) {
             w.AddDates(kZEBCriterionReconciledDate, kZEBBoundAtMost, P("31/01/2024"), P(""));
         }},
        {"one category", [](ZEBCriteriaWriter& w, SelectionAccount& a) {
             w.AddNames(kZEBCriterionCategory, {5}, &a.categories);
         }},
        {"categories or none", [](ZEBCriteriaWriter& w, SelectionAccount& a) {
             w.AddNames(kZEBCriterionCategory, {0, 6, 7}, &a.categories);
         }},
        {"allocation", [](ZEBCriteriaWriter& w, SelectionAccount& a) {
             w.AddNames(kZEBCriterionAllocation, {3}, &a.allocations);
         }},
        {"modes", [](ZEBCriteriaWriter& w, SelectionAccount& a) { w.AddNames(kZEBCriterionMode, {1}, &a.modes); }},
        {"months", [](ZEBCriteriaWriter& w, SelectionAccount&) {
             Boolean months[12] = {true, false, true, false, false, true, false, false, false, false, false, false};
             w.AddMonths(months);
         }},
        {"label", [](ZEBCriteriaWriter& w, SelectionAccount&) { w.AddLabel(P("loyer"), 0); }},
        {"label parts, any", [](ZEBCriteriaWriter& w, SelectionAccount&) { w.AddLabel(P("salaire¬courses"), 1); }},
        {"label parts, every", [](ZEBCriteriaWriter& w, SelectionAccount&) { w.AddLabel(P("courses¬loyer"), 0); }},
        {"cheques", [](ZEBCriteriaWriter& w, SelectionAccount&) {
             w.AddTexts(kZEBCriterionCheque, kZEBBoundBetween, P("12"), P("1300"), kZEBChequeTextWidth);
         }},
        {"statements", [](ZEBCriteriaWriter& w, SelectionAccount&) {
             w.AddTexts(kZEBCriterionStatement, kZEBBoundEqual, P("12"), P(""), kZEBStatementTextWidth);
         }},
        {"category and amount through sub-operations", [](ZEBCriteriaWriter& w, SelectionAccount& a) {
             w.AddNames(kZEBCriterionCategory, {5}, &a.categories);
             w.AddAmount(kZEBBoundAtMost, kZEBAmountDebits, -10, 0);
             w.AddSousOperations();
         }},
        {"VAT rate and amount", [](ZEBCriteriaWriter& w, SelectionAccount&) {
             const std::vector<UInt8> rate = w.TextData(P("20 %"));
             w.AddCriterion(kCPTaggedAnd, kZEBCriterionVATRate, false, kZEBCompareEqual,
                            CPTaggedRecord::NewValue(kZEBValueText, rate.data(), UInt32(rate.size()), CPDataEncoding::BigEndian()));
             const std::vector<UInt8> cents = w.CentsData(-20);
             w.AddCriterion(kCPTaggedOr, kZEBCriterionVATAmount, true, kZEBCompareGreaterOrEqual,
                            CPTaggedRecord::NewValue(kZEBValueCents, cents.data(), UInt32(cents.size()), CPDataEncoding::BigEndian()));
             w.AddSousOperations();
         }},
        {"or, and not, negated", [](ZEBCriteriaWriter& w, SelectionAccount&) {
             const std::vector<UInt8> month = w.ShortData(1);
             w.AddCriterion(kCPTaggedAndNot, kZEBCriterionMonth, false, kZEBCompareEqual,
                            CPTaggedRecord::NewValue(kZEBValueShort, month.data(), UInt32(month.size()), CPDataEncoding::BigEndian()));
             const std::vector<UInt8> status = {2};
             w.AddCriterion(kCPTaggedOr, kZEBCriterionStatus, true, kZEBCompareEqual,
                            CPTaggedRecord::NewValue(kZEBValueByte, status.data(), 1, CPDataEncoding::BigEndian()));
             const std::vector<UInt8> id = w.ShortData(7);
             w.AddCriterion(kCPTaggedAnd, kZEBCriterionCategory, true, kZEBCompareEqual,
                            CPTaggedRecord::NewValue(kZEBValueResID, id.data(), UInt32(id.size()), CPDataEncoding::BigEndian()));
         }},
    };
    int some = 0;
    for (const Case& c : cases)
        for (SelectionAccount* source : {&account, &little}) {
            const CPDataEncoding format = source == &account ? CPDataEncoding::BigEndian() : CPDataEncoding::Native();
            ZEBCriteriaWriter w(format);
            c.build(w, *source);
            CPStackHandle list(w.Release());
            const int met = Agree(list.GetHandle(), format, *source, c.name);
            some += met > 0 && met < int(ops.size()) ? 1 : 0;
            // The same list with its sub-operation criterion taken out, as the filters test it.
            if (ZEBSelectionTest::IncludesSousOperations(list.GetHandle(), format))
                Agree(list.GetHandle(), format, *source, std::string(c.name) + " (stripped)");
        }
    // The fixture tells the cases apart: most lists take some operations and not others.
    EXPECT_GE(some, int(cases.size()));
}

TEST_F(SelectionMatcher, DamagedListsAnswerAsTheirBytes)
{
    ZEBCriteriaWriter w(CPDataEncoding::BigEndian());
    w.AddNames(kZEBCriterionCategory, {5, 6}, &account.categories);
    w.AddAmount(kZEBBoundBetween, kZEBAmountAny, -200, 100);
    w.AddLabel(P("courses¬loyer"), 1);
    w.AddSousOperations();
    CPStackHandle whole(w.Release());
    const UInt32 size = CPGetHandleSize(whole.GetHandle());
    // Every cut of the list, and every byte of it changed in turn.
    for (UInt32 cut = 0; cut <= size; ++cut) {
        CPStackHandle part(CPNewHandle(cut));
        if (cut)
            std::memcpy(*part.GetHandle(), *whole.GetHandle(), cut);
        Agree(part.GetHandle(), CPDataEncoding::BigEndian(), account, "cut at " + std::to_string(cut));
    }
    for (UInt32 at = 0; at < size; ++at)
        for (unsigned char value : {0x00, 0x01, 0x02, 0x03, 0x09, 0xFF}) {
            CPStackHandle changed(CPNewHandle(size));
            std::memcpy(*changed.GetHandle(), *whole.GetHandle(), size);
            (*changed.GetHandle())[at] = char(value);
            Agree(changed.GetHandle(), CPDataEncoding::BigEndian(), account,
                  "byte " + std::to_string(at) + " = " + std::to_string(value));
        }
    // No list takes nothing.
    const ZEBSelectionMatcher none(nullptr, CPDataEncoding::BigEndian());
    EXPECT_FALSE(none.HasList());
    EXPECT_FALSE(none.MatchOperation(account, ops[0]));
}

TEST_F(SelectionMatcher, AWalkKeepsItsAnswersUntilItEnds)
{
    ZEBCriteriaWriter w(CPDataEncoding::BigEndian());
    w.AddNames(kZEBCriterionCategory, {5}, &account.categories);
    CPStackHandle list(w.Release());
    const ZEBSelectionMatcher matcher(list.GetHandle(), CPDataEncoding::BigEndian());
    EXPECT_FALSE(matcher.ReadsTexts());
    EXPECT_TRUE(matcher.MatchOperation(account, ops[0]));
    {
        ZEBSelectionWalk walk(matcher);
        EXPECT_TRUE(matcher.MatchOperation(account, ops[0]));
        Str255 other;
        P("Loyers").CopyTo(other);
        account.categories.Rename(5, other);
        EXPECT_TRUE(matcher.MatchOperation(account, ops[0]));   // the walk's answer
    }
    EXPECT_FALSE(matcher.MatchOperation(account, ops[0]));   // the name read again

    ZEBCriteriaWriter labels(CPDataEncoding::BigEndian());
    labels.AddLabel(P("loyer"), 0);
    CPStackHandle byLabel(labels.Release());
    EXPECT_TRUE(ZEBSelectionMatcher(byLabel.GetHandle(), CPDataEncoding::BigEndian()).ReadsTexts());
}

TEST_F(SelectionMatcher, TheTextsReadBesideTheLabelsAreTheChequesAndStatementsOfOperationsOrParts)
{
    struct Case {
        const char* what;
        std::function<void(ZEBSelectionMask&)> set;
        bool texts, beside;
    };
    const Case cases[] = {
        {"nothing", [](ZEBSelectionMask&) {}, false, false},
        {"label, parts too", [](ZEBSelectionMask& m) { P("loyer").CopyTo(m.libelle); }, true, false},
        {"label, operations alone",
         [](ZEBSelectionMask& m) {
             P("loyer").CopyTo(m.libelle);
             m.sousOps = 0;
         },
         true, false},
        {"cheque",
         [](ZEBSelectionMask& m) {
             m.chequeMode = kZEBBoundEqual;
             P("0042").CopyTo(m.chequeMin);
         },
         true, true},
        {"statement",
         [](ZEBSelectionMask& m) {
             m.releveMode = kZEBBoundAtLeast;
             P("12").CopyTo(m.releveMin);
         },
         true, true},
    };
    for (const Case& c : cases) {
        ZEBSelectionMask mask;
        c.set(mask);
        Handle list = nullptr;
        ASSERT_TRUE(mask.EncodeForAccount(list, CPDataEncoding::BigEndian(), account)) << c.what;
        const ZEBSelectionMatcher matcher(list, CPDataEncoding::BigEndian());
        EXPECT_EQ(matcher.ReadsTexts(), c.texts) << c.what;
        EXPECT_EQ(matcher.ReadsTextsBesideLabels(), c.beside) << c.what;
        DisposeHandle(list);
    }
}
