// The folders the fault harness's writers start from, made by the program's own objects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "records/Operation.h"
#include "tests/killsafety/FaultHarness.h"

class AccountsContainer;
class ZEBCompte;

void WriteFile(const std::string& path, const std::string& bytes);
Operation NewOperation(const std::string& label, double amount, int day, int month = 3);
UInt32 AddOperation(ZEBCompte& account, const std::string& label, double amount, int day);

// The group "Famille" of <root>/compte with its accounts, made by the program: each
// account's content given by fill (called with the accounts open together).
void MakeGroup(const std::string& root, const std::vector<std::string>& accounts,
               const std::function<void(AccountsContainer&, std::vector<ZEBCompte*>&)>& fill = {});

// That group as a restarted program finds it, then the files of its folder as the
// program leaves them.
std::string GroupFolderPicture(const std::string& root, OtherAccount other);
