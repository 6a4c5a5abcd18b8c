// Shell tests of the group's pages: the group pages registered for the test, and
// removed after it with the page the group opens on.
#pragma once

#include "shell/ZEBMainWindowGroupeComptesDisplay.h"
#include "tests/shell/ShellTestSupport.h"

class GroupPagesTest : public ShellTest {
protected:
    void SetUp() override { ZEBRegisterGroupPages(); }
    void TearDown() override
    {
        ShellTest::TearDown();
        for (SInt32 page : {0, kZEBGroupAccountsPage, kZEBGroupAccountsPage + 1, kZEBGroupAccountsPage + 2})
            ZEBPageFactory::Unregister(kZEBGroupKind, page);
    }
};
