// The module base: display currency and conversions, the commands every module
// answers, the page format kept under the module id, its window's frame and the print
// strips.
#include "account/ZEBCompteModelObject.h"
#include "core/CPHandle.h"
#include "group/ZEBUserDevisesSet.h"
#include "modules/base/ZEBModule.h"
#include "modules/base/ZEBPrintStrips.h"
#include "modules/base/ZEBWindow.h"
#include "records/prefs/ZEBPageSetupSet.h"
#include "records/prefs/ZEBWindowPosSet.h"
#include "tests/modules/ModuleTestSupport.h"
#include "tests/ui/support/FakePrintInfo.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"

namespace {

class TestModule : public ZEBModule {
public:
    explicit TestModule(ZEBCompte& account, SInt16 id = 1000)
        : ZEBModule(&account, &account.GetModelObject(), id, account.GetWindowPositions(), account.GetPageSetups())
    {
    }
    OSType GetKind() override { return 'eLis'; }
};

class ModuleTest : public ModuleGroupTest {
protected:
    KindLog modu{kZEBModuleMessage};
    void AddCurrency(ResID id, const std::string& code, double rate)
    {
        PString name = P(code);
        G().GetDevises()->AddRecord(id, name, MakeDevise(rate, 1, code, code), nullptr);
    }
    std::vector<char> StoredFormat(SInt16 id)
    {
        Handle h = account->GetPageSetups()->LoadPrintFormat(id);
        if (!h)
            return {};
        std::vector<char> out(*h, *h + CPGetHandleSize(h));
        CPDisposeHandle(&h);
        return out;
    }
    void StoreFormat(SInt16 id, const std::string& bytes)
    {
        Handle h = CPNewHandleFromBytes(bytes.data(), UInt32(bytes.size()));
        account->GetPageSetups()->SavePrintFormat(id, h);
        CPDisposeHandle(&h);
    }
};

} // namespace

// --- Currency ------------------------------------------------------------------------------

TEST_F(ModuleTest, CurrencyNeverSetIsTheGroupsFirstCurrencyRecord)
{
    TestModule module(*account);
    module.AttachListener(&modu);
    EXPECT_EQ(module.GetStoredCurrency(), 0u);
    const DeviseCode first = G().GetCurrencyCode(1);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(module.GetCurrency(), first);
    module.RefreshCurrency();
    EXPECT_EQ(module.GetStoredCurrency(), first);
    ASSERT_EQ(modu.codes, std::vector<SInt32>{kModuleCurrencySet});
    DeviseCode sent = 0;
    std::memcpy(&sent, modu.params[0].data(), 4);
    EXPECT_EQ(sent, first);
    EXPECT_EQ(module.GetCurrencyRecordId(), 1);
}

TEST_F(ModuleTest, ConversionsTakeTheShortWayWhenTheyCan)
{
    AddCurrency(20, "USD", 0.5);
    AddCurrency(21, "CHF", 0.25);
    TestModule module(*account);
    module.SetCurrency('USD ');
    const DeviseCode euro = G().GetReferenceCurrency();

    // A is the module's currency: the amount in A, whatever B says.
    EXPECT_DOUBLE_EQ(module.ConvertAmount('USD ', 'CHF ', 12.34, 99), 12.34);
    // B is the display currency: the amount in B, no rate.
    EXPECT_DOUBLE_EQ(module.ConvertAmount('CHF ', 'USD ', 12.34, 7.77), 7.77);
    // Otherwise through the reference currency.
    const double viaReference = G().ConvertFromReferenceCurrency('USD ', G().ConvertToReferenceCurrency('CHF ', 40));
    EXPECT_DOUBLE_EQ(module.ConvertAmount('CHF ', 0, 40, 0), viaReference);
    EXPECT_NE(viaReference, 40);
    EXPECT_DOUBLE_EQ(module.ConvertAmount(euro, 'CHF ', 10, 3), G().ConvertFromReferenceCurrency('USD ', 10));

    // Into a currency: the same three ways.
    EXPECT_DOUBLE_EQ(module.ConvertToCurrency('USD ', 'CHF ', 5, 99), 5);
    EXPECT_DOUBLE_EQ(module.ConvertToCurrency('CHF ', 'CHF ', 5, 1.25), 1.25);
    EXPECT_DOUBLE_EQ(module.ConvertToCurrency(euro, 0, 10, 0), G().ConvertToReferenceCurrency('USD ', 10));
    EXPECT_DOUBLE_EQ(module.ConvertToReference(10), G().ConvertToReferenceCurrency('USD ', 10));
    EXPECT_DOUBLE_EQ(module.ConvertFromReference(10), G().ConvertFromReferenceCurrency('USD ', 10));
    // The account's currency is the euro here.
    EXPECT_DOUBLE_EQ(module.ConvertFromAccount(*account, 10), G().ConvertFromReferenceCurrency('USD ', 10));
    EXPECT_DOUBLE_EQ(module.ConvertToAccount(*account, 10), G().ConvertToReferenceCurrency('USD ', 10));
}

TEST_F(ModuleTest, AChangeOfTheGroupsCurrenciesRefreshesTheModule)
{
    TestModule module(*account);
    module.AttachToGroup();
    module.AttachListener(&modu);
    AddCurrency(20, "USD", 0.5);
    ASSERT_FALSE(modu.codes.empty());
    EXPECT_EQ(modu.codes.back(), kModuleCurrencySet);
    // 'CONT' 1 attaches again (a group was opened).
    modu.codes.clear();
    module.ReceiveMessage(container.get(), kZEBContainerMessage, kContainerGroupOpened, nullptr);
    EXPECT_EQ(modu.codes, std::vector<SInt32>{kModuleCurrencySet});
    EXPECT_TRUE(module.IsListeningTo(&G()));
}

// --- Commands and messages -----------------------------------------------------------------

TEST_F(ModuleTest, CommandsEveryModuleAnswers)
{
    TestModule module(*account);
    struct Case {
        CPCommand command;
        bool handled;
        bool enabled;
    };
    const Case cases[] = {
        {11, true, false},    // undo with nothing done
        {12, true, false},  {13, true, false},  {14, true, false}, {15, true, false},
        {16, true, false},    // select all: the chain stops here
        {18, true, false},  {500, true, false}, {501, true, false},
        {100, true, false},   // the application's command, disabled by the container
        {kCPPrintCommand, true, true},
        {kCPPageSetupCommand, true, true},
        {kCPCloseCommand, true, false},   // no window yet
        {1234, false, false},
    };
    for (const Case& c : cases) {
        bool enabled = !c.enabled, marked = true;
        EXPECT_EQ(module.GetCommandState(c.command, enabled, marked), c.handled) << c.command;
        if (c.handled) {
            EXPECT_EQ(enabled, c.enabled) << c.command;
        }
    }
    EXPECT_TRUE(module.RunCommand(100));
    EXPECT_FALSE(module.RunCommand(1234));
}

TEST_F(ModuleTest, StatusDisplayOnlyBroadcasts)
{
    TestModule module(*account);
    module.AttachListener(&modu);
    module.SetStatusDisplay(false, true, true);
    EXPECT_EQ(modu.codes, std::vector<SInt32>{kModuleStatusDisplaySet});
    EXPECT_TRUE(module.ShowsPlanned());
    EXPECT_TRUE(module.ShowsCommitted());
    EXPECT_TRUE(module.ShowsReconciled());
}

TEST_F(ModuleTest, ModelObjectAnswersItsKindAndWindow)
{
    TestModule module(*account);
    EXPECT_EQ(module.GetClassCode(), kZEBModuleClass);
    CPModelValue kind;
    ASSERT_TRUE(module.GetProperty(kZEBModuleTypeProperty, kind));
    SInt64 code = 0;
    ASSERT_TRUE(kind.GetInteger(code));
    EXPECT_EQ(code, SInt64('eLis'));
    CPModelObjectPtr element;
    EXPECT_FALSE(module.GetElement('cwin', 1, element));
    module.OpenWindow(nullptr);
    ASSERT_TRUE(module.GetElement('cwin', 1, element));
    EXPECT_EQ(element.get(), static_cast<CPModelObject*>(module.GetWindow()));
    SInt32 count = 0;
    EXPECT_TRUE(module.CountElements('cwin', count));
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(module.CountElements('Oper', count));
}

// --- Page format -----------------------------------------------------------------------------

TEST_F(ModuleTest, PageFormatBlockIsKeptUnderTheModuleId)
{
    StoreFormat(1000, std::string("\x01\x02\x00\x03 format", 11));
    {
        TestModule module(*account);
        EXPECT_EQ(module.GetFormatBlock().size(), 11u);
        // Lost meanwhile: the module writes it back when it goes.
        account->GetPageSetups()->Remove(1000);
    }
    const std::vector<char> stored = StoredFormat(1000);
    EXPECT_EQ(std::string(stored.begin(), stored.end()), std::string("\x01\x02\x00\x03 format", 11));
    // Another module id has its own record; none is written without a format.
    { TestModule other(*account, 1002); }
    EXPECT_FALSE(account->GetPageSetups()->Exists(1002));
}

TEST_F(ModuleTest, AChangedPageSetupReplacesTheStoredBlockAndComesBack)
{
    const std::string foreign("\x01\x02\x00\x03 format", 11);
    StoreFormat(1000, foreign);
    {
        TestModule module(*account);
        // The user's new margins, on the shared print information.
        platform.printInfo->page = Rect{50, 50, 700, 500};
    }
    const std::vector<char> stored = StoredFormat(1000);
    ASSERT_EQ(stored.size(), 19u);
    EXPECT_EQ(std::string(stored.begin(), stored.begin() + 3), "ZPF");
    platform.printInfo->page = Rect{20, 20, 822, 575};
    {
        TestModule again(*account);
        EXPECT_EQ(again.GetPageRect(), (Rect{50, 50, 700, 500}));
    }
    // Read and left alone: written back as it was.
    const std::vector<char> same = StoredFormat(1000);
    EXPECT_EQ(same, stored);
}

TEST_F(ModuleTest, ForgettingThePageSetupsWritesNothingMore)
{
    StoreFormat(1001, "abc");
    TestModule* module = new TestModule(*account, 1001);
    module->SavePrintFormat(true);
    EXPECT_EQ(module->GetPageSetups(), nullptr);
    account->GetPageSetups()->Remove(1001);
    delete module;
    EXPECT_FALSE(account->GetPageSetups()->Exists(1001));
}

// --- Window ------------------------------------------------------------------------------------

TEST_F(ModuleTest, OwnWindowIsAModuleWindowOfTheContainer)
{
    auto* module = new TestModule(*account);
    module->OpenWindow(nullptr);
    auto* window = dynamic_cast<ZEBWindow*>(module->GetWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWindowID(), kZEBModuleWindowID);
    EXPECT_EQ(window->GetKind(), kZEBModuleWindowID);
    EXPECT_EQ(window->GetOwner(), module);
    EXPECT_TRUE(module->OwnsWindow());
    EXPECT_FALSE(platform.Calls("window.setMinSize 1000 500").empty());
    module->OpenWindow(nullptr);   // again: no second window
    EXPECT_EQ(module->GetWindow(), window);
    ASSERT_EQ(container->CountModuleWindows(), 1u);
    EXPECT_EQ(container->GetModuleWindow(1), window);
    window->BecameMain();
    EXPECT_EQ(container->GetMainModuleWindow(), window);

    // The group's accounts window goes first.
    ZEBWindow accounts(nullptr, kZEBGroupAccountsWindowID, nullptr, kCPDocumentWindow, nullptr, 14, nullptr);
    EXPECT_TRUE(accounts.IsGroupAccountsWindow());
    EXPECT_EQ(container->GetModuleWindow(1), &accounts);

    // The module goes with its window; the window's frame is kept under its id with its title.
    window->SetTitle(P("Courant"));
    const Rect frame{100, 120, 700, 1200};
    window->SetFrame(frame);
    EXPECT_FALSE(account->GetWindowPositions()->Exists(kZEBModuleWindowID));
    delete module;
    EXPECT_EQ(container->CountModuleWindows(), 1u);
    EXPECT_EQ(container->GetMainModuleWindow(), nullptr);
    Rect kept{};
    ASSERT_TRUE(account->GetWindowPositions()->RestoreFrame(kZEBModuleWindowID, kept));
    EXPECT_TRUE(kept == frame);
    Str255 name = {};
    account->GetWindowPositions()->GetName(kZEBModuleWindowID, name);
    EXPECT_EQ(U(name), "Courant");
}

TEST_F(ModuleTest, RestoredFrameIsKeptOnTheScreen)
{
    ZEBWindow window(account->GetWindowPositions(), kZEBModuleWindowID, nullptr, kCPDocumentWindow, nullptr, 14,
                     nullptr);
    const Rect start{50, 60, 450, 660};
    window.SetFrame(start);
    // No record: the current frame stays.
    EXPECT_FALSE(window.RestorePosition());
    EXPECT_TRUE(window.GetFrame() == start);
    // A frame left past the screen's right edge comes back.
    account->GetWindowPositions()->SaveFrame(kZEBModuleWindowID, Rect{100, 1500, 600, 2500}, P("Courant"));
    EXPECT_TRUE(window.RestorePosition());
    const Rect restored = window.GetFrame();
    EXPECT_LE(restored.left, platform.visibleScreen.right - 4);
    EXPECT_EQ(restored.right - restored.left, 1000);
    EXPECT_EQ(restored.top, 100);
}

// --- Print strips ----------------------------------------------------------------------------

TEST_F(ModuleTest, PrintStripsTexts)
{
    EXPECT_EQ(ZEBPrintHeaderText(P("Courant"), nullptr).ToUTF8(), "Courant - 10/02/2024");
    EXPECT_EQ(ZEBPrintHeaderText(P("Courant"), P("sub")).ToUTF8(), "Courant - 10/02/2024 [sub]");
    // Placeholders inside the title are not replaced again.
    EXPECT_EQ(ZEBPrintHeaderText(P("A^2^4"), P("x")).ToUTF8(), "A^2^4 - 10/02/2024 [x]");
    // A long title keeps the text within 255 characters.
    EXPECT_EQ(ZEBPrintHeaderText(PString(std::string(250, 'a').c_str()), P("sub")).GetLength(), 255);
    EXPECT_EQ(ZEBPrintFooterText(2, 5).ToUTF8(), "Page 2/5");
    Rect header, footer;
    ZEBPrintHeaderRect(Rect{20, 30, 800, 560}, header);
    ZEBPrintFooterRect(Rect{20, 30, 800, 560}, footer);
    EXPECT_TRUE(header == (Rect{20, 30, 41, 560}));
    EXPECT_TRUE(footer == (Rect{780, 30, 800, 560}));
}

TEST_F(ModuleTest, PrintStripsAreDrawnCentredInTheirStrips)
{
    CPPrintFormat format(std::make_shared<FakePrintInfo>());
    CPPrintDoc doc(format, 1, 5, 1, 5);
    CPPrintPage page(doc, 2, 1, 2);
    RecordingGraphicEnv env;
    const Rect header{20, 0, 41, 600};
    const Rect footer{780, 0, 800, 600};
    ZEBDrawPrintHeader(doc, page, env, header, P("Courant"), nullptr);
    ZEBDrawPrintFooter(doc, page, env, footer);
    // The recording environment measures 6 points a character.
    const std::string title = "Courant - 10/02/2024";
    const std::string pageText = "Page 2/5";
    const auto draws = [&] {
        std::vector<std::string> out;
        for (const std::string& call : env.calls)
            if (call.rfind("DrawStringAt", 0) == 0 || call.rfind("SetFont", 0) == 0)
                out.push_back(call);
        return out;
    }();
    EXPECT_EQ(draws, (std::vector<std::string>{
                         "SetFont 3 9 0",
                         "DrawStringAt " + std::to_string((600 - 6 * int(title.size())) / 2) + " 33 " + title,
                         "SetFont 3 9 0",
                         "DrawStringAt " + std::to_string((600 - 6 * int(pageText.size())) / 2) + " 797 " + pageText,
                     }));
}

TEST_F(ModuleTest, DependantsGoWhileTheModuleIsWhole)
{
    struct Preview : CPLifeDependant {
        ZEBModule* module;
        bool* sawWindow;
        Preview(ZEBModule* m, bool* saw) : CPLifeDependant(m), module(m), sawWindow(saw) {}
        ~Preview() override { *sawWindow = module->GetWindow() != nullptr; }
    };
    bool sawWindow = false;
    auto* module = new TestModule(*account);
    module->OpenWindow(nullptr);
    new Preview(module, &sawWindow);
    delete module;
    EXPECT_TRUE(sawWindow);
    EXPECT_EQ(container->CountModuleWindows(), 0u);
}

TEST_F(ModuleTest, CurrencyRecordAndName)
{
    AddCurrency(20, "USD", 0.5);
    TestModule module(*account);
    EXPECT_EQ(module.GetCurrencyRecordId(), 0);   // none chosen yet
    module.SetCurrency('USD ');
    EXPECT_EQ(module.GetCurrencyRecordId(), 20);
    PString name;
    module.GetCurrencyName(name);
    EXPECT_EQ(name.ToUTF8(), "USD");
}
