// ZEBReportModulePage: a page over a report frame that owns its report module (Module),
// which the document may delete before the page goes. The page (Page, deriving from
// this) says whether the document still keeps the module (IsModuleAlive; by default the
// page listens to it); it may answer some commands before the module (GetPageCommandState,
// RunPageCommand), give the module another command for a menu item (ModuleCommand) and
// run some of the module's commands its own way (RunModuleCommand) and drop the views it
// built over the frame (ReleasePageViews). The frame is built
// once over the new module; on a fault, and when the page goes, the module leaves its
// view and the window (the main window's: it is not closed) and is deleted while the
// document keeps it. The display's commands come before the module's; keys go to the
// module. Hooked<M> is the module M with the page's answers to its hooks.
//
// ZEBMonthReportPage: the same over a month report (the account's or the group's) with
// the report strip.
#pragma once

#include <memory>
#include <utility>

#include "core/CPBroadcaster.h"
#include "core/CPListener.h"
#include "modules/base/ZEBDevisesPopUpButton.h"
#include "shell/ZEBMainWindowReportDisplay.h"
#include "shell/ZEBMainWindowTableView.h"
#include "shell/ZEBReportFramePage.h"
#include "ui/tables/CPTable.h"

template <class Base, class Page, class Module, class Frame = ZEBMainWindowReportFrame>
class ZEBReportModulePage : public ZEBReportFramePage<Base, Page> {
public:
    using ZEBReportFramePage<Base, Page>::ZEBReportFramePage;

    // A module with the page's answers to its hooks: the page follows the period and the
    // table's selection, and lends its currency pop-up (GetCurrencyPopUp).
    template <class Hooks>
    class Hooked : public Hooks {
    public:
        template <class... Args>
        Hooked(Page& page, Args&&... args) : Hooks(std::forward<Args>(args)...), mPage(page)
        {
        }
        void PeriodChanged() override
        {
            Hooks::PeriodChanged();
            mPage.PeriodChanged();
        }
        void TableSelectionChanged() override { mPage.TableSelectionChanged(); }
        CPPopUpButton* GetCurrencyPopUp() override { return mPage.GetCurrencyPopUp(); }

    protected:
        Page& mPage;
    };

    Frame& GetFrame() const { return *mFrame; }
    // The module, none once the document deleted it.
    Module* GetLiveModule() { return mModule && Self().IsModuleAlive(*mModule) ? mModule : nullptr; }
    ZEBModule* GetModule() override { return GetLiveModule(); }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override
    {
        if (Base::GetCommandState(command, enabled, marked) || Self().GetPageCommandState(command, enabled, marked))
            return true;
        Module* module = GetLiveModule();
        return module && module->GetCommandState(Self().ModuleCommand(command), enabled, marked);
    }

    bool RunCommand(CPCommand command) override
    {
        bool enabled = false, marked = false;
        if (Base::GetCommandState(command, enabled, marked))
            return Base::RunCommand(command);
        if (Self().RunPageCommand(command))
            return true;
        Module* module = GetLiveModule();
        command = Self().ModuleCommand(command);
        return module && module->GetCommandState(command, enabled, marked) &&
               Self().RunModuleCommand(*module, command, enabled);
    }

    // Kept out of sight when its module can tell what it stores; back, asked once, while
    // the module lives, its grid did not change meanwhile and it and the frame are as a
    // page made now would read them.
    bool LeaveToBeKept() override
    {
        Module* module = GetLiveModule();
        if constexpr (requires { module->StoreSettings(); }) {
            if (!mBuilt || !module || !mFrame || !module->StoreSettings())
                return false;
            mFrame->StoreForKeeping();
            mAway.Watch(*module->GetReportTable());
            return true;
        }
        return false;
    }
    bool MayComeBack() override
    {
        const bool unchanged = mAway.Stop();
        Module* module = GetLiveModule();
        if constexpr (requires { module->IsAsStored(); })
            return unchanged && module && mFrame && module->IsAsStored() && mFrame->IsAsStored();
        return false;
    }

    bool HandleKey(UInt16 character, UInt32 modifiers) override
    {
        Module* module = GetLiveModule();
        return module && module->HandleKey(character, modifiers);
    }

    // The module's hook: the lower pane follows the table's selection once the page is built.
    void TableSelectionChanged()
    {
        if (mFrame && mBuilt)
            mFrame->FollowSelection();
    }

    // What a page may answer in its own way (Page hides these).
    bool IsModuleAlive(Module& module) { return Self().IsListeningTo(static_cast<CPBroadcaster*>(&module)); }
    bool GetPageCommandState(CPCommand, bool&, bool&) { return false; }
    bool RunPageCommand(CPCommand) { return false; }
    CPCommand ModuleCommand(CPCommand command) { return command; }
    // The module's command run, its state just asked (enabled or not).
    bool RunModuleCommand(Module& module, CPCommand command, bool) { return module.RunCommand(command); }
    // What the page built over the frame goes before the frame.
    void ReleasePageViews() {}

protected:
    // The page built over its new module: build() makes the frame and shows the module in
    // it, then the lower pane follows the selection. On a fault the module goes with what
    // was built, and the fault passes on.
    template <class Build>
    void BuildOver(Module* module, Build&& build)
    {
        mModule = module;
        try {
            // What the building sets (mode, currency, period) fills the grid once, at its end.
            CPTableChangesHold hold(*module->GetReportTable());
            build();
            hold.Release();
            mBuilt = true;
            // Through the module's hook, which the page follows.
            module->TableSelectionChanged();
        } catch (...) {
            ReleaseModule();
            throw;
        }
    }

    // The frame's model over the module's grid, its settings in the document's records.
    template <class Document>
    ZEBReportFrameModel FrameModel(Document& document, SInt16 tableId)
    {
        ZEBReportFrameModel model;
        model.module = mModule;
        model.table = mModule->GetReportTable();
        model.corner = mModule->GetReportTopLeft();
        model.columns = mModule->GetReportColumns();
        model.rows = mModule->GetReportRows();
        model.tableSettings = document.GetTablePrefs();
        model.tableId = tableId;
        model.context = &document;
        model.splitRecords = document.GetModuleDisplayPrefs();
        return model;
    }

    // The module shows its grid in the view (none: it leaves it).
    static void SetModuleTableView(Module& module, CPTableView* view)
    {
        // The account's modules attach their view, the group's set it.
        if constexpr (requires { module.AttachTableView(view); })
            module.AttachTableView(view);
        else
            module.SetTableView(view);
    }

    // The module out of its view, the page's views and the frame gone, then the module out
    // of the window and deleted, while the document keeps it. The page calls it when it goes.
    void ReleaseModule()
    {
        Module* module = GetLiveModule();
        if (module)
            SetModuleTableView(*module, nullptr);
        Self().ReleasePageViews();
        mFrame.reset();
        if (module) {
            module->SetWindow(nullptr);
            delete module;
        }
    }

    // The grid's messages while the page is kept: any change of what it shows.
    class AwayWatch : public CPListener {
    public:
        void Watch(CPBroadcaster& grid)
        {
            mChanges = 0;
            grid.AttachListener(this);
        }
        // Whether nothing came; it listens no more.
        bool Stop()
        {
            StopListeningToAll();
            return mChanges == 0;
        }
        void ReceiveMessage(CPBroadcaster*, OSType, SInt32, void*) override { ++mChanges; }

    private:
        UInt32 mChanges = 0;
    };

    Module* mModule = nullptr;
    std::unique_ptr<Frame> mFrame;
    bool mBuilt = false;
    AwayWatch mAway;

private:
    Page& Self() { return static_cast<Page&>(*this); }
};

template <class Base, class Page, class Report>
class ZEBMonthReportPage : public ZEBReportModulePage<Base, Page, Report> {
public:
    using ZEBReportModulePage<Base, Page, Report>::ZEBReportModulePage;

    // A report with the page's answers to its hooks, the display mode's too.
    template <class Hooks>
    class Hooked : public ZEBReportModulePage<Base, Page, Report>::template Hooked<Hooks> {
    public:
        using ZEBReportModulePage<Base, Page, Report>::template Hooked<Hooks>::Hooked;
        void DisplayModeChanged() override
        {
            Hooks::DisplayModeChanged();
            this->mPage.DisplayModeChanged();
        }
    };

    std::unique_ptr<ZEBMainWindowDisplay> CreateSubDisplay(SInt32 subId, CPContainerView& holder) override
    {
        return this->mFrame->CreateSubDisplay(subId, holder);
    }

    // The report's hooks.
    void DisplayModeChanged()
    {
        if (this->mFrame)
            if (Report* report = this->GetLiveModule())
                this->mFrame->ShowDisplayMode(report->GetDisplayMode());
    }
    void PeriodChanged()
    {
        if (this->mFrame)
            this->mFrame->ShowPeriod();
    }
    ZEBDevisesPopUpButton* GetCurrencyPopUp() const
    {
        return this->mFrame ? this->mFrame->GetCurrencyPopUp() : nullptr;
    }

protected:
    // The report listened to and in the window, the frame over its grid with the report
    // strip (the currencies of stripGroup) showing the report's period, mode and currency.
    template <class Document>
    void BuildReportFrame(CPWindow* window, Document& document, SInt16 tableId, ZEBUserPreferences* stripGroup,
                          SInt32 tablePaneId = 1)
    {
        Report* report = this->mModule;
        report->AttachListener(static_cast<Page*>(this));
        report->SetWindow(window);
        ZEBReportFrameModel model = this->FrameModel(document, tableId);
        model.tablePaneId = tablePaneId;
        this->mFrame = std::make_unique<ZEBMainWindowReportFrame>(*this, model);
        CPCommandHandler* target = static_cast<CPWindowOwner*>(report);
        this->mFrame->FillReportStrip(target, report->GetPeriod(), report->GetDisplayMode(), report->CountMonths(),
                                      stripGroup);
        this->mFrame->GetCurrencyPopUp()->ShowCurrency(report->GetCurrency());
    }
};
