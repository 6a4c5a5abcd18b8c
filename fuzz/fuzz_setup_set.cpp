// The set files of the account set-up assistant: tab-separated text whose first line
// names the columns, imported into an account's categories, payment modes and predefined
// operations (the replace question answered no, as every question of the fuzz services).
// A reported failure (an error code or message) is a good answer; anything else fails.
#include "assistants/ZEBComptesSetupAssistantSetPanel.h"
#include "core/CPException.h"
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "fuzz/FuzzAccounts.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/descriptors/ZEBModeDataStructure.h"
#include "records/descriptors/ZEBOpAutoDataStructure.h"

namespace {

struct Session {
    std::unique_ptr<ZEB3Compte> account;
    int uses = 0;

    void Open()
    {
        account.reset();
        const std::string path = FuzzFreshFolder("setup") + "/Compte.zebcompte";
        FuzzWriteEmptyAccount(path);
        account = FuzzOpenAccount(path);
        if (!account)
            __builtin_trap();
        uses = 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    // Never destroyed: the account goes with the process, after the container.
    static Session& session = *new Session;
    if (!session.account || ++session.uses > 200)
        session.Open();
    ZEB3Compte& a = *session.account;
    ZEBCategorieDataStructure categories(a.GetCategories());
    ZEBModeDataStructure modes(a.GetModes(), a.GetChequiers(), a.GetTargets());
    ZEBOpPredDataStructure preds(a.GetOpPreds(), a.GetPredSsOps(), a.GetSsOpPreds(), a.GetCategories(),
                                 a.GetAffectations(), a.GetModes(), a.GetTargets());
    const std::pair<CPResourceSet*, const CPDataStructure*> sets[] = {
        {a.GetCategories(), &categories}, {a.GetModes(), &modes}, {a.GetOpPreds(), &preds}};
    for (const auto& [set, structure] : sets) {
        CPHandleStream handle;
        if (size)
            CPStreamWriteBytes(handle, data, UInt32(size));
        handle.SetPosition(0, kCPFromStart);
        CPTabCrStream reader(handle, true);
        try {
            ZEBImportSetText(*set, *structure, reader);
        } catch (const CPException&) {
        } catch (SInt16) {
        }
    }
    return 0;
}
