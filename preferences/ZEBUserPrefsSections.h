// Placeholder sections of the group's preference set.
#pragma once

#include "ui/forms/CPFormView.h"

class ZEBUserPreferences;

#define ZEB_USER_PLACEHOLDER(Name)                                                                             \
    class Name : public CPFormView {                                                                           \
    public:                                                                                                    \
        Name(ZEBUserPreferences* group, CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left,  \
             SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize, CPFormView* parentForm)              \
            : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm), mGroup(group) \
        {                                                                                                      \
        }                                                                                                      \
        ZEBUserPreferences* mGroup;                                                                            \
    };
ZEB_USER_PLACEHOLDER(ZEBUserPrefsIdentityFormView)
ZEB_USER_PLACEHOLDER(ZEBUserPrefsGroupeFormView)
ZEB_USER_PLACEHOLDER(ZEBUserPrefsListsFormView)
ZEB_USER_PLACEHOLDER(ZEBUserPrefsBackupFormView)
