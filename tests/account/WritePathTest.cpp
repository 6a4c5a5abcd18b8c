// The account writes the same files whether its data fork takes positioned writes or
// positions its mark then writes: two accounts take the same changes side by side, and
// after every change both files hold the same bytes.

#include "tests/account/AccountTestSupport.h"
#include "tests/support/SeekThenWrite.h"

namespace {

using SeekThenWriteDataStream = SeekThenWrite<CMacFileStream>;

class SeekThenWriteCompte : public ZEB3Compte {
public:
    SeekThenWriteCompte(ZEBContainer* container, const CPFileSpec& spec) : ZEB3Compte(container, nullptr, spec, false)
    {
    }

protected:
    std::unique_ptr<CMacFileStream> NewDataStream(const CPFileSpec& spec) const override
    {
        return std::make_unique<SeekThenWriteDataStream>(spec);
    }
};

class WritePathTest : public AccountTest {
protected:
    const std::string fresh = "positioned/Compte.zebcompte";
    const std::string reference = "seek/Compte.zebcompte";
    std::unique_ptr<ZEB3Compte> a, b;

    WritePathTest()
    {
        std::filesystem::create_directories(folder.Path("positioned"));
        std::filesystem::create_directories(folder.Path("seek"));
    }

    void OpenBoth(bool create)
    {
        a.reset(ZEB3Compte::New(&container, nullptr, Spec(fresh), false));
        b = std::make_unique<SeekThenWriteCompte>(&container, Spec(reference));
        a->Open(create, false, !create);
        b->Open(create, false, !create);
    }
    void CloseBoth()
    {
        a.reset();
        b.reset();
    }
    // One change made to both accounts a second after the last one, then both files
    // compared.
    void Both(const char* what, const std::function<void(ZEB3Compte&)>& change)
    {
        services.now += std::chrono::seconds(1);
        change(*a);
        change(*b);
        Same(what);
    }
    void Same(const char* what)
    {
        const std::string x = FileBytes(fresh), y = FileBytes(reference);
        ASSERT_EQ(y.size(), x.size()) << what;
        EXPECT_TRUE(x == y) << what;
        EXPECT_TRUE(SideBytes(fresh) == SideBytes(reference)) << what;
    }
};

// The ids the store gave, the same in both accounts (checked).
struct Ids {
    std::vector<UInt32> ops, sops;
};

} // namespace

TEST_F(WritePathTest, AdditionsChangesDeletionsAndClosingWriteTheSameBytes)
{
    OpenBoth(true);
    Same("created");
    Ids ids;
    auto addOperation = [&](const char* label, double amount, OpStatus status) {
        return [=, this, &ids](ZEB3Compte& account) {
            Operation op = MakeOperation(label, amount, status, CPMakeDate(3, 2, 2024));
            UInt32 id = 0;
            account.AddOperation(op, id, false);
            if (&account == a.get())
                ids.ops.push_back(id);
            else
                EXPECT_EQ(ids.ops.back(), id);
        };
    };
    auto addSub = [&](size_t op, double amount) {
        return [=, this, &ids](ZEB3Compte& account) {
            SousOperation sop = MakeSousOperation(amount, 1.5);
            UInt32 id = 0;
            account.AddSousOperation(ids.ops[op], sop, id);
            if (&account == a.get())
                ids.sops.push_back(id);
            else
                EXPECT_EQ(ids.sops.back(), id);
        };
    };
    for (int i = 0; i < 40; ++i)
        Both("operation added", addOperation("Courses", -10.0 - i, i % 3 ? kOpEngage : kOpPointe));
    Both("sub-operation added", addSub(0, -4));
    Both("second sub-operation", addSub(0, -6));
    Both("sub-operation of another", addSub(7, -2.5));
    Both("operation modified", [&](ZEB3Compte& account) {
        Operation op;
        account.GetOperation(ids.ops[3], op);
        op.montant = 125.75;
        op.status = kOpPointe;
        account.ModifyOperation(ids.ops[3], op);
    });
    Both("sub-operation modified", [&](ZEB3Compte& account) {
        SousOperation sop;
        account.GetSousOperation(ids.sops[1], sop);
        sop.montant = -7;
        account.ModifySousOperation(ids.ops[0], sop, ids.sops[1]);
    });
    Both("sub-operation deleted", [&](ZEB3Compte& account) { account.DeleteSousOperation(ids.ops[0], ids.sops[0]); });
    Both("operation with a sub-operation deleted", [&](ZEB3Compte& account) { account.DeleteOperation(ids.ops[7]); });
    Both("operation deleted", [&](ZEB3Compte& account) { account.DeleteOperation(ids.ops[12]); });
    Both("added after the deletions", addOperation("Loyer", -650, kOpPrevu));
    Both("reload flag", [](ZEB3Compte& account) { account.SetReloadFlag(); });
    services.now += std::chrono::seconds(1);
    CloseBoth();
    Same("closed, with the trailer");

    // Opened again: the trailer goes, and new slots take its place.
    services.now += std::chrono::seconds(1);
    OpenBoth(false);
    Same("reopened");
    Both("added after reopening", addOperation("Salaire", 2100, kOpEngage));
    Both("its sub-operation", addSub(ids.ops.size() - 1, 100));
    Both("converted flag", [](ZEB3Compte& account) { account.SetConvertedFlag(); });
    services.now += std::chrono::seconds(1);
    CloseBoth();
    Same("closed again");
}
