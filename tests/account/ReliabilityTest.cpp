// A program killed at any moment loses no operation whose addition had returned: every
// state the file can be left in reopens with those operations, and the next opening
// repairs what the kill left.

#include "tests/account/AccountTestSupport.h"

namespace {

struct Live {
    UInt32 id;
    std::string label;
    double amount;
    SInt16 subs;
    bool operator==(const Live&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Live& l)
{
    return os << "{" << l.id << " " << l.label << " " << l.amount << " " << l.subs << "}";
}

std::vector<Live> LiveOperations(ZEBCompte& account)
{
    std::vector<Live> out;
    Operation op;
    UInt32 id = 0;
    for (bool more = account.FirstOperation(op, id); more; more = account.NextOperation(op, id))
        out.push_back({id, PString(op.libelle).ToUTF8(), op.montant, op.sousOpsNbr});
    return out;
}

} // namespace

class ReliabilityTest : public AccountTest {
protected:
    struct Snapshot {
        std::string data;
        std::string side;
        std::vector<Live> live;
    };

    // A history of changes; the file as it stood after each call returned.
    std::vector<Snapshot> Record(std::string& finalOpen)
    {
        std::vector<Snapshot> snapshots;
        auto account = Create();
        auto snap = [&] { snapshots.push_back({FileBytes(), SideBytes(), LiveOperations(*account)}); };
        snap();
        UInt32 ids[6] = {};
        for (int i = 0; i < 6; ++i) {
            Operation op = MakeOperation(("Op " + std::to_string(i)).c_str(), 10.0 * (i + 1),
                                         OpStatus(i % 3), CPMakeDate(SInt16(i + 1), 2, 2024));
            account->AddOperation(op, ids[i]);
            snap();
            if (i % 2 == 1) {
                SousOperation sop = MakeSousOperation(4.0);
                UInt32 sid = 0;
                account->AddSousOperation(ids[i], sop, sid);
                snap();
            }
        }
        Operation op;
        account->GetOperation(ids[2], op);
        op.montant = 99.0;
        account->ModifyOperation(ids[2], op);
        snap();
        account->DeleteOperation(ids[3]);
        snap();
        finalOpen = FileBytes();
        return snapshots;
    }

    // Reopens the file, accepting the repair when it must be asked for.
    std::vector<Live> ReopenAccepting(bool damaged)
    {
        if (damaged)
            services.ExpectAsk("Le compte \u00AB\u00A0Compte\u00A0\u00BB est endommagé, le réparer ?", true).ExpectAlert("Le compte est réparé");
        auto account = Reopen();
        std::vector<Live> live = LiveOperations(*account);
        EXPECT_EQ(account->CountOperations(), live.size());
        double total = 0;
        for (const Live& l : live)
            total += l.amount;
        const MontantSet t = account->GetTotal();
        EXPECT_NEAR(t.prevu + t.engage + t.pointe, total, 1e-9);
        return live;
    }
};

TEST_F(ReliabilityTest, EveryStateAfterACallReturnedReopensWithItsOperations)
{
    std::string finalOpen;
    const std::vector<Snapshot> snapshots = Record(finalOpen);
    for (size_t i = 0; i < snapshots.size(); ++i) {
        SCOPED_TRACE("state " + std::to_string(i));
        folder.Write("Compte.zebcompte", snapshots[i].data);
        folder.Write("Compte.zebcompte.rsrc", snapshots[i].side);
        auto account = Reopen();   // no question: nothing is damaged
        EXPECT_EQ(LiveOperations(*account), snapshots[i].live);
    }
}

TEST_F(ReliabilityTest, CutAtEveryRecordBoundaryKeepsTheRecordsBeforeIt)
{
    std::string full;
    Record(full);
    const std::string side = SideBytes();
    const size_t slots = (full.size() - 512) / 256;
    ASSERT_EQ(full.size(), 512 + slots * 256);

    // The operations each cut must keep: the live ones of the full file before it, with
    // their sub-operation counts as the slots before the cut give them.
    folder.Write("Compte.zebcompte", full);
    const std::vector<Live> all = LiveOperations(*Reopen());

    for (size_t k = 0; k <= slots; ++k) {
        for (size_t extra : {size_t(0), size_t(10), size_t(100)}) {
            if (k == slots && extra != 0)
                continue;
            SCOPED_TRACE("cut after " + std::to_string(k) + " slots + " + std::to_string(extra));
            const size_t cut = 512 + k * 256 + extra;
            folder.Write("Compte.zebcompte", full.substr(0, cut));
            folder.Write("Compte.zebcompte.rsrc", side);
            std::vector<Live> expected;
            for (const Live& l : all)
                if (l.id + 256 <= cut)
                    expected.push_back(l);
            // The header disagrees when live operations were cut, or a slot is cut short.
            const std::vector<Live> live = ReopenAccepting(extra != 0 || expected.size() != all.size());
            ASSERT_EQ(live.size(), expected.size());
            for (size_t j = 0; j < live.size(); ++j) {
                EXPECT_EQ(live[j].id, expected[j].id);
                EXPECT_EQ(live[j].label, expected[j].label);
                EXPECT_DOUBLE_EQ(live[j].amount, expected[j].amount);
                EXPECT_LE(live[j].subs, expected[j].subs);
            }
            // What was repaired opens again without a question, with nothing lost.
            EXPECT_EQ(LiveOperations(*Reopen()), live);
        }
    }
}

TEST_F(ReliabilityTest, CutInsideTheTrailerOnlyLosesTheSavedTotals)
{
    std::string open;
    Record(open);
    const std::string closed = FileBytes();   // Record's account closed with its trailer
    ASSERT_GT(closed.size(), open.size() + 18);
    const std::string side = SideBytes();
    folder.Write("Compte.zebcompte", closed);
    const std::vector<Live> all = LiveOperations(*Reopen());

    for (size_t cut = open.size(); cut <= closed.size(); cut += 7) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        folder.Write("Compte.zebcompte", closed.substr(0, cut));
        folder.Write("Compte.zebcompte.rsrc", side);
        EXPECT_EQ(ReopenAccepting(cut > open.size() && cut < open.size() + 18), all);
    }
}

// A kill between an operation's slot and the header's write leaves a header one write
// behind its slots: the next opening recomputes it without a question. A header further
// behind, or one the slots cannot explain, is still damage.
TEST_F(ReliabilityTest, AHeaderOneWriteBehindItsSlotsIsRecomputedWithoutAQuestion)
{
    struct Case {
        const char* name;
        int change;          // 0 add, 1 modify, 2 delete, 3 two adds, 4 add with a foreign total
        bool asks;
        size_t expectedLive;
    };
    const Case cases[] = {
        {"an addition", 0, false, 4},   {"a change", 1, false, 3},  {"a deletion", 2, false, 2},
        {"two additions", 3, true, 5},  {"an addition with a total the slots do not give", 4, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string header;
        {
            auto account = Create();
            UInt32 ids[3] = {};
            for (int i = 0; i < 3; ++i) {
                Operation op = MakeOperation("Op", -10.0 * (i + 1), kOpEngage, CPMakeDate(SInt16(i + 1), 2, 2024));
                account->AddOperation(op, ids[i]);
            }
            header = FileBytes().substr(0, 512);
            Operation op = MakeOperation("Nouvelle", -7.25, kOpPointe, CPMakeDate(9, 2, 2024));
            UInt32 id = 0;
            switch (c.change) {
            case 0:
            case 4:
                account->AddOperation(op, id);
                break;
            case 1:
                account->GetOperation(ids[1], op);
                op.montant = 55.0;
                account->ModifyOperation(ids[1], op);
                break;
            case 2:
                account->DeleteOperation(ids[0]);
                break;
            case 3:
                account->AddOperation(op, id);
                account->AddOperation(op, id);
                break;
            }
            // The file as a kill leaves it: the slots written, the header not.
            std::string bytes = FileBytes();
            bytes.replace(0, 512, header);
            if (c.change == 4)
                bytes.replace(302, 8, reinterpret_cast<const char*>(BigEndianDouble(-500.0).data()), 8);
            account.reset();
            folder.Write("Compte.zebcompte", bytes);
        }
        std::vector<Live> live = ReopenAccepting(c.asks);
        EXPECT_EQ(live.size(), c.expectedLive);
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
            if (e.path().filename().string().find("endommagé") != std::string::npos)
                left.push_back(e.path().filename().string());
        EXPECT_EQ(left.empty(), !c.asks);
        for (const std::string& name : left)
            std::filesystem::remove(folder.Path(name));
    }
}

// A batch of additions writes its slots as they come and the header once at its end: a
// kill anywhere in it leaves a header that asks for a recomputation and describes the
// slots before the batch's new ones, recomputed at the next opening without a question.
// The same file with an older slot changed, a header total the slots do not give, or a
// header without that request, is still damage.
TEST_F(ReliabilityTest, ABatchOfAdditionsKilledAnywhereIsRecomputedWithoutAQuestion)
{
    std::vector<Snapshot> states;
    size_t headerWrites = 0;
    {
        auto account = Create();
        UInt32 ids[3] = {};
        for (int i = 0; i < 3; ++i) {
            Operation op = MakeOperation("Avant", -10.0 * (i + 1), kOpEngage, CPMakeDate(SInt16(i + 1), 2, 2024));
            account->AddOperation(op, ids[i]);
        }
        std::string header = FileBytes().substr(0, 512);
        auto snap = [&] {
            states.push_back({FileBytes(), SideBytes(), LiveOperations(*account)});
            if (states.back().data.substr(0, 512) != header) {
                header = states.back().data.substr(0, 512);
                ++headerWrites;
            }
        };
        account->BeginHeaderBatch();
        for (int i = 0; i < 4; ++i) {
            Operation op = MakeOperation(("Lot " + std::to_string(i)).c_str(), -1.5 * (i + 1), OpStatus(i % 3),
                                         CPMakeDate(SInt16(i + 1), 3, 2024));
            UInt32 id = 0;
            account->AddOperation(op, id);
            snap();
            if (i == 1) {
                SousOperation sop = MakeSousOperation(-0.5);
                UInt32 sid = 0;
                account->AddSousOperation(id, sop, sid);
                snap();
            }
            if (i == 2) {
                // An older record changed: the header is written before and after it.
                Operation old;
                account->GetOperation(ids[0], old);
                old.montant = -42.0;
                account->ModifyOperation(ids[0], old);
                snap();
            }
        }
        account->EndHeaderBatch();
        snap();
    }
    // The first addition's header (asking), the change's, the end's.
    EXPECT_EQ(headerWrites, 3u);
    ASSERT_EQ(states.size(), 7u);
    for (size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE("state " + std::to_string(i));
        folder.Write("Compte.zebcompte", states[i].data);
        folder.Write("Compte.zebcompte.rsrc", states[i].side);
        EXPECT_EQ(ReopenAccepting(false), states[i].live);
    }
    // After the third addition: the header of the first, then two additions and a
    // sub-operation.
    const Snapshot& cut = states[3];
    ASSERT_NE(cut.data.substr(0, 512), FileBytes().substr(0, 512));
    struct Damage {
        const char* name;
        size_t at;
        std::string bytes;
    };
    const auto amount = [](double d) {
        const std::vector<unsigned char> b = BigEndianDouble(d);
        return std::string(b.begin(), b.end());
    };
    const Damage damages[] = {
        {"an older slot's amount changed", 512 + 124, amount(-99.0)},
        {"a header total the slots do not give", 302, amount(-500.0)},
        {"a header that does not ask for a recomputation", 364, std::string(1, '\0')},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::string bytes = cut.data;
        bytes.replace(d.at, d.bytes.size(), d.bytes);
        folder.Write("Compte.zebcompte", bytes);
        folder.Write("Compte.zebcompte.rsrc", cut.side);
        EXPECT_EQ(ReopenAccepting(true).size(), cut.live.size());
        for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
            if (e.path().filename().string().find("endommagé") != std::string::npos)
                std::filesystem::remove(e.path());
    }
}

// A batch of changes ('CPTE' 20 and 21: an upload's account, an assistant's operations,
// generated ones) that adds operations writes the header twice, whatever their number:
// asking for a recomputation at the first, the whole at the end; killed anywhere in
// between, the next opening recomputes the account with every operation added so far.
TEST_F(ReliabilityTest, ABatchOfChangesWritesTheHeaderOfItsAdditionsOnce)
{
    std::vector<Snapshot> states;
    size_t headerWrites = 0;
    {
        auto account = Create();
        Operation first = MakeOperation("Avant", -10.0, kOpEngage, CPMakeDate(1, 2, 2024));
        UInt32 firstId = 0;
        account->AddOperation(first, firstId);
        std::string header = FileBytes().substr(0, 512);
        auto snap = [&] {
            states.push_back({FileBytes(), SideBytes(), LiveOperations(*account)});
            if (states.back().data.substr(0, 512) != header) {
                header = states.back().data.substr(0, 512);
                ++headerWrites;
            }
        };
        {
            ZEBCompteChangesGuard batch(*account);
            for (int i = 0; i < 12; ++i) {
                Operation op = MakeOperation(("Lot " + std::to_string(i)).c_str(), -1.5 * (i + 1), OpStatus(i % 3),
                                             CPMakeDate(SInt16(i + 1), 3, 2024));
                UInt32 id = 0;
                account->AddOperation(op, id);
                if (i % 4 == 1) {
                    SousOperation sop = MakeSousOperation(-0.5);
                    UInt32 sid = 0;
                    account->AddSousOperation(id, sop, sid);
                }
                snap();
            }
        }
        snap();
    }
    EXPECT_EQ(headerWrites, 2u);
    for (size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE("state " + std::to_string(i));
        folder.Write("Compte.zebcompte", states[i].data);
        folder.Write("Compte.zebcompte.rsrc", states[i].side);
        EXPECT_EQ(ReopenAccepting(false), states[i].live);
    }
}
