// The operations list's imports: tab-separated text (every field in order, and mapped
// by the names of its first line), QIF and XMD, into an account kept open; each import
// that is an undo step is undone after it.
#include "core/streams/CPHandleStream.h"
#include "core/streams/CPTabCrStream.h"
#include "exchange/CPImportDialog.h"
#include "fuzz/FuzzAccounts.h"
#include "modules/list/ZEBCompteList.h"
#include "modules/list/actions/ZEBCompteListImportAction.h"

namespace {

struct Session {
    std::string path;
    std::unique_ptr<ZEB3Compte> account;
    ZEBCompteList* list = nullptr;
    int uses = 0;

    void Open()
    {
        list = nullptr;
        account.reset();
        path = FuzzFreshFolder("list") + "/Compte.zebcompte";
        FuzzWriteEmptyAccount(path);
        account = FuzzOpenAccount(path);
        if (!account)
            __builtin_trap();
        list = new ZEBCompteList(*account);   // owned by the account
        uses = 0;
    }
};

bool gMapByFirstLine = false;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit();
    // Never destroyed: the account goes with the process, after the container.
    static Session& session = *new Session;
    if (!session.account || ++session.uses > 200)
        session.Open();
    static bool runnerSet = false;
    if (!runnerSet) {
        runnerSet = true;
        CPImportDialog::SetRunner([](CPImportDialog& dialog) {
            CPImExDlgStructure& layout = dialog.GetLayout();
            if (gMapByFirstLine) {
                layout.SetColumnCount(SInt16(dialog.GetFileFields().size()));
                for (size_t i = 0; i < dialog.GetFileFields().size(); ++i)
                    layout.SetColumn(SInt16(i + 1), dialog.GetFileFields()[i], true);
            }
            layout.SetColumnNames(gMapByFirstLine);
            return true;
        });
    }
    const std::string folder = FuzzScratch() + "/list";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int k = 0;
    for (const char* name : {"a.txt", "b.txt", "c.qif", "d.xmd"}) {
        gMapByFirstLine = k++ == 1;
        const std::string file = folder + "/" + name;
        FuzzWriteFile(file, bytes);
        if (session.list->ImportFile(CPFileSpecFromString(file), false)) {
            CPActionHandler& undo = session.list->GetUndoHandler();
            if (undo.CanUndo())
                undo.Undo();
        }
    }
    return 0;
}
