// The statement module's tests' setting: the account "Courant" with payment modes
// "Chèque", "Visa" (a card) and "Carte Auchan" (a card on separate statements), and a
// host derived from the module that gives it the two pop-ups of the fake platform, as
// the statement page does. The line store lies beside the account file.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account/ZEBCompteAttachments.h"
#include "account/actions/ZEBOperationEntry.h"
#include "account/sets/ZEBCartesResourceSet.h"
#include "account/sets/ZEBCompteCategoriesSet.h"
#include "account/sets/ZEBCompteModesSet.h"
#include "modules/statements/ZEBCompteTel.h"
#include "records/Categorie.h"
#include "records/Mode.h"
#include "records/PopUpMenus.h"
#include "tests/modules/ListTestSupport.h"
#include "tests/modules/ModuleTestSupport.h"
#include "tests/ui/support/FakeControls.h"
#include "tests/ui/support/RecordingGraphicEnv.h"
#include "ui/CPWindow.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/printing/CPPrintDoc.h"
#include "ui/printing/CPPrintPage.h"


inline std::string Text(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

class TelHost : public ZEBCompteTel {
public:
    explicit TelHost(ZEBCompte& account) : ZEBCompteTel(account)
    {
        card = std::make_unique<CPPopUpButton>(this, nullptr, 3405, nullptr, nullptr, 1, 0, 0, 150, 22, 0);
        color = std::make_unique<CPPopUpButton>(kMenuColorModes, this, nullptr, 3406, nullptr, nullptr, 2, 0, 0, 150,
                                                22, 0);
    }
    CPPopUpButton* GetCardPopup() override { return card.get(); }
    CPPopUpButton* GetColorPopup() override { return color.get(); }
    void FillCardPopup() override
    {
        ++fills;
        ZEBCompteTel::FillCardPopup();
    }
    void OpenSettingsDialog() override { ++settingsOpened; }
    void AddSelectedLines() override { ++adds; }
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override
    {
        if ((interceptKeys && (command == kZEBTelReturnCommand || command == kZEBTelBackspaceCommand)) ||
            Handles(command)) {
            enabled = !Handles(-command);
            marked = false;
            return true;
        }
        return ZEBCompteTel::GetCommandState(command, enabled, marked);
    }
    bool RunCommand(CPCommand command) override
    {
        if ((interceptKeys && (command == kZEBTelReturnCommand || command == kZEBTelBackspaceCommand)) ||
            Handles(command)) {
            commands.push_back(command);
            return true;
        }
        return ZEBCompteTel::RunCommand(command);
    }
    std::vector<std::string> CardTitles()
    {
        auto* peer = static_cast<FakePopUpPeer*>(card->GetNSPopUpButton());
        return peer->Menu() ? peer->Menu()->Titles() : std::vector<std::string>{};
    }

    // Commands the host answers as enabled and records; a negative id disables its
    // command.
    bool Handles(CPCommand command) const
    {
        return std::find(handled.begin(), handled.end(), command) != handled.end();
    }
    std::vector<CPCommand> handled;
    // The keys' commands 3402 and 15 recorded rather than run.
    bool interceptKeys = true;
    // The texts the module gave menu items.
    std::map<CPCommand, std::string> itemTexts;
    void SetCommandText(CPCommand command, ConstStr255Param text) override { itemTexts[command] = PString(text).ToUTF8(); }
    void GetCommandText(CPCommand command, PString& text) override
    {
        auto found = itemTexts.find(command);
        text = found == itemTexts.end() ? PString() : PString::FromUTF8(found->second);
    }

    std::unique_ptr<CPPopUpButton> card, color;
    int fills = 0;
    int settingsOpened = 0;
    int adds = 0;
    std::vector<CPCommand> commands;
};

class Divider : public ZEBCompteTelDivider {
public:
    SInt16 position = 0;
    SInt16 GetDividerPosition() override { return position; }
    void SetDividerPosition(SInt16 p) override { position = p; }
};

class StatementModuleTest : public ModuleGroupTest {
protected:
    TelHost* module = nullptr;
    ResID cheque = 0, visa = 0, auchan = 0;
    const std::string store = "Courant.zebcompte (Tel)";

    void TearDown() override
    {
        delete module;
        ModuleGroupTest::TearDown();
    }
    ResID AddMode(const char* name, UInt8 type, bool separate, const char* cardNumber = "")
    {
        Mode mode;
        Mode::Init(mode);
        mode.type = type;
        mode.releveSepare = separate;
        PString::FromUTF8(cardNumber).CopyTo(mode.noCarte);
        const ResID id = account->GetModes()->UniqueID();
        PString text = PString::FromUTF8(name);
        account->GetModes()->AddRecord(id, text, mode, nullptr);
        return id;
    }
    void AddModes()
    {
        cheque = AddMode("Chèque", kModeCheque, true);
        visa = AddMode("Visa", 2, false, "4970 1111");
        auchan = AddMode("Carte Auchan", 3, true, "5000 2222");
    }
    UInt32 AddOp(const char* label, double amount, OpStatus status, ResID mode = 0)
    {
        Operation op = MakeOperation(label, amount, status, CPMakeDate(5, 2, 2024));
        op.mode = mode;
        UInt32 id = 0;
        account->AddOperation(op, id);
        return id;
    }
    void Open()
    {
        module = new TelHost(*account);
        module->OpenModule(nullptr);
    }
    std::vector<std::string> Rows()
    {
        std::vector<std::string> out;
        auto& rows = module->GetOperationRows();
        for (UInt32 i = 1; i <= rows.GetCount(); ++i) {
            Operation op;
            EXPECT_TRUE(module->GetRowOperation(i, op));
            out.push_back(PString(op.libelle).ToUTF8());
        }
        return out;
    }
    std::vector<std::string> Displayed()
    {
        std::vector<std::string> out;
        auto& lines = module->GetDisplayedLines();
        for (UInt32 i = 1; i <= lines.GetCount(); ++i)
            out.push_back(Text(lines.GetItem(i).label));
        return out;
    }
    ZEBCompteInternetPrefs Prefs()
    {
        ZEBCompteInternetPrefs prefs;
        account->GetInternetPrefs(prefs);
        return prefs;
    }
    void SetPrefs(void (*change)(ZEBCompteInternetPrefs&))
    {
        ZEBCompteInternetPrefs prefs = Prefs();
        change(prefs);
        account->SetInternetPrefs(prefs);
    }
    static std::string Card(const char* date, const char* label, const char* amount, const char* number)
    {
        return std::string("ECCB\t") + date + "\t" + label + "\t" + amount + "\t" + number + "\t\r";
    }
    static std::string Main(const char* date, const char* label, const char* amount)
    {
        return std::string("OPER\t") + date + "\t" + label + "\t" + amount + "\t\t\r";
    }
    // The record the store keeps of a main line dealt with.
    static std::string Taken(const char* date, const char* label, const char* amount, const char* number = "")
    {
        return std::string("PRIS\t") + date + "\t" + label + "\t" + amount + "\t" + number + "\t\r";
    }
};

