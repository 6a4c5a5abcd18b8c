// What the kill children share (see FaultShim.cpp): calls into the preloaded shim, and
// the end of a step that answered.
#pragma once

#include <dlfcn.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "account/ZEBCompte.h"
#include "account/ZEBContainer.h"
#include "group/ZEBUserAccounts.h"
#include "group/ZEBUserPreferences.h"
#include "shell/AccountsContainer.h"

// Calls the shim's function of that name (zeb_fault_arm, zeb_fault_disarm), when the
// shim is there.
inline void KillChildCall(const char* name)
{
    if (auto f = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, name)))
        f();
}

// Once the step answered (done), writes the number of file-system calls it made into
// "<group file>.calls" and kills the process, as a program killed after the step that
// never closes; 2 (a failure) when it did not answer.
inline int KillChildEnd(const std::string& group, bool done)
{
    long calls = 0;
    if (auto count = reinterpret_cast<long (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_calls")))
        calls = count();
    KillChildCall("zeb_fault_disarm");
    if (!done)
        return 2;
    std::ofstream(group + ".calls") << calls << "\n";
    ::raise(SIGKILL);
    return 2;
}

// The group file opened in the container (made the current one), then its first
// account; null when either does not open.
inline ZEBCompte* KillChildOpenFirstAccount(AccountsContainer& container, const char* group)
{
    ZEBContainer::SetCurrent(&container);
    if (!container.OpenGroupFile(CPFileSpecFromString(group), false))
        return nullptr;
    return dynamic_cast<ZEBCompte*>(container.Group()->GetAccounts().OpenAccount(1));
}
