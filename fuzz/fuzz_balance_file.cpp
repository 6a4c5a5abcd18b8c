// The balance file of an account's downloaded statements ("Solde.txt"): any bytes as
// the file, read as the statement pages read it, then read again and removed.
#include "core/files/CPFileSpec.h"
#include "fuzz/FuzzSupport.h"
#include "group/ZEBUserStatementFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    const std::string folder = FuzzFreshFolder("balance");
    const CPFileSpec account = CPFileSpecFromString(folder + "/Courant.zebcompte");
    FuzzWriteFile(folder + "/Courant.zebcompte", "");
    CPFileSpec statements;
    if (!ZEBUserStatementFiles::GetStatementsFolder(account, statements, true))
        return 0;
    FuzzWriteFile(StringWithFileSpec(statements) + "/Solde.txt",
                  std::string_view(reinterpret_cast<const char*>(data), size));
    CPDate date = 0, again = 0;
    double amount = 0, same = 0;
    const bool read = ZEBUserStatementFiles::ReadInternetBalance(account, date, amount, false);
    const bool readAgain = ZEBUserStatementFiles::ReadInternetBalance(account, again, same, true);
    if (read != readAgain || (read && (date != again || !(amount == same))))
        __builtin_trap();
    if (ZEBUserStatementFiles::ReadInternetBalance(account, again, same, false) && read)
        __builtin_trap();   // removed
    return 0;
}
