// The module tests' setting: a real group "Famille" with the account "Courant" open in
// it, the container current (module windows register with it), the recording platform
// and the clock on 10/02/2024.
#pragma once

#include "tests/group/AccountsTestSupport.h"
#include "tests/ui/support/FakePlatform.h"

class ModuleGroupTest : public AccountsGroupTest {
protected:
    FakePlatform platform;
    ZEBCompte* account = nullptr;

    void SetUp() override
    {
        ZEBContainer::SetCurrent(container.get());
        services.SetNow(2024, 2, 10);
        account = Open(AddAccountFile("Courant.zebcompte"));
        ASSERT_NE(account, nullptr);
    }
    void TearDown() override
    {
        ZEBContainer::SetCurrent(nullptr);
        AccountsGroupTest::TearDown();
    }
};
