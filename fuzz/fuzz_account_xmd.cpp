// The account's XMD import into a new account file, which is then closed and opened
// again.
#include "fuzz/FuzzAccounts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string folder = FuzzFreshFolder("account-xmd");
    const std::string xmd = folder + "/import.xmd";
    FuzzWriteFile(xmd, std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string path = folder + "/Compte.zebcompte";
    FuzzWriteEmptyAccount(path);
    {
        auto account = FuzzOpenAccount(path);
        if (!account)
            __builtin_trap();   // a fresh account always opens
        account->ImportXMD(CPFileSpecFromString(xmd));
    }
    if (!FuzzOpenAccount(path))
        __builtin_trap();   // what the import wrote opens again
    return 0;
}
