// CPListWithHeaderDisplayView: the small view in a list's top right corner that shows
// the display button; the concrete lists open their column and display menu from it.
#pragma once

#include "ui/views/CPView.h"

class CPListWithHeaderView;

class CPListWithHeaderDisplayView : public CPView {
public:
    // window and container are the list's; the view itself belongs to the table.
    CPListWithHeaderDisplayView(CPListWithHeaderView* list, CPWindow* window, CPPaneContainer* container,
                                SInt32 id);
    ~CPListWithHeaderDisplayView() override;

    CPListWithHeaderView* GetListView() const { return mList; }
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    void Activate() override { Invalidate(); }
    void Deactivate() override { Invalidate(); }

private:
    CPListWithHeaderView* mList;
};
