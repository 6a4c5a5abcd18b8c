// What changes in an account reaches its group at once, offscreen over the real
// application and real account files: an account made in the group and turned into a
// securities account in its preferences dialog (the list's menu, the accounts list's
// grouping, "Portefeuille global"); operations received from the phone (the operations
// list, the accounts list); the group's categories in every account made after them.
#include <filesystem>
#include <fstream>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "account/sets/ZEBCompteTitresSet.h"
#include "assistants/ZEBNewCompteAssistantForm.h"
#include "cocoa/CocoaCommands.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/views/CocoaListViewController.h"
#include "cocoa/views/CocoaNativeView.h"
#include "cocoa/views/CocoaViewController.h"
#include "core/formats/CPPlistObject.h"
#include "group/ZEBUserTitresSet.h"
#include "modules/accounts/ZEBUserComptesListView.h"
#include "modules/list/ZEBCompteList.h"
#include "preferences/ZEBComptePrefsCompteFormView.h"
#include "preferences/ZEBComptePrefsTabFormDialog.h"
#include "preferences/ZEBPreferencesInstall.h"
#include "records/Categorie.h"
#include "records/Titre.h"
#include "records/prefs/ZEBUserPrefs.h"
#include "reports/ZEBReportsInstall.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "shell/ZEBMainWindowComptePortefeuilleDisplay.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "sync/ZEBSyncGroupDocument.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/forms/CPAssistantFormItems.h"
#include "ui/forms/CPFormViewItem.h"

namespace {

template <class W> W* WidgetOf(CPPane* pane)
{
    return qobject_cast<W*>(dynamic_cast<CocoaViewController*>(pane->GetController())->widget());
}

// Counts the paintings of a widget.
struct Paintings : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

class AccountChangesReachGroup : public ShellTest {
protected:
    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBMainWindowCompteListDisplay::Register();
        ZEBMainWindowGroupePortefeuilleDisplay::Register();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBMainWindowGroupePortefeuilleDisplay::Unregister();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }
    void Show()
    {
        ASSERT_TRUE(ShowMainWindow());
        QWidget* native = NativeOf(Window());
        QApplication::setActiveWindow(native);
        Settle();
    }
    // "Fichier › Nouveau compte…", an empty account of that name beside the group, as
    // the user goes through the assistant; the account made, null when none.
    ZEBCompte* NewAccountThroughTheAssistant(const char* name)
    {
        auto* native = qobject_cast<QMainWindow*>(NativeOf(Window()));
        QAction* item = nullptr;
        for (QAction* bar : native->menuBar()->actions())
            if (QMenu* menu = bar->menu())
                for (QAction* action : menu->actions())
                    if (CocoaCommands::CommandOf(action) == kZEBNewAccountCommand)
                        item = action;
        if (!item)
            return nullptr;
        item->trigger();
        Settle();
        auto* form = CPWindow::GetModalHead() ? dynamic_cast<ZEBNewCompteAssistantForm*>(CPWindow::GetModalHead()->GetOwner())
                                              : nullptr;
        if (!form)
            return nullptr;
        QPointer<QWidget> window = static_cast<CocoaWindowController_*>(form->GetWindow()->GetController())->window();
        auto next = [&] {
            QTest::mouseClick(WidgetOf<QPushButton>(form->GetNavigationButton(kCPAssistantNextItem)), Qt::LeftButton);
            Settle();
        };
        next();
        auto* kind = dynamic_cast<ZEBUserNewCompteAssistantNewStep1Panel*>(form->GetCurrentPanel());
        auto* empty = WidgetOf<QRadioButton>(kind->GetRadio(kZEBNewCompteEmpty));
        QTest::mouseClick(empty, Qt::LeftButton, {}, QPoint(8, empty->height() / 2));
        next();
        auto* naming = dynamic_cast<ZEBUserNewCompteAssistantNamePanel*>(form->GetCurrentPanel());
        auto* field = WidgetOf<QLineEdit>(naming->GetNameField());
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, name);
        QApplication::setActiveWindow(window);
        QTest::keyClick(field, Qt::Key_Return);
        for (int i = 0; i < 50 && window; ++i) {
            QTest::qWait(10);
            Settle();
        }
        ZEBCompte* made = nullptr;
        app->FindOpenAccountByFile(Spec(std::string(name) + ".zebcompte"), made);
        return made;
    }
    std::string FirstListItem()
    {
        QMenu* liste = MenuOf(Window(), "Liste");
        return liste && !liste->actions().isEmpty() ? CocoaFromControlText(liste->actions().front()->text()).toStdString()
                                                    : std::string();
    }
    std::vector<std::string> AccountsLines()
    {
        EXPECT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        auto* page = dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
        std::vector<std::string> names;
        if (!page)
            return names;
        ZEBUserComptesListView* list = page->GetListView();
        for (SInt32 line = 1; line <= list->CountLines(); ++line) {
            list->PrepareLine(line);
            PString text;
            list->GetCellText(line, kComptesColName, text);
            names.push_back(text.ToUTF8());
        }
        return names;
    }
    static std::vector<std::string> Names(CPResourceSet* set)
    {
        std::vector<std::string> out;
        for (SInt16 p = 1; set && p <= set->Count(); ++p) {
            Str255 name = {};
            set->GetName(set->IdAt(p), name);
            out.push_back(PString(name).ToUTF8());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

// Made through "Nouveau compte…", then "Compte titres" ticked (type "Placement") in its
// preferences dialog over its operations list: the list's menu, the accounts list and
// the group's portfolio follow at once.
TEST_F(AccountChangesReachGroup, ANewAccountTurnedIntoASecuritiesAccountReachesTheGroupAtOnce)
{
    services.SetNow(2024, 6, 1);
    Start();
    ZEBInstallPreferences();
    ZEBInstallReports();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    Show();
    ZEBCompte* titres = NewAccountThroughTheAssistant("Titres");
    ASSERT_NE(titres, nullptr);
    Window()->ShowPage(kZEBAccountListPage);
    ASSERT_EQ(Window()->GetAccountOf(Window()->GetSelectedDocument()), titres);
    EXPECT_EQ(FirstListItem(), "Nouvelles opérations…");

    ASSERT_TRUE(CocoaCommands::Run(1113, Window()->GetWindow()));
    CPWindow* modal = CPWindow::GetModalHead();
    ASSERT_NE(modal, nullptr);
    auto* dialog = dynamic_cast<ZEBComptePrefsTabFormDialog*>(modal->GetOwner());
    ASSERT_NE(dialog, nullptr);
    auto* form = dialog->GetTypedForm();
    form->SelectSection(kZEBCompteAccountSection);
    auto* compte = dynamic_cast<ZEBComptePrefsCompteFormView*>(form->GetPage(1)->GetNestedForm());
    ASSERT_NE(compte, nullptr);
    dynamic_cast<CPPopUpButton*>(compte->FindItem(102)->GetPane())->SetValue(5);   // "Placement"
    auto* securities = qobject_cast<QCheckBox*>(
        static_cast<CocoaNativeView*>(compte->FindItem(103)->GetPane()->GetView())->widget());
    ASSERT_NE(securities, nullptr);
    EXPECT_EQ(securities->text().toStdString(), "Compte titres");
    QTest::mouseClick(securities, Qt::LeftButton, {}, QPoint(6, securities->height() / 2));
    auto* ok = qobject_cast<QAbstractButton*>(static_cast<CocoaNativeView*>(form->GetOKButton()->GetView())->widget());
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    Settle();
    ASSERT_EQ(CPWindow::GetModalHead(), nullptr);
    ASSERT_TRUE(titres->IsSecuritiesAccount());
    EXPECT_EQ(int(titres->GetAccountType()), 3);
    EXPECT_EQ(FirstListItem(), "Achat-vente de titres…");

    // A purchase of a security.
    Titre t;
    Titre::Init(t);
    t.coursAchat = t.coursVente = 50;
    t.dateMAJ = CPGetCurrentDate();
    const ResID alpha = titres->GetTitres()->UniqueID();
    titres->GetTitres()->AddRecord(alpha, PString("Alpha"), t, nullptr);
    Operation buy;
    Operation::Init(buy);
    buy.date = CPMakeDate(15, 5, 2024);
    buy.mois = 5;
    buy.montant = 500;
    buy.status = kOpEngage;
    buy.isATitre = 1;
    buy.titre = alpha;
    buy.quantity = 10;
    UInt32 id = 0;
    titres->AddOperation(buy, id);

    EXPECT_EQ(AccountsLines(), (std::vector<std::string>{"Comptes chèque", "Courant", "Comptes de placement",
                                                         "Titres", "Solde global"}));
    Window()->ShowPage(kZEBGroupPortefeuillePage);
    auto* portfolio = dynamic_cast<ZEBMainWindowGroupePortefeuilleDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(portfolio, nullptr);
    ASSERT_EQ(app->Group()->GetTitres()->Count(), 1);
    ZEBGroupAccount* holder = nullptr;
    ResID held = 0;
    ASSERT_TRUE(app->Group()->GetTitres()->GetUserTitre(1, holder, held));
    EXPECT_EQ(holder, dynamic_cast<ZEBGroupAccount*>(titres));
    EXPECT_EQ(held, alpha);
    QTest::qWait(50);
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_new_securities_account_portfolio.png"));
}

// The group's categories reach every account made after them, however
// it is made: the assistant's empty account, an account that takes chosen parts of
// another (its own categories keep their ids, and join the group's), the group's import
// of a QIF file.
TEST_F(AccountChangesReachGroup, AnAccountMadeAfterTheGroupsCategoriesHoldsThem)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
    ZEBUserPreferences* group = app->Group();
    for (const char* name : {"Alimentation", "Salaire"}) {
        Categorie c;
        group->GetCategories()->AddRecord(group->GetCategories()->UniqueID(), PString::FromUTF8(name), c, nullptr);
    }
    // An account of no group, with a category of its own.
    ResID voyages = 0;
    {
        ZEBCompte* other = nullptr;
        ASSERT_TRUE(app->CreateAccountFile(Spec("Ancien.zebcompte"), false, false, other));
        Categorie c;
        voyages = other->GetCategories()->UniqueID();
        other->GetCategories()->AddRecord(voyages, PString::FromUTF8("Voyages"), c, nullptr);
        app->CloseAccount(other);
    }
    std::filesystem::create_directories(folder.Path("imports"));
    folder.Write("imports/Livret.qif", "!Type:Bank\r\nD02/05/2024\r\nT100.00\r\nPVERSEMENT\r\n^\r\n");
    Show();

    struct Case {
        const char* way;
        std::function<ZEBCompte*()> make;
        std::vector<std::string> categories;
    };
    const std::vector<Case> cases = {
        {"Nouveau compte… vide", [&] { return NewAccountThroughTheAssistant("Joint"); }, {"Alimentation", "Salaire"}},
        {"d'après un compte",
         [&]() -> ZEBCompte* {
             ZEBCopySettingsOptions copy;
             copy.file = Spec("Ancien.zebcompte");
             copy.categories = true;
             ZEBCompte* made = nullptr;
             if (!ZEBNewCompteAssistantForm::CreateCompteFile(kZEBNewCompteFromAccount, Spec("Copie.zebcompte"),
                                                              CPFileSpec{}, copy, true, made))
                 return nullptr;
             return made;
         },
         {"Alimentation", "Salaire", "Voyages"}},
        {"import QIF",
         [&]() -> ZEBCompte* {
             if (!group->NewAccountFromQIF(Spec("imports/Livret.qif"), nullptr))
                 return nullptr;
             ZEBCompte* made = nullptr;
             app->FindOpenAccountByFile(Spec("Livret.zebcompte"), made);
             return made;
         },
         {"Alimentation", "Salaire", "Voyages"}},   // the copy brought its own to the group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        ZEBCompte* account = c.make();
        ASSERT_NE(account, nullptr);
        CPFileSpec file;
        account->GetFileSpec(file);
        SInt16 position = 0;
        ASSERT_TRUE(group->GetAccounts().FindAccountByFileSpec(file, position));
        EXPECT_EQ(Names(account->GetCategories()), c.categories);
        if (std::string(c.way) == "d'après un compte") {
            Str255 name = {};
            account->GetCategories()->GetName(voyages, name);
            EXPECT_EQ(PString(name).ToUTF8(), "Voyages");
        }
    }
}

namespace {

// The group "Famille" with "Courant", its phone synchronisation on with one phone.
class PhoneReachesGroup : public AccountChangesReachGroup {
protected:
    std::string groupFolder;
    ResID courantId = 0;

    void StartSynchronised()
    {
        services.SetNow(2025, 12, 28);
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte"});
        StartPhoneSync("FAMILLE01", groupFolder);
        ASSERT_TRUE(app->Group()->GetAccounts().GetAccountIdAt(1, courantId));
        Show();
    }
    // The phone's new operation of 25 December 2025 in "Courant", then "Synchroniser".
    void PhoneSends(SInt64 distant, const char* label, double amount)
    {
        ShellTest::PhoneSends(groupFolder, courantId, distant, label, amount, 1766620800);
    }
    ZEBCompteList* ShowList()
    {
        EXPECT_TRUE(app->OpenDocument(Spec("Courant.zebcompte")));
        Window()->ShowPage(kZEBAccountListPage);
        auto* page = dynamic_cast<ZEBMainWindowCompteListDisplay*>(Window()->GetCurrentDisplay());
        return page ? page->GetList() : nullptr;
    }
    std::vector<std::string> Labels(ZEBCompteList* list)
    {
        return SortedOperationLabels(*list, *Window()->GetAccountOf(Window()->GetSelectedDocument()));
    }
};

} // namespace

// The phone's operations are in the operations list as soon as it shows, whether the
// account was open, away from its list or closed when they came; "Tout montrer" has
// nothing more to show.
TEST_F(PhoneReachesGroup, OperationsFromThePhoneAreListedAtOnce)
{
    StartSynchronised();
    ZEBCompteList* list = ShowList();
    ASSERT_NE(list, nullptr);
    ZEBCompte* account = Window()->GetAccountOf(Window()->GetSelectedDocument());
    for (int month : {10, 11}) {
        Operation op;
        Operation::Init(op);
        op.date = CPMakeDate(3, SInt16(month), 2025);
        op.mois = CPMonth(month);
        op.montant = -5.0 * month;
        op.status = kOpEngage;
        PString::FromUTF8("Achat " + std::to_string(month)).CopyTo(op.libelle);
        UInt32 id = 0;
        account->AddOperation(op, id);
    }
    PhoneSends(6000001, "Courses", -60);   // the list shown
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"Achat 10", "Achat 11", "Courses"}));

    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    PhoneSends(6000002, "Pharmacie", -18.9);   // the list away
    list = ShowList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"Achat 10", "Achat 11", "Courses", "Pharmacie"}));

    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    app->CloseAccount(account);
    PhoneSends(6000003, "Marché", -22);   // the account closed
    list = ShowList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"Achat 10", "Achat 11", "Courses", "Marché", "Pharmacie"}));
    EXPECT_TRUE(list->IsShowAll());
    bool enabled = true, marked = false;
    ASSERT_TRUE(Window()->GetCommandState(3103, enabled, marked));
    EXPECT_FALSE(enabled) << "Tout montrer";
}

// The group's accounts list shows the new balance of an account open before the page
// as soon as the phone's operation is in it.
TEST_F(PhoneReachesGroup, TheAccountsListShowsTheNewBalanceAtOnce)
{
    StartSynchronised();
    ASSERT_NE(ShowList(), nullptr);
    ASSERT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
    auto* page = dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
    ASSERT_NE(page, nullptr);
    ZEBUserComptesListView* list = page->GetListView();
    QTest::qWait(50);
    auto* controller = dynamic_cast<CocoaListViewController*>(list->GetListController());
    ASSERT_NE(controller, nullptr);
    Paintings paintings;
    controller->table()->viewport()->installEventFilter(&paintings);
    QTest::qWait(50);
    paintings.count = 0;
    PhoneSends(6000001, "Courses", -60);
    QTest::qWait(50);
    controller->table()->viewport()->removeEventFilter(&paintings);
    EXPECT_GT(paintings.count, 0);
    list->PrepareLine(2);
    PString name, balance;
    list->GetCellText(2, kComptesColName, name);
    EXPECT_EQ(name.ToUTF8(), "Courant");
    EXPECT_TRUE(NativeOf(Window())->grab().toImage().save("/tmp/zeb_accounts_after_phone.png"));
}
