// The views of the account cash flow: the group cash flow's header, scroller, curve and
// rule over the account's module (the forecast curves drawn with the three balances).
#pragma once

#include "group/ZEBUserPreferences.h"
#include "reports/account/ZEBCompteTresor.h"
#include "reports/group/ZEBUserTresorHeaderView.h"
#include "reports/group/ZEBUserTresorRuleView.h"
#include "reports/group/ZEBUserTresorView.h"

class ZEBCompte;

class ZEBCompteTresorHeaderView : public ZEBUserTresorHeaderView {
public:
    ZEBCompteTresorHeaderView(ZEBCompte&, ZEBCompteTresor& module, CPWindow* window, CPPaneContainer* container,
                              SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
        : ZEBUserTresorHeaderView(ZEBUserPreferences::GetCurrent(), &module, window, container, id, left, top, width,
                                  height, autoresize)
    {
    }
};

class ZEBCompteTresorScrollView : public ZEBUserTresorScrollView {
public:
    ZEBCompteTresorScrollView(ZEBCompte&, ZEBCompteTresor& module, CPWindow* window, CPPaneContainer* container,
                              SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
        : ZEBUserTresorScrollView(ZEBUserPreferences::GetCurrent(), &module, window, container, id, left, top, width,
                                  height, autoresize)
    {
    }
};

class ZEBCompteTresorView : public ZEBUserTresorView {
public:
    ZEBCompteTresorView(ZEBCompte&, ZEBCompteTresor& module, CPWindow* window, CPPaneContainer* container, SInt32 id,
                        SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
        : ZEBUserTresorView(ZEBUserPreferences::GetCurrent(), &module, window, container, id, left, top, width,
                            height, autoresize)
    {
    }
};

class ZEBCompteTresorRuleView : public ZEBUserTresorRuleView {
public:
    ZEBCompteTresorRuleView(ZEBCompte&, ZEBCompteTresor& module, CPWindow* window, CPPaneContainer* container,
                            SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize)
        : ZEBUserTresorRuleView(ZEBUserPreferences::GetCurrent(), &module, window, container, id, left, top, width,
                                height, autoresize)
    {
    }
};
