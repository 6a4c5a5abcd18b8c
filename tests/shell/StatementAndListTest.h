// A new account shown in the main window with its statement page and its operations list
// registered: the two ways a statement file comes in.
#pragma once

#include <QApplication>

#include "shell/ZEBMainWindowCompteInternetDisplay.h"
#include "shell/ZEBMainWindowCompteListDisplay.h"
#include "tests/shell/ShellTestSupport.h"

class StatementAndListTest : public ShellTest {
protected:
    ZEBCompte* account = nullptr;

    // Started on that day, the new account's window shown and active.
    void StartOn(int year, int month, int day)
    {
        services.SetNow(year, month, day);
        ZEBMainWindowCompteInternetDisplay::Register();
        ZEBMainWindowCompteListDisplay::Register();
        account = StartOnNewAccount();
        ASSERT_NE(account, nullptr);
        ASSERT_TRUE(ShowMainWindow());
        QApplication::setActiveWindow(NativeOf(Window()));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBMainWindowCompteInternetDisplay::Unregister();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    }
};
