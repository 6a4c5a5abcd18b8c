// The phone synchronisation through the real application: a group with two real accounts
// whose synchronisation is on, its events folder read by the group's own synchronizer
// from the menu command "Synchroniser", and the assistant "Synchronisation mobile…"
// opened from the accounts page, offscreen, each panel grabbed.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QRadioButton>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "assistants/ZEBAssistantsInstall.h"
#include "assistants/ZEBSynchroiOSAssistantForm.h"
#include "cocoa/CocoaWindowController_.h"
#include "core/formats/CPPlistObject.h"
#include "modules/accounts/ZEBUserComptes.h"
#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "sync/ZEBSyncGroupDocument.h"
#include "sync/ZEBSynchroiOSActivation.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "tests/shell/ShellTestSupport.h"
#include "ui/CPCommandRoute.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace fs = std::filesystem;

namespace {

CPPlistRef Int(SInt64 v) { return CPPlistObject::NewInteger(v); }
CPPlistRef Str(const std::string& s) { return CPPlistObject::NewString(s); }

class PhoneSyncShellTest : public ShellTest {
protected:
    std::function<void(ZEBUserPreferences&, bool)> saved = ZEBUserPreferences::PhoneSyncAssistantOpener();
    std::string groupFolder;
    std::vector<std::string> lockedFolders;

    void SetUp() override
    {
        ZEBRegisterGroupPages();
        ZEBInstallAssistants();
        fs::create_directories(folder.Path("home/Dropbox"));
    }
    void TearDown() override
    {
        for (const std::string& path : lockedFolders)
            Unlock(path);
        Settle();
        ShellTest::TearDown();
        ZEBUserPreferences::PhoneSyncAssistantOpener() = saved;
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }

    // The application on the group "Famille" with "Courant" and "Livret", its
    // synchronisation switched on as the assistant's activation does, one phone listed.
    void StartSynchronised()
    {
        Start();
        MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte"});
        std::vector<ZEBSynchroiOSGroupeCompte> accounts;
        ZEBSyncDefaultAccountList(app->Group(), accounts);
        services.ExpectAlert("La synchronisation est active.");
        ASSERT_TRUE(ZEBSyncStart(app->Group(), accounts, 24, false));
        services.VerifyAllConsumed();
        ASSERT_TRUE(app->Group()->IsPhoneSyncActive());
        CPFileSpec spec{};
        ASSERT_TRUE(ZEBSyncGroupFolder(app->Group(), spec, false));
        groupFolder = StringWithFileSpec(spec);
        ASSERT_TRUE(CPPlistWriteFile(
            groupFolder + "/Synchros/synchros.plist",
            *Dict({{"Desktop", Dict({{"name", Str("")}, {"id", Int(1)}, {"status", Int(1)}})},
                   {"iPhone", Dict({{"name", Str("iPhone de Paul")}, {"id", Int(2)}, {"status", Int(2)}})}})));
        fs::create_directories(groupFolder + "/Synchros/iPhone/Events");
    }
    std::string U8Id()
    {
        ZEBUserSynchroiOSPrefs prefs;
        app->Group()->GetSynchroiOSPrefs(prefs);
        return PString(prefs.groupe).ToUTF8();
    }
    ZEBMainWindowGroupeComptesDisplay* ShowAccounts()
    {
        EXPECT_TRUE(Window()->SelectDocument(kZEBGroupDocument, true));
        Settle();
        return dynamic_cast<ZEBMainWindowGroupeComptesDisplay*>(Window()->GetCurrentDisplay());
    }
    bool Run(CPCommand command) { return CPCommandRoute(nullptr, Window()->GetWindow()).Run(command); }
    ZEBSynchroiOSAssistantForm* Assistant()
    {
        CPWindow* head = CPWindow::GetModalHead();
        return head ? dynamic_cast<ZEBSynchroiOSAssistantForm*>(head->GetOwner()) : nullptr;
    }
    QWidget* NativeOf(CPAssistantForm* form)
    {
        return static_cast<CocoaWindowController_*>(form->GetWindow()->GetController())->window();
    }
    // The radio buttons of the panel shown, by their text: checked and enabled.
    std::vector<std::tuple<std::string, bool, bool>> Choices(CPAssistantForm* form)
    {
        std::vector<std::tuple<std::string, bool, bool>> out;
        for (QRadioButton* b : NativeOf(form)->findChildren<QRadioButton*>())
            if (b->isVisible())
                out.emplace_back(b->text().toStdString(), b->isChecked(), b->isEnabled());
        return out;
    }
    void Grab(CPAssistantForm* form, const std::string& name)
    {
        Settle();
        NativeOf(form)->grab().toImage().save(QString::fromStdString("/tmp/zeb_phonesync_shell_" + name + ".png"));
    }
    // A folder the program may no longer write in: immutable for root (whom modes do not
    // stop), else without its write mode.
    void Lock(const std::string& path)
    {
        if (::geteuid() == 0) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
            ASSERT_GE(fd, 0);
            int flags = 0;
            const bool locked = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                                (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
            ::close(fd);
            if (!locked)
                GTEST_SKIP() << "no immutable folder here";
        } else {
            ASSERT_EQ(::chmod(path.c_str(), 0500), 0);
        }
        lockedFolders.push_back(path);
    }
    void Unlock(const std::string& path)
    {
        if (const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
            int flags = 0;
            if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(fd);
        }
        ::chmod(path.c_str(), 0700);
    }
    // The operations' labels of an open account.
    std::vector<std::string> Labels(const char* file)
    {
        std::vector<std::string> labels;
        ZEBCompte* account = nullptr;
        if (!app->OpenAccountFile(Spec(file), account) || !account)
            return labels;
        Operation op;
        UInt32 handle = 0;
        for (bool more = account->FirstOperation(op, handle); more; more = account->NextOperation(op, handle))
            if (!op.header.deleted)
                labels.push_back(PString(op.libelle).ToUTF8());
        return labels;
    }
};

} // namespace

// Synchronised, the assistant opens on the choice that keeps the synchronisation, its
// folder there or gone, and its default "Suite" goes on to the options, never to the stop.
// "Modifier les réglages" asks its question once.
TEST_F(PhoneSyncShellTest, WithTheSynchronisationOnTheAssistantKeepsIt)
{
    StartSynchronised();
    ASSERT_NE(ShowAccounts(), nullptr);
    using Choice = std::tuple<std::string, bool, bool>;
    auto expected = [](int ticked) {
        return std::vector<Choice>{{"Synchroniser le groupe de comptes", ticked == 1, false},
                                   {"Modifier les réglages de synchronisation", ticked == 2, true},
                                   {"Réinitialiser la synchronisation", ticked == 3, true},
                                   {"Ne plus synchroniser le groupe de comptes", ticked == 4, true},
                                   {"Importer les comptes saisis sur l'iPhone/iPad/iPod", ticked == 5, false}};
    };
    for (bool folderGone : {false, true}) {
        SCOPED_TRACE(folderGone ? "folder gone" : "folder there");
        if (folderGone)
            fs::remove_all(groupFolder);
        ASSERT_TRUE(Run(kZEBPhoneSyncCommand));   // "Synchronisation mobile…"
        ZEBSynchroiOSAssistantForm* form = Assistant();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->GetCurrentPanelNumber(), 3);
        EXPECT_EQ(Choices(form), expected(folderGone ? 3 : 2));
        Grab(form, folderGone ? "active_folder_gone" : "active");
        // The default "Suite": the options, once confirmed for a change of the settings.
        const size_t shown = services.messages.size();
        if (!folderGone)
            services.ExpectAsk("Si vous modifiez les options, la synchronisation sera réinitialisée", true);
        form->RunCommand(kCPAssistantNextItem);
        services.VerifyAllConsumed();
        ASSERT_EQ(form->GetCurrentPanelNumber(), 4);
        Grab(form, folderGone ? "active_folder_gone_4" : "active_4");
        // Its "Suite" ends the assistant and sends everything again; a reset asks there.
        if (folderGone)
            services.ExpectAsk("La synchronisation va être réinitialisée et les modifications perdues.", true);
        services.ExpectAlert("Les données ont été envoyées.");
        form->RunCommand(kCPAssistantNextItem);
        Settle();
        services.VerifyAllConsumed();
        EXPECT_EQ(Assistant(), nullptr);
        size_t questions = 0;
        for (size_t i = shown; i < services.messages.size(); ++i)
            questions += services.messages[i].find("réinitialisée") != std::string::npos;
        EXPECT_EQ(questions, 1u);
        EXPECT_TRUE(app->Group()->IsPhoneSyncActive());
        EXPECT_TRUE(fs::exists(groupFolder + "/data.plist"));
    }
}

// The cloud folder unwritable: the activation ends on the folder and the reason, and once
// synchronised, "Synchroniser" says so too and reads nothing.
TEST_F(PhoneSyncShellTest, AnUnwritableCloudFolderIsNamedWithItsReason)
{
    Start();
    MakeGroup("Famille.zebgroupe", {"Courant.zebcompte", "Livret.zebcompte"});
    ASSERT_NE(ShowAccounts(), nullptr);
    const std::string cloud = folder.Path("home/Dropbox");
    Lock(cloud);
    if (IsSkipped())
        return;
    ASSERT_TRUE(Run(kZEBPhoneSyncCommand));
    ZEBSynchroiOSAssistantForm* form = Assistant();
    ASSERT_NE(form, nullptr);
    form->RunCommand(kCPAssistantNextItem);   // the welcome
    ASSERT_EQ(form->GetCurrentPanelNumber(), 3);
    EXPECT_EQ(std::get<1>(Choices(form).front()), true);   // "Synchroniser le groupe de comptes"
    form->RunCommand(kCPAssistantNextItem);
    ASSERT_EQ(form->GetCurrentPanelNumber(), 4);
    services.ExpectAlert("Impossible de créer le dossier de synchronisation du groupe de compte ! Le dossier "
                         "« ~/Dropbox/ZEB Money » ne peut pas être créé : accès refusé.");
    form->RunCommand(kCPAssistantNextItem);
    Settle();
    services.VerifyAllConsumed();
    EXPECT_FALSE(app->Group()->IsPhoneSyncActive());

    // Synchronised, then its folder of the phone's events locked: "Synchroniser" names it.
    Unlock(cloud);
    std::vector<ZEBSynchroiOSGroupeCompte> accounts;
    ZEBSyncDefaultAccountList(app->Group(), accounts);
    services.ExpectAlert("La synchronisation est active.");
    ASSERT_TRUE(ZEBSyncStart(app->Group(), accounts, 24, false));
    CPFileSpec spec{};
    ASSERT_TRUE(ZEBSyncGroupFolder(app->Group(), spec, false));
    const std::string events = StringWithFileSpec(spec) + "/Synchros/Desktop/Events";
    fs::create_directories(events);
    Lock(events);
    services.ExpectAlert("Impossible de synchroniser le groupe de comptes avec ZEB Money ! Le dossier « ~/Dropbox/ZEB "
                         "Money/Synchro/Groupes/" + U8Id() + "/Synchros/Desktop/Events » ne peut pas être modifié : "
                         "accès refusé.");
    ASSERT_TRUE(Run(2033));   // "Synchroniser"
    services.VerifyAllConsumed();
}

// The phone's files read by "Synchroniser": a cut one and one of 100 MB set aside, named to
// the user, and the files after them read; log.txt in UTF-8.
TEST_F(PhoneSyncShellTest, DamagedPhoneFilesAreSetAsideAndTheNextOnesRead)
{
    StartSynchronised();
    ZEBCompte* courant = nullptr;
    ASSERT_TRUE(app->OpenAccountFile(Spec("Courant.zebcompte"), courant));
    ResID courantId = 0;
    ASSERT_TRUE(app->Group()->GetAccounts().GetAccountIdAt(1, courantId));
    auto addition = [&](SInt64 id, const char* label) {
        CPPlistRef data = Dict({{"id", Int(id)}, {"libl", Str(label)}, {"mont", CPPlistObject::NewReal(-12.5)},
                                {"date", CPPlistObject::NewDate(1766620800)}});
        CPPlistRef events = CPPlistObject::NewArray();
        events->Append(Dict({{"from", Int(2)}, {"action", Str("add")}, {"object", Str("oper")},
                             {"cpte", Int(courantId)}, {"data", data}}));
        return CPPlistToXML(*Dict({{"events", events}}));
    };
    const std::string events = groupFolder + "/Synchros/Desktop/Events";
    fs::create_directories(events);
    const std::string cut = addition(6000001, "Boulangerie");
    std::ofstream(events + "/events_01.plist", std::ios::binary) << cut.substr(0, cut.size() - 40);
    std::ofstream(events + "/events_02.plist", std::ios::binary) << addition(6000002, "Marché");
    std::ofstream(events + "/events_03.plist", std::ios::binary) << addition(6000003, "Pharmacie");
    fs::resize_file(events + "/events_03.plist", 100u << 20);
    std::ofstream(events + "/events_04.plist", std::ios::binary) << addition(6000004, "Librairie");
    const std::string shown = "~/Dropbox/ZEB Money/Synchro/Groupes/" + U8Id() + "/Synchros/Desktop/Events";
    services.ExpectAlert("Le fichier « events_01.plist » reçu du téléphone est illisible. Il est mis de côté sous le "
                         "nom « events_01.plist.illisible » dans le dossier « " + shown + " ».");
    services.ExpectAlert("Le fichier « events_03.plist » reçu du téléphone est illisible. Il est mis de côté sous le "
                         "nom « events_03.plist.illisible » dans le dossier « " + shown + " ».");
    ASSERT_TRUE(Run(2033));   // "Synchroniser"
    services.VerifyAllConsumed();
    EXPECT_EQ(Labels("Courant.zebcompte"), (std::vector<std::string>{"Marché", "Librairie"}));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(events))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"events_01.plist.illisible", "events_03.plist.illisible"}));
    EXPECT_EQ(fs::file_size(events + "/events_03.plist.illisible"), 100u << 20);

    // Nothing read twice on the next synchronisation, nothing more said.
    ASSERT_TRUE(Run(2033));
    EXPECT_EQ(Labels("Courant.zebcompte"), (std::vector<std::string>{"Marché", "Librairie"}));

    std::ifstream in(groupFolder + "/log.txt", std::ios::binary);
    const std::string log{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(log.find("\tLe fichier events_01.plist est illisible, il est mis de côté sous le nom "
                       "events_01.plist.illisible.\r"),
              std::string::npos);
    EXPECT_TRUE(QString::fromUtf8(log.data(), qsizetype(log.size())).toUtf8() == QByteArray::fromStdString(log));
}
