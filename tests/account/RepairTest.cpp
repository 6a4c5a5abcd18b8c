// Damage over each part of a real account: opening offers the repair, the repair keeps
// every slot that passes its checks, recomputes the rest, keeps the damaged original
// beside the account and says how many operations it dropped.
#include <random>
#include <set>

#include "core/files/CPResourceManager.h"

#include "tests/account/AccountTestSupport.h"

namespace {

constexpr int kOperations = 12;

// The resources of a resource file, by type and id.
std::set<std::pair<ResType, ResID>> Resources(const std::string& path)
{
    std::set<std::pair<ResType, ResID>> out;
    ResFileRefNum ref = kResFileNotOpened;
    if (FSOpenResourceFile(path, fsRdPerm, &ref) != noErr)
        return out;
    const ResFileRefNum previous = CurResFile();
    UseResFile(ref);
    for (SInt16 t = 1; t <= Count1Types(); ++t) {
        ResType type = 0;
        Get1IndType(&type, t);
        for (SInt16 i = 1; i <= Count1Resources(type); ++i)
            if (Handle h = Get1IndResource(type, i)) {
                ResID id = 0;
                ResType got = 0;
                Str255 name;
                GetResInfo(h, &id, &got, name);
                out.insert({type, id});
            }
    }
    CloseResFile(ref);
    UseResFile(previous);
    return out;
}

} // namespace

class RepairTest : public AccountTest {
protected:
    std::string data, side;
    std::vector<std::string> labels;

    // 12 operations, the third with two sub-operations made before the fourth, a
    // category; closed with its trailer.
    void MakeAccount()
    {
        auto account = Create();
        AddTestCategory(*account, "Alimentation");
        for (int i = 0; i < kOperations; ++i) {
            const std::string label = "Opération " + std::to_string(i + 1);
            Operation op = MakeOperation(label.c_str(), -10.0 * (i + 1), OpStatus(i % 3),
                                         CPMakeDate(SInt16(i + 1), 2, 2024));
            UInt32 id = 0;
            account->AddOperation(op, id);
            labels.push_back(label);
            if (i == 2) {
                for (double amount : {-10.0, -20.0}) {
                    SousOperation sop = MakeSousOperation(amount);
                    UInt32 sid = 0;
                    account->AddSousOperation(id, sop, sid);
                }
            }
        }
        account.reset();
        data = FileBytes();
        side = SideBytes();
    }
    static void Scramble(std::string& bytes, size_t offset, size_t count)
    {
        std::mt19937 random(1948);
        for (size_t i = offset; i < offset + count && i < bytes.size(); ++i)
            bytes[i] = char(random() & 0xFF);
    }
};

TEST_F(RepairTest, EachDamagedPartOfAnAccountIsRepairedAtOpening)
{
    MakeAccount();
    const auto resources = Resources(Path("Compte.zebcompte.rsrc"));
    const size_t mapAt = size_t(UInt8(side[4])) << 24 | size_t(UInt8(side[5])) << 16 | size_t(UInt8(side[6])) << 8 |
                         UInt8(side[7]);
    ASSERT_LT(mapAt + 128, side.size());
    const size_t slots = 512 + (kOperations + 2) * 256;   // the end of the slots
    ASSERT_GT(data.size(), slots + 18);
    struct Case {
        const char* name;
        bool inSide;          // the resource side file rather than the data file
        size_t offset;
        size_t count;
        int dropped;          // operations the repair says it dropped, -1 without a repair
        std::vector<int> lost;   // their numbers (1-based)
    };
    const std::vector<Case> cases = {
        {"the header's head, version and password", false, 0, 200, 0, {}},
        {"the header's password and carried-over amounts", false, 100, 200, 0, {}},
        {"the header's totals and flags", false, 300, 200, 0, {}},
        // The fourth operation's fields (its slot follows the two sub-operations) and the
        // next one's head.
        {"two slots, 200 bytes at 1,948", false, 1948, 200, 2, {4, 5}},
        {"a slot's head", false, 512 + 9 * 256, 30, 1, {8}},
        {"the last slot and the end record", false, slots - 100, 200, 1, {12}},
        // Only recomputed figures: recomputed without a question.
        {"the saved totals", false, slots + 18, 200, -1, {}},
        {"the side file's header and first resources", true, 0, 200, 0, {}},
        {"the side file's names", true, side.size() - 200, 200, 0, {}},
        {"the side file's type and reference lists", true, mapAt + 28, 100, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = c.inSide ? side : data;
        Scramble(damaged, c.offset, c.count);
        folder.Write("Compte.zebcompte", c.inSide ? data : damaged);
        folder.Write("Compte.zebcompte.rsrc", c.inSide ? damaged : side);
        std::filesystem::remove(Path("Compte (endommagé).zebcompte"));
        std::filesystem::remove(Path("Compte (endommagé).zebcompte.rsrc"));

        std::vector<std::string> expected;
        for (int i = 0; i < kOperations; ++i)
            if (std::find(c.lost.begin(), c.lost.end(), i + 1) == c.lost.end())
                expected.push_back(labels[size_t(i)]);
        const std::string said = c.dropped == 0   ? "aucune opération n'a été retirée"
                                 : c.dropped == 1 ? "1 opération endommagée a été retirée"
                                                  : std::to_string(c.dropped) + " opérations endommagées ont été retirées";
        if (c.dropped >= 0)
            services.ExpectAsk("Le compte \u00AB\u00A0Compte\u00A0\u00BB est endommagé, le réparer ?", true)
                .ExpectAlert(said + ". L'original endommagé est gardé à côté du compte sous le nom « Compte "
                                "(endommagé).zebcompte »");
        {
            auto account = Reopen();
            EXPECT_EQ(OperationLabels(*account), expected);
            EXPECT_EQ(account->CountOperations(), expected.size());
            if (!c.inSide) {
                EXPECT_EQ(account->GetCategories()->Count(), 1);
            }
            double sum = 0;
            for (int i = 0; i < kOperations; ++i)
                if (std::find(c.lost.begin(), c.lost.end(), i + 1) == c.lost.end())
                    sum += -10.0 * (i + 1);
            EXPECT_NEAR(account->GetTotal().Total(), sum, 1e-9);
            const MontantSet total = account->GetTotal();
            EXPECT_NEAR(account->GetTotaux()->GetRealCurve().GetBalanceAtDate(CPMakeDate(1, 1, 2030)),
                        total.engage + total.pointe, 1e-9);
        }
        if (c.dropped >= 0) {
            EXPECT_TRUE(folder.Read(c.inSide ? "Compte (endommagé).zebcompte.rsrc" : "Compte (endommagé).zebcompte") ==
                        damaged)
                << "the damaged original is kept whole";
        } else {
            EXPECT_FALSE(std::filesystem::exists(Path("Compte (endommagé).zebcompte")));
        }
        services.VerifyAllConsumed();
        if (!c.inSide) {
            EXPECT_EQ(Resources(Path("Compte.zebcompte.rsrc")), resources);
        }
        // Repaired, it opens without a question.
        auto again = Reopen();
        EXPECT_EQ(OperationLabels(*again), expected);
    }
}

// Declining the repair leaves both files as they were.
TEST_F(RepairTest, ADeclinedRepairWritesNothing)
{
    MakeAccount();
    std::string damaged = data;
    Scramble(damaged, 1948, 200);
    folder.Write("Compte.zebcompte", damaged);
    services.ExpectAsk("Le compte \u00AB\u00A0Compte\u00A0\u00BB est endommagé, le réparer ?", false);
    EXPECT_EQ(TryOpen(), 0);
    EXPECT_EQ(FileBytes(), damaged);
    EXPECT_EQ(SideBytes(), side);
    EXPECT_FALSE(std::filesystem::exists(Path("Compte (endommagé).zebcompte")));
}
