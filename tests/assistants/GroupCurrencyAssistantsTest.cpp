// The group's currency assistants: the reference currency and the rates update with
// its updater, the script replaced by one that hands given lines back or fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "assistants/ZEBUserConvertDeviseAssistantForm.h"
#include "assistants/ZEBUserDevisesUpdater.h"
#include "core/files/CPDocLocation.h"
#include "group/ZEBUserDevisesSet.h"
#include "records/Devise.h"
#include "tests/group/AccountsTestSupport.h"
#include "tests/support/EnvScope.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/FakePlatform.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPAssistantFormItems.h"

namespace fs = std::filesystem;

namespace {

std::string Utf8(const PString& s) { return s.ToUTF8(); }

struct RateLine {
    const char* code;
    const char* name;
    double rate;
};

class ScriptContainer : public AccountsContainer {
public:
    bool GetCurrencyScriptURL(PString& address) override
    {
        address = PString(url.c_str());
        return !url.empty();
    }
    std::string url = "https://127.0.0.1/scripts/devises.zs";
};

class GroupCurrencyAssistantsTest : public AccountsGroupTest {
protected:
    FakePlatform platform;
    TempFolder cache;
    EnvScope cacheHome{"XDG_CACHE_HOME", cache.Path()};
    ScriptContainer* script = nullptr;
    ZEBDevisesScriptRunner saved = ZEBUserDevisesUpdater::ScriptRunner();
    std::vector<RateLine> lines;
    const char* failure = nullptr;
    std::string askedName, askedBase, askedReference;
    bool hadCache = false;

    GroupCurrencyAssistantsTest()
    {
        container.reset();
        auto owned = std::make_unique<ScriptContainer>();
        script = owned.get();
        container = std::move(owned);
        OpenGroup();
        ZEBUserDevisesUpdater::ScriptRunner() = [this](const CPDocLocation&, ConstStr255Param name,
                                                       const CPFileSpec* folder, SInt64, ConstStr255Param reference,
                                                       ZEBDeviseRateCallback callback, void* data, PString* message,
                                                       CPWebBrowser*, CPStream*) {
            askedName = StringWithPString(name);
            askedReference = StringWithPString(reference);
            hadCache = folder && fs::is_directory(StringWithFileSpec(*folder));
            for (const RateLine& line : lines)
                callback(data, PString(line.code), PString::FromUTF8(line.name), CPDate(), line.rate);
            if (failure) {
                *message = PString::FromUTF8(failure);
                return false;
            }
            return true;
        };
    }
    ~GroupCurrencyAssistantsTest() override { ZEBUserDevisesUpdater::ScriptRunner() = saved; }
    void SetUp() override { ZEBContainer::SetCurrent(container.get()); }
    void TearDown() override
    {
        while (CPWindow* left = CPWindow::GetModalHead()) {
            ADD_FAILURE() << "a window is left";
            if (!platform.PeerOf(left) || !platform.PeerOf(left)->SendShouldClose())
                break;
        }
        ZEBContainer::SetCurrent(nullptr);
        AccountsGroupTest::TearDown();
    }
    FakeButtonPeer& Button(CPPane* pane) { return *platform.ControlPeerOf<FakeButtonPeer>(pane); }
    void Click(CPPane* pane) { Button(pane).SendClick(); }
    void Next(CPAssistantForm* form) { Click(form->GetNavigationButton(kCPAssistantNextItem)); }
    std::string Title(CPAssistantForm* form)
    {
        return Utf8(platform.ControlPeerOf<FakeControlPeer>(form->GetTitleText())->title);
    }
    void AddCurrency(const char* code, double rate)
    {
        Devise devise = MakeDevise(rate, 1.0, code, code);
        Str255 name = {};
        CPCopyPString(PString(code), name);
        G().GetDevises()->Add(G().GetDevises()->UniqueID(), name, &devise, SInt32(sizeof devise), nullptr);
    }
    Devise Read(const char* code)
    {
        Devise devise;
        ZEBUserDevisesSet* set = G().GetDevises();
        set->Read(set->IdByName(PString(code)), &devise, SInt32(sizeof devise));
        return devise;
    }
    std::vector<std::string> Items(CPAssistantFormPopUp* popUp)
    {
        std::vector<std::string> items;
        for (SInt16 i = 1; i <= popUp->CountItems(); ++i) {
            PString text;
            popUp->GetItemText(i, text);
            items.push_back(Utf8(text));
        }
        return items;
    }
};

// The page that owns an updater: what message 2 brings back.
class OwningPage : public ZEBUserDevisesUpdater {
public:
    using ZEBUserDevisesUpdater::ZEBUserDevisesUpdater;
    void ReceiveMessage(SInt64 message, const ZEBUserDevisesUpdateParams& record, bool finished) override
    {
        if (message == 2)
            outcomes.push_back(finished && record.showList);
        ZEBUserDevisesUpdater::ReceiveMessage(message, record, finished);
    }
    std::vector<bool> outcomes;
};

} // namespace

TEST_F(GroupCurrencyAssistantsTest, TheReferencePopUpNeverOffersTheReferenceCurrency)
{
    // A group with the reference currency only: an empty pop-up, no "Suite".
    const SInt16 count = G().GetDevises()->Count();
    auto* form = ZEBUserConvertDeviseAssistantForm::Open(G(), &G());
    EXPECT_EQ(Utf8(platform.PeerOf(form->GetWindow())->mTitle), "Assistant de changement de devise de référence");
    EXPECT_EQ(Title(form), "Changement de devise de référence");
    auto* panel = dynamic_cast<ZEBUserConvertDeviseAssistantWelcomePanel*>(form->GetCurrentPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetCurrencies()->CountItems(), SInt16(count - 1));
    if (count == 1) {
        EXPECT_FALSE(Button(form->GetNavigationButton(kCPAssistantNextItem)).enabled);
    }
    Click(form->GetNavigationButton(kCPAssistantQuitItem));

    AddCurrency("USD", 1.1);
    AddCurrency("CHF", 0.9);
    form = ZEBUserConvertDeviseAssistantForm::Open(G(), &G());
    panel = dynamic_cast<ZEBUserConvertDeviseAssistantWelcomePanel*>(form->GetCurrentPanel());
    Str255 reference = {};
    G().GetDevises()->GetName(1, reference);
    const std::vector<std::string> items = Items(panel->GetCurrencies());
    EXPECT_EQ(std::count(items.begin(), items.end(), StringWithPString(reference)), 0);
    EXPECT_EQ(std::count(items.begin(), items.end(), "USD"), 1);
    EXPECT_EQ(std::count(items.begin(), items.end(), "CHF"), 1);
    EXPECT_EQ(panel->GetCurrencies()->GetValue(), 1);
    EXPECT_TRUE(Button(form->GetNavigationButton(kCPAssistantNextItem)).enabled);
    Click(form->GetNavigationButton(kCPAssistantQuitItem));
}

TEST_F(GroupCurrencyAssistantsTest, RateLinesUpdateOrAddCurrencies)
{
    AddCurrency("USD", 1.0);
    const SInt16 before = G().GetDevises()->Count();
    const double inf = std::numeric_limits<double>::infinity();
    lines = {{"usd", "Dollar", 1.25},   {"GBP", "Livre", 0.85},  {"CHF", "Franc", -1.0},
             {"JPY", "Yen", inf},       {"ABCD", "Trop", 2.0},   {"U$D", "Signe", 2.0},
             {"", "Vide", 2.0}};
    struct Case {
        bool importAll;
        SInt16 added;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.importAll);
        ZEBUserDevisesUpdater updater(G(), &G(), false);
        ZEBUserDevisesUpdateParams record;
        record.importAll = c.importAll;
        updater.Run(record);
        EXPECT_EQ(G().GetDevises()->Count(), SInt16(before + c.added));
        EXPECT_DOUBLE_EQ(Read("USD").taux, 1.25);
        EXPECT_DOUBLE_EQ(Read("USD").base, 1.0);
        EXPECT_FALSE(G().GetDevises()->ExistsNamed(PString("CHF")));
        EXPECT_FALSE(G().GetDevises()->ExistsNamed(PString("JPY")));
        EXPECT_FALSE(G().GetDevises()->ExistsNamed(PString("ABCD")));
        ASSERT_NE(updater.GetOutcome(), nullptr);
        Click(updater.GetOutcome()->GetNavigationButton(kCPAssistantQuitItem));
    }
    EXPECT_EQ(askedName, "devises.zs");
    EXPECT_TRUE(hadCache);
    CPFileSpec caches;
    ASSERT_TRUE(CPGetCachesFolder(caches));
    EXPECT_EQ(StringWithFileSpec(caches).rfind(cache.Path(), 0), 0u);
    EXPECT_TRUE(fs::is_directory(fs::path(StringWithFileSpec(caches)) / "Quillon Rivezozud"));
    EXPECT_DOUBLE_EQ(Read("GBP").taux, 0.85);
    // A long name is cut to 31 characters.
    lines = {{"NOK", "Couronne norvégienne de Norvège du Nord", 11.5}};
    ZEBUserDevisesUpdater updater(G(), &G(), false);
    ZEBUserDevisesUpdateParams record;
    record.importAll = true;
    updater.Run(record);
    EXPECT_EQ(Read("NOK").monnaie[0], 31);
    ASSERT_NE(updater.GetOutcome(), nullptr);
    Click(updater.GetOutcome()->GetNavigationButton(kCPAssistantQuitItem));
}

// Without a rate service, or when it cannot be reached, the outcome says so and no
// currency changes, even with lines read before the failure.
TEST_F(GroupCurrencyAssistantsTest, AnUpdateThatCannotRunSaysWhyAndChangesNothing)
{
    AddCurrency("USD", 1.0);
    const SInt16 before = G().GetDevises()->Count();
    lines = {{"USD", "Dollar", 1.25}, {"GBP", "Livre", 0.85}};
    struct Case {
        const char* url;
        const char* failure;
        const char* message;
    };
    const Case cases[] = {
        {"", nullptr, "Aucun service de cours n'est configuré : vos devises n'ont pas été modifiées."},
        {"https://127.0.0.1/scripts/devises.zs", "", "Le service de cours https://127.0.0.1/scripts/devises.zs n'a pas pu être joint : vos devises n'ont pas été modifiées."},
        {"https://127.0.0.1/scripts/devises.zs", "Service indisponible", "Service indisponible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        script->url = c.url;
        failure = c.failure;
        ZEBUserDevisesUpdater updater(G(), &G(), false);
        ZEBUserDevisesUpdateParams record;
        record.importAll = true;
        updater.Run(record);
        EXPECT_TRUE(updater.GetLastRecord().failed);
        EXPECT_EQ(updater.GetLastRecord().message.ToUTF8(), c.message);
        EXPECT_DOUBLE_EQ(Read("USD").taux, 1.0);
        EXPECT_EQ(G().GetDevises()->Count(), before);
        ASSERT_NE(updater.GetOutcome(), nullptr);
        EXPECT_NE(dynamic_cast<ZEBUserDevisesUpdateAssistantErrorPanel*>(updater.GetOutcome()->GetCurrentPanel()),
                  nullptr);
        Click(updater.GetOutcome()->GetNavigationButton(kCPAssistantQuitItem));
    }
}

TEST_F(GroupCurrencyAssistantsTest, TheAssistantsLeadFromTheLogChoiceToTheOutcome)
{
    OwningPage page(G(), &G(), false);
    page.Start(nullptr);
    auto* form = dynamic_cast<ZEBUserDevisesUpdateAssistantForm*>(CPWindow::GetModalHead()->GetOwner());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Title(form), "Mise à jour des devises");
    auto* welcome = dynamic_cast<ZEBUserDevisesUpdateAssistantWelcomePanel*>(form->GetCurrentPanel());
    ASSERT_NE(welcome, nullptr);
    // The log: a cancelled save panel leaves the box unticked.
    services.ExpectSaveFile("", false);
    Click(welcome->GetWriteLog());
    services.VerifyAllConsumed();
    EXPECT_EQ(Button(welcome->GetWriteLog()).intVal, 0);
    services.ExpectSaveFile(folder.Path("Devises.log"));
    Click(welcome->GetWriteLog());
    EXPECT_EQ(Button(welcome->GetWriteLog()).intVal, 1);
    Next(form);
    EXPECT_EQ(Title(form), "Informations légales");
    failure = "Service indisponible";
    lines = {{"???", "x", 1.0}};
    Next(form);   // the run, then the outcome (not modal)
    EXPECT_TRUE(page.GetLastRecord().failed);
    EXPECT_TRUE(fs::exists(folder.Path("Devises.log")));
    std::ifstream in(folder.Path("Devises.log"));
    std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("???"), std::string::npos);
    CPAssistantForm* outcome = page.GetOutcome();
    ASSERT_NE(outcome, nullptr);
    EXPECT_EQ(Title(outcome), "Mise à jour des devises");
    auto* panel = dynamic_cast<ZEBUserDevisesUpdateAssistantErrorPanel*>(outcome->GetCurrentPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Utf8(platform.ControlPeerOf<FakeControlPeer>(panel->GetDescription())->title),
              "Un problème est intervenu lors de la mise à jour de vos devises :");
    Next(outcome);   // "Suite": the list is asked for
    EXPECT_EQ(page.outcomes, std::vector<bool>{true});

    // A cancelled update runs nothing.
    page.Start(nullptr);
    askedName.clear();
    Click(dynamic_cast<CPAssistantForm*>(CPWindow::GetModalHead()->GetOwner())->GetNavigationButton(kCPAssistantQuitItem));
    EXPECT_TRUE(askedName.empty());
    EXPECT_EQ(page.outcomes.size(), 1u);
}
