// Every way an operation comes into an account reaches the group's schedule and its
// calendar file at once: in the real application over a group whose account "Banque" was
// made by the new-account assistant while the group was open, the schedule page shown,
// left, and shown again after each way (the operation dialog, its duplicate, a paste,
// an undo and a redo, a transfer's counterpart from another account, the generation of
// an automatic operation, the import of another account's file, a bank line of the
// statement page, the phone) lists each operation of the account that passes its
// thresholds, and its export writes them.
#include <set>
#include <sstream>

#include <QCoreApplication>
#include <QTest>

#include "account/ZEBCompteTransfers.h"
#include "account/sets/ZEBCompteOpAutosSet.h"
#include "cocoa/CocoaCommands.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListView.h"
#include "records/OperationAuto.h"
#include "records/TimeUnit.h"
#include "shell/ZEBMainWindowCompteInternetDisplay.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "shell/ZEBMainWindowGroupeEcheancierDisplay.h"
#include "tests/account/ActionTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

class ScheduleReach : public ShellTest {
protected:
    ZEBCompte* banque = nullptr;
    ResID banqueId = 0;
    std::unique_ptr<DialogScript> script;

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowGroupeEcheancierDisplay::Register();
        ZEBMainWindowCompteListDisplay::Register();
        ZEBMainWindowCompteInternetDisplay::Register();
        services.SetNow(2026, 4, 10);
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        NewEmptyAccount("Banque");
        ASSERT_EQ(app->Group()->GetAccounts().CountAccounts(), 2);
        for (SInt16 p = 1; p <= 2; ++p)
            app->Group()->GetAccounts().SetModuleFlag(p, kZEBEcheancierModuleNumber, true);
        ASSERT_TRUE(app->FindOpenAccountByFile(Spec("Banque.zebcompte"), banque) && banque);
        SInt16 position = 0;
        ASSERT_TRUE(app->Group()->GetAccounts().FindAccountByFileSpec(Spec("Banque.zebcompte"), position));
        ASSERT_TRUE(app->Group()->GetAccountIdAt(position, banqueId));
        script = std::make_unique<DialogScript>();
    }
    void TearDown() override
    {
        script.reset();
        ShellTest::TearDown();
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2,
                            kZEBGroupSchedulePage})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        ZEBMainWindowCompteInternetDisplay::Unregister();
    }
    ZEBMainWindowGroupeEcheancierDisplay* ShowSchedule()
    {
        EXPECT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        EXPECT_TRUE(Window()->RunCommand(2009));
        QCoreApplication::processEvents();
        return dynamic_cast<ZEBMainWindowGroupeEcheancierDisplay*>(Window()->GetCurrentDisplay());
    }
    // Banque's operations list, shown.
    ZEBCompteList* ShowBanque()
    {
        SInt32 document = 0;
        for (SInt32 id : TreeIds(Window()))
            if (Window()->GetAccountOf(id) == banque)
                document = id;
        EXPECT_NE(document, 0);
        EXPECT_TRUE(Window()->SelectDocument(document, true));
        QCoreApplication::processEvents();
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        return page ? page->GetList() : nullptr;
    }
    void Command(CPCommand command) { ASSERT_TRUE(CocoaCommands::Run(command, Window()->GetWindow())); }
    void Select(ZEBCompteList& list, const std::string& label)
    {
        for (UInt32 row = 1; row <= list.CountRows(); ++row) {
            const ListDataItem item = list.GetRow(row);
            Operation op;
            if (item.type == kListDataOperation &&
                (banque->GetOperation(item.data.op.op, op), LabelOf(op) == label)) {
                list.GetView()->SelectOneLine(long(row) - 1);
                return;
            }
        }
        ADD_FAILURE() << "no row " << label;
    }
    // The operations of Banque the schedule is to list: live, not reconciled, past its
    // thresholds.
    std::set<UInt32> Due()
    {
        ZEBCompteEcheancierPrefs settings;
        banque->GetScheduleSettings(settings);
        std::set<UInt32> due;
        Operation op;
        UInt32 id = 0;
        for (bool more = banque->FirstOperation(op, id); more; more = banque->NextOperation(op, id))
            if (op.status != kOpPointe && ZEBCompte::PassesOperationThresholds(settings, op.montant))
                due.insert(UInt32{op.header.dataID});
        return due;
    }
    // What the schedule page, shown again, lists of Banque's operations; and what its
    // calendar file holds of them.
    void ExpectListedAndExported(const char* way)
    {
        SCOPED_TRACE(way);
        const std::set<UInt32> due = Due();
        ZEBMainWindowGroupeEcheancierDisplay* page = ShowSchedule();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->GetSchedule(), nullptr);
        std::set<UInt32> listed;
        for (const ZEBUserEcheancierItem& item : page->GetSchedule()->GetItems())
            if (item.type == 1 && item.compteID == banqueId && item.dataID != 0)
                listed.insert(UInt32{item.dataID});
        EXPECT_EQ(listed, due);
        ASSERT_TRUE(Window()->RunCommand(kEcheancierCmdExport));
        const std::string content = CalendarText("Famille");
        std::set<UInt32> exported;
        const std::string mark = "-" + std::to_string(banqueId) + "-op-";
        for (size_t at = content.find(mark); at != std::string::npos; at = content.find(mark, at + 1))
            exported.insert(UInt32(std::stoul(content.substr(at + mark.size()))));
        EXPECT_EQ(exported, due);
    }
    // The dialog of "Nouvelles opérations…" comes back for the next one: cancelled.
    static OperationStep Cancel()
    {
        return [](ZEBEntryMode, UInt32, Operation&, bool&, bool&, CPResID&, ZEBOperationAttachments&) { return false; };
    }
    static OperationStep Planned(const char* label, double amount, int day)
    {
        return [=](ZEBEntryMode, UInt32, Operation& op, bool& keep, bool& enter, CPResID&, ZEBOperationAttachments&) {
            SetLabelOf(op, label);
            op.montant = amount;
            op.date = CPMakeDate(SInt16(day), 4, 2026);
            op.status = kOpPrevu;
            keep = enter = false;
            return true;
        };
    }
};

TEST_F(ScheduleReach, EveryWayAnOperationComesInReachesTheScheduleAndItsCalendar)
{
    ExpectListedAndExported("none yet");
    ZEBCompteList* list = nullptr;
    const auto into = [&] {
        list = ShowBanque();
        ASSERT_NE(list, nullptr);
    };

    // "Nouvelles opérations…" and its dialog.
    into();
    script->operations.push_back(Planned("Assurance", -320, 15));
    script->operations.push_back(Cancel());
    Command(3100);
    ExpectListedAndExported("the dialog");

    // "Dupliquer…" of it, the copy edited in the dialog.
    into();
    Select(*list, "Assurance");
    script->operations.push_back(Planned("Assurance auto", -410, 16));
    Command(3001);
    ExpectListedAndExported("the duplicate");

    // Copied and pasted.
    into();
    Select(*list, "Assurance auto");
    Command(13);
    services.ExpectAsk("Ajouter les opérations à partir du presse-papiers ?", true);
    Command(14);
    ExpectListedAndExported("the paste");

    // Deleted, then the deletion undone; a new one undone, then redone.
    into();
    Select(*list, "Assurance");
    services.ExpectAsk("Confirmez-vous la suppression", true);
    Command(15);
    Command(11);
    ExpectListedAndExported("the undo");
    into();
    script->operations.push_back(Planned("Impôts", -900, 20));
    script->operations.push_back(Cancel());
    Command(3100);
    Command(11);
    Command(11);
    ExpectListedAndExported("the redo");

    // A transfer from the other account: its counterpart here.
    ZEBCompte* courant = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), courant));
    ResID target = 0;
    ASSERT_TRUE(ZEBAddTransferTarget(*courant, Spec("Banque.zebcompte"), PString("Banque").Data(), target));
    Operation transfer = MakeOperation("Virement vers Banque", -250, kOpPrevu, CPMakeDate(22, 4, 2026));
    transfer.virementId = target;
    UInt32 transferId = 0;
    courant->AddOperation(transfer, transferId);
    courant->GetOperation(transferId, transfer);
    if (courant->PropagateTransfer(transferId, transfer, true, false, false, true))
        courant->ModifyOperation(transferId, transfer);
    ExpectListedAndExported("the transfer");

    // An automatic operation's occurrence generated.
    OperationAuto record = MakeMonthlyAuto("Loyer", CPMakeDate(10, 4, 2026), "650");
    record.doNotConvert = 1;   // generated planned
    AddAutoRecord(*banque, record);
    ZEBOpenEvents events;
    banque->ListDueAutoOperations(0, CPMakeDate(10, 4, 2026), events);
    ASSERT_EQ(events.GetCount(), 1u);
    banque->GenerateAutoOperations(events);
    ExpectListedAndExported("the automatic operation");

    // Another account's file imported into the list.
    {
        ZEBCompte* other = nullptr;
        ASSERT_TRUE(app->CreateAccountFile(Spec("Ancien.zebcompte"), false, false, other));
        Operation op = MakeOperation("Taxe foncière", -1200, kOpPrevu, CPMakeDate(25, 4, 2026));
        UInt32 id = 0;
        other->AddOperation(op, id);
        app->CloseAccount(other);
    }
    into();
    ASSERT_TRUE(list->ImportFile(Spec("Ancien.zebcompte"), false));
    ExpectListedAndExported("the import");
    EXPECT_EQ(Due().size(), 7u);

    // A bank line of the statement page added ("+"), not reconciled.
    folder.Write("Banque.zebcompte (Tel)", "OPER\t23/04/26\tPRLV EDF\t-480,50\t\t\r");
    into();
    Window()->ShowPage(kZEBAccountInternetPage);
    QCoreApplication::processEvents();
    auto* statement = dynamic_cast<ZEBMainWindowCompteInternetDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(statement, nullptr);
    {
        ZEBCompteInternetPrefs prefs;
        banque->GetInternetPrefs(prefs);
        prefs.defaultActionPointer = 0;
        banque->SetInternetPrefs(prefs);
    }
    ASSERT_EQ(statement->GetDisplayedLines().GetCount(), 1u);
    statement->SelectLines({1});
    Command(3407);
    EXPECT_EQ(Due().size(), 8u);
    ExpectListedAndExported("the statement page");

    // Received from the phone, on the 24th.
    std::string synchro;
    StartPhoneSync("FAMILLE01", synchro);
    PhoneSends(synchro, banqueId, 6000001, "Pharmacie", -530, 1776988800);
    EXPECT_EQ(Due().size(), 9u);
    ExpectListedAndExported("the phone");
}

} // namespace
