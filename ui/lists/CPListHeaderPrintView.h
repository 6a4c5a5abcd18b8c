// CPListHeaderPrintView: the header strip made for one printed page of a list with
// columns; titles print in the list's cell font, smaller where a title would not fit its
// column otherwise (down to kCPLeastTitlePrintSize).
#pragma once

#include "ui/lists/CPListHeaderView.h"

class CPListWithHeaderView;

constexpr UInt16 kCPLeastTitlePrintSize = 7;

class CPListHeaderPrintView : public CPListHeaderView {
public:
    CPListHeaderPrintView(CPListHeader* header, CPListWithHeaderView* list, SInt32 left, SInt32 top, SInt32 width,
                          SInt32 height);
    ~CPListHeaderPrintView() override;

    CPPane* GetList() override;
    void PrepareTitleFont(CPGraphicEnv& env, UInt32 index, CPListHeaderColumnID id, const PString& title,
                          CPListHeaderStyle style, bool zeroId, bool second) override;
    void DrawColumn(CPGraphicEnv& env, UInt32 index, CPListHeaderColumnID id, const PString& title,
                    CPListHeaderStyle style, bool zeroId, bool second, const Rect& r) override;

private:
    CPListWithHeaderView* mList;
    SInt32 mRoom = 0;   // the width the column being drawn leaves its title
};
