// The documents of the account and group targets: a container that is both the
// account layer's and the group's (shell/AccountsContainer.h), fresh account
// files made once and copied per input.
#pragma once

#include <memory>
#include <string>

#include "account/ZEB3Compte.h"
#include "account/ZEBContainer.h"
#include "fuzz/FuzzSupport.h"

// The container of the accounts opened without a group.
ZEBContainer& FuzzAccountContainer();
// A new, empty account file at path (its bundle made once per process, then copied).
void FuzzWriteEmptyAccount(const std::string& path);
// Opens the account file as the container does; null when it is refused.
std::unique_ptr<ZEB3Compte> FuzzOpenAccount(const std::string& path);
