// What an account asks of its group, what the documents ask of the application, the
// group's hooks and the services each have a base that answers as if nobody knew.
// This walks the running program (ZEBApplicationMain, on the Qt services, a real group
// file and a real account) and fails on every question that gets the base's answer
// while the group, the application or the services hold one. The bases the program
// keeps are named with their reason at their interfaces; the walk pins those answers.
#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QGuiApplication>
#include <QTimer>

#include "account/ZEBCompteGroup.h"
#include "cocoa/CocoaServices.h"
#include "core/CPPreferences.h"
#include "core/files/CPFileOperations.h"
#include "core/CPMailSender.h"
#include "group/ZEBUserCategoriesSet.h"
#include "group/ZEBUserColorsSet.h"
#include "group/ZEBUserDevisesSet.h"
#include "group/ZEBUserPostesSet.h"
#include "group/ZEBUserSelectionMaskEditor.h"
#include "records/Categorie.h"
#include "records/Devise.h"
#include "records/ZEBUserPreferencesSetsAccess.h"
#include "shell/ZEBApplicationMain.h"
#include "sync/ZEBSyncGroupDocument.h"
#include "web/CPWorkSpaceClient.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/ToneFile.h"
#include "tests/support/Currencies.h"

namespace {

// Counts the messages of one kind by code.
class CodeCounter : public CPListener {
public:
    explicit CodeCounter(OSType kind) : mKind(kind) {}
    int Count(SInt32 code) const { return int(std::count(mCodes.begin(), mCodes.end(), code)); }
    void ReceiveMessage(CPBroadcaster*, OSType kind, SInt32 code, void*) override
    {
        if (kind == mKind)
            mCodes.push_back(code);
    }

private:
    OSType mKind;
    std::vector<SInt32> mCodes;
};

struct Row {
    const char* question;
    std::function<bool()> answered;
};

// Runs the rows, each failure named.
void Walk(const char* interface, const std::vector<Row>& rows)
{
    for (const Row& row : rows)
        EXPECT_TRUE(row.answered()) << interface << "::" << row.question << " gets the base's answer";
}

class AnswersWalkTest : public ShellTest {
protected:
    // The group "Famille" with a second currency, an address, a colour and a category
    // under a budget item, and the account "Courant" open in it.
    void MakeDocuments(ZEBCocoaApplication& application)
    {
        ASSERT_TRUE(application.OpenGroupFile(Spec("Famille.zebgroupe")));
        ZEBUserPreferences& group = *application.Group();
        Devise usd = MakeDevise(0.9, 1, "Dollar US", "US$");
        PString code("USD");
        group.GetDevises()->AddRecord(2, code, usd, nullptr);
        ZEBUserAddress address;
        PString::FromUTF8("Dupont SARL").CopyTo(address.company);
        group.SetAddress(address);
        group.GetColors()->WriteRecord(12, violet);
        Categorie category;
        Categorie::Init(category);
        PString loisirs("Loisirs");
        group.GetCategories()->AddRecord(group.GetCategories()->UniqueID(), loisirs, category, nullptr);
        ASSERT_TRUE(group.MoveCategoryToBudgetItem(loisirs, PString("Vacances"), true));
        for (const char* name : {"Courant.zebcompte", "Livret.zebcompte"}) {
            ZEBCompte* made = nullptr;
            ASSERT_TRUE(application.CreateAccountFile(Spec(name), false, false, made));
            application.CloseAccount(made);
        }
        application.Group()->GetAccounts().AddAccount(Spec("Courant.zebcompte"), 0);
        ASSERT_TRUE(application.OpenDocument(Spec("Courant.zebcompte")));
        ASSERT_TRUE(application.FindOpenAccountByFile(Spec("Courant.zebcompte"), account));
    }

    const CPRGBColor violet{0x8000, 0x0000, 0xFFFF};
    ZEBCompte* account = nullptr;
};

TEST_F(AnswersWalkTest, TheProgramAnswersWhatItsGroupAndServicesKnow)
{
    ZEBApplicationOptions options;
    options.preferencesPath = PreferencesPath();
    bool walked = false;
    options.started = [&](ZEBCocoaApplication& application) {
        QTimer::singleShot(0, [&] {
            MakeDocuments(application);
            ASSERT_NE(account, nullptr);
            ZEBUserPreferences& group = *application.Group();
            ZEBCompteGroup& asked = *account->GetGroup();
            ASSERT_EQ(&asked, static_cast<ZEBCompteGroup*>(&application));

            // --- What an account asks of its group -------------------------------------
            CodeCounter groupMessages('USER');
            group.AttachListener(&groupMessages, true);
            Walk("ZEBCompteGroup",
                 {
                     {"GetMasterCategories", [&] { return asked.GetMasterCategories() == group.GetCategories(); }},
                     {"GetMasterAffectations",
                      [&] { return asked.GetMasterAffectations() == group.GetAffectations(); }},
                     {"GetMasterModes", [&] { return asked.GetMasterModes() == group.GetModes(); }},
                     {"GetCurrencyFactor", [&] { return asked.GetCurrencyFactor('USD ') == 0.9; }},
                     {"GetSetsAccess",
                      [&] {
                          ZEBUserPreferencesSetsAccess* access = asked.GetSetsAccess();
                          ResID item = 0;
                          return access && access->GetPostes() == group.GetPostes() &&
                                 access->GetCategoryPoste(PString("Loisirs"), item) &&
                                 item == group.GetPostes()->IdByName(PString("Vacances"));
                      }},
                     {"GetFunctionsProvider",
                      [&] {
                          CPFunctionsProvider* functions = asked.GetFunctionsProvider();
                          CPFunctionArguments ten;
                          ten.count = 1;
                          ten.values[0] = 10;
                          double result = 0;
                          bool accepted = false;
                          return functions && functions->EvaluateFunction(PString("DevUSD"), ten, result, accepted) &&
                                 accepted && result == 9.0 &&
                                 functions->EvaluateFunction(PString("ABS"), ten, result, accepted);
                      }},
                     {"GetVariablesProvider",
                      [&] {
                          CPVariablesProvider* variables = asked.GetVariablesProvider();
                          Str255 value = {};
                          return variables && variables->GetValue(PString::FromUTF8("Société"), false, value) &&
                                 PString(value).ToUTF8() == "Dupont SARL";
                      }},
                     {"CountCurrencies", [&] { return asked.CountCurrencies() == 2; }},
                     {"GetCurrencyAt",
                      [&] {
                          DeviseCode found = 0;
                          Str255 symbol = {}, function = {};
                          return asked.GetCurrencyAt(2, found, symbol, function) && found == DeviseCode('USD ') &&
                                 PString(symbol).ToUTF8() == "US$" && PString(function).ToUTF8() == "DevUSD";
                      }},
                     {"GetColor",
                      [&] {
                          CPRGBColor colour{0, 0, 0};
                          return asked.GetColor(12, colour) && colour.red == violet.red && colour.blue == violet.blue;
                      }},
                     {"BroadcastGroupMessage",
                      [&] {
                          asked.BroadcastGroupMessage(20, nullptr);
                          asked.BroadcastGroupMessage(21, nullptr);
                          return groupMessages.Count(20) == 1 && groupMessages.Count(21) == 1;
                      }},
                     {"GetGroupAddress",
                      [&] {
                          ZEBUserAddress address;
                          return asked.GetGroupAddress(address) && PString(address.company).ToUTF8() == "Dupont SARL";
                      }},
                     {"FindGroupAccountPosition",
                      [&] {
                          SInt16 position = 0;
                          return asked.FindGroupAccountPosition(account, position) && position == 1;
                      }},
                     {"GetGroupAccountFiles", [&] { return asked.GetGroupAccountFiles().size() == 1; }},
                     {"GetGroupFile",
                      [&] {
                          CPFileSpec file{};
                          return asked.GetGroupFile(file) && CPEqualFileSpecs(file, Spec("Famille.zebgroupe"));
                      }},
                     {"AddGroupAccount",
                      [&] {
                          SInt16 position = 0;
                          return asked.AddGroupAccount(Spec("Livret.zebcompte")) &&
                                 group.GetAccounts().FindAccountByFileSpec(Spec("Livret.zebcompte"), position);
                      }},
                     {"SetGroupAccountFile",
                      [&] {
                          std::filesystem::copy_file(folder.Path("Livret.zebcompte"), folder.Path("Livret 2.zebcompte"));
                          std::filesystem::copy_file(folder.Path("Livret.zebcompte.rsrc"),
                                                     folder.Path("Livret 2.zebcompte.rsrc"));
                          asked.SetGroupAccountFile(2, Spec("Livret 2.zebcompte"));
                          CPFileSpec file{};
                          return group.GetAccounts().ResolveAccountFile(2, file, false) &&
                                 CPEqualFileSpecs(file, Spec("Livret 2.zebcompte"));
                      }},
                     {"OpenGroupAccountFile",
                      [&] {
                          ZEBCompte* opened = nullptr;
                          SInt32 shown = 0;
                          return asked.OpenGroupAccountFile(Spec("Livret 2.zebcompte")) &&
                                 application.FindOpenAccountByFile(Spec("Livret 2.zebcompte"), opened) &&
                                 application.GetCurrentMainWindow()->FindAccountTreeId(opened, shown) &&
                                 application.GetCurrentMainWindow()->GetSelectedDocument() == shown;
                      }},
                 });
            // Kept: no record dialog keeps a colour chooser's state.
            EXPECT_EQ(asked.GetColorChooserState(), nullptr);

            // --- What the documents ask of the application ---------------------------------
            ZEBContainer& container = application;
            ZEBGroupContainer& groupContainer = application;
            application.GetPreferences()->SetString(PString("ZEBCurrencyScriptURL"),
                                                    PString("https://cours.example.org/devises"));
            application.GetPreferences()->SetString(PString(kCPWorkSpaceURLPref), PString("https://ws.example.org"));
            PString server("smtp.example.org"), none;
            application.GetPreferences()->SetSMTPSettings(server, 587, false, none, none);
            Walk("ZEBContainer",
                 {
                     {"GetGroup", [&] { return container.GetGroup() == &asked; }},
                     {"GetFolder",
                      [&] {
                          CPFileSpec folder{};
                          return container.GetFolder(7, folder) && CPFolderExists(folder);
                      }},
                     {"GetModelsFolder",
                      [&] {
                          CPFileSpec models{};
                          return container.GetModelsFolder(models) && CPFolderExists(models);
                      }},
                     {"GetCurrencyScriptURL",
                      [&] {
                          PString address;
                          return container.GetCurrencyScriptURL(address) &&
                                 address.ToUTF8() == "https://cours.example.org/devises";
                      }},
                     {"GetWorkSpaceSettings",
                      [&] {
                          CPWorkSpaceSettings settings;
                          container.GetWorkSpaceSettings(settings);
                          return settings.base == "https://ws.example.org";
                      }},
                     {"OpenSmallNoteWindow",
                      [&] {
                          const bool opened = container.OpenSmallNoteWindow(account, 'repo', 512, 0, 0,
                                                                            PString("Loyer"), nullptr, nullptr);
                          const bool counted = application.CountSmallNotes() == 1;
                          container.CloseSmallNoteWindow(account, 'repo', 512, 0);
                          return opened && counted && application.CountSmallNotes() == 0;
                      }},
                     {"RunApplicationCommand",
                      [&] {
                          const UInt32 windows = application.CountMainWindows();
                          return container.RunApplicationCommand(kZEBNewMainWindowCommand) &&
                                 application.CountMainWindows() == windows + 1;
                      }},
                 });
            Walk("ZEBGroupContainer",
                 {
                     {"GetSMTPSettings",
                      [&] {
                          CPSMTPSettings settings;
                          return groupContainer.GetSMTPSettings(settings);
                      }},
                     {"GetMessageAccount",
                      [&] { return groupContainer.GetMessageAccount(account) == dynamic_cast<ZEBGroupAccount*>(account); }},
                     {"CreateAccountDocument, DiscardAccountDocument",
                      [&] {
                          ZEBGroupAccount* made = nullptr;
                          if (!groupContainer.CreateAccountDocument(Spec("Jetable.zebcompte"), made) || !made)
                              return false;
                          groupContainer.DiscardAccountDocument(made);
                          return !std::filesystem::exists(folder.Path("Jetable.zebcompte")) &&
                                 !std::filesystem::exists(folder.Path("Jetable.zebcompte.rsrc"));
                      }},
                 });
            // Kept: the accounts and groups are handed no owner value, the module command
            // 100 stays disabled and does nothing.
            EXPECT_EQ(container.GetAccountOwner(), nullptr);
            EXPECT_EQ(groupContainer.GetGroupOwner(), nullptr);
            EXPECT_FALSE(container.GetModuleCommandState(1000, 100));

            // --- The group's hooks ---------------------------------------------------------
            using Kind = ZEBUserPreferences::AssistantKind;
            Walk("ZEBUserPreferences",
                 {
                     {"HasForm", [&] { return group.HasForm(1027); }},
                     {"OpenPreferences", [] { return ZEBUserPreferences::PreferencesOpener() != nullptr; }},
                     {"ChangeReferenceCurrency",
                      [] { return ZEBUserPreferences::AssistantOpener(Kind::kReferenceCurrency) != nullptr; }},
                     {"OpenNewGroupAssistant",
                      [] { return ZEBUserPreferences::AssistantOpener(Kind::kNewGroup) != nullptr; }},
                     {"UpdateCurrencies",
                      [] { return ZEBUserPreferences::AssistantOpener(Kind::kCurrenciesUpdate) != nullptr; }},
                     {"OpenPhoneSyncAssistant",
                      [] { return ZEBUserPreferences::PhoneSyncAssistantOpener() != nullptr; }},
                     {"OpenGlobalDetail, FindOperations",
                      [] { return ZEBUserPreferences::DetailOpener() != nullptr; }},
                     {"the criteria editor", [] { return ZEBGetUserSelectionMaskEditor() != nullptr; }},
                     {"HasTickets, GetTickets, DeleteTicket",
                      [] { return ZEBUserPreferences::Tickets().read && ZEBUserPreferences::Tickets().remove; }},
                     {"StartPhoneSync, StopPhoneSync, IsPhoneSyncActive, CheckPhoneSync",
                      [&] { return dynamic_cast<ZEBSyncGroupDocument*>(&group) != nullptr; }},
                 });
            // Kept: a group file is never a special group.
            EXPECT_FALSE(group.IsSpecialGroup());

            // --- The services --------------------------------------------------------------
            auto* qt = dynamic_cast<CocoaServices*>(&CPGetServices());
            ASSERT_NE(qt, nullptr);
            Walk("CPServices",
                 {
                     {"SetCursor",
                      [&] {
                          qt->SetCursor(2);
                          const bool watch = qt->IsBusyCursorShown();
                          qt->SetCursor(1);
                          return watch && !qt->IsBusyCursorShown();
                      }},
                     {"SetBusyCursor",
                      [&] {
                          qt->SetBusyCursor(true);
                          const bool busy = qt->IsBusyCursorShown();
                          qt->SetBusyCursor(false);
                          return busy && !qt->IsBusyCursorShown();
                      }},
                     {"ProgressBegin, ProgressEnd",
                      [&] {
                          qt->ProgressBegin(PString("Traitement en cours..."), 0);
                          const bool shown = qt->ProgressDialog() != nullptr;
                          qt->ProgressEnd();
                          return shown && qt->ProgressDialog() == nullptr;
                      }},
                     {"PasteboardPut",
                      [&] {
                          qt->PasteboardPut(kCPPasteboardTextType, "1 234,56");
                          return QGuiApplication::clipboard()->text() == QString("1 234,56");
                      }},
                     {"WaitSeconds",
                      [&] {
                          bool served = false;
                          QTimer::singleShot(0, [&] { served = true; });
                          qt->WaitSeconds(0.05);
                          return served;
                      }},
                     {"KeepResponsive",
                      [&] {
                          bool served = false;
                          QTimer::singleShot(0, [&] { served = true; });
                          qt->KeepResponsive();
                          return served;
                      }},
                     {"AskDefaultCancel",
                      [&] {
                          // Return gives the cancel button, the default as well.
                          QString chosen;
                          QTimer poll;
                          QObject::connect(&poll, &QTimer::timeout, [&] {
                              for (QWidget* widget : QApplication::topLevelWidgets()) {
                                  auto* box = qobject_cast<QMessageBox*>(widget);
                                  if (!box || !box->isVisible())
                                      continue;
                                  poll.stop();
                                  if (box->defaultButton())
                                      chosen = box->defaultButton()->text();
                                  QTest::keyClick(box, Qt::Key_Return);
                                  return;
                              }
                          });
                          poll.start(10);
                          const bool yes = qt->AskDefaultCancel(CPAlertKind::Note, PString("Ajouter ?"), PString("Oui"),
                                                                PString("Non"));
                          return !yes && chosen == QStringLiteral("Non");
                      }},
                     {"IsHostReachable", [&] { return qt->IsHostReachable("localhost"); }},
                     {"PlaySoundFile",
                      [&] {
                          const std::string tone = folder.Path("Ticket son.wav");
                          WriteTone(tone);
                          return qt->PlaySoundFile(tone);
                      }},
                 });
            // Kept: the system's clock, French separators, the program's identity, and no
            // other application launched (nothing of the program asks for one).
            EXPECT_EQ(qt->DecimalSeparator(), ',');
            EXPECT_EQ(qt->GroupSeparator(), ' ');
            EXPECT_EQ(qt->BundleVersion(), kCPApplicationVersion);
            walked = true;
            application.Quit();
        });
    };
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    safety.start(60000);
    EXPECT_EQ(ZEBApplicationMain(options), 0);
    EXPECT_TRUE(walked);
}

}  // namespace
