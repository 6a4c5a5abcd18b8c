// The amount axis on the left of the group cash flow's curves: the currency's symbol
// at the zero line and the marks every quarter step above and below it, labelled by
// their amounts (with the minus sign below zero).
#pragma once

#include "core/CPListener.h"
#include "ui/views/CPScrollingView.h"

class ZEBUserPreferences;
class ZEBTresorSource;

constexpr SInt16 kZEBTresorRuleWidth = 80;

class ZEBUserTresorRuleView : public CPScrollingView, public CPListener {
public:
    ZEBUserTresorRuleView(ZEBUserPreferences* group, ZEBTresorSource* module, CPWindow* window,
                          CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                          SInt32 height, UInt32 autoresize);
    ~ZEBUserTresorRuleView() override;

    void Draw(CPGraphicEnv& env, const Rect& area) override;
    bool GetPrintPageCount(const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst) override;
    // Row down of the rule's pages as high as rect, drawn into rect.
    virtual void PrintSlice(CPGraphicEnv& env, SInt16 down, const Rect& rect);
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

private:
    ZEBUserPreferences* mGroup;
    ZEBTresorSource* mModule;
    CPBroadcaster* mSource = nullptr;   // the module's broadcaster
};
