// The record of the e-mail compose dialog and of its SMTP settings dialog: one
// recipient, one attachment (recipient 0: everyone), and every field the forms edit.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"

struct ZEBSendMailDestinataire {
    SInt32 number = 0;   // 1-based position in the creator's list
    PString address;
};

struct ZEBSendMailEnclosure {
    SInt32 recipient = 0;   // 0: every recipient
    CPFileSpec file;
};

struct ZEBSendMailDialogData {
    PString subject;
    PString sender;
    std::vector<ZEBSendMailDestinataire> recipients;
    std::string message;   // Mac Roman text
    std::vector<ZEBSendMailEnclosure> attachments;
    bool showCopyOption = true;
    bool receiveCopy = true;
    bool templatesEnabled = false;
    CPFileSpec templatesFolder;
    PString server;
    bool authentication = false;
    PString login;
    PString password;
    SInt32 port = 25;

    ZEBSendMailDialogData() = default;
    ZEBSendMailDialogData(const ZEBSendMailDialogData&) = default;
    ZEBSendMailDialogData& operator=(const ZEBSendMailDialogData&) = default;
    // The password's bytes do not outlive the record.
    ~ZEBSendMailDialogData() { WipePassword(password); }

    static void WipePassword(PString& text)
    {
        std::memset(text.Data() + 1, 0, text.GetLength());
        text.SetLength(0);
    }
};

// The settings the SMTP dialog hands back.
using ZEBSendMailSettingsProc = void (*)(void* userData, ConstStr255Param server, SInt32 port, bool authentication,
                                         ConstStr255Param login, ConstStr255Param password);
