// A phone's additions to an account that cannot take them all: what fits is added, the
// rest stays in the events file for later, the user is told which account is full, and
// a later read adds nothing twice.
#include <map>

#include "tests/sync/SyncTestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSent = 40000;
constexpr int kRoom = 32767;   // numbers 1, 3, 5 … 65,533: the account's 16-bit counter
constexpr SInt64 kFirst = 6000000;

class FullAccountTest : public PhoneSyncGroupTest {
protected:
    SInt16 jointId = 0;

    FullAccountTest()
    {
        jointId = SInt16(IdAt(jointPosition));
        container.reset();
    }

    CPPlistRef Operation(const char* action, SInt64 distant, const std::string& label)
    {
        CPPlistRef data = Dict({{"id", Int(distant)}, {"libl", Str(label)}, {"mont", CPPlistObject::NewReal(-1)},
                                {"date", CPPlistObject::NewDate(1766620800)}});
        return Dict({{"from", Int(2)}, {"action", Str(action)}, {"object", Str("oper")}, {"data", data}});
    }
    CPPlistRef On(SInt16 account, CPPlistRef event)
    {
        event->Set("cpte", Int(account));
        return event;
    }

    // The live operations of the account, by label.
    std::map<std::string, int> Labels(SInt16 position)
    {
        std::map<std::string, int> labels;
        ZEBCompte* account = Open(position);
        EXPECT_TRUE(account);
        ::Operation op;
        UInt32 handle = 0;
        for (bool more = account && account->FirstOperation(op, handle); more; more = account->NextOperation(op, handle))
            ++labels[U8(op.libelle)];
        return labels;
    }
    // The events of the phone's file not marked done, by label.
    std::vector<std::string> Waiting()
    {
        std::vector<std::string> out;
        CPPlistRef root = ReadPlist(EventsFile());
        if (!root || !root->Get("events"))
            return out;
        for (const CPPlistRef& e : root->Get("events")->Elements())
            if (!e->Get("done") || !e->Get("done")->BoolValue())
                out.push_back(e->Get("action")->Text() + " " + e->Get("data")->Get("libl")->Text());
        return out;
    }
};

} // namespace

TEST_F(FullAccountTest, WhatDoesNotFitWaitsInTheFileAndTheUserIsTold)
{
    CPPlistRef events = CPPlistObject::NewArray();
    for (int i = 0; i < kSent; ++i)
        events->Append(On(courantId, Operation("add", kFirst + i, "Achat " + std::to_string(i))));
    // A change of an operation that fits, one of an operation that waits, another account's.
    events->Append(On(courantId, Operation("modify", kFirst + 5, "Achat 5 corrigé")));
    events->Append(On(courantId, Operation("modify", kFirst + kSent - 1, "Achat dernier corrigé")));
    events->Append(On(jointId, Operation("add", kFirst + kSent, "Cinéma")));
    PhoneSends(events);
    const std::string told = "Le compte « Courant » a atteint le nombre maximal d'opérations : " +
                             std::to_string(kSent - kRoom + 1) + " changements reçus du téléphone";
    services.ExpectAlert(told);
    Read();

    container = std::make_unique<AccountsContainer>();
    ASSERT_TRUE(container->OpenGroupFile(folder.Spec(kGroupFile)));
    std::map<std::string, int> labels = Labels(courantPosition);
    EXPECT_EQ(Open(courantPosition)->CountOperations(), kRoom);
    EXPECT_EQ(labels.size(), size_t(kRoom));
    EXPECT_EQ(labels["Achat 5 corrigé"], 1);
    EXPECT_EQ(labels.count("Achat 5"), 0u);
    EXPECT_EQ(labels.count("Achat " + std::to_string(kRoom)), 0u);
    EXPECT_EQ(Labels(jointPosition)["Cinéma"], 1);
    // The rest waits in the file, in its order.
    std::vector<std::string> waiting = Waiting();
    ASSERT_EQ(waiting.size(), size_t(kSent - kRoom + 1));
    EXPECT_EQ(waiting.front(), "add Achat " + std::to_string(kRoom));
    EXPECT_EQ(waiting.back(), "modify Achat dernier corrigé");

    // The user makes room by deleting operations; the account's numbers are spent all the
    // same, so a later read keeps what waits, adds nothing twice and says so again.
    ZEBCompte* account = Open(courantPosition);
    std::vector<UInt32> handles;
    ::Operation op;
    UInt32 handle = 0;
    for (bool more = account->FirstOperation(op, handle); more && handles.size() < 100;
         more = account->NextOperation(op, handle))
        handles.push_back(handle);
    for (UInt32 h : handles)
        account->DeleteOperation(h);
    container.reset();
    services.ExpectAlert(told);
    Read();

    container = std::make_unique<AccountsContainer>();
    ASSERT_TRUE(container->OpenGroupFile(folder.Spec(kGroupFile)));
    labels = Labels(courantPosition);
    EXPECT_EQ(labels.size(), size_t(kRoom - 100));
    for (const auto& [label, count] : labels)
        EXPECT_EQ(count, 1) << label;
    EXPECT_EQ(Waiting(), waiting);
    EXPECT_EQ(Labels(jointPosition)["Cinéma"], 1);
}
