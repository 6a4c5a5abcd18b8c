// The opening's check of the slots (heads read off the disk bytes) and its reading of
// the trailer in place, against a straightforward walk of the closed file's records and
// a recomputation of the curves.

#include "core/files/CPFileSync.h"
#include "tests/account/AccountTestSupport.h"

#include <algorithm>

#include "account/ZEB3CompteFormat.h"
#include "account/ZEBCompteTotaux.h"
#include "records/Montant.h"

namespace {

struct Reference {
    MontantSet total;
    UInt32 live = 0;
    UInt32 highest = 0;
};

// Every slot of a closed file up to its end record, each converted whole.
Reference WalkRecords(const std::string& file)
{
    Reference r;
    for (size_t offset = kZEB3HeaderSize; offset + kZEB3SlotSize <= file.size(); offset += kZEB3SlotSize) {
        Operation op;
        ConvertOperationFromDisk(file.data() + offset, op);
        if (op.header.type == kCompteDataEnd)
            break;
        if (op.header.type != kCompteDataOperation)
            continue;
        const DataID number = op.header.dataID;
        r.highest = std::max<UInt32>(r.highest, number);
        if (!op.header.deleted && number != 0) {
            r.total.AddByStatus(op.status, op.montant);
            ++r.live;
        }
    }
    return r;
}

using Curves = std::vector<std::vector<TresorCumul::Item>>;

Curves CurvesOf(ZEBCompteTotaux& totals)
{
    return {totals.GetBankCurve().Items(), totals.GetRealCurve().Items(), totals.GetFinalCurve().Items()};
}

bool Same(const Curves& a, const Curves& b)
{
    for (size_t c = 0; c < 3; ++c) {
        if (a[c].size() != b[c].size())
            return false;
        for (size_t i = 0; i < a[c].size(); ++i)
            if (a[c][i].date != b[c][i].date || a[c][i].cumul != b[c][i].cumul)
                return false;
    }
    return true;
}

} // namespace

TEST_F(AccountTest, OpeningChecksTheSlotsAsTheirRecordsSay)
{
    {
        auto account = Create();
        std::vector<UInt32> ids;
        for (int i = 0; i < 60; ++i) {
            Operation op = MakeOperation("Op", (i % 7 == 0 ? 1500.25 : -12.37) + i * 0.01, OpStatus(i % 3),
                                         CPMakeDate(SInt16(1 + i % 28), SInt16(1 + i % 12), 2023));
            UInt32 id = 0;
            account->AddOperation(op, id);
            ids.push_back(id);
            if (i % 4 == 0) {
                for (int s = 0; s < 3; ++s) {
                    SousOperation sop = MakeSousOperation(op.montant / 3, 0.5);
                    UInt32 sid = 0;
                    account->AddSousOperation(id, sop, sid);
                    if (s == 1 && i % 8 == 0)
                        account->DeleteSousOperation(id, sid);
                }
            }
        }
        for (size_t k = 3; k < ids.size(); k += 9)
            account->DeleteOperation(ids[k]);   // deleted records stay in their slots
    }
    const Reference r = WalkRecords(FileBytes());
    ASSERT_GT(r.live, 0u);

    Curves fromTrailer;
    {
        auto account = Reopen();
        ZEBCompteTotaux& totals = *account->GetTotaux();
        EXPECT_TRUE(totals.AreCurvesComputed());   // the trailer was taken
        EXPECT_EQ(UInt32(account->CountOperations()), r.live);
        const MontantSet total = account->GetTotal();
        EXPECT_EQ(total.prevu, r.total.prevu);
        EXPECT_EQ(total.engage, r.total.engage);
        EXPECT_EQ(total.pointe, r.total.pointe);
        fromTrailer = CurvesOf(totals);
        totals.ResetAll();
        totals.RecomputeAll();
        EXPECT_TRUE(Same(fromTrailer, CurvesOf(totals)));

        // The next number passes the highest met, deleted records included.
        Operation op = MakeOperation("Suivante", 1, kOpPrevu, CPMakeDate(1, 1, 2024));
        UInt32 id = 0;
        account->AddOperation(op, id);
        // The trailer went with the first change: the file ends with the new slot.
        EXPECT_EQ(FileBytes().size() % kZEB3SlotSize, kZEB3HeaderSize % kZEB3SlotSize);
        Operation back;
        account->GetOperation(id, back);
        EXPECT_GT(UInt32(back.header.dataID), r.highest);
        account->DeleteOperation(id);
    }

    // Trailer totals that no longer match the records: the curves are made again.
    const std::string closed = FileBytes();
    const UInt32 mark = ZEBCompteTotaux::kStreamMark;   // written in host order
    const size_t end = closed.find(std::string(reinterpret_cast<const char*>(&mark), sizeof mark));
    ASSERT_NE(end, std::string::npos);
    std::string tampered = closed;
    const double wrong = 123456.78;
    const size_t totalAt = end + 4 + 2 + 2 + 2, curveAt = totalAt + 3 * 8;
    std::memcpy(tampered.data() + totalAt, &wrong, sizeof wrong);   // total.prevu, host order
    // The first balance of the first curve too, which a trailer taken anyway would show.
    UInt32 items = 0;
    std::memcpy(&items, closed.data() + curveAt, sizeof items);
    ASSERT_GT(items, 0u);
    std::memcpy(tampered.data() + curveAt + 4 + 4, &wrong, sizeof wrong);
    folder.Write("Compte.zebcompte", tampered);
    {
        auto account = Reopen();
        ZEBCompteTotaux& totals = *account->GetTotaux();
        EXPECT_TRUE(Same(fromTrailer, CurvesOf(totals)));
        EXPECT_EQ(UInt32(account->CountOperations()), r.live);
    }
}

// A damaged slot head brings the repair question; declined, nothing is written.
TEST_F(AccountTest, OpeningOffersTheRepairOfADamagedSlotHead)
{
    {
        auto account = Create();
        for (int i = 0; i < 3; ++i) {
            Operation op = MakeOperation("Op", 10, kOpPointe, CPMakeDate(1, 2, 2024));
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
    }
    const std::string good = FileBytes();
    struct Case {
        size_t offset;
        unsigned char byte;
    };
    // The marker of the second slot, then its kind.
    for (const Case& c : {Case{kZEB3HeaderSize + kZEB3SlotSize, 0x00}, Case{kZEB3HeaderSize + kZEB3SlotSize + 4, 9}}) {
        SCOPED_TRACE(c.offset);
        folder.Write("Compte.zebcompte", good);
        Patch(c.offset, {c.byte});
        services.ExpectAsk("Le compte \u00AB\u00A0Compte\u00A0\u00BB est endommagé, le réparer ?", false);
        EXPECT_EQ(TryOpen(), 0);
        EXPECT_EQ(FileBytes(), good.substr(0, c.offset) + char(c.byte) + good.substr(c.offset + 1));   // untouched
    }
}

TEST_F(AccountTest, AnOpeningThatChangesNothingNeverWaitsOnTheDisk)
{
    {
        auto account = Create();
        for (int i = 0; i < 5; ++i) {
            Operation op = MakeOperation(("Op " + std::to_string(i)).c_str(), 10.0 * (i + 1), kOpEngage,
                                         CPMakeDate(SInt16(i + 1), 3, 2024));
            UInt32 id = 0;
            account->AddOperation(op, id);
        }
    }
    {
        // A first opening after the creation may still settle the saved totals.
        auto account = Reopen();
    }
    const std::string data = FileBytes(), side = SideBytes();

    // Opened, every operation read, the totals asked for, closed: no flush, no rename,
    // and both files as they were.
    const CPFileSyncCounts before = CPGetFileSyncCounts();
    {
        auto account = Reopen();
        Operation op;
        UInt32 id = 0;
        int count = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
            ++count;
        EXPECT_EQ(count, 5);
        EXPECT_DOUBLE_EQ(account->GetTotal().engage, 150.0);
    }
    const CPFileSyncCounts after = CPGetFileSyncCounts();
    EXPECT_EQ(after.flushes, before.flushes);
    EXPECT_EQ(after.renames, before.renames);
    EXPECT_EQ(FileBytes(), data);
    EXPECT_EQ(SideBytes(), side);

    // A change is flushed at the close, and reopens with its trailer.
    {
        auto account = Reopen();
        Operation op = MakeOperation("Nouvelle", 5.0, kOpEngage, CPMakeDate(9, 3, 2024));
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    EXPECT_GT(CPGetFileSyncCounts().flushes, after.flushes);
    EXPECT_NE(FileBytes(), data);
    auto account = Reopen();
    EXPECT_EQ(account->CountOperations(), 6);
    EXPECT_TRUE(account->GetTotaux()->AreCurvesComputed());   // the trailer was taken
}
