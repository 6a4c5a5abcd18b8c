#include "shell/ZEBMainWindowFiltresDisplay.h"

#include <algorithm>
#include <type_traits>

#include "account/ZEBCompte.h"
#include "core/CPAlerts.h"
#include "group/ZEBUserFiltersSetsSet.h"
#include "group/ZEBUserPreferences.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "modules/strips/ZEBReportStripControls.h"
#include "reports/group/ZEBCompteFiltres.h"
#include "reports/group/ZEBUserFiltres.h"
#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindow.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "storage/CPResourceSet.h"
#include "ui/controls/CPButton.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/views/CPViewToolbarView.h"

namespace {

constexpr UInt32 kKeepPlace = kCPFlexibleRightMargin | kCPFlexibleBottomMargin;   // 12
constexpr OSType kCommandStates = 'CMDN';
constexpr SInt16 kSheetMenu = 144;
// The strip's image buttons, as wide as the cash-flow strip's: at 1200 pixels the whole
// period text shows beside the sheets, the filter buttons and the period control.
constexpr SInt32 kImageButtonWidth = 32;

template <class Base>
struct FiltresDocument;
template <>
struct FiltresDocument<ZEBMainWindowCompteDisplay> {
    static ZEBCompte& Of(const ZEBPageRequest& request) { return *static_cast<ZEBCompte*>(request.document); }
};
template <>
struct FiltresDocument<ZEBMainWindowGroupeDisplay> {
    static ZEBUserPreferences* Of(const ZEBPageRequest& request)
    {
        return static_cast<ZEBUserPreferences*>(request.document);
    }
};

// The segments share the control's width rather than each taking its label's.
void KeepWidth(CPPane& pane, SInt32 width)
{
    Rect frame{};
    pane.GetFrame(frame);
    pane.SetFrame(CPMakeRect(frame.top, frame.left, frame.bottom, SInt16(frame.left + width)), false);
}

struct StripButton {
    SInt32 id;
    const char* image;
    const char* tip;
    CPCommand command;
};
constexpr StripButton kButtons[] = {
    {3, "vtb_add.tiff", "Ajouter un filtre \u00E0 la feuille courante", 3601},
    {4, "vtb_remove.tiff", "Supprimer le filtre s\u00E9lectionn\u00E9", 3612},
    {5, "vtb_edit.tiff", "Modifier le filtre s\u00E9lectionn\u00E9", 3602},
    {6, "vtb_arrow_up.tiff", "D\u00E9placer le filtre s\u00E9lectionn\u00E9 vers le haut", 3613},
    {7, "vtb_arrow_down.tiff", "D\u00E9placer le filtre s\u00E9lectionn\u00E9 vers le bas", 3614},
};

}  // namespace

CPImageButton* ZEBMainWindowFiltresPart::GetStripButton(SInt32 id) const
{
    if (id >= 3 && id <= 7)
        return mButtons[id - 3];
    return id == 11 ? mButtons[5] : nullptr;
}

// The module with the page's answers to its hooks.
template <class Base, class Module>
class ZEBMainWindowFiltresDisplay_T<Base, Module>::PageModule : public Module {
public:
    template <class... Args>
    PageModule(ZEBMainWindowFiltresDisplay_T& page, Args&&... args) : Module(std::forward<Args>(args)...), mPage(page)
    {
    }
    void SelectSheet(ResID id) override { mPage.SelectSheet(id); }
    void ModuleSelectSheet(ResID id) { Module::SelectSheet(id); }
    void TableSelectionChanged() override { mPage.TableSelectionChanged(); }
    void PeriodChanged() override
    {
        Module::PeriodChanged();
        mPage.PeriodChanged();
    }
    void DisplayModeChanged() override {}
    CPPopUpButton* GetCurrencyPopUp() override { return mPage.mCurrency; }
    CPPopUpButton* GetSheetPopUp() override { return mPage.mSheetPopUp; }
    CPPopUpButton* GetFilterPopUp() override { return nullptr; }
    void ShowAlert(ConstStr255Param text) override { mPage.KeepAlert(text); }
    void RefreshCurrency() override
    {
        if constexpr (std::is_same_v<Module, ZEBUserFiltres>)
            if (mPage.mCurrency)
                mPage.mCurrency->FillItems();
        Module::RefreshCurrency();
    }

private:
    ZEBMainWindowFiltresDisplay_T& mPage;
};

template <class Base, class Module>
SInt32 ZEBMainWindowFiltresDisplay_T<Base, Module>::GetFamily()
{
    return std::is_same_v<Module, ZEBCompteFiltres> ? 2201 : 1301;
}

template <class Base, class Module>
ZEBMainWindowFiltresDisplay_T<Base, Module>::ZEBMainWindowFiltresDisplay_T(const ZEBPageRequest& request)
    : ZEBReportFramePage<Base, ZEBMainWindowFiltresDisplay_T>(request.window, request.documentId, request.pageId,
                                                             request.holder, FiltresDocument<Base>::Of(request))
{
    Build(request);
}

template <class Base, class Module>
void ZEBMainWindowFiltresDisplay_T<Base, Module>::Build(const ZEBPageRequest& request)
{
    CPWindow* window = request.window.GetWindow();
    ZEBReportFrameModel model;
    // The document deletes its modules with itself; the page knows by the broadcaster.
    if constexpr (std::is_same_v<Module, ZEBCompteFiltres>) {
        ZEBCompte& account = FiltresDocument<Base>::Of(request);
        mModule = new PageModule(*this, account, true, request.pageId);
        model.tableSettings = account.GetTablePrefs();
        model.splitRecords = account.GetModuleDisplayPrefs();
        model.context = &account;
        model.tableId = kZEBCompteFiltresModuleID;
    } else {
        ZEBUserPreferences* group = FiltresDocument<Base>::Of(request);
        mModule = new PageModule(*this, group, true);
        model.tableSettings = group->GetTablePrefs();
        model.splitRecords = group->GetModuleDisplayPrefs();
        model.context = group;
        model.tableId = kZEBFiltresModuleID;
    }
    try {
        mModule->AttachListener(this);
        model.module = mModule;
        model.table = &mModule->GetTable();
        model.columns = &mModule->GetColumns();
        model.rows = &mModule->GetRows();
        if constexpr (std::is_same_v<Module, ZEBCompteFiltres>)
            model.corner = mModule->GetTopLeft();
        else
            model.corner = mModule->GetReportTopLeft();
        mFrame = std::make_unique<ZEBMainWindowReportFrame>(*this, model);
        FillToolbar();
        if constexpr (std::is_same_v<Module, ZEBCompteFiltres>) {
            mModule->AttachWindow(window);
            mModule->AttachTableView(mFrame->GetTableView());
        } else {
            mModule->SetWindow(window);
            mModule->SetUpWindow(window);
            mModule->SetTableView(mFrame->GetTableView());
        }
        if (mCurrency)
            mCurrency->ShowCurrency(mModule->GetCurrency());
        mBuilt = true;
        TableSelectionChanged();
        if (request.sheetId != 0)
            SelectSheet(request.sheetId);
    } catch (...) {
        mFrame.reset();
        if (GetFiltres()) {
            mModule->SetWindow(nullptr);
            delete mModule;
        }
        throw;
    }
}

template <class Base, class Module>
ZEBMainWindowFiltresDisplay_T<Base, Module>::~ZEBMainWindowFiltresDisplay_T()
{
    Module* module = GetFiltres();
    if (module) {
        if constexpr (std::is_same_v<Module, ZEBCompteFiltres>)
            module->AttachTableView(nullptr);
        else
            module->SetTableView(nullptr);
    }
    mSheetPopUp = nullptr;
    mCurrency = nullptr;
    mFrame.reset();
    if (module) {
        // The window is the main window's: the module leaves it without closing it.
        module->SetWindow(nullptr);
        delete module;
    }
}

template <class Base, class Module>
Module* ZEBMainWindowFiltresDisplay_T<Base, Module>::GetFiltres()
{
    return mModule && this->IsListeningTo(static_cast<CPBroadcaster*>(mModule)) ? mModule : nullptr;
}

template <class Base, class Module>
ZEBModule* ZEBMainWindowFiltresDisplay_T<Base, Module>::GetModule()
{
    return GetFiltres();
}

template <class Base, class Module>
void ZEBMainWindowFiltresDisplay_T<Base, Module>::FillToolbar()
{
    if (mSheetPopUp || !mFrame)
        return;
    CPWindow* window = this->GetMainWindow().GetWindow();
    CPViewToolbarView* strip = mFrame->GetStrip();
    CPCommandHandler* target = mModule;
    mSheetPopUp = new CPPopUpButton(kSheetMenu, target, nullptr, 3600, window, strip, 1, 0, 2, 150, 28, kKeepPlace);
    // The sheet commands, a separator, then the sheets the module keeps.
    mSheetPopUp->AppendSeparator(true);
    strip->AddPopUpButton(mSheetPopUp, kCPToolbarLeft);
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const StripButton& b = kButtons[i];
        mButtons[i] = new CPImageButton(PString(b.image).Data(), PString::FromUTF8(b.tip).Data(), target, nullptr,
                                        b.command, window, strip, b.id, 0, 3, kImageButtonWidth, 26, kKeepPlace);
        strip->AddButton(mButtons[i], kCPToolbarLeft);
    }
    mPeriodControl = new ZEBPeriodSegmentedControl(target, nullptr, window, strip, 8, 0, 5, 250, 26, kKeepPlace);
    KeepWidth(*mPeriodControl, 250);
    strip->AddSegmentedControl(mPeriodControl, kCPToolbarLeft);
    mPeriodControl->SetPeriodMonths(mModule->CountMonths());
    const PString empty;
    mPeriodText = new CPMainWindowPeriodStaticText(mModule->GetPeriod(), nullptr, nullptr, 0, window, strip, 9, 0, 7,
                                                   1024, 26, kKeepPlace, &empty);
    strip->AddStaticText(mPeriodText, kCPToolbarFlexible);
    ZEBUserPreferences* currencies = nullptr;
    if constexpr (std::is_same_v<Module, ZEBUserFiltres>)
        currencies = mModule->GetGroup();
    else
        currencies = this->GetMainWindow().GetUserPreferences() ? this->GetMainWindow().GetUserPreferences()
                                                                : ZEBUserPreferences::GetCurrent();
    mCurrency = new ZEBDevisesPopUpButton(currencies, target, nullptr, 9200, window, strip, 10, 0, 3, 80, 26,
                                          kKeepPlace);
    strip->AddPopUpButton(mCurrency, kCPToolbarRight);
    mButtons[5] = new CPImageButton(PString("vtb_table_default_presentation.tiff").Data(),
                                    PString("Ajuster les colonnes et les lignes").Data(), mFrame->GetTableView(),
                                    nullptr, 909, window, strip, 11, 0, 3, kImageButtonWidth, 26, kKeepPlace);
    strip->AddButton(mButtons[5], kCPToolbarRight);
}

template <class Base, class Module>
SInt32 ZEBMainWindowFiltresDisplay_T<Base, Module>::GetSheetPage()
{
    Module* module = GetFiltres();
    CPResourceSet* sheets = module ? module->GetSheetRecords() : nullptr;
    const ResID sheet = module ? module->GetCurrentSheet() : 0;
    if (!sheets || sheet == 0 || !sheets->Exists(sheet))
        return GetFamily();
    return GetFamily() + sheets->PositionOf(sheet);
}

template <class Base, class Module>
void ZEBMainWindowFiltresDisplay_T<Base, Module>::SelectSheet(ResID id)
{
    auto* module = static_cast<PageModule*>(GetFiltres());
    if (!module)
        return;
    if (mBuilt)
        this->SwitchSubPage(0, true);
    module->ModuleSelectSheet(id);
    if (!mBuilt)
        return;
    TableSelectionChanged();
    this->GetMainWindow().UpdateGroupItem(GetFamily(), GetSheetPage());
}

template <class Base, class Module>
void ZEBMainWindowFiltresDisplay_T<Base, Module>::TableSelectionChanged()
{
    if (Module* module = GetFiltres())
        module->NotifyListeners(kCommandStates, 1, nullptr);
    if (mFrame && mBuilt)
        mFrame->FollowSelection();
}

template <class Base, class Module>
void ZEBMainWindowFiltresDisplay_T<Base, Module>::PeriodChanged()
{
    if (!mFrame)
        return;
    if (Module* module = GetFiltres(); module && mPeriodControl)
        mPeriodControl->SetPeriodMonths(module->CountMonths());
    if (mPeriodText)
        mPeriodText->UpdateText();
    // The text takes the room between the period control and the right-hand items (so
    // these never give way to it), refitted to it at every new width.
    mFrame->GetStrip()->LayoutItems();
    // The lower pane shows what the selected cells hold in the new period.
    if (mBuilt && this->GetSubId() != 0)
        mFrame->FollowSelection();
}

template <class Base, class Module>
void ZEBMainWindowFiltresDisplay_T<Base, Module>::KeepAlert(ConstStr255Param text)
{
    mMessage = PString(text);
    if (mFrame)
        mFrame->SetHint(mMessage);
    // Out of the lower pane's making, the user is told as usual.
    if (!mFrame || !mFrame->GetBuildingHolder())
        CPNote(text);
}

template <class Base, class Module>
std::unique_ptr<ZEBMainWindowDisplay>
ZEBMainWindowFiltresDisplay_T<Base, Module>::CreateSubDisplay(SInt32 subId, CPContainerView& holder)
{
    mMessage = PString();
    mFrame->SetHint(ZEBReportFrameHint());
    std::unique_ptr<ZEBMainWindowDisplay> display = mFrame->CreateSubDisplay(subId, holder);
    mFrame->SetHint(ZEBReportFrameHint());
    return display;
}

template <class Base, class Module>
void ZEBMainWindowFiltresDisplay_T<Base, Module>::BottomPaneCollapsed()
{
    mFrame->FollowSelection();
}

template <class Base, class Module>
void ZEBMainWindowFiltresDisplay_T<Base, Module>::BottomPaneExpanding()
{
    mFrame->FollowSelection();
}

template <class Base, class Module>
bool ZEBMainWindowFiltresDisplay_T<Base, Module>::GetCommandState(CPCommand command, bool& enabled, bool& marked)
{
    if (Base::GetCommandState(command, enabled, marked))
        return true;
    Module* module = GetFiltres();
    return module && module->GetCommandState(command, enabled, marked);
}

template <class Base, class Module>
bool ZEBMainWindowFiltresDisplay_T<Base, Module>::RunCommand(CPCommand command)
{
    bool enabled = false, marked = false;
    if (Base::GetCommandState(command, enabled, marked))
        return Base::RunCommand(command);
    Module* module = GetFiltres();
    return module && module->GetCommandState(command, enabled, marked) && enabled && module->RunCommand(command);
}

template <class Base, class Module>
bool ZEBMainWindowFiltresDisplay_T<Base, Module>::HandleKey(UInt16 character, UInt32 modifiers)
{
    Module* module = GetFiltres();
    return module && module->HandleKey(character, modifiers);
}

template class ZEBMainWindowFiltresDisplay_T<ZEBMainWindowCompteDisplay, ZEBCompteFiltres>;
template class ZEBMainWindowFiltresDisplay_T<ZEBMainWindowGroupeDisplay, ZEBUserFiltres>;
