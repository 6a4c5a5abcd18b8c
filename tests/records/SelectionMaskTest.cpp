#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/CPHandle.h"
#include "records/ZEBSelectionCriteria.h"
#include "records/ZEBSelectionMask.h"
#include "tests/support/RecordBytes.h"
#include "tests/records/SelectionAccount.h"
#include "tests/support/ScriptedServices.h"

namespace {

const CPDataEncoding kBig = CPDataEncoding::BigEndian();

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

Bytes HandleBytes(Handle h)
{
    const UInt32 n = CPGetHandleSize(h);
    return n ? Bytes(reinterpret_cast<uint8_t*>(*h), reinterpret_cast<uint8_t*>(*h) + n) : Bytes();
}

Operation Op(double amount, const char* label = "", DataID number = 2)
{
    Operation op;
    op.montant = amount;
    P(label).CopyTo(op.libelle);
    op.header.dataID = number;
    return op;
}

// The record's bytes with the six list handles blanked, and the lists themselves.
Bytes PlainBytes(const ZEBSelectionMask& m)
{
    Bytes b(sizeof m);
    std::memcpy(b.data(), &m, sizeof m);
    for (size_t offset : {offsetof(ZEBSelectionMask, modes), offsetof(ZEBSelectionMask, categories),
                          offsetof(ZEBSelectionMask, affectations), offsetof(ZEBSelectionMask, tauxTVA),
                          offsetof(ZEBSelectionMask, tiers), offsetof(ZEBSelectionMask, affaires)})
        std::memset(b.data() + offset, 0, sizeof(Handle));
    return b;
}

// A set whose lookups fail, as a damaged storage would.
class FailingSet : public CPResourceSet {
public:
    explicit FailingSet(CPResourceStorage* storage) : CPResourceSet(storage, 'CATE', -1) {}
    bool Exists(ResID) override { throw CPException(eofErr); }
    bool ExistsNamed(ConstStr255Param) override { throw CPException(eofErr); }
};

} // namespace

class SelectionMask : public ServicesTest {
protected:
    SelectionAccount account;

    // Encodes with the account's sets; the test owns the list.
    Bytes Encode(const ZEBSelectionMask& m)
    {
        Handle h = nullptr;
        EXPECT_TRUE(m.EncodeForAccount(h, kBig, account));
        Bytes b = HandleBytes(h);
        DisposeHandle(h);
        return b;
    }
    bool Match(const ZEBSelectionMask& m, const Operation& op)
    {
        Handle h = nullptr;
        EXPECT_TRUE(m.EncodeForAccount(h, kBig, account));
        CPStackHandle owner(h);
        return ZEBSelectionMask::MatchOperation(account, op, h, kBig);
    }
    ZEBSelectionMask RoundTrip(const ZEBSelectionMask& m)
    {
        Handle h = nullptr;
        EXPECT_TRUE(m.EncodeForAccount(h, kBig, account));
        CPStackHandle owner(h);
        ZEBSelectionMask read;
        EXPECT_TRUE(read.DecodeForAccount(h, kBig, account));
        return read;
    }
};

TEST_F(SelectionMask, AResetMaskIsAnEmptyListThatMeetsEverything)
{
    ZEBSelectionMask m;
    EXPECT_EQ(Encode(m), (Bytes{0, 0, 0, 0}));
    Operation op = Op(-42.5, "n'importe quoi");
    op.status = 2;
    EXPECT_TRUE(Match(m, op));

    // It reads back as the defaults, sub-operation search included.
    ZEBSelectionMask read;
    read.sousOps = 0;
    read.montantMode = 5;
    const ZEBSelectionMask fresh;
    Handle empty = CPTaggedRecord::NewRecord(kBig);
    CPStackHandle owner(empty);
    EXPECT_TRUE(read.DecodeForAccount(empty, kBig, account));
    EXPECT_EQ(PlainBytes(read), PlainBytes(fresh));
}

TEST_F(SelectionMask, PlannedAndCommittedAreOneNegatedStatusCriterion)
{
    ZEBSelectionMask m;
    m.pointe = 0;
    m.sousOps = 0;
    EXPECT_EQ(Encode(m), (Bytes{0, 0, 0, 1, 0, 0, 0x03, 0xED, 1, 1, 0, 5, 0, 0, 0, 1, 2}));
    const ZEBSelectionMask read = RoundTrip(m);
    EXPECT_TRUE(read.prevu);
    EXPECT_TRUE(read.engage);
    EXPECT_FALSE(read.pointe);
    EXPECT_FALSE(read.sousOps);
    EXPECT_EQ(PlainBytes(read), PlainBytes(m));

    // With the sub-operation search, the list is searched again in the sub-operations.
    m.sousOps = 1;
    Handle h = nullptr;
    ASSERT_TRUE(m.EncodeForAccount(h, kBig, account));
    CPStackHandle owner(h);
    std::vector<UInt16> subjects;
    ZEBCriteriaReader::ForEach(h, kBig, [&](const CPTaggedEntryHeader& e, UInt32) { subjects.push_back(e.tag); });
    EXPECT_EQ(subjects, (std::vector<UInt16>{kZEBCriterionStatus, kZEBCriterionSousOperations}));
    EXPECT_TRUE(RoundTrip(m).sousOps);
}

TEST_F(SelectionMask, DebitsAndAnyAmounts)
{
    ZEBSelectionMask m;
    m.montantType = kZEBAmountDebits;
    m.montantMode = kZEBBoundAtMost;
    m.montantMin = -50;
    m.sousOps = 0;
    // A range -50..0 (limits included) on the signed amount.
    Image range(4 + 12 + 2 + 2 * 14);
    range.BE16(2, 1).U8(5, 0).BE16(6, 1002).U8(11, 2).BE32(12, 30);
    range.U8(17, 1).U8(19, 11).BE32(20, 8).BEDouble(24, -5000).U8(33, 11).BE32(34, 8).BEDouble(38, 0);
    EXPECT_EQ(Encode(m), range.bytes);
    EXPECT_TRUE(Match(m, Op(-20)));
    EXPECT_FALSE(Match(m, Op(-80)));
    EXPECT_FALSE(Match(m, Op(20)));
    const ZEBSelectionMask read = RoundTrip(m);
    EXPECT_EQ(read.montantType, kZEBAmountDebits);
    EXPECT_EQ(read.montantMode, kZEBBoundAtMost);
    EXPECT_EQ(double(read.montantMin), -50);

    m.montantType = kZEBAmountAny;
    m.montantMode = kZEBBoundEqual;
    m.montantMin = 100;
    EXPECT_TRUE(Match(m, Op(-100)));
    EXPECT_TRUE(Match(m, Op(100)));
    EXPECT_FALSE(Match(m, Op(-100.5)));
}

TEST_F(SelectionMask, LabelAlternatives)
{
    ZEBSelectionMask m;
    P("loyer¬EDF").CopyTo(m.libelle);
    m.libelleOperator = 1;
    EXPECT_TRUE(Match(m, Op(-500, "LOYER avril")));
    EXPECT_TRUE(Match(m, Op(-80, "Prélèvement Édf")));
    EXPECT_FALSE(Match(m, Op(-80, "Gaz")));
    m.libelleOperator = 0;
    EXPECT_FALSE(Match(m, Op(-500, "LOYER avril")));
    EXPECT_TRUE(Match(m, Op(-580, "loyer et edf")));
    const ZEBSelectionMask read = RoundTrip(m);
    EXPECT_EQ(PString(read.libelle), PString(m.libelle));
    EXPECT_EQ(read.libelleOperator, 0);
}

TEST_F(SelectionMask, AnOperationIsMetThroughItsSecondSubOperation)
{
    SelectionAccount::AddNamed(account.categories, 5, "Loyer");
    SelectionAccount::AddNamed(account.categories, 6, "Divers");
    ZEBSelectionMask m;
    m.categories = ZEBNewIdList({5});
    Operation op = Op(-900, "Virement", 8);
    op.categorie = 6;
    SousOperation first, second;
    first.categorie = 6;
    second.categorie = 5;
    account.subs[8] = {first, second};
    EXPECT_TRUE(Match(m, op));
    m.sousOps = 0;
    EXPECT_FALSE(Match(m, op));
}

TEST_F(SelectionMask, EveryCriterionReadsBack)
{
    SelectionAccount::AddNamed(account.categories, 5, "Loyer");
    SelectionAccount::AddNamed(account.allocations, 3, "Maison");
    SelectionAccount::AddNamed(account.modes, 2, "Chèque");
    SelectionAccount::AddNamed(account.modes, 4, "Carte");
    ZEBSelectionMask m;
    m.prevu = 0;
    m.montantType = kZEBAmountCredits;
    m.montantMode = kZEBBoundBetween;
    m.montantMin = 10;
    m.montantMax = 20.5;
    m.dateMode = kZEBBoundBetween;
    P("01/01/2024").CopyTo(m.dateMin);
    P("31/12/2024").CopyTo(m.dateMax);
    m.categories = ZEBNewIdList({5, 0});
    m.affectations = ZEBNewIdList({3});
    m.modes = ZEBNewIdList({4, 2});
    std::memset(m.mois, 0, sizeof m.mois);
    m.mois[2] = m.mois[5] = 1;
    m.chequeMode = kZEBBoundAtLeast;
    P("12").CopyTo(m.chequeMin);
    m.datePointeMode = kZEBBoundAtMost;
    P("FinM()").CopyTo(m.datePointeMin);
    m.releveMode = kZEBBoundNotBetween;
    P("3").CopyTo(m.releveMin);
    P("7").CopyTo(m.releveMax);
    P("loyer").CopyTo(m.libelle);

    const Bytes first = Encode(m);
    ZEBSelectionMask read = RoundTrip(m);
    EXPECT_EQ(PlainBytes(read), PlainBytes(m));
    EXPECT_EQ(ZEBIdListToVector(read.categories), (std::vector<ResID>{5, 0}));
    EXPECT_EQ(ZEBIdListToVector(read.affectations), (std::vector<ResID>{3}));
    EXPECT_EQ(ZEBIdListToVector(read.modes), (std::vector<ResID>{4, 2}));
    EXPECT_EQ(Encode(read), first);

    // A mode renamed since: it reads back without it and is no longer tested.
    PString renamed = P("CB");
    account.modes.Rename(4, renamed);
    Handle h = nullptr;
    ASSERT_TRUE(m.EncodeForAccount(h, kBig, account));
    CPStackHandle owner(h);
    PString again = P("Carte");
    account.modes.Rename(4, again);
    ZEBSelectionMask reread;
    ASSERT_TRUE(reread.DecodeForAccount(h, kBig, account));
    EXPECT_EQ(ZEBIdListToVector(reread.modes), (std::vector<ResID>{2}));
}

TEST_F(SelectionMask, ADeletedCategoryIsDroppedAndFailsTheTest)
{
    SelectionAccount::AddNamed(account.categories, 5, "Loyer");
    SelectionAccount::AddNamed(account.categories, 6, "Impôts");
    ZEBSelectionMask m;
    m.categories = ZEBNewIdList({5, 6});
    m.sousOps = 0;
    Handle h = nullptr;
    ASSERT_TRUE(m.EncodeForAccount(h, kBig, account));
    CPStackHandle owner(h);
    account.categories.Remove(6);

    ZEBSelectionMask read;
    ASSERT_TRUE(read.DecodeForAccount(h, kBig, account));
    EXPECT_EQ(ZEBIdListToVector(read.categories), (std::vector<ResID>{5}));
    Operation op = Op(-10);
    op.categorie = 6;
    EXPECT_FALSE(ZEBSelectionMask::MatchOperation(account, op, h, kBig));
    op.categorie = 5;
    EXPECT_TRUE(ZEBSelectionMask::MatchOperation(account, op, h, kBig));
}

TEST_F(SelectionMask, AnInvalidListLeavesTheMaskUntouched)
{
    ZEBSelectionMask m;
    P("garde").CopyTo(m.libelle);
    m.categories = ZEBNewIdList({9});
    const Bytes before = PlainBytes(m);
    EXPECT_FALSE(m.DecodeForAccount(nullptr, kBig, account));
    const unsigned char junk[] = {0, 1, 0, 2, 0, 0, 0x03, 0xE8, 0, 1, 0, 9, 0, 0, 0, 40};
    CPStackHandle bad(junk, sizeof junk);
    EXPECT_FALSE(m.DecodeForAccount(bad.GetHandle(), kBig, account));
    EXPECT_EQ(PlainBytes(m), before);
    EXPECT_EQ(ZEBIdListToVector(m.categories), (std::vector<ResID>{9}));
}

TEST_F(SelectionMask, AFailingSetFailsTheEncoding)
{
    FailingSet failing(&account.storage);
    ZEBSelectionMask m;
    m.categories = ZEBNewIdList({5});
    Handle h = reinterpret_cast<Handle>(&m);   // untouched on failure
    EXPECT_FALSE(m.Encode(h, kBig, &failing, nullptr, nullptr));
    EXPECT_EQ(h, reinterpret_cast<Handle>(&m));
    EXPECT_THROW(DisposeHandle(m.EncodeCriteria(kBig, &failing, nullptr, nullptr)), CPException);
}

TEST_F(SelectionMask, TheGroupsSetsTranslateTheSameWay)
{
    // The group's master sets: here another account's, under other ids.
    SelectionAccount group;
    SelectionAccount::AddNamed(account.categories, 5, "Loyer");
    SelectionAccount::AddNamed(group.categories, 300, "Loyer");
    ZEBSelectionMask m;
    m.categories = ZEBNewIdList({5});
    Handle h = nullptr;
    ASSERT_TRUE(m.EncodeForAccount(h, kBig, account));
    CPStackHandle owner(h);
    ZEBSelectionMask read;
    ASSERT_TRUE(read.DecodeForGroup(h, kBig, group));
    EXPECT_EQ(ZEBIdListToVector(read.categories), (std::vector<ResID>{300}));
    Handle again = nullptr;
    ASSERT_TRUE(read.EncodeForGroup(again, kBig, group));
    CPStackHandle againOwner(again);
    EXPECT_EQ(HandleBytes(again), HandleBytes(h));
}

namespace {

// The date (1000, two texts), cheque (1004) and statement (1007) entries of one mask;
// width is the data length of each text value (0: as long as the text).
Bytes TextCriteriaImage(size_t dateWidth, size_t chequeWidth, size_t statementWidth)
{
    const std::string dates[2] = {"01/03/2024", "FinM(4)"};
    const std::string cheques[2] = {"12", "1234567"};
    const std::string statement = "3";
    auto width = [](size_t fixed, const std::string& s) { return fixed ? fixed : s.size() + 1; };
    const size_t date0 = width(dateWidth, dates[0]), date1 = width(dateWidth, dates[1]);
    const size_t cheque0 = width(chequeWidth, cheques[0]), cheque1 = width(chequeWidth, cheques[1]);
    const size_t statementSize = width(statementWidth, statement);
    const size_t size = 4 + (12 + 2 + 12 + date0 + date1) + (12 + 2 + 12 + cheque0 + cheque1) + (12 + statementSize);
    Image image(size);
    image.BE16(2, 3);
    size_t at = 4;
    auto pairEntry = [&](UInt16 tag, const std::string texts[2], size_t first, size_t second) {
        image.BE16(at + 2, tag).U8(at + 7, kCPTaggedPair).BE32(at + 8, UInt32(2 + 12 + first + second));
        image.U8(at + 13, 1);
        at += 14;
        image.U8(at + 1, kZEBValueText).BE32(at + 2, UInt32(first)).Text(at + 6, texts[0]);
        at += 6 + first;
        image.U8(at + 1, kZEBValueText).BE32(at + 2, UInt32(second)).Text(at + 6, texts[1]);
        at += 6 + second;
    };
    pairEntry(kZEBCriterionDate, dates, date0, date1);
    pairEntry(kZEBCriterionCheque, cheques, cheque0, cheque1);
    image.BE16(at + 2, kZEBCriterionStatement).U8(at + 5, kZEBCompareEqual);
    image.U8(at + 7, kZEBValueText).BE32(at + 8, UInt32(statementSize)).Text(at + 12, statement);
    return image.bytes;
}

ZEBSelectionMask TextCriteriaMask()
{
    ZEBSelectionMask m;
    m.sousOps = 0;
    m.dateMode = kZEBBoundBetween;
    P("01/03/2024").CopyTo(m.dateMin);
    P("FinM(4)").CopyTo(m.dateMax);
    m.chequeMode = kZEBBoundBetween;
    P("12").CopyTo(m.chequeMin);
    P("1234567").CopyTo(m.chequeMax);
    m.releveMode = kZEBBoundEqual;
    P("3").CopyTo(m.releveMin);
    return m;
}

} // namespace

TEST_F(SelectionMask, TextCriteriaAreStoredInTheirFieldWidths)
{
    // Dates in 32 bytes, cheque numbers in 8, statements in 6: length byte, characters,
    // zeros up to the width (a seven-character cheque number fills its field exactly).
    const ZEBSelectionMask m = TextCriteriaMask();
    EXPECT_BYTES(Encode(m), TextCriteriaImage(32, 8, 6));

    // Longer texts are cut to the width less the length byte.
    ZEBCriteriaWriter w(kBig);
    w.AddTexts(kZEBCriterionStatement, kZEBBoundEqual, P("1234567"), P(""), kZEBStatementTextWidth);
    Handle h = w.Release();
    CPStackHandle owner(h);
    Image statement(4 + 12 + 6);
    statement.BE16(2, 1).BE16(6, kZEBCriterionStatement).U8(9, kZEBCompareEqual).U8(11, kZEBValueText);
    statement.BE32(12, 6).Text(16, "12345");
    EXPECT_BYTES(HandleBytes(h), statement.bytes);
}

TEST_F(SelectionMask, UnpaddedTextCriteriaOfEarlierFilesReadTheSame)
{
    const ZEBSelectionMask m = TextCriteriaMask();
    for (const Bytes& stored : {TextCriteriaImage(0, 0, 0), TextCriteriaImage(32, 8, 6)}) {
        Handle h = CPNewHandle(UInt32(stored.size()));
        CPStackHandle owner(h);
        std::memcpy(*h, stored.data(), stored.size());
        ZEBSelectionMask read;
        read.sousOps = 0;
        ASSERT_TRUE(read.DecodeForAccount(h, kBig, account)) << stored.size();
        EXPECT_EQ(PlainBytes(read), PlainBytes(m)) << stored.size();
        // Written again, the record takes the padded form.
        EXPECT_BYTES(Encode(read), TextCriteriaImage(32, 8, 6));

        Operation op = Op(-10);
        services.SetNow(2024, 3, 10);
        op.date = CPMakeDate(15, 4, 2024);
        P("345").CopyTo(op.noCheque);
        P("3").CopyTo(op.releve);
        EXPECT_TRUE(ZEBSelectionMask::MatchOperation(account, op, h, kBig)) << stored.size();
        op.date = CPMakeDate(2, 5, 2024);
        EXPECT_FALSE(ZEBSelectionMask::MatchOperation(account, op, h, kBig)) << stored.size();
    }
}
