// The fixture of the entry dialog tests: an open account (over the rich group of the
// account tests) with a cheque book and its mode, a dictionary, a transfer destination,
// predefined operations and sub-operations, a temporary receipt tickets folder, and
// the recording dialog platform (choosers made inside a run get the queued actions).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "account/ZEBOperationFunctions.h"
#include "account/sets/ZEBCompteChequiersSet.h"
#include "core/CPEvaluateExpression.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "editors/ZEBCompteOperationDialog.h"
#include "editors/ZEBCompteSsOperationDialog.h"
#include "sync/ZEBSynchroiOSTickets.h"
#include "tests/support/PhonePeers.h"
#include "records/Chequier.h"
#include "records/CompteTarget.h"
#include "records/Mode.h"
#include "records/OpPredefinie.h"
#include "records/SousOpPredefinie.h"
#include "tests/account/AutoTestSupport.h"
#include "tests/dialogs/support/NextDialogPlatform.h"

class EntryDialogTest : public AutoTest {
protected:
    NextDialogPlatform platform;
    TempFolder tickets;
    ResID chequier = 0, chequeMode = 0, carteMode = 0, epargne = 0;

    void SetUp() override
    {
        AutoTest::SetUp();
        services.SetNow(2026, 12, 28);
        const std::string folder = tickets.Path() + "/Synchros";
        WritePhonePeers(folder, {"Phone"});
        ZEBSetSyncFolderLocator([folder](ZEBCompteGroup*) { return folder; });
        Chequier book;
        Chequier::Init(book);
        book.first = 1000;
        book.number = 25;
        book.next = 1;
        chequier = Add(account->GetChequiers(), "Courant", book);
        Mode cheque;
        Mode::Init(cheque);
        cheque.chequierID = chequier;
        chequeMode = Add(account->GetModes(), "Chèque", cheque);
        Mode carte;
        Mode::Init(carte);
        carteMode = Add(account->GetModes(), "Carte", carte);
        CompteTarget target;
        CompteTarget::Init(target);
        epargne = Add(account->GetTargets(), "Épargne", target);
    }
    void TearDown() override
    {
        ZEBSetSyncFolderLocator(nullptr);
        AutoTest::TearDown();
    }

    UInt32 AddOp(const char* label, double amount, CPDate date, const char* cheque = "", OpStatus status = 1)
    {
        Operation op = MakeOperation(label, amount, status, date);
        op.mois = CPGetMonth(date);
        PString number = PString::FromUTF8(cheque);
        std::memcpy(op.noCheque, number.Data(), size_t(number.GetLength()) + 1);
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    // A ticket folder of the first peer, its property list in XML.
    std::string AddTicket(const std::string& name, const std::string& plist, bool picture, bool sound,
                          int width = 600, int height = 800)
    {
        const std::string folder = tickets.Path() + "/Synchros/Phone/Tickets/" + name;
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/ticket.plist") << plist;
        if (picture)
            WritePNGHeader(folder + "/photo.png", width, height);
        if (sound)
            std::ofstream(folder + "/sound.caf") << "caff";
        return folder;
    }
    static std::string XMLTicket(const std::string& body)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
               "</dict>\n</plist>\n";
    }
    // Enough of a PNG for the recording peer, which reads the size from the header.
    static void WritePNGHeader(const std::string& path, int width, int height)
    {
        unsigned char bytes[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        auto put = [&](int at, int v) {
            bytes[at] = UInt8(v >> 24);
            bytes[at + 1] = UInt8(v >> 16);
            bytes[at + 2] = UInt8(v >> 8);
            bytes[at + 3] = UInt8(v);
        };
        put(16, width);
        put(20, height);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }

    Operation NewOperation()
    {
        Operation op;
        Operation::InitForCompte(op, *account, false);
        return op;
    }

    // One run of the dialog with the default arguments of the list's add action.
    struct RunResult {
        bool ok = false;
        bool keepEditing = false;
        bool enterSousOperations = false;
        CPResID predefined = 0;
        ZEBOperationAttachments attachments;
    };
    RunResult RunDialog(ZEBCompteOperationDialog& dialog, enum ZEBEntryMode mode, Operation& op, UInt32 id = 0,
                        CPResID predefined = 0, UInt8 option = 0)
    {
        RunResult r;
        r.keepEditing = true;
        r.predefined = predefined;
        CPArray_T<ZEBTVAMultipleItem> vat;
        PString text;
        r.ok = dialog.Run(mode, id, op, r.keepEditing, r.enterSousOperations, r.predefined, r.attachments, option, vat,
                          text, nullptr);
        return r;
    }
    static FakeDialogPeer& Peer(ZEBCompteOperationDialog& dialog) { return FakeDialogPlatform::Peer(dialog.GetDialog()); }
    static FakeDialogPeer& Peer(ZEBCompteSsOperationDialog& dialog)
    {
        return FakeDialogPlatform::Peer(dialog.GetDialog());
    }
    static std::string TextOf(FakeDialogPeer& peer, SInt32 index) { return peer.Item(index)->text.ToUTF8(); }
};
