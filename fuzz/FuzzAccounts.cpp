#include "fuzz/FuzzAccounts.h"

#include "core/CPException.h"
#include "core/files/CPFileOperations.h"
#include "shell/AccountsContainer.h"

ZEBContainer& FuzzAccountContainer()
{
    // Without an open group it answers 'EUR ', 2 decimals and no conversion. Never
    // destroyed: the accounts of the targets go with the process.
    static AccountsContainer& container = *new AccountsContainer;
    return container;
}

void FuzzWriteEmptyAccount(const std::string& path)
{
    static const std::string bundle = [] {
        const std::string folder = FuzzFreshFolder("empty-account");
        const std::string file = folder + "/Compte.zebcompte";
        {
            std::unique_ptr<ZEB3Compte> account(
                ZEB3Compte::New(&FuzzAccountContainer(), nullptr, CPFileSpecFromString(file), false));
            account->Open(true, false, false);
        }
        return FuzzReadBundle(file);
    }();
    FuzzWriteBundle(path, reinterpret_cast<const uint8_t*>(bundle.data()), bundle.size());
}

std::unique_ptr<ZEB3Compte> FuzzOpenAccount(const std::string& path)
{
    std::unique_ptr<ZEB3Compte> account(
        ZEB3Compte::New(&FuzzAccountContainer(), nullptr, CPFileSpecFromString(path), false));
    try {
        account->Open(false, false, true);
    } catch (SInt16) {
        return nullptr;   // refused with a bare code (damaged, foreign, locked)
    } catch (const CPException&) {
        return nullptr;   // refused with a message
    }
    return account;
}
