// zeb_account_kill_child <group file> <account file> <seed>: opens the group and the
// account, then, with the fault shim armed (see FaultShim.cpp), adds, modifies and
// deletes operations (some with sub-operations) in an order drawn from the seed, and
// closes. On its standard output, before each call: "? A <amount>", "? M <id> <amount>"
// or "? D <id>"; after it returned: "! <id>". Exit 0 when everything went through, 2 on
// a failure.
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "core/CPException.h"
#include "core/files/CPFileSpec.h"
#include "records/Operation.h"
#include "records/SousOperation.h"
#include "shell/AccountsContainer.h"

namespace {

void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::vfprintf(stdout, format, ap);
    va_end(ap);
    std::fflush(stdout);
}

void SetLabel(Operation& op, const char* text)
{
    const size_t n = std::strlen(text);
    op.libelle[0] = UInt8(n);
    std::memcpy(op.libelle + 1, text, n);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    try {
        AccountsContainer container;
        if (!container.OpenGroupFile(CPFileSpecFromString(argv[1]), false))
            return 2;
        ZEBCompte* account = nullptr;
        if (!container.OpenAccountFile(CPFileSpecFromString(argv[2]), account) || !account)
            return 2;
        std::mt19937 random(unsigned(std::atoi(argv[3])));
        std::vector<UInt32> live;
        Operation op;
        UInt32 id = 0;
        for (bool more = account->FirstOperation(op, id); more; more = account->NextOperation(op, id))
            live.push_back(id);
        if (auto arm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_arm")))
            arm();
        for (int step = 0; step < 60; ++step) {
            const int draw = int(random() % 10);
            // Amounts in cents, so that they print and read back exactly.
            const double amount = double(SInt32(random() % 200001) - 100000) / 100.0;
            if (draw < 5 || live.size() < 3) {
                Operation added;
                Operation::Init(added);
                SetLabel(added, "Ajout");
                added.montant = amount;
                added.status = OpStatus(random() % 3);
                added.date = CPMakeDate(SInt16(1 + random() % 28), SInt16(1 + random() % 12), 2025);
                Say("? A %.2f\n", amount);
                UInt32 added_id = 0;
                account->AddOperation(added, added_id);
                Say("! %u\n", added_id);
                if (draw == 0) {
                    SousOperation sop;
                    SousOperation::Init(sop);
                    sop.montant = amount;
                    UInt32 sid = 0;
                    Say("? S %u\n", added_id);
                    account->AddSousOperation(added_id, sop, sid);
                    Say("! %u\n", added_id);
                }
                live.push_back(added_id);
            } else if (draw < 8) {
                const UInt32 target = live[random() % live.size()];
                Operation changed;
                account->GetOperation(target, changed);
                changed.montant = amount;
                changed.status = OpStatus(random() % 3);
                SetLabel(changed, "Modifiée");
                Say("? M %u %.2f\n", target, amount);
                account->ModifyOperation(target, changed);
                Say("! %u\n", target);
            } else {
                const size_t at = random() % live.size();
                const UInt32 target = live[at];
                Say("? D %u\n", target);
                account->DeleteOperation(target);
                Say("! %u\n", target);
                live.erase(live.begin() + long(at));
            }
        }
        container.CloseAccount(account);
        container.CloseGroup();
        if (auto disarm = reinterpret_cast<void (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_disarm")))
            disarm();
        if (auto calls = reinterpret_cast<long (*)()>(::dlsym(RTLD_DEFAULT, "zeb_fault_calls")))
            Say("calls %ld\n", calls());
    } catch (...) {
        std::fprintf(stderr, "zeb_account_kill_child: failure\n");
        return 2;
    }
    return 0;
}
