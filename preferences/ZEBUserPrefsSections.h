// The group's four preference sections.
#pragma once

#include "preferences/ZEBUserPrefsBackupFormView.h"
#include "preferences/ZEBUserPrefsGroupeFormView.h"
#include "preferences/ZEBUserPrefsIdentityFormView.h"
#include "preferences/ZEBUserPrefsListsFormView.h"
