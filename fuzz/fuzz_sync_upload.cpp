// The phone synchronisation's readers of shared files: the input is taken as an
// uploaded data.plist (its group lists and its accounts read into a new account, which
// is then written out again) and as groupe.plist and synchros.plist of a group folder.
#include <cstdlib>
#include <filesystem>

#include "account/ZEBCompte.h"
#include "fuzz/FuzzAccounts.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "shell/AccountsContainer.h"
#include "sync/ZEBSynchroiOSDataFile.h"
#include "sync/ZEBSynchroiOSExchangeFile.h"
#include "sync/ZEBSynchroiOSFiles.h"
#include "sync/ZEBSynchroiOSSynchronizer.h"
#include "sync/ZEBSynchroiOSTickets.h"
#include "sync/ZEBSynchroiOSUploads.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string folder = FuzzFreshFolder("sync_upload");
    std::filesystem::create_directories(folder + "/Dropbox");
    ::setenv("HOME", folder.c_str(), 1);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzWriteEmptyAccount(folder + "/Compte.zebcompte");
    AccountsContainer container;
    if (!container.OpenGroupFile(CPFileSpecFromString(folder + "/Famille.zebgroupe"), false))
        return 0;
    ZEBUserPreferences* group = container.Group();
    const SInt16 position = group->GetAccounts().AddAccount(CPFileSpecFromString(folder + "/Compte.zebcompte"), 0);
    auto* account = dynamic_cast<ZEBCompte*>(group->GetAccounts().OpenAccount(position));
    if (!account)
        return 0;
    ResID accountId = 0;
    group->GetAccountIdAt(position, accountId);

    // The tree's files.
    CPFileSpec synchros{};
    if (ZEBSyncSynchrosFolder(group, synchros, true)) {
        CPWriteWholeFile(CPFileSpecFromString(StringWithFileSpec(synchros) + "/synchros.plist"), bytes);
        CPFileSpec groupFolder{};
        ZEBSyncGroupFolder(group, groupFolder, false);
        CPWriteWholeFile(CPFileSpecFromString(StringWithFileSpec(groupFolder) + "/groupe.plist"), bytes);
        std::vector<ZEBSynchroiOSSynchro> peers;
        ZEBSyncReadPeers(group, peers, false);
        for (const ZEBSynchroiOSSynchro& peer : peers)
            if (!ZEBSyncIsPlainName(peer.key))
                __builtin_trap();   // a key that names no plain folder is never listed
        SInt16 months = 0;
        bool shortNames = false;
        std::vector<ZEBSynchroiOSGroupeCompte> accounts;
        ZEBSyncReadAccountList(group, months, accounts, shortNames);
        ZEBSyncIsCompteListed(group, accountId);
        // The same bytes as a phone's ticket and as an upload's synchros.plist.
        for (const ZEBSynchroiOSSynchro& peer : peers) {
            const std::string ticket = StringWithFileSpec(synchros) + "/" + peer.key.ToUTF8() + "/Tickets/T";
            std::filesystem::create_directories(ticket);
            CPWriteWholeFile(CPFileSpecFromString(ticket + "/ticket.plist"), bytes);
        }
        std::vector<ZEBSynchroiOSTicket> tickets;
        ZEBSyncReadTickets(group, tickets);
        for (const ZEBSynchroiOSTicket& ticket : tickets)
            if (ticket.peer == 1 || ticket.libelle.GetLength() > 99)
                __builtin_trap();   // never the desktop's, labels cut
        std::filesystem::create_directories(StringWithFileSpec(groupFolder) + "/Upload");
        CPWriteWholeFile(CPFileSpecFromString(StringWithFileSpec(groupFolder) + "/Upload/data.plist"), bytes);
        std::vector<ZEBSynchroiOSUploadItem> uploads;
        ZEBSyncListUploads(uploads);
        for (const ZEBSynchroiOSUploadItem& upload : uploads)
            if (ZEBSyncShownPhoneName(upload.name).GetLength() > 63)
                __builtin_trap();
    }

    // The upload.
    CPPlistRef root = CPPlistFromBytes(bytes);
    if (root && root->Kind() == CPPlistKind::Dictionary) {
        ZEBSynchroiOSSynchronizer sync(group);
        ZEBStackSynchronizeState quiet(&sync, false);
        ZEBSynchroiOSExchangeFile file(group, &sync);
        CPPlistRef parametres = root->Get("parametres");
        ReadDevises(file, parametres);
        ReadColors(file, parametres);
        ReadCategories(file, parametres);
        ReadAffectations(file, parametres);
        if (CPPlistRef comptes = root->Get("comptes"); comptes && comptes->Kind() == CPPlistKind::Array) {
            for (size_t i = 0; i < comptes->Count() && i < 3; ++i)
                ReadCompte(file, comptes->At(i), SInt16(accountId), 5000000 + SInt64(i), *account);
        }
        CPPlistRef out = CPPlistObject::NewArray();
        WriteCompte(file, out, SInt16(accountId), *account, nullptr, 0);
        if (out->Count() != 1)
            __builtin_trap();
    }
    container.CloseAllAccounts();
    container.CloseGroup();
    return 0;
}
