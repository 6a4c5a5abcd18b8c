// ZEBCopySettingsOptions: what a new account takes over from another account (the
// new-account assistant, the group's creation of account files).
#pragma once

#include "core/files/CPFileSpec.h"

struct ZEBCopySettingsOptions {
    CPFileSpec file{};           // the account to copy from
    bool categories = false;     // CATE
    bool affectations = false;   // AFFE
    bool modes = false;          // MODE
    bool chequiers = false;      // CHQS
    bool autos = false;          // AUTO
    bool preds = false;          // PDEF
    // SPDF and, with automatic or predefined operations, their sub-operation lists
    // (AUSO, PDSO).
    bool sousOps = false;
    bool libelles = false;       // LIBM
    bool selections = false;     // 'SEL '
    bool filters = false;        // FLTR and the filter sheets (FLTS)
    // The bank record, the address, the Internet statement settings (PREF 904) and the
    // Internet preferences (PREF 1006).
    bool bankAndAddress = false;
    // This account's carried-forward amounts become the other's totals by status.
    bool report = false;
    // As the account import does it (ZEBCompte::ImportFromAccountFile): the criteria of
    // the selections and filters lose their lists of the sets not taken, and the whole
    // copies (AUSO, PDSO, FLTS) send no messages. Off, the stored criteria are copied as
    // they are (read by name here) and the whole copies are announced.
    bool asImport = false;
};
