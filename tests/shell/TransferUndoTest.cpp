// Undo and redo of the actions that change a transfer's counterpart, in the real
// application over a real group of two accounts, "Compte courant" and "Carte Visa":
// deleting, entering, editing the amount and the list's "Virement…", each undone and
// redone from the current account's list, take the card's counterpart along (asking
// the question of the change made there), so that the group's books balance, also
// after the application starts over. A closed card is opened again for the replay, a
// counterpart changed meanwhile refuses the replay before anything changes, and an
// event left in a card that could not be opened is taken back while still pending.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>

#include "account/ZEBCompteDialogs.h"
#include "account/ZEBCompteTransfers.h"
#include "account/sets/ZEBCompteEventsSet.h"
#include "cocoa/CocoaCommands.h"
#include "modules/list/ZEBApplyToInfos.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/ZEBCompteListDialogs.h"
#include "modules/list/ZEBCompteListSelection.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "storage/CMacFileStream.h"
#include "storage/MacResourceStorage.h"
#include "tests/account/ActionTestSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using Lines = std::vector<std::pair<std::string, double>>;

const char* const kDelete = "Supprimer l'opération “Virement vers carte” dans le compte Carte Visa";
const char* const kCreate = "Créer l'opération “Virement vers carte” dans le compte Carte Visa";

class TransferUndo : public ShellTest {
protected:
    ZEBCompte* courant = nullptr;
    ResID visa = 0;   // the card as the current account's destination
    std::unique_ptr<DialogScript> script;
    // The dialogs installed before the test, put back after it.
    decltype(ZEBCompteListDialogs::virement) mVirement = ZEBGetCompteListDialogs().virement;
    decltype(ZEBCompteListDialogs::applyTo) mApplyTo = ZEBGetCompteListDialogs().applyTo;
    decltype(ZEBCompteDialogs::chooseDestination) mChooseDestination = ZEBGetCompteDialogs().chooseDestination;

    void SetUp() override
    {
        ZEBMainWindowCompteListDisplay::Register();
        services.SetNow(2026, 3, 20);
        Start();
        MakeGroup("Famille.zebgroupe", {"Compte courant.zebcompte", "Carte Visa.zebcompte"});
        ASSERT_TRUE(app->OpenDocument(Spec("Compte courant.zebcompte")));
        courant = Window()->GetAccountOf(Window()->GetSelectedDocument());
        ASSERT_NE(courant, nullptr);
        ASSERT_TRUE(ZEBAddTransferTarget(*courant, Spec("Carte Visa.zebcompte"),
                                         PString::FromUTF8("Carte Visa").Data(), visa));
        Add(*courant, "Salaire", 2000);
        script = std::make_unique<DialogScript>();
    }
    void TearDown() override
    {
        script.reset();
        ZEBGetCompteListDialogs().virement = mVirement;
        ZEBGetCompteListDialogs().applyTo = mApplyTo;
        ZEBGetCompteDialogs().chooseDestination = mChooseDestination;
        ShellTest::TearDown();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    }

    static UInt32 Add(ZEBCompte& account, const char* label, double amount, ResID destination = 0,
                      OpStatus status = kOpEngage)
    {
        Operation op = MakeOperation(label, amount, status, CPMakeDate(10, 3, 2026));
        op.virementId = destination;
        UInt32 id = 0;
        account.AddOperation(op, id);
        return id;
    }
    // "Virement vers carte" -350 to the card with its counterpart there (the card opened
    // for it), as an earlier session left them.
    UInt32 AddTransfer(const char* label, double amount, OpStatus status = kOpEngage)
    {
        const UInt32 id = Add(*courant, label, amount, visa, status);
        Operation op;
        courant->GetOperation(id, op);
        if (courant->PropagateTransfer(id, op, true, false, false, true))
            courant->ModifyOperation(id, op);
        return id;
    }
    ZEBCompte* Card()
    {
        ZEBCompte* open = nullptr;
        return app->FindOpenAccountByFile(Spec("Carte Visa.zebcompte"), open) ? open : nullptr;
    }
    static Lines LinesOf(ZEBCompte* account)
    {
        Lines lines;
        if (!account)
            return lines;
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
            lines.emplace_back(LabelOf(op), double(op.montant));
        return lines;
    }
    // Both sides linked by the same key.
    bool Linked(const char* label)
    {
        Operation op;
        UInt32 id = 0;
        for (bool more = courant->FirstOperation(op, id); more; more = courant->NextOperation(op, id)) {
            if (LabelOf(op) != label)
                continue;
            Operation other;
            UInt32 otherId = 0;
            return Card() && op.virementKey != 0 &&
                   ZEBFindOperationByTransferKey(*Card(), op.virementKey, otherId, other) &&
                   double(other.montant) == -double(op.montant);
        }
        return false;
    }
    ZEBCompteList* List()
    {
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        return page ? page->GetList() : nullptr;
    }
    // The operation's row selected alone, or added to the selection.
    void Select(const char* label, bool alone = true)
    {
        ZEBCompteList* list = List();
        ASSERT_NE(list, nullptr);
        for (UInt32 row = 1; row <= list->CountRows(); ++row) {
            const ListDataItem item = list->GetRow(row);
            Operation op;
            if (item.type == kListDataOperation && (courant->GetOperation(item.data.op.op, op), LabelOf(op) == label)) {
                if (alone)
                    list->GetView()->SelectOneLine(long(row) - 1);
                else
                    list->GetView()->SelectLine(long(row) - 1);
                return;
            }
        }
        ADD_FAILURE() << "no row " << label;
    }
    std::vector<int> CardStatuses()
    {
        std::vector<int> statuses;
        Operation op;
        UInt32 id = 0;
        for (bool more = Card()->FirstOperation(op, id); more; more = Card()->NextOperation(op, id))
            statuses.push_back(op.status);
        return statuses;
    }
    // A command of the menus, run through the window as a menu item runs it.
    void Command(CPCommand command) { ASSERT_TRUE(CocoaCommands::Run(command, Window()->GetWindow())); }
    std::string UndoText()
    {
        bool enabled = false, marked = false;
        List()->GetUndoHandler().GetCommandState(kCPUndoCommand, enabled, marked);
        PString text;
        List()->GetUndoHandler().GetCommandText(kCPUndoCommand, text);
        return enabled ? text.ToUTF8() : "";
    }
    // "Virement vers carte" -350 with its counterpart, deleted with it from the list
    // (Édition > Effacer, "Oui" for the card).
    void DeleteTheTransferFromTheList()
    {
        AddTransfer("Virement vers carte", -350);
        ASSERT_TRUE(Linked("Virement vers carte"));
        Select("Virement vers carte");
        services.ExpectAsk("Confirmez-vous la suppression", true);
        services.ExpectAsk(kDelete, true);
        Command(15);
        EXPECT_EQ(LinesOf(courant), (Lines{{"Salaire", 2000}}));
        EXPECT_EQ(LinesOf(Card()), Lines{});
    }
    // The real balances of both accounts once the application has started over.
    double GroupTotalAfterRestart()
    {
        script.reset();
        app->Quit();
        app.reset();
        Start();
        if (!app->Group() && !app->OpenGroupFile(Spec("Famille.zebgroupe")))
            return 0;
        double total = 0;
        for (const char* file : {"Compte courant.zebcompte", "Carte Visa.zebcompte"}) {
            ZEBCompte* account = nullptr;
            if (!app->OpenAccountFile(Spec(file), account))
                return 0;
            total += account->GetBalances().engage;
        }
        return total;
    }
};

TEST_F(TransferUndo, DeletingATransferFromTheListIsUndoneAndRedoneOnBothSides)
{
    DeleteTheTransferFromTheList();
    EXPECT_EQ(UndoText(), "Annuler Effacer");

    // Ctrl+Z brings both back, asking for the card's side as the action did.
    services.ExpectAsk(kCreate, true);
    Command(kCPUndoCommand);
    EXPECT_EQ(LinesOf(courant), (Lines{{"Salaire", 2000}, {"Virement vers carte", -350}}));
    EXPECT_EQ(LinesOf(Card()), (Lines{{"Virement vers carte", 350}}));
    EXPECT_TRUE(Linked("Virement vers carte"));

    services.ExpectAsk(kDelete, true);
    Command(kCPUndoCommand);   // "Refaire Effacer"
    EXPECT_EQ(LinesOf(courant), (Lines{{"Salaire", 2000}}));
    EXPECT_EQ(LinesOf(Card()), Lines{});

    services.ExpectAsk(kCreate, true);
    Command(kCPUndoCommand);
    EXPECT_TRUE(Linked("Virement vers carte"));
    // The books balance once the application starts over: 2000 - 350 + 350.
    EXPECT_DOUBLE_EQ(GroupTotalAfterRestart(), 2000);
}

TEST_F(TransferUndo, ANewTransferIsUndoneAndRedoneWithItsCounterpart)
{
    script->operations = {Change([this](Operation& op) {
                              SetLabelOf(op, "Virement test");
                              op.montant = -100;
                              op.status = kOpEngage;
                              op.virementId = visa;
                          }),
                          CancelOperation()};
    services.ExpectAsk("Créer l'opération “Virement test” dans le compte Carte Visa", true);
    Command(3100);   // "Nouvelle opération"
    ASSERT_TRUE(Linked("Virement test"));
    EXPECT_EQ(LinesOf(Card()), (Lines{{"Virement test", 100}}));
    EXPECT_EQ(UndoText(), "Annuler Nouvelles opérations");

    services.ExpectAsk("Supprimer l'opération “Virement test” dans le compte Carte Visa", true);
    Command(kCPUndoCommand);
    EXPECT_EQ(LinesOf(courant), (Lines{{"Salaire", 2000}}));
    EXPECT_EQ(LinesOf(Card()), Lines{});

    services.ExpectAsk("Créer l'opération “Virement test” dans le compte Carte Visa", true);
    Command(kCPUndoCommand);
    EXPECT_TRUE(Linked("Virement test"));
    EXPECT_EQ(LinesOf(Card()), (Lines{{"Virement test", 100}}));

    services.ExpectAsk("Supprimer l'opération “Virement test” dans le compte Carte Visa", true);
    Command(kCPUndoCommand);
    EXPECT_EQ(LinesOf(Card()), Lines{});
    EXPECT_DOUBLE_EQ(GroupTotalAfterRestart(), 2000);
}

TEST_F(TransferUndo, AChangedAmountIsUndoneAndRedoneInTheCounterpart)
{
    AddTransfer("Virement vers carte", -350);
    Select("Virement vers carte");
    script->operations = {Change([](Operation& op) { op.montant = -400; })};
    const char* update = "Mettre à jour l'opération “Virement vers carte” dans le compte Carte Visa";
    services.ExpectAsk(update, true);
    Command(3000);   // "Editer…"
    EXPECT_EQ(LinesOf(Card()), (Lines{{"Virement vers carte", 400}}));

    services.ExpectAsk(update, true);
    Command(kCPUndoCommand);
    EXPECT_EQ(LinesOf(courant), (Lines{{"Salaire", 2000}, {"Virement vers carte", -350}}));
    EXPECT_EQ(LinesOf(Card()), (Lines{{"Virement vers carte", 350}}));

    services.ExpectAsk(update, true);
    Command(kCPUndoCommand);
    EXPECT_EQ(LinesOf(courant), (Lines{{"Salaire", 2000}, {"Virement vers carte", -400}}));
    EXPECT_EQ(LinesOf(Card()), (Lines{{"Virement vers carte", 400}}));
    EXPECT_DOUBLE_EQ(GroupTotalAfterRestart(), 2000);
}

TEST_F(TransferUndo, TheListsTransferActionIsUndoneAndRedoneWithTheCounterpart)
{
    Add(*courant, "Retrait", -50);
    ZEBGetCompteListDialogs().virement = [](bool& keepAmounts, bool& settle) {
        keepAmounts = false;
        settle = true;
        return true;
    };
    // The user picks the card in the destination list.
    ZEBGetCompteDialogs().chooseDestination = [this](ZEBCompte*, bool, ResID& id) {
        id = visa;
        return true;
    };
    Select("Retrait");
    services.ExpectAsk("Créer l'opération “Retrait” dans le compte Carte Visa", true);
    Command(3006);   // "Virement…"
    ASSERT_TRUE(Linked("Retrait"));
    EXPECT_EQ(UndoText(), "Annuler Virement");

    services.ExpectAsk("Supprimer l'opération “Retrait” dans le compte Carte Visa", true);
    Command(kCPUndoCommand);
    EXPECT_EQ(LinesOf(Card()), Lines{});
    Operation op;
    UInt32 id = 0;
    ASSERT_TRUE(courant->FirstOperation(op, id) && courant->NextOperation(op, id));
    EXPECT_EQ(LabelOf(op), "Retrait");
    EXPECT_EQ(op.virementId, 0);

    services.ExpectAsk("Créer l'opération “Retrait” dans le compte Carte Visa", true);
    Command(kCPUndoCommand);
    EXPECT_TRUE(Linked("Retrait"));
    EXPECT_DOUBLE_EQ(GroupTotalAfterRestart(), 2000);
}

// "Appliquer à" committing two planned transfers commits their planned counterparts; the
// undo makes them planned again, the redo commits them again.
TEST_F(TransferUndo, ApplyingCommittedToPlannedTransfersFollowsInTheCard)
{
    AddTransfer("Virement vers carte", -350, kOpPrevu);
    AddTransfer("Virement du mois", -120, kOpPrevu);
    ASSERT_EQ(CardStatuses(), (std::vector<int>{kOpPrevu, kOpPrevu}));
    ZEBGetCompteListDialogs().applyTo = [](ZEBCompte&, ZEBApplyToInfos& infos) {
        infos.applyStatus = 1;
        infos.status = kOpEngage;
        return true;
    };
    Select("Virement vers carte");
    Select("Virement du mois", false);
    services.ExpectAsk("Convertir en engagé l'opération “Virement vers carte” dans le compte Carte Visa", true);
    services.ExpectAsk("Convertir en engagé l'opération “Virement du mois” dans le compte Carte Visa", true);
    Command(3000);   // "Editer…" on two rows: "Appliquer à"
    EXPECT_EQ(CardStatuses(), (std::vector<int>{kOpEngage, kOpEngage}));
    EXPECT_EQ(UndoText(), "Annuler Appliquer à");

    services.ExpectAsk("Mettre à jour l'opération “Virement du mois” dans le compte Carte Visa", true);
    services.ExpectAsk("Mettre à jour l'opération “Virement vers carte” dans le compte Carte Visa", true);
    Command(kCPUndoCommand);
    EXPECT_EQ(CardStatuses(), (std::vector<int>{kOpPrevu, kOpPrevu}));

    services.ExpectAsk("Convertir en engagé l'opération “Virement vers carte” dans le compte Carte Visa", true);
    services.ExpectAsk("Convertir en engagé l'opération “Virement du mois” dans le compte Carte Visa", true);
    Command(kCPUndoCommand);
    EXPECT_EQ(CardStatuses(), (std::vector<int>{kOpEngage, kOpEngage}));
    EXPECT_TRUE(Linked("Virement vers carte"));
    EXPECT_TRUE(Linked("Virement du mois"));
}

// The card closed since the deletion is opened again for the undo.
TEST_F(TransferUndo, AClosedCardIsOpenedAgainForTheUndo)
{
    DeleteTheTransferFromTheList();
    app->CloseAccount(Card());
    ASSERT_EQ(Card(), nullptr);

    services.ExpectAsk(kCreate, true);
    Command(kCPUndoCommand);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(LinesOf(Card()), (Lines{{"Virement vers carte", 350}}));
    EXPECT_TRUE(Linked("Virement vers carte"));
    EXPECT_DOUBLE_EQ(GroupTotalAfterRestart(), 2000);
}

// A counterpart changed in the card since refuses the replay: neither account changes.
TEST_F(TransferUndo, ACounterpartChangedMeanwhileRefusesTheReplay)
{
    AddTransfer("Virement vers carte", -350);
    script->operations = {Change([](Operation& op) { op.montant = -400; })};
    Select("Virement vers carte");
    const char* update = "Mettre à jour l'opération “Virement vers carte” dans le compte Carte Visa";
    services.ExpectAsk(update, true);
    Command(3000);
    // The card's side reconciled in the card.
    Operation card;
    UInt32 cardId = 0;
    ASSERT_TRUE(Card()->FirstOperation(card, cardId));
    card.status = kOpPointe;
    Card()->ModifyOperation(cardId, card);

    services.ExpectAlert("l'opération “Virement vers carte” a changé dans le compte Carte Visa.");
    EXPECT_FALSE(CocoaCommands::Run(kCPUndoCommand, Window()->GetWindow()));
    EXPECT_EQ(LinesOf(courant), (Lines{{"Salaire", 2000}, {"Virement vers carte", -400}}));
    EXPECT_EQ(LinesOf(Card()), (Lines{{"Virement vers carte", 400}}));
    EXPECT_EQ(UndoText(), "");
}

// "Non" to the card's question undoes the current account alone, as "Non" did for the
// action; the redo then leaves the card alone too.
TEST_F(TransferUndo, NoToTheCardsQuestionLeavesTheCardAsItIs)
{
    DeleteTheTransferFromTheList();
    services.ExpectAsk(kCreate, false);
    Command(kCPUndoCommand);
    EXPECT_EQ(LinesOf(courant), (Lines{{"Salaire", 2000}, {"Virement vers carte", -350}}));
    EXPECT_EQ(LinesOf(Card()), Lines{});
    Command(kCPUndoCommand);
    EXPECT_EQ(LinesOf(courant), (Lines{{"Salaire", 2000}}));
    EXPECT_EQ(LinesOf(Card()), Lines{});
}

// A card that cannot be opened (another program holds it) gets a deletion event; the
// undo takes the event back while it is still pending, the redo leaves it again.
TEST_F(TransferUndo, AnEventLeftInACardThatCouldNotOpenIsTakenBack)
{
    AddTransfer("Virement vers carte", -350);
    app->CloseAccount(Card());
    const std::string card = folder.Path("Carte Visa.zebcompte");
    const int held = ::open(card.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
    auto pending = [&] {
        CMacFileStream file(Spec("Carte Visa.zebcompte"));
        MacResourceStorage storage(file.OpenResourceFork(kCPReadPermission));
        const CPResTypeKey key = storage.OpenType('VRMT');
        std::vector<std::string> names;
        for (SInt16 i = 1; i <= storage.Count(key); ++i) {
            Str255 name = {};
            storage.GetName(key, storage.IdAt(key, i), name);
            names.push_back(PString(name).ToUTF8().substr(0, 1));
        }
        storage.CloseType(key);
        return names;
    };

    Select("Virement vers carte");
    services.ExpectAsk("Confirmez-vous la suppression", true);
    services.ExpectAlert();   // the card is busy
    services.ExpectAsk("Poster un événement de suppression de “Virement vers carte” dans le compte “Carte Visa”",
                       true);
    Command(15);
    EXPECT_EQ(pending(), (std::vector<std::string>{"D"}));

    Command(kCPUndoCommand);
    EXPECT_EQ(LinesOf(courant), (Lines{{"Salaire", 2000}, {"Virement vers carte", -350}}));
    EXPECT_EQ(pending(), std::vector<std::string>{});

    services.ExpectAsk("Poster un événement de suppression de “Virement vers carte” dans le compte “Carte Visa”",
                       true);
    Command(kCPUndoCommand);
    EXPECT_EQ(pending(), (std::vector<std::string>{"D"}));
    ::close(held);
}

} // namespace
