// ZEBStdListHeaderView: the framework-drawn title strip of the standard list: titles in
// the owner's font (at most 12 points), pictures for the note and attachment columns,
// and the sort marks, columns 21 and 22 showing those of column 20.
#pragma once

#include "ui/lists/CPListHeaderView.h"

class ZEBStdListHeader;
class ZEBStdListOwner;

class ZEBStdListHeaderView : public CPListHeaderView {
public:
    ZEBStdListHeaderView(ZEBStdListOwner* owner, ZEBStdListHeader* header, CPWindow* window,
                         CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height,
                         UInt32 autoresize);
    ~ZEBStdListHeaderView() override;

    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    CPPane* GetList() override;
    void PrepareTitleFont(CPGraphicEnv& env, UInt32 index, CPListHeaderColumnID id, const PString& title,
                          CPListHeaderStyle style, bool zeroId, bool second) override;
    void DrawColumn(CPGraphicEnv& env, UInt32 index, CPListHeaderColumnID id, const PString& title,
                    CPListHeaderStyle style, bool zeroId, bool second, const Rect& r) override;

private:
    ZEBStdListOwner* mOwner;
};
