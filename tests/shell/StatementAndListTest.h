// A new account shown in the main window with its statement page and its operations list
// registered: the two ways a statement file comes in.
#pragma once

#include <functional>
#include <string>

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
    // The file read on the statement page ("Lecture du relevé Internet"), or imported
    // into the operations list ("Importer…"), as ChooseWithFile chooses it (then queues
    // what the program says); false when the item is missing or disabled.
    bool ReadOnStatementPage(const std::string& file, const std::function<void()>& then = {})
    {
        Window()->ShowPage(kZEBAccountInternetPage);
        QApplication::processEvents();
        return ChooseWithFile(QStringLiteral("Internet"), QStringLiteral("Lecture du relevé Internet"), file, then);
    }
    bool ImportIntoList(const std::string& file, const std::function<void()>& then = {})
    {
        Window()->ShowPage(kZEBAccountListPage);
        QApplication::processEvents();
        return ChooseWithFile(QStringLiteral("Fichier"), QStringLiteral("Importer…"), file, then);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ZEBMainWindowCompteInternetDisplay::Unregister();
        ZEBPageFactory::Unregister(kZEBAccountKind, kZEBAccountListPage);
    }
};
