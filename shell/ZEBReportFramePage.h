// ZEBReportFramePage: the overrides shared by the pages over a report frame. The page
// (Page, deriving from this) gives GetFrame(), its menus GetEditMenuID() and
// GetReportMenuID(), and its module's hooks PeriodChanged() and TableSelectionChanged();
// Base is the account's or the group's display. The frame installs the report menus
// after the base's, keeps the page's state, and follows the table's selection in the
// lower pane.
#pragma once

#include <memory>

#include "shell/ZEBDisplayState.h"
#include "shell/ZEBMainWindowReportDisplay.h"

template <class Base, class Page>
class ZEBReportFramePage : public Base {
public:
    using Base::Base;

    void InstallMenus() override
    {
        Base::InstallMenus();
        Self().GetFrame().InstallReportMenus(Self().GetEditMenuID(), Self().GetReportMenuID());
    }

    void RemoveMenus() override
    {
        Self().GetFrame().RemoveReportMenus();
        Base::RemoveMenus();
    }

    void InitState() override
    {
        Self().GetFrame().InitState();
        Self().PeriodChanged();
    }

    void RestoreState(ZEBDisplayState& state) override
    {
        Self().GetFrame().RestoreState(state);
        Self().PeriodChanged();
    }

    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override
    {
        return Self().GetFrame().SaveState(this->GetDocumentId(), this->GetPageId(), this->GetDocument());
    }

    void BottomPaneCollapsed() override { Self().TableSelectionChanged(); }
    void BottomPaneExpanding() override { Self().TableSelectionChanged(); }

private:
    Page& Self() { return static_cast<Page&>(*this); }
};
