// The preference tests' setting: the group "Famille" with the account "Courant" open in
// it on the recording platform, the account's preferences dialog and its sections, and
// the user's gestures on their items.
#pragma once

#include <string>

#include "account/ZEBCompte.h"
#include "core/CPPlatformBridges.h"
#include "preferences/ZEBComptePrefsTabFormDialog.h"
#include "tests/modules/ModuleTestSupport.h"
#include "tests/ui/support/FakeControls.h"
#include "ui/CPWindow.h"
#include "ui/forms/CPFormViewItem.h"

class PrefsTest : public ModuleGroupTest {
protected:
    KindLog compteLog{'CPTE'};
    KindLog userLog{'USER'};

    void SetUp() override
    {
        ModuleGroupTest::SetUp();
        account->AttachListener(&compteLog);
        G().AttachListener(&userLog);
    }
    void TearDown() override
    {
        while (CPWindow* left = CPWindow::GetModalHead())   // a failed test's dialog
            if (!platform.PeerOf(left) || !platform.PeerOf(left)->SendShouldClose())
                break;
        compteLog.StopListeningToAll();
        userLog.StopListeningToAll();
        ModuleGroupTest::TearDown();
    }

    ZEBComptePrefsTabFormDialog* OpenDialog() { return ZEBComptePrefsTabFormDialog::Open(*account); }
    bool DialogOpen() const { return CPWindow::GetModalHead() != nullptr; }

    // The section form of a tab.
    template <class Form>
    Form* Section(ZEBPrefsTabFormView* set, SInt32 tab)
    {
        auto* form = dynamic_cast<Form*>(set->GetPage(tab)->GetNestedForm());
        EXPECT_NE(form, nullptr);
        return form;
    }
    CPPane* Pane(CPFormView* form, UInt32 id)
    {
        CPFormViewItem* item = form->FindItem(id);
        EXPECT_NE(item, nullptr) << id;
        return item ? item->GetPane() : nullptr;
    }
    FakeButtonPeer& Button(CPPane* pane) { return *platform.ControlPeerOf<FakeButtonPeer>(pane); }
    FakeButtonPeer& Button(CPFormView* form, UInt32 id) { return Button(Pane(form, id)); }
    void Click(CPPane* pane) { Button(pane).SendClick(); }
    void Click(CPFormView* form, UInt32 id) { Click(Pane(form, id)); }
    FakeTextFieldPeer& Field(CPFormView* form, UInt32 id)
    {
        return *platform.ControlPeerOf<FakeTextFieldPeer>(Pane(form, id));
    }
    // The user replaces the field's text.
    void Retype(CPFormView* form, UInt32 id, const std::string& utf8)
    {
        FakeTextFieldPeer& field = Field(form, id);
        field.SendFocus();
        field.selStart = 0;
        field.selEnd = field.content.size();
        if (utf8.empty())
            field.SendKey(8);
        else
            field.SendType(utf8);
    }
    std::string FieldText(CPFormView* form, UInt32 id) { return PString(Field(form, id).content.c_str()).ToUTF8(); }
    std::string Label(CPFormView* form, UInt32 id)
    {
        return platform.ControlPeerOf<FakeControlPeer>(Pane(form, id))->title.ToUTF8();
    }
    FakePopUpPeer& PopUp(CPFormView* form, UInt32 id) { return *platform.ControlPeerOf<FakePopUpPeer>(Pane(form, id)); }
    std::string Clipboard() { return services.pasteboard[CPPasteboardTypeName('TEXT')]; }
    void SelectTab(ZEBPrefsTabFormView* set, SInt32 tab) { platform.TabPeerOf(set->GetTabItem())->selectTabItemWithID(tab); }
    SInt16 SelectedTab(ZEBPrefsTabFormView* set) { return SInt16(set->GetTabItem()->GetSelectedTabId()); }
    Rect Frame(CPPane* pane)
    {
        Rect r;
        pane->GetFrame(r);
        return r;
    }
};
