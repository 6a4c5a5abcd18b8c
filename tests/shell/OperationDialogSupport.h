// The operation dialog of the real application in the shell tests: the editors installed
// as the application's start does, over a phone folder that holds nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "editors/ZEBCompteOperationDialog.h"
#include "editors/ZEBEditorsInstall.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "sync/ZEBSynchroiOSTickets.h"
#include "tests/core/TempFolder.h"
#include "tests/shell/ShellTestSupport.h"

// The editors installed as the application's start does; every group's phone folder is
// "Synchros-empty" of folder, made empty.
inline void InstallEditorsOverEmptyPhoneFolder(const TempFolder& folder)
{
    const std::string empty = folder.Path("Synchros-empty");
    std::filesystem::create_directories(empty);
    ZEBSetSyncFolderLocator([empty](ZEBCompteGroup*) { return empty; });
    ZEBInstallEditors();
}

// The operations list's page registered; each entry of an operation made by the
// operation dialog, the last one made kept in lastDialog.
class OperationEntryShellTest : public ShellTest {
protected:
    ZEBCompteOperationDialog* lastDialog = nullptr;

    void SetUp() override { ZEBMainWindowCompteListDisplay::Register(); }
    void TearDown() override
    {
        ZEBSetSyncFolderLocator(nullptr);
        ZEBInstallEditors();
        ShellTest::TearDown();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    }
    // The editors installed over an empty phone folder, the entries made as dialogs kept.
    void InstallKeptDialogs()
    {
        InstallEditorsOverEmptyPhoneFolder(folder);
        ZEBOperationEntry::SetMaker([this](ZEBCompteGroup* group, ZEBCompte& account, bool) {
            auto* dialog = new ZEBCompteOperationDialog(group, account, true);
            lastDialog = dialog;
            return std::unique_ptr<ZEBOperationEntry>(dialog);
        });
    }
};
