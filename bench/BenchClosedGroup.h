// The closed group that the opening benchmarks start from: a group file naming its
// accounts of the same operations (one account file made, then copied), all closed.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "shell/AccountsContainer.h"

namespace bench {

struct ClosedGroup {
    fs::path folder;
    fs::path groupFile;
    std::vector<fs::path> accounts;   // in the group's order

    // folderName: the folder's name (made per process); groupName: the group file's.
    ClosedGroup(const std::string& folderName, const std::string& groupName, int count, int operations)
        : folder(TempFolder(folderName)), groupFile(folder / groupName)
    {
        AccountsContainer container;
        if (!container.OpenGroupFile(Spec(groupFile)))
            throw std::runtime_error("group");
        for (int a = 0; a < count; ++a)
            accounts.push_back(folder / ("Compte " + std::to_string(a) + ".zebcompte"));
        {
            ZEBCompte* account = nullptr;
            if (!container.CreateAccountFile(Spec(accounts.front()), false, false, account))
                throw std::runtime_error("account");
            FillAccount(*account, operations);
            container.CloseAccount(account);
        }
        for (size_t a = 1; a < accounts.size(); ++a)
            CopyDocument(accounts.front(), accounts[a]);
        for (const fs::path& account : accounts)
            container.Group()->AddAccount(Spec(account), 0);
    }
    ~ClosedGroup()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    ClosedGroup(const ClosedGroup&) = delete;
    ClosedGroup& operator=(const ClosedGroup&) = delete;
};

} // namespace bench
