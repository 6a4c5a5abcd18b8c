// The operation dialog on the recording peer, over a real account: OK and the amount,
// the used cheque numbers, the presets of cash and non-bank accounts, the month, the
// formulas, the titles, label completion and the receipt tickets panel.
#include <gtest/gtest.h>

#include "editors/ZEBEditorsInstall.h"
#include "editors/ZEBOpLibelleTextItem.h"
#include "ui/CPKeyMap.h"
#include "tests/editors/EntryDialogTestSupport.h"

namespace {

constexpr SInt16 kOK = 1, kCancel = 2, kSousOp = 3, kLabel = 9, kDate = 12, kAmount = 16, kFictive = 18;
constexpr SInt16 kCheque = 31, kStatus = 35, kMonth = 41, kValueDate = 55, kPicture = 59, kTicketPrevious = 60;
constexpr SInt16 kTicketNext = 61;

} // namespace

TEST_F(EntryDialogTest, OKNeedsAnAmountUnlessNullOrSecurities)
{
    ZEBCompteOperationDialog dialog(&richGroup, *account, false);
    FakeDialogPeer& peer = Peer(dialog);
    std::vector<std::pair<std::string, bool>> seen;
    auto look = [&](const std::string& what) {
        return [&, what](FakeDialogPeer& p) { seen.emplace_back(what, p.Item(kOK)->enabled); };
    };
    peer.Script([&](FakeDialogPeer& p) {
        look("empty")(p);
        p.Item(kAmount)->text = PString::FromUTF8("0");
        p.Focus(kAmount);
    });
    peer.Script([&](FakeDialogPeer& p) {
        look("0")(p);
        p.Item(kAmount)->text = PString::FromUTF8("0,00");
        p.Focus(kAmount);
    });
    peer.Script([&](FakeDialogPeer& p) {
        look("0,00")(p);
        p.Item(kAmount)->text = PString::FromUTF8("12,50");
        p.Focus(kAmount);
    });
    peer.Script([&](FakeDialogPeer& p) {
        look("12,50")(p);
        p.Item(kAmount)->text = PString::FromUTF8("0");
        p.Click(kFictive);   // "Op. nulle": the amount becomes zero, OK stays
    });
    peer.Script([&](FakeDialogPeer& p) {
        look("null")(p);
        p.PressEscape();
    });
    Operation op = NewOperation();
    EXPECT_FALSE(RunDialog(dialog, ZEBEntryMode::kNew, op).ok);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                        {"empty", false}, {"0", false}, {"0,00", false}, {"12,50", true}, {"null", true}}));
}

TEST_F(EntryDialogTest, UsedChequeNumberAsksOnOKAndAlertsOnLeaving)
{
    AddOp("Loyer", -500, CPMakeDate(3, 12, 2026), "0001003");
    ZEBCompteOperationDialog dialog(&richGroup, *account, false);
    FakeDialogPeer& peer = Peer(dialog);
    peer.Script([](FakeDialogPeer& p) {
        p.Item(kAmount)->text = PString::FromUTF8("20");
        p.Item(kCheque)->text = PString::FromUTF8("0001003");
        p.Focus(kCheque);
    });
    peer.Script([](FakeDialogPeer& p) { p.PressReturn(); });   // "Non": the dialog stays
    std::string chequeKept;
    peer.Script([&](FakeDialogPeer& p) {
        chequeKept = p.Item(kCheque)->text.ToUTF8();
        p.Focus(kCheque);
    });
    peer.Script([](FakeDialogPeer& p) { p.Focus(kLabel); });   // leaving it: the alert
    peer.Script([](FakeDialogPeer& p) {
        p.Item(kCheque)->text = PString::FromUTF8("3");   // one digit: never looked for
        p.Focus(kCheque);
    });
    peer.Script([](FakeDialogPeer& p) { p.PressReturn(); });
    services.ExpectAsk("Attention, ce numéro de chèque est déjà utilisé, voulez-vous continuer ?", false);
    services.ExpectAlert("Attention, ce numéro de chèque est déjà utilisé !");
    Operation op = NewOperation();
    const RunResult r = RunDialog(dialog, ZEBEntryMode::kNew, op);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(chequeKept, "0001003");
    EXPECT_EQ(PString(op.noCheque).ToUTF8(), "3");
    EXPECT_DOUBLE_EQ(op.montant, -20);
}

TEST_F(EntryDialogTest, NewOperationPresetsOfCashAndNonBankAccounts)
{
    struct Case {
        const char* what;
        UInt8 type;
        double reconciled;
        OpStatus status;
        const char* amount;
    };
    for (const Case& c : {Case{"cash", 5, 0, 2, ""}, Case{"non-bank with a reconciled balance", 7, 35, 2, "35,00"},
                          Case{"non-bank, every balance zero", 7, 0, 1, ""}}) {
        account = Create("Compte " + std::to_string(c.type) + std::to_string(int(c.reconciled)) + ".zebcompte");
        account->SetAccountType(c.type);
        if (c.reconciled != 0)
            AddOp("Report", c.reconciled, CPMakeDate(1, 12, 2026), "", 2);
        ZEBCompteOperationDialog dialog(&richGroup, *account, false);
        FakeDialogPeer& peer = Peer(dialog);
        std::string status, amount, valueDate, date;
        peer.Script([&](FakeDialogPeer& p) {
            status = p.Item(kStatus)->text.ToUTF8();
            amount = p.Item(kAmount)->text.ToUTF8();
            valueDate = p.Item(kValueDate)->text.ToUTF8();
            date = p.Item(kDate)->text.ToUTF8();
            p.PressEscape();
        });
        Operation op = NewOperation();
        op.status = 1;
        RunDialog(dialog, ZEBEntryMode::kNew, op);
        EXPECT_EQ(status, c.status == 2 ? "Pointé" : "Engagé") << c.what;
        if (*c.amount) {
            EXPECT_EQ(amount, c.amount) << c.what;
        }
        if (c.type == 5) {
            EXPECT_EQ(valueDate, date) << c.what;
        }
        if (c.reconciled != 0)
            EXPECT_DOUBLE_EQ(op.montant, -35) << c.what;
        else
            EXPECT_DOUBLE_EQ(op.montant, 0) << c.what;
    }
}

TEST_F(EntryDialogTest, FormulaErrorSelectsTheFaultyPartAndStays)
{
    // The faulty formula here names a function the account does not know.
    ZEBCompteOperationDialog dialog(&richGroup, *account, false);
    FakeDialogPeer& peer = Peer(dialog);
    peer.Script([](FakeDialogPeer& p) {
        p.Item(kAmount)->text = PString::FromUTF8("12+Truc(2)");
        p.PressReturn();
    });
    SInt16 start = -1, end = -1;
    peer.Script([&](FakeDialogPeer& p) {
        start = p.Item(kAmount)->selStart;
        end = p.Item(kAmount)->selEnd;
        p.Item(kAmount)->text = PString::FromUTF8("12+3");
        p.PressReturn();
    });
    services.ExpectAlert("Montant incorrect : « 12+Truc(2) »");
    Operation op = NewOperation();
    ASSERT_TRUE(RunDialog(dialog, ZEBEntryMode::kNew, op).ok);
    EXPECT_EQ(start, 3);   // "Truc", the unknown name
    EXPECT_EQ(end, 7);
    EXPECT_DOUBLE_EQ(op.montant, -15);
}

// A bad amount says what is wrong with it, in the words of the field.
TEST_F(EntryDialogTest, ABadAmountIsNamedInTheAlert)
{
    const struct {
        const char* typed;
        const char* alert;
    } cases[] = {
        {"12a", "Montant incorrect : « 12a »"},
        {"(12", "Montant incorrect : « (12 » Erreur de parenthèses"},
        // A second decimal separator is a typo, never read as 123,40.
        {"12,3,4", "Montant incorrect : « 12,3,4 » Caractère incorrect\u00A0! « , » en position 5."},
        {"12.3,4", "Montant incorrect : « 12.3,4 » Caractère incorrect\u00A0! « , » en position 5."},
    };
    for (const auto& c : cases) {
        ZEBCompteOperationDialog dialog(&richGroup, *account, false);
        FakeDialogPeer& peer = Peer(dialog);
        peer.Script([&](FakeDialogPeer& p) {
            p.Item(kAmount)->text = PString::FromUTF8(c.typed);
            p.PressReturn();
        });
        peer.Script([](FakeDialogPeer& p) {
            p.Item(kAmount)->text = PString::FromUTF8("12");
            p.PressReturn();
        });
        services.ExpectAlert(c.alert);
        Operation op = NewOperation();
        ASSERT_TRUE(RunDialog(dialog, ZEBEntryMode::kNew, op).ok) << c.typed;
        services.VerifyAllConsumed();
        EXPECT_DOUBLE_EQ(op.montant, -12) << c.typed;
    }
}

TEST_F(EntryDialogTest, TitlesOfTheModesAndTheTransfer)
{
    ZEBCompteOperationDialog dialog(&richGroup, *account, false);
    FakeDialogPeer& peer = Peer(dialog);
    std::vector<std::string> titles;
    for (int i = 0; i < 5; ++i)
        peer.Script([&](FakeDialogPeer& p) {
            titles.push_back(p.titleText.ToUTF8());
            p.PressEscape();
        });
    Operation op = NewOperation();
    op.montant = -40;
    RunDialog(dialog, ZEBEntryMode::kNew, op);
    RunDialog(dialog, ZEBEntryMode::kDuplicate, op);
    RunDialog(dialog, ZEBEntryMode::kModify, op);
    op.virementId = epargne;
    RunDialog(dialog, ZEBEntryMode::kModify, op);
    // An incoming transfer comes from the other account.
    op.montant = 40;
    RunDialog(dialog, ZEBEntryMode::kModify, op);
    EXPECT_EQ(titles, (std::vector<std::string>{"Nouvelle opération", "Duplication d'opération",
                                                "Modification d'opération",
                                                "Modification d'opération [Virement sur Épargne]",
                                                "Modification d'opération [Virement depuis Épargne]"}));
}

TEST_F(EntryDialogTest, MonthFollowsTheDateUntilPicked)
{
    ZEBCompteDefaultValues defaults;
    account->GetDefaultValues(defaults);
    defaults.mois = kDefaultMonthNext;
    account->SetDefaultValues(defaults);
    ZEBCompteOperationDialog dialog(&richGroup, *account, false);
    FakeDialogPeer& peer = Peer(dialog);
    std::vector<std::string> months;
    peer.Script([](FakeDialogPeer& p) { p.Focus(kDate); });
    peer.Script([](FakeDialogPeer& p) {
        p.Item(kDate)->text = PString::FromUTF8("15/03/26");
        p.Focus(kAmount);   // leaving the date: the month follows
    });
    peer.Script([&](FakeDialogPeer& p) {
        months.push_back(p.Item(kMonth)->text.ToUTF8());
        p.PickEntry(kMonth, 6);   // the user picks July
    });
    peer.Script([](FakeDialogPeer& p) { p.Focus(kDate); });
    peer.Script([](FakeDialogPeer& p) {
        p.Item(kDate)->text = PString::FromUTF8("15/05/26");
        p.Focus(kAmount);
    });
    peer.Script([&](FakeDialogPeer& p) {
        months.push_back(p.Item(kMonth)->text.ToUTF8());
        p.PressEscape();
    });
    Operation op = NewOperation();
    RunDialog(dialog, ZEBEntryMode::kNew, op);
    EXPECT_EQ(months, (std::vector<std::string>{"Avril", "Juillet"}));
}

TEST_F(EntryDialogTest, CompletionFromTheThirdCharacter)
{
    ZEBCompteListPrefs prefs;
    account->GetListPrefs(prefs);
    prefs.saisieRapide = 1;
    account->SetListPrefs(prefs);
    for (int day = 1; day <= 10; ++day)
        AddOp("Boulangerie", -3.5 * day, CPMakeDate(SInt16(day), 11, 2026));
    AddOp("BOULANGERIE", -1, CPMakeDate(20, 11, 2026));
    AddOp("Élagage", -80, CPMakeDate(2, 11, 2026));
    ZEBCompteOperationDialog dialog(&richGroup, *account, false);
    FakeDialogPeer& peer = Peer(dialog);
    auto* label = dynamic_cast<ZEBOpLibelleTextItem*>(dialog.GetDialog().GetItemObject(kLabel));
    ASSERT_NE(label, nullptr);
    size_t afterTwo = 99;
    std::vector<ZEBOpLibItem> afterThree;
    std::string amount;
    peer.Script([&](FakeDialogPeer& p) {
        p.Type(kLabel, "bo");
    });
    peer.Script([&](FakeDialogPeer& p) {
        afterTwo = label->GetCandidates().size();
        p.Type(kLabel, "u");
    });
    bool accentMatched = true;
    std::string restored;
    peer.Script([&](FakeDialogPeer& p) {
        afterThree = label->GetCandidates();
        amount = p.Item(kAmount)->text.ToUTF8();
        p.Key(kLabel, kCPBackspaceKey);   // back to the values before completion
        restored = p.Item(kAmount)->text.ToUTF8();
        accentMatched = label->FindCandidates(PString::FromUTF8("ela")) && !label->GetCandidates().empty();
        p.PressEscape();
    });
    Operation op = NewOperation();
    RunDialog(dialog, ZEBEntryMode::kNew, op);
    EXPECT_EQ(afterTwo, 0u);
    ASSERT_EQ(afterThree.size(), 2u);   // case counts: two candidates
    EXPECT_EQ(afterThree[0].label.ToUTF8(), "BOULANGERIE");   // the latest first
    EXPECT_EQ(afterThree[1].label.ToUTF8(), "Boulangerie");
    EXPECT_EQ(afterThree[1].count, 9);
    EXPECT_EQ(afterThree[1].date, CPMakeDate(10, 11, 2026));
    EXPECT_EQ(amount, "1,00");   // filled from the latest "BOULANGERIE"
    EXPECT_EQ(restored, "0,00");
    EXPECT_FALSE(accentMatched);   // "ela" does not match "Élagage"
}

TEST_F(EntryDialogTest, NoTicketClosesThePanel)
{
    ZEBCompteOperationDialog dialog(&richGroup, *account, true);
    FakeDialogPeer& peer = Peer(dialog);
    bool pictureHidden = false;
    SInt16 width = 0, height = 0;
    peer.Script([&](FakeDialogPeer& p) {
        pictureHidden = p.Item(kPicture)->hidden;
        p.PressEscape();
    });
    Operation op = NewOperation();
    RunDialog(dialog, ZEBEntryMode::kNew, op);
    dialog.GetDialog().GetSize(width, height);
    EXPECT_FALSE(dialog.IsPanelOpen());
    EXPECT_TRUE(pictureHidden);
    EXPECT_LT(width, 600);
}

TEST_F(EntryDialogTest, TicketShowsPrefillsAndIsAttachedOnOKOnly)
{
    AddTicket("A", XMLTicket("<key>id</key><integer>7</integer><key>libelle</key><string>Pharmacie</string>\n"
                             "<key>date</key><integer>" +
                             std::to_string(CPMakeDate(20, 12, 2026)) + "</integer>\n"),
              true, true, 600, 1200);
    ZEBCompteOperationDialog dialog(&richGroup, *account, true);
    FakeDialogPeer& peer = Peer(dialog);
    Rect picture{};
    std::string label, date;
    peer.Script([&](FakeDialogPeer& p) {
        picture = p.Item(kPicture)->frame;
        label = p.Item(kLabel)->text.ToUTF8();
        date = p.Item(kDate)->text.ToUTF8();
        p.Item(kAmount)->text = PString::FromUTF8("12");
        p.Click(kSousOp);   // "Sous-opération": nothing attached, the ticket stays
    });
    Operation op = NewOperation();
    const RunResult first = RunDialog(dialog, ZEBEntryMode::kNew, op);
    EXPECT_TRUE(first.ok);
    EXPECT_TRUE(first.enterSousOperations);
    EXPECT_FALSE(first.attachments.any);
    EXPECT_EQ(label, "Pharmacie");
    EXPECT_EQ(date, "20/12/26");
    const SInt16 h = CPRectHeight(picture);
    EXPECT_GE(h, 290);
    EXPECT_LE(h, 360);
    EXPECT_EQ(CPRectWidth(picture), 600 * h / 1200);
    EXPECT_TRUE(std::filesystem::exists(tickets.Path() + "/Synchros/Phone/Tickets/A"));

    // A new operation again: OK copies the ticket's files and deletes the ticket.
    ZEBCompteOperationDialog second(&richGroup, *account, true);
    Peer(second).Script([](FakeDialogPeer& p) {
        p.Item(kAmount)->text = PString::FromUTF8("12");
        p.PressReturn();
    });
    Operation other = NewOperation();
    const RunResult r = RunDialog(second, ZEBEntryMode::kNew, other);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.attachments.any);
    EXPECT_TRUE(r.attachments.hasPicture && r.attachments.hasSound && r.attachments.hasNote);
    EXPECT_TRUE(std::filesystem::exists(StringWithFileSpec(r.attachments.picture)));
    EXPECT_FALSE(std::filesystem::exists(tickets.Path() + "/Synchros/Phone/Tickets/A"));
}

TEST_F(EntryDialogTest, PreviousOnTheFirstTicketHidesItNextShowsItAgain)
{
    AddTicket("A", XMLTicket("<key>id</key><integer>1</integer>\n"), true, false);
    AddTicket("B", XMLTicket("<key>id</key><integer>2</integer>\n"), false, true);
    ZEBCompteOperationDialog dialog(&richGroup, *account, true);
    FakeDialogPeer& peer = Peer(dialog);
    std::vector<UInt32> current;
    std::vector<bool> showing;
    peer.Script([&](FakeDialogPeer& p) { p.Click(kTicketPrevious); });
    peer.Script([&](FakeDialogPeer& p) {
        current.push_back(dialog.GetCurrentTicket());
        showing.push_back(dialog.IsShowingTicket());
        p.Click(kTicketNext);
    });
    peer.Script([&](FakeDialogPeer& p) {
        current.push_back(dialog.GetCurrentTicket());
        p.Click(kTicketNext);
    });
    std::string image;
    peer.Script([&](FakeDialogPeer& p) {
        current.push_back(dialog.GetCurrentTicket());
        image = p.Item(kPicture)->image;
        p.PressEscape();
    });
    FakeDialogItemPeer::knownImages = {"tickets_no.png", "tickets_sound.png"};
    services.soundsPlay = false;
    Operation op = NewOperation();
    RunDialog(dialog, ZEBEntryMode::kNew, op);
    EXPECT_EQ(current, (std::vector<UInt32>{0, 1, 2}));
    EXPECT_EQ(showing, std::vector<bool>{false});
    EXPECT_EQ(image, "tickets_sound.png");
    EXPECT_EQ(services.beeps, 1);   // the sound the platform can not play
}

TEST_F(EntryDialogTest, ChequeBookSkipsUsedNumbersAndMovesOnlyOnOK)
{
    AddOp("Ancien chèque", -10, CPMakeDate(1, 12, 2026), "0001000");
    ZEBCompteOperationDialog dialog(&richGroup, *account, false);
    FakeDialogPeer& peer = Peer(dialog);
    std::string number;
    SInt16 nextDuringRun = 0;
    peer.Script([&](FakeDialogPeer& p) {
        number = TextOf(p, kCheque);
        nextDuringRun = Read(account->GetChequiers(), chequier).next;
        p.Item(kAmount)->text = PString::FromUTF8("25");
        p.PressReturn();
    });
    Operation op = NewOperation();
    op.mode = chequeMode;
    op.status = 1;
    ASSERT_TRUE(RunDialog(dialog, ZEBEntryMode::kNew, op).ok);
    EXPECT_EQ(number, "0001001");
    EXPECT_EQ(nextDuringRun, 1);   // untouched before OK
    EXPECT_EQ(PString(op.noCheque).ToUTF8(), "0001001");
    EXPECT_EQ(Read(account->GetChequiers(), chequier).next, 3);
}

TEST_F(EntryDialogTest, PredefinedOperationAsksTheAmountOnlyWithSubOperations)
{
    OpPredefinie plain;
    OpPredefinie::Init(plain, 0);
    SetUTF8Text(plain.libelle, "Loyer");
    plain.askForMontant = 1;
    const ResID plainId = Add(account->GetOpPreds(), "Loyer", plain);

    SousOpPredefinie part;
    SousOpPredefinie::Init(part);
    const ResID partId = Add(account->GetSsOpPreds(), "Part", part);
    OpPredefinie split;
    OpPredefinie::Init(split, 0);
    SetUTF8Text(split.libelle, "Courses");
    split.askForMontant = 1;
    const ResID splitId = Add(account->GetOpPreds(), "Courses", split);
    CPIdArray parts;
    parts.AddItem(partId);
    const CPResID list = Read(account->GetOpPreds(), splitId).sousOpsID;
    ASSERT_NE(list, 0);
    account->SetPredSousOps(list, PString::FromUTF8("Courses"), parts);

    // Without sub-operations: no prompt, the amount left empty.
    ZEBCompteOperationDialog dialog(&richGroup, *account, false);
    std::string amount, label;
    Peer(dialog).Script([&](FakeDialogPeer& p) {
        amount = TextOf(p, kAmount);
        label = TextOf(p, kLabel);
        p.PressEscape();
    });
    Operation op = NewOperation();
    EXPECT_FALSE(RunDialog(dialog, ZEBEntryMode::kNew, op, 0, plainId).ok);
    EXPECT_EQ(amount, "");
    EXPECT_EQ(label, "Loyer");

    // With them: the amount at once, then the question; yes ends as "Sous-opération".
    services.ExpectAskText("Veuillez entrer le montant :", "30");
    services.ExpectAsk("Souhaitez-vous créer les sous-opérations associées ?", true);
    ZEBCompteOperationDialog second(&richGroup, *account, false);
    Operation other = NewOperation();
    const RunResult r = RunDialog(second, ZEBEntryMode::kNew, other, 0, splitId);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.keepEditing);
    EXPECT_FALSE(r.enterSousOperations);
    EXPECT_EQ(r.predefined, splitId);
    EXPECT_DOUBLE_EQ(other.montant, -30);
    EXPECT_EQ(PString(other.libelle).ToUTF8(), "Courses");
}

TEST_F(EntryDialogTest, ExistingOperationShowsItsAttachmentsAndTheTrashTakesThemOff)
{
    const UInt32 id = AddOp("Pharmacie", -12, CPMakeDate(3, 12, 2026));
    Operation op;
    account->GetOperation(id, op);
    WritePNGHeader(tickets.Path() + "/photo.png", 400, 200);
    ZEBCompteOperationDialog dialog(&richGroup, *account, true);
    FakeDialogPeer& peer = Peer(dialog);
    Rect shown{};
    bool open = false;
    peer.Script([&](FakeDialogPeer& p) {
        open = dialog.IsPanelOpen();
        shown = p.Item(kPicture)->frame;
        p.Click(63);   // the trash
    });
    bool openAfter = true;
    peer.Script([&](FakeDialogPeer& p) {
        openAfter = dialog.IsPanelOpen();
        p.PressReturn();
    });
    RunResult r;
    r.keepEditing = true;
    ZEBOperationAttachments& attachments = r.attachments;
    attachments.any = true;
    attachments.hasPicture = true;
    ASSERT_TRUE(StringToFileSpec(tickets.Path() + "/photo.png", attachments.picture));
    CPArray_T<ZEBTVAMultipleItem> vat;
    PString text;
    CPResID predefined = 0;
    ASSERT_TRUE(dialog.Run(ZEBEntryMode::kModify, id, op, r.keepEditing, r.enterSousOperations, predefined,
                           attachments, 0, vat, text, nullptr));
    EXPECT_TRUE(open);
    EXPECT_EQ(CPRectHeight(shown), 290);   // a low picture is raised to the panel's least
    EXPECT_EQ(CPRectWidth(shown), 400 * 290 / 200);
    EXPECT_FALSE(openAfter);
    EXPECT_FALSE(attachments.any);   // the caller learns that they went
}

TEST_F(EntryDialogTest, ASecurityBoughtWithoutAnyIsCreatedFromItsChooser)
{
    ZEBInstallEditors();
    ZEBCompteOperationDialog dialog(&richGroup, *account, false);
    bool canAdd = false;
    platform.actions.push_back([&](FakeDialogPeer& chooser) {
        canAdd = !chooser.Item(4)->hidden && chooser.Item(4)->enabled;
        // "Ajouter" opens the security dialog; its OK puts the new one in the list.
        platform.actions.push_back([](FakeDialogPeer& security) {
            security.Item(4)->text = PString::FromUTF8("Orange");
            security.Item(18)->text = PString::FromUTF8("10,50");
            security.PressReturn();
        });
        chooser.Click(4);
    });
    platform.actions.push_back([](FakeDialogPeer& chooser) { chooser.PressReturn(); });
    services.ExpectAskText("", "3");
    std::string label, amount;
    Peer(dialog).Script([&](FakeDialogPeer& p) {
        label = TextOf(p, kLabel);
        amount = TextOf(p, kAmount);
        p.PressEscape();
    });
    Operation op = NewOperation();
    op.isATitre = 1;
    op.titre = 0;
    EXPECT_FALSE(RunDialog(dialog, ZEBEntryMode::kNew, op).ok);
    EXPECT_TRUE(canAdd);
    EXPECT_EQ(account->GetTitres()->Count(), 1);
    EXPECT_EQ(label, "Achat de 3 Orange");
    EXPECT_EQ(amount, "31,50");
    EXPECT_EQ(services.Pending(), 0u);
}
