// ZEBCompteListBottomView: the one-line strip under an account's operations list. On
// the left the click mode (what a double click does and what the strip counts) with its
// pop-up menu (48); on the right that mode's figure: the total entered, ticked,
// selected or settled, or the counts of operations.
#pragma once

#include "core/CPListener.h"
#include "ui/views/CPWindowHeaderView.h"

class ZEBCompte;
class ZEBCompteList;

class ZEBCompteListBottomView : public CPPlacardView, public CPListener {
public:
    static constexpr SInt16 kModeWidth = 80;

    ZEBCompteListBottomView(ZEBCompte& account, ZEBCompteList& list, CPWindow* window, CPPaneContainer* container,
                            SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                            bool placard);
    ~ZEBCompteListBottomView() override;

    bool HandleClick(CPGraphicEnv& env, Point where, SInt16 button, SInt16 clicks, UInt32 modifiers) override;
    bool GetToolTip(Point where, PString& text, Rect& area) override;
    void Draw(CPGraphicEnv& env, const Rect& area) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    // The texts drawn: the mode's name and its figure.
    PString GetModeName();
    PString GetFigureText();
    // The mode menu, as a click on the left part opens it.
    void RunModeMenu();

private:
    ZEBCompte& mAccount;
    ZEBCompteList& mList;
    bool mPlacard;
};
