// An account file (data file and ".rsrc"): opened, its operations walked, its store
// walked as the totals and details read it (figures, figures and labels, whole), exported
// as XMD, its settings copied into a new account, closed.
#include "account/ZEBCopySettingsOptions.h"
#include "account/ZEBDamagedAccount.h"
#include "fuzz/FuzzAccounts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string folder = FuzzFreshFolder("account");
    const std::string path = folder + "/Compte.zebcompte";
    FuzzWriteBundle(path, data, size);

    // Settings taken from the file by a new account (which opens it on its own).
    const std::string target = folder + "/Neuf.zebcompte";
    FuzzWriteEmptyAccount(target);
    if (auto fresh = FuzzOpenAccount(target)) {
        ZEBCopySettingsOptions options;
        options.file = CPFileSpecFromString(path);
        options.categories = options.affectations = options.modes = options.chequiers = true;
        options.autos = options.preds = options.sousOps = options.libelles = true;
        options.selections = options.filters = options.bankAndAddress = options.report = true;
        fresh->CopySettingsFromFile(options);
    }

    // What the opening says of files that do not read, before it reads them.
    (void)ZEBAccountFilesFault(CPFileSpecFromString(path));
    auto account = FuzzOpenAccount(path);
    if (!account)
        return 0;
    Operation op;
    UInt32 id = 0;
    int n = 0;
    for (bool more = account->FirstOperation(op, id); more && n < 5000; more = account->NextOperation(op, id), ++n) {
        SousOperation sop;
        UInt32 sid = 0;
        int k = 0;
        for (bool sub = account->FirstSousOperationOf(op, sop, sid); sub && k < 1000;
             sub = account->NextSousOperationOf(op, sop, sid), ++k) {
        }
    }
    for (ZEBStoredFields fields : {ZEBStoredFields::kFigures, ZEBStoredFields::kFiguresAndLabels, ZEBStoredFields::kWhole}) {
        size_t parts = 0;
        account->ForEachStoredOperation(fields, [&parts](const Operation& stored, const std::vector<SousOperation>& sops) {
            parts += sops.size() + stored.libelle[0];
        });
        (void)parts;
    }
    FuzzGetServices().savePath = folder + "/export.xmd";
    account->ExportXMD(false);
    account->ExportXMD(true);
    FuzzGetServices().savePath.clear();
    return 0;
}
