// A destination the operation dialog proposes, changed with "Modifier" in its chooser
// while a new transfer is entered, in the real application over a group of three
// accounts: the new transfer goes where it was sent, and the transfers already made
// keep their destination, their counterparts and their titles. Screenshots under
// /tmp/opdialog.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>

#include "account/ZEBCompteTransfers.h"
#include "account/actions/ZEBOperationEntry.h"
#include "account/sets/ZEBCompteTargetsSet.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/dialogs/CocoaDialogController.h"
#include "cocoa/dialogs/CocoaDialogItem.h"
#include "core/CPDate.h"
#include "dialogs/CPChooseResourceSetDialog.h"
#include "editors/ZEBCompteOperationDialog.h"
#include "editors/ZEBEditorsInstall.h"
#include "records/CompteTarget.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "sync/ZEBSynchroiOSTickets.h"
#include "tests/account/AccountTestSupport.h"
#include "tests/account/ActionTestSupport.h"
#include "tests/shell/DialogTestSupport.h"
#include "tests/shell/OperationDialogSupport.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

constexpr SInt16 kLabel = 9, kAmount = 16, kVirement = 32;

QWidget* VisibleWindowTitled(const QString& title)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == title)
            return w;
    return nullptr;
}

QPushButton* ButtonOf(QWidget* window, const QString& text)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (CocoaFromControlText(button->text()) == text)
            return button;
    return nullptr;
}

void Save(QWidget* window, const QString& name)
{
    QApplication::processEvents();
    QDir().mkpath("/tmp/opdialog");
    EXPECT_TRUE(window->grab().save("/tmp/opdialog/" + name + ".png"));
}

class DestinationEdit : public OperationEntryShellTest {
protected:
    ZEBCompte* courant = nullptr;

    std::string TargetFile(ResID id)
    {
        CompteTarget target;
        CPFileSpec file;
        Str255 name = {};
        courant->GetTargets()->GetName(id, name);
        if (!courant->GetTargets()->SafeReadRecord(id, target) ||
            !courant->ResolveTransferTarget(target, name, file, false))
            return "?";
        return std::filesystem::path(StringWithFileSpec(file)).filename().string();
    }
    std::vector<std::string> Targets()
    {
        std::vector<std::string> names;
        ZEBCompteTargetsSet* targets = courant->GetTargets();
        for (SInt16 p = 1; p <= targets->Count(); ++p) {
            Str255 name = {};
            targets->GetName(targets->IdAt(p), name);
            names.push_back(PString(name).ToUTF8() + " -> " + TargetFile(targets->IdAt(p)));
        }
        return names;
    }
    ZEBCompte* Open(const char* file)
    {
        ZEBCompte* open = nullptr;
        return app->FindOpenAccountByFile(Spec(file), open) ? open : nullptr;
    }
};

TEST_F(DestinationEdit, ModifyingAProposedDestinationRetargetsNoTransferAlreadyMade)
{
    services.SetNow(2026, 3, 20);
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret Bleu.zebcompte", "Carte Premier.zebcompte"});
    ASSERT_TRUE(app->OpenDocument(Spec("Courant.zebcompte")));
    courant = Window()->GetAccountOf(Window()->GetSelectedDocument());
    ASSERT_NE(courant, nullptr);
    InstallKeptDialogs();
    CPChooseRecordDialogs chooserInstalled;   // as the application's services install it

    // Two transfers made earlier to "Livret Bleu", their counterparts there.
    ResID bleu = 0;
    ASSERT_TRUE(ZEBAddTransferTarget(*courant, Spec("Livret Bleu.zebcompte"), PString::FromUTF8("Livret Bleu").Data(),
                                     bleu));
    std::vector<UInt32> made;
    for (auto [label, amount] : {std::pair{"Épargne de janvier", -300.0}, std::pair{"Épargne de février", -150.0}}) {
        Operation op = MakeOperation(label, amount, kOpEngage, CPMakeDate(10, 3, 2026));
        op.virementId = bleu;
        UInt32 id = 0;
        courant->AddOperation(op, id);
        if (courant->PropagateTransfer(id, op, true, false, false, true))
            courant->ModifyOperation(id, op);
        made.push_back(id);
    }
    ZEBCompte* livret = Open("Livret Bleu.zebcompte");
    ASSERT_NE(livret, nullptr);
    Window()->SelectDocument(Window()->GetSelectedDocument(), true);
    ASSERT_TRUE(ShowMainWindow(1100, 600));

    // The third one through "Nouvelles opérations…": "Virement" ticked, "Livret Bleu" as
    // the list proposes it, "Modifier" to "Carte Premier".
    services.ExpectOpenFile(folder.Path("Carte Premier.zebcompte"));
    services.ExpectAsk("Carte Premier", true);   // its counterpart made there
    QString chooserTitle, chosenAfter, dialogTitle;
    bool modifyFound = false;
    // What the user does next, from what the screen shows, at every turn.
    enum class Step { kType, kTick, kChoose, kChosen, kSave, kNext, kDone };
    Step step = Step::kType;
    QTimer user;
    user.setInterval(60);
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* chooser = VisibleWindowTitled(QStringLiteral("Destinations"));
        CPDialog* d = lastDialog ? &lastDialog->GetDialog() : nullptr;
        QWidget* panel = d ? PanelOf(*d) : nullptr;
        if (!panel || !panel->isVisible())
            return;
        switch (step) {
        case Step::kType:
            QTest::keyClicks(Field(*d, kLabel), "Virement carte");
            qobject_cast<QLineEdit*>(Field(*d, kAmount))->selectAll();
            QTest::keyClicks(Field(*d, kAmount), "50");
            step = Step::kTick;
            break;
        case Step::kTick:
            step = Step::kChoose;
            QTest::mouseClick(Field(*d, kVirement), Qt::LeftButton);
            break;
        case Step::kChoose: {
            if (!chooser)
                break;
            chooserTitle = chooser->windowTitle();
            auto* list = chooser->findChild<QTableView*>();
            if (!list || !list->model() || list->model()->rowCount() < 1)
                break;
            list->setCurrentIndex(list->model()->index(0, 0));
            QApplication::processEvents();
            Save(chooser, "destinations-proposed");
            QPushButton* modify = ButtonOf(chooser, QStringLiteral("Modifier"));
            modifyFound = modify != nullptr;
            step = Step::kChosen;
            if (modify)
                QTest::mouseClick(modify, Qt::LeftButton);
            break;
        }
        case Step::kChosen: {
            if (!chooser)
                break;
            Save(chooser, "destinations-after-modify");
            auto* list = chooser->findChild<QTableView*>();
            const QModelIndex current = list ? list->currentIndex() : QModelIndex();
            chosenAfter = current.isValid() ? current.data().toString() : QString();
            step = Step::kSave;
            if (QPushButton* ok = ButtonOf(chooser, QStringLiteral("OK")))
                QTest::mouseClick(ok, Qt::LeftButton);
            break;
        }
        case Step::kSave:
            if (chooser)
                break;
            dialogTitle = panel->windowTitle();
            Save(panel, "transfer-modified-destination");
            step = Step::kNext;
            QTest::keyClick(Field(*d, kAmount), Qt::Key_Return);
            break;
        case Step::kNext:
            // The next new operation: none.
            step = Step::kDone;
            QTest::keyClick(Field(*d, kLabel), Qt::Key_Escape);
            break;
        case Step::kDone:
            break;
        }
    });
    user.start();
    EXPECT_TRUE(CocoaCommands::Run(3100, Window()->GetWindow()));
    user.stop();
    Settle();

    EXPECT_EQ(chooserTitle.toStdString(), "Destinations");
    EXPECT_TRUE(modifyFound);
    EXPECT_EQ(chosenAfter.toStdString(), "Carte Premier");
    EXPECT_EQ(dialogTitle.toStdString(), "Nouvelle opération [Virement sur Carte Premier]");
    // "Livret Bleu" leads where it led, "Carte Premier" is a destination of its own.
    EXPECT_EQ(Targets(), (std::vector<std::string>{"Livret Bleu -> Livret Bleu.zebcompte",
                                                   "Carte Premier -> Carte Premier.zebcompte"}));
    // The transfers made keep their destination and find their counterparts.
    for (UInt32 id : made) {
        Operation op;
        courant->GetOperation(id, op);
        EXPECT_EQ(op.virementId, bleu) << LabelOf(op);
        ZEBTransferDestination destination;
        ASSERT_TRUE(ZEBFindTransferDestination(*courant, op.virementId, false, false, destination));
        EXPECT_EQ(destination.account, livret) << LabelOf(op);
        Operation counterpart;
        UInt32 other = 0;
        EXPECT_TRUE(ZEBFindOperationByTransferKey(*livret, op.virementKey, other, counterpart)) << LabelOf(op);
        EXPECT_EQ(double(counterpart.montant), -double(op.montant)) << LabelOf(op);
    }
    // The new one went to the card.
    Operation entered;
    UInt32 enteredId = 0;
    bool found = false;
    for (bool more = courant->FirstOperation(entered, enteredId); more && !found;
         more = courant->NextOperation(entered, enteredId))
        found = LabelOf(entered) == "Virement carte";
    ASSERT_TRUE(found);
    EXPECT_EQ(TargetFile(entered.virementId), "Carte Premier.zebcompte");
    ZEBCompte* card = Open("Carte Premier.zebcompte");
    ASSERT_NE(card, nullptr);
    Operation counterpart;
    UInt32 other = 0;
    EXPECT_TRUE(ZEBFindOperationByTransferKey(*card, entered.virementKey, other, counterpart));
    EXPECT_EQ(double(counterpart.montant), 50.0);

    // The first transfer's own dialog is still titled after "Livret Bleu".
    QString earlierTitle;
    auto look = std::make_shared<Turns>();
    look->steps = {[&] {
        CPDialog& d = lastDialog->GetDialog();
        earlierTitle = PanelOf(d)->windowTitle();
        Save(PanelOf(d), "transfer-made-earlier");
        QTest::keyClick(Field(d, kLabel), Qt::Key_Escape);
    }};
    std::unique_ptr<ZEBOperationEntry> entry = ZEBOperationEntry::Make(courant->GetGroup(), *courant, false);
    Operation first;
    courant->GetOperation(made[0], first);
    QTimer::singleShot(0, [look] { RunTurns(look); });
    bool keep = true, enter = false;
    CPResID predefined = 0;
    ZEBOperationAttachments attachments;
    CPArray_T<ZEBTVAMultipleItem> vat;
    PString text;
    entry->Run(ZEBEntryMode::kModify, made[0], first, keep, enter, predefined, attachments, 0, vat, text, nullptr);
    look->next = look->steps.size();
    EXPECT_EQ(earlierTitle.toStdString(), "Modification d'opération [Virement sur Livret Bleu]");
}

} // namespace
