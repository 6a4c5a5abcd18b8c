#include "tests/killsafety/FaultFolders.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "shell/AccountsContainer.h"
#include "tests/killsafety/FaultPictures.h"

namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

Operation NewOperation(const std::string& label, double amount, int day, int month)
{
    Operation op;
    Operation::Init(op);
    PString::FromUTF8(label).CopyTo(op.libelle);
    op.montant = amount;
    op.date = CPMakeDate(SInt16(day), SInt16(month), 2025);
    op.mois = UInt8(month);
    return op;
}

UInt32 AddOperation(ZEBCompte& account, const std::string& label, double amount, int day)
{
    Operation op = NewOperation(label, amount, day);
    UInt32 id = 0;
    account.AddOperation(op, id);
    return id;
}

void MakeGroup(const std::string& root, const std::vector<std::string>& accounts,
               const std::function<void(AccountsContainer&, std::vector<ZEBCompte*>&)>& fill)
{
    fs::create_directories(root + "/compte");
    AccountsContainer container;
    ZEBContainer::SetCurrent(&container);
    if (!container.OpenGroupFile(CPFileSpecFromString(root + "/compte/Famille"), false)) {
        ADD_FAILURE() << "the group is not made";
        return;
    }
    std::vector<ZEBCompte*> open;
    for (const std::string& name : accounts) {
        ZEBCompte* account = nullptr;
        if (!container.CreateAccountFile(CPFileSpecFromString(root + "/compte/" + name), false, false, account) ||
            !account) {
            ADD_FAILURE() << name << " is not made";
            return;
        }
        open.push_back(account);
    }
    if (fill)
        fill(container, open);
    for (ZEBCompte* account : open)
        container.CloseAccount(account);
    for (const std::string& name : accounts)
        container.Group()->GetAccounts().AddAccount(CPFileSpecFromString(root + "/compte/" + name), 0);
    container.CloseGroup();
    ZEBContainer::SetCurrent(nullptr);
}

std::string GroupFolderPicture(const std::string& root, OtherAccount)
{
    // The folder as the restarted program leaves it.
    std::string text = GroupPicture(root + "/compte/Famille");
    return text + OpenedGroupFolderPicture(root + "/compte");
}
