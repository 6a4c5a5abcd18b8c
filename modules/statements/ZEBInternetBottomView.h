// ZEBInternetBottomView: the selection bar of the statement page, in the window's
// bottom bar: the sum of the selected bank lines, that of the selected operations and
// their difference.
#pragma once

#include "core/CPListener.h"
#include "modules/statements/ZEBCompteTel.h"
#include "ui/views/CPView.h"

class ZEBInternetBottomView : public CPView, public CPListener, public ZEBCompteTelView {
public:
    ZEBInternetBottomView(ZEBCompte& account, ZEBCompteTel& module, CPWindow* window, CPPaneContainer* container,
                          SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ~ZEBInternetBottomView() override;

    void Draw(CPGraphicEnv& env, const Rect& area) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;
    void Redraw() override { Invalidate(); }

    // The bar's text; false (nothing drawn) with no selection on either side.
    bool GetText(PString& text);

private:
    ZEBCompte& mAccount;
    ZEBCompteTel& mModule;
};
