// Transfer links between two open accounts of the group, as the phones' operations
// make them.
#include "account/ZEBCompteTransfers.h"
#include "tests/sync/RecordsTestSupport.h"

namespace {

// Counts the operation writes of every account it hears.
class WriteCounter : public CPListener {
public:
    int writes = 0;
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind == kZEBCompteMessage && code == kCompteOperationModified)
            ++writes;
    }
};

class TransferLinksTest : public RecordsGroupTest {
protected:
    ZEBUserSynchronizer sync{G()};
    ResID BId() { return IdAt(jointPosition); }
};

} // namespace

TEST_F(TransferLinksTest, TheFirstLinkAddsADestinationAndBothSidesShareOneKey)
{
    ASSERT_TRUE(a && b);
    const SInt16 destinations = a->GetTargets()->Count();
    const UInt32 opA = AddOp(a, "Virement vers joint", -100, CPMakeDate(1, 12, 2026));
    const UInt32 opB = AddOp(b, "Virement de courant", 100, CPMakeDate(1, 12, 2026));
    Operation fromA = Get(a, opA);
    sync.LinkTransfer(a, opA, fromA, BId(), Get(b, opB).header.dataID);
    ASSERT_EQ(a->GetTargets()->Count(), destinations + 1);
    Str255 name = {};
    a->GetTargets()->GetName(fromA.virementId, name);
    EXPECT_EQ(U8(name), "Compte joint.zebcompte");
    const Operation storedA = Get(a, opA), storedB = Get(b, opB);
    EXPECT_NE(storedA.virementKey, 0);
    EXPECT_EQ(storedA.virementKey, storedB.virementTargetKey);
    EXPECT_EQ(storedA.virementId, fromA.virementId);

    // A second transfer reuses the destination.
    const UInt32 opA2 = AddOp(a, "Second virement", -20, CPMakeDate(2, 12, 2026));
    const UInt32 opB2 = AddOp(b, "Second virement", 20, CPMakeDate(2, 12, 2026));
    Operation second = Get(a, opA2);
    sync.LinkTransfer(a, opA2, second, BId(), Get(b, opB2).header.dataID);
    EXPECT_EQ(a->GetTargets()->Count(), destinations + 1);
    EXPECT_EQ(second.virementId, fromA.virementId);
    EXPECT_NE(Get(a, opA2).virementKey, storedA.virementKey);

    // The codec sends the other end once it is linked and synchronised.
    ZEBSynchroiOSExchangeFile file(G(), nullptr);
    CPPlistRef d = CPPlistObject::NewDictionary();
    file.WriteOperation(d, SInt16(IdAt(courantPosition)), *a, storedA.header.dataID, storedA, nullptr);
    EXPECT_EQ(Keys(d).at("virCpt"), "<integer>" + std::to_string(BId()) + "</integer>");
    EXPECT_EQ(Keys(d).at("virOp"), "<integer>" + std::to_string(storedB.header.dataID) + "</integer>");
    EXPECT_EQ(Keys(d).at("virDe"), "<true/>");

    // An intact link is left alone.
    WriteCounter counter;
    a->AttachListener(&counter);
    b->AttachListener(&counter);
    Operation again = Get(a, opA);
    sync.RelinkTransfer(a, opA, again, BId(), storedB.header.dataID);
    EXPECT_EQ(counter.writes, 0);
    EXPECT_EQ(Get(a, opA).virementKey, storedA.virementKey);
}

TEST_F(TransferLinksTest, WithTheOtherAccountClosedOnlyTheCallersRecordGetsTheDestination)
{
    const UInt32 opB = AddOp(b, "Virement de courant", 100, CPMakeDate(1, 12, 2026));
    const DataID key = Get(b, opB).header.dataID;
    container->CloseAccount(b);
    b = nullptr;
    const UInt32 opA = AddOp(a, "Virement vers joint", -100, CPMakeDate(1, 12, 2026));
    WriteCounter counter;
    a->AttachListener(&counter);
    Operation fromA = Get(a, opA);
    sync.LinkTransfer(a, opA, fromA, BId(), key);
    EXPECT_NE(fromA.virementId, 0);
    EXPECT_EQ(fromA.virementKey, 0);
    EXPECT_EQ(counter.writes, 0);
    EXPECT_EQ(Get(a, opA).virementId, 0);
    EXPECT_EQ(container->CountOpenAccounts(), 2u);   // nothing opened
}

TEST_F(TransferLinksTest, UnlinkingClearsTheOperationEvenWithoutItsCounterpart)
{
    const UInt32 opA = AddOp(a, "Virement vers joint", -100, CPMakeDate(1, 12, 2026));
    const UInt32 opB = AddOp(b, "Virement de courant", 100, CPMakeDate(1, 12, 2026));
    Operation fromA = Get(a, opA);
    sync.LinkTransfer(a, opA, fromA, BId(), Get(b, opB).header.dataID);
    Operation linked = Get(a, opA);
    sync.UnlinkTransfer(a, opA, linked);
    EXPECT_EQ(Get(a, opA).virementId, 0);
    EXPECT_EQ(Get(a, opA).virementKey, 0);
    EXPECT_EQ(Get(b, opB).virementTargetKey, 0);

    // The counterpart gone: the operation is still cleared and written.
    Operation relinked = Get(a, opA);
    sync.LinkTransfer(a, opA, relinked, BId(), Get(b, opB).header.dataID);
    b->DeleteOperation(opB);
    WriteCounter counter;
    a->AttachListener(&counter);
    Operation orphan = Get(a, opA);
    ASSERT_NE(orphan.virementKey, 0);
    sync.UnlinkTransfer(a, opA, orphan);
    EXPECT_EQ(counter.writes, 1);
    EXPECT_EQ(Get(a, opA).virementKey, 0);
    EXPECT_EQ(Get(a, opA).virementId, 0);
}

TEST_F(TransferLinksTest, APartnerThatIsNotSynchronisedOrNotOpenGivesNoTransferKeys)
{
    const UInt32 opA = AddOp(a, "Virement vers joint", -100, CPMakeDate(1, 12, 2026));
    const UInt32 opB = AddOp(b, "Virement de courant", 100, CPMakeDate(1, 12, 2026));
    Operation fromA = Get(a, opA);
    sync.LinkTransfer(a, opA, fromA, BId(), Get(b, opB).header.dataID);
    const Operation stored = Get(a, opA);
    ZEBSynchroiOSExchangeFile file(G(), nullptr);

    // The account list names "Courant" alone.
    CPFileSpec folder{};
    ASSERT_TRUE(ZEBSyncGroupFolder(G(), folder, true));
    CPPlistRef accounts = CPPlistObject::NewArray();
    accounts->Append(Dict({{"id", Int(IdAt(courantPosition))}, {"name", Str("Courant")}}));
    WritePlist(GroupFolder() + "/groupe.plist", Dict({{"accounts", accounts}}));
    CPPlistRef d = CPPlistObject::NewDictionary();
    file.WriteOperation(d, SInt16(IdAt(courantPosition)), *a, stored.header.dataID, stored, nullptr);
    EXPECT_EQ(KeyList(d).find("vir"), std::string::npos) << KeyList(d);

    // Listed but closed: never opened for it.
    std::filesystem::remove(GroupFolder() + "/groupe.plist");
    container->CloseAccount(b);
    CPPlistRef closed = CPPlistObject::NewDictionary();
    file.WriteOperation(closed, SInt16(IdAt(courantPosition)), *a, stored.header.dataID, stored, nullptr);
    EXPECT_EQ(KeyList(closed).find("vir"), std::string::npos) << KeyList(closed);
    EXPECT_EQ(container->CountOpenAccounts(), 2u);
}
