// ZEBDetailPage: what the detail pages of an account and of the group share over their
// detail module (Detail; the page's GetDetail() is null once the document deleted it):
// the strip above the module's container, the detail menus while current, the detail
// pages' command road (shell/ZEBDetailStrip.h), and in the history the criteria, the
// list's scroll and selection and, without criteria, the lines (the page's SaveItems
// and RestoreItems). The page goes with its views; the module leaves the window (the
// main window's: it is not closed) and is deleted while the document keeps it.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "shell/ZEBDetailStrip.h"
#include "shell/ZEBDisplayState.h"
#include "ui/views/CPView.h"
#include "ui/views/CPViewToolbarView.h"

template <class Base, class Page, class Detail>
class ZEBDetailPage : public Base {
public:
    using Base::Base;

    void InstallMenus() override
    {
        Base::InstallMenus();
        ZEBInstallDetailMenus(mDetailMenu);
    }

    void RemoveMenus() override
    {
        ZEBRemoveDetailMenus(mDetailMenu);
        Base::RemoveMenus();
    }

    void RestoreState(ZEBDisplayState& state) override
    {
        Detail* detail = Self().GetDetail();
        if (!detail)
            return;
        // With criteria the fresh search holds; the lines saved stand only without them,
        // less the operations gone since.
        if (state.page.hasCriteria)
            detail->SearchWith(state.page.criteria);
        else
            Self().RestoreItems(*detail, state.page.items);
        ZEBRestoreListPlace(detail->GetListView(), state.page);
    }

    std::unique_ptr<ZEBDisplayState> SaveDisplayState() override
    {
        auto state = std::make_unique<ZEBDisplayState>(this->GetDocumentId(), this->GetPageId(), this->GetDocument());
        Detail* detail = Self().GetDetail();
        if (!detail)
            return state;
        Self().SaveItems(*detail, state->page.items);
        state->page.hasCriteria = detail->HasCriteria();
        if (detail->HasCriteria())
            state->page.criteria.Copy(detail->GetCriteria());
        ZEBSaveListPlace(detail->GetListView(), state->page);
        return state;
    }

    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override
    {
        Detail* detail = Self().GetDetail();
        return ZEBDetailPageCommandState(
            detail, detail ? detail->GetListView() : nullptr,
            [this](CPCommand c, bool& e, bool& m) { return Base::GetCommandState(c, e, m); }, command, enabled,
            marked);
    }

    bool RunCommand(CPCommand command) override
    {
        Detail* detail = Self().GetDetail();
        return ZEBDetailPageRunCommand(
            detail, detail ? detail->GetListView() : nullptr,
            [this](CPCommand c, bool& e, bool& m) { return Base::GetCommandState(c, e, m); },
            [this](CPCommand c) { return Base::RunCommand(c); }, command);
    }

    ZEBModule* GetModule() override { return Self().GetDetail(); }

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    const ZEBDetailStrip& GetStrip() const { return mStrip; }

protected:
    static constexpr SInt32 kStripHeight = 34;

    // The strip across the holder's top, the module's container under it; the strip's
    // items filled (the page's FillToolbar).
    void MakeViews(CPWindow* window, CPContainerView& holder)
    {
        const SInt32 width = holder.GetWidth(), height = holder.GetHeight();
        mToolbar = std::make_unique<CPViewToolbarView>(window, &holder, 1, 0, 0, width, kStripHeight,
                                                       kCPFlexibleWidth, false);
        mContainer = std::make_unique<CPContainerView>(window, &holder, 2, 0, kStripHeight, width,
                                                       std::max<SInt32>(0, height - kStripHeight),
                                                       kCPFlexibleWidth | kCPFlexibleHeight);
        Self().FillToolbar();
    }

    // The module out of its views, the strip and the views gone, then the module out of
    // the window and deleted, when alive. The page calls it when it goes.
    void ReleaseDetail(Detail* detail)
    {
        if (detail)
            detail->CloseViews();
        mStrip.Clear(mToolbar.get());
        mToolbar.reset();
        mContainer.reset();
        if (detail) {
            detail->SetWindow(nullptr);
            delete detail;
        }
    }

    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<CPContainerView> mContainer;
    ZEBDetailStrip mStrip;
    SInt32 mDetailMenu = 0;

private:
    Page& Self() { return static_cast<Page&>(*this); }
};
