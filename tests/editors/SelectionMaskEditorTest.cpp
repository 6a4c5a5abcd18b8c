// The selection mask editor on the recording peer over an account with saved selections:
// the rows and their summaries, label joins, expense bounds, "Tout" and "Personnalisée",
// the reset, backspace in the list, rename mode, the list modes, memorizing and a group
// handler without a group.
#include <gtest/gtest.h>

#include <cstring>

#include "account/sets/ZEBCompteCategoriesSet.h"
#include "editors/ZEBOpSelectionMaskDialog.h"
#include "editors/ZEBSelectionHandler.h"
#include "editors/ZEBSelectionMaskItem.h"
#include "records/Categorie.h"
#include "records/ZEBSelectionCriteria.h"
#include "tests/account/AutoTestSupport.h"
#include "tests/dialogs/support/NextDialogPlatform.h"

namespace {

PString P(const char* utf8) { return PString::FromUTF8(utf8); }

template <size_t N>
void SetText(unsigned char (&field)[N], const char* utf8)
{
    PString text = P(utf8);
    std::memcpy(field, text.Data(), std::min<size_t>(text.GetLength(), N - 1) + 1);
}

std::string Utf8(ConstStr255Param text) { return PString(text).ToUTF8(); }

class SelectionEditor : public AutoTest {
protected:
    NextDialogPlatform platform;
    ResID saved = 0;

    void SetUp() override
    {
        AutoTest::SetUp();
        ZEBSelectionMask stored;
        SetText(stored.libelle, "EDF");
        CPResourceSet* set = account->GetSelections();
        saved = set->UniqueID();
        PString name = P("Électricité");
        set->Add(saved, name, &stored, SInt32(sizeof stored), nullptr);
    }

    static FakeDialogPeer& Peer(CPDialog& dialog) { return FakeDialogPlatform::Peer(dialog); }
    static std::string TextOf(FakeDialogPeer& p, SInt32 index) { return p.Item(index)->text.ToUTF8(); }
    static void SelectRow(FakeDialogPeer& p, SInt32 row)
    {
        p.ClickRow(5, row);
        p.ListSelectionChanged(5);
    }
    static std::string Summary(ZEBSelectionMaskDialog& dialog, SInt16 row)
    {
        PString out;
        dialog.GetCriterion(row)->GetSummary(out, 0);
        return out.ToUTF8();
    }
    static std::string Title(ZEBSelectionMaskDialog& dialog, SInt16 row)
    {
        PString out;
        dialog.GetCriterion(row)->GetTitle(out);
        return out.ToUTF8();
    }
};

} // namespace

TEST_F(SelectionEditor, TwelveRowsInOrderAndTheirSummaries)
{
    ZEBCompteSelectionHandler handler(*account);
    ZEBCompteSelectionMaskDialog dialog(handler, false);
    ASSERT_EQ(dialog.CountCriteria(), 12);
    std::vector<std::string> titles;
    for (SInt16 row = 0; row < 12; ++row)
        titles.push_back(Title(dialog, row));
    EXPECT_EQ(titles, (std::vector<std::string>{"Libellé", "Montant", "Date", "Mode", "No chèque", "Catégorie",
                                                "Affectation", "Mois", "Statut", "Date pointage", "Relevé",
                                                "Recherche"}));
    EXPECT_EQ(dialog.GetCriterion(11)->GetTitleStyle(), kZEBSelTitleItalic);
    EXPECT_EQ(dialog.GetCriterion(0)->GetTitleStyle(), kZEBSelTitleBold);

    // An empty mask: nothing restricts but the search mode.
    ZEBSelectionMask empty;
    dialog.SetToDialog(empty, false);
    for (SInt16 row = 0; row < 11; ++row)
        EXPECT_EQ(Summary(dialog, row), "") << row;
    EXPECT_EQ(Summary(dialog, 11), "dans le compte, et recherche dans les sous-opérations");

    ZEBSelectionMask m;
    m.dateMode = 4;
    SetText(m.dateMin, "01/01/2021");
    SetText(m.dateMax, "31/03/2021");
    m.chequeMode = 6;
    SetText(m.chequeMin, "12");
    m.prevu = m.engage = m.pointe = 0;
    m.mois[0] = m.mois[1] = 0;
    m.releveMode = 2;
    SetText(m.releveMin, "1234567");   // cut to five
    m.selectionMode = 3;
    m.sousOps = 0;
    dialog.SetToDialog(m, false);
    EXPECT_EQ(Summary(dialog, 2), "comprise entre 01/01/2021 et 31/03/2021");
    EXPECT_EQ(Summary(dialog, 4), "commence par 12");
    EXPECT_EQ(Summary(dialog, 8), "-");
    EXPECT_EQ(Summary(dialog, 7), "Mars,Avril,Mai,Juin,Juillet,Août,Septembre,Octobre,Novembre,Décembre");
    EXPECT_EQ(Summary(dialog, 10), "égal à 12345");
    EXPECT_EQ(Summary(dialog, 11), "ajouter à la liste");
    m.prevu = 1;
    m.pointe = 1;
    dialog.SetToDialog(m, false);
    EXPECT_EQ(Summary(dialog, 8), "Prévu, Pointé");
    // Forcing the sub-operations ticks the search whatever the mask says.
    dialog.SetToDialog(m, true);
    EXPECT_EQ(Summary(dialog, 11), "ajouter à la liste, et recherche dans les sous-opérations");
}

TEST_F(SelectionEditor, ExpenseBoundsAreTypedPositiveAndKeptNegative)
{
    ZEBSelectionMask mask;
    CPDialog* seen = nullptr;
    platform.actions.push_back([&](FakeDialogPeer& p) {
        seen = p.getCPDialog();
        SelectRow(p, 1);
    });
    platform.actions.push_back([](FakeDialogPeer& p) { p.PickEntry(24, 1); });   // "Dépense"
    platform.actions.push_back([](FakeDialogPeer& p) { p.PickEntry(26, 3); });   // "compris(e) entre"
    platform.actions.push_back([](FakeDialogPeer& p) {
        EXPECT_FALSE(p.Item(31)->hidden);
        EXPECT_EQ(TextOf(p, 28), "0,00");
        p.Item(28)->setStringValue(P("10"));
        p.Item(31)->setStringValue(P("50"));
        p.PressReturn();
    });
    PString name = P("Montrer...");
    ASSERT_TRUE(ZEBEditors::ZEBEditCompteSelectionMask(*account, name, mask, false, true, true, false));
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(mask.montantType, kZEBAmountDebits);
    EXPECT_EQ(mask.montantMode, 4);
    EXPECT_DOUBLE_EQ(mask.montantMin, -50);
    EXPECT_DOUBLE_EQ(mask.montantMax, -10);

    // Read back from its stored form, the editor shows 10 and 50 again.
    ZEBCompteSelectionHandler handler(*account);
    ZEBCompteSelectionMaskDialog dialog(handler, false);
    dialog.SetToDialog(mask, false);
    EXPECT_EQ(Title(dialog, 1), "Dépense");
    EXPECT_EQ(Summary(dialog, 1), "compris(e) entre 10,00 et 50,00");
}

TEST_F(SelectionEditor, LabelWordsJoinedByOuThenEt)
{
    ZEBSelectionMask mask;
    mask.libelleOperator = 1;
    SetText(mask.libelle, "loyer");
    mask.libelle[0] = 9;
    mask.libelle[6] = kZEBLabelSeparator;
    std::memcpy(mask.libelle + 7, "eau", 3);
    platform.actions.push_back([](FakeDialogPeer& p) {
        EXPECT_EQ(TextOf(p, 9), "loyer|eau");
        EXPECT_EQ(p.Item(11)->titleText.ToUTF8(), "ou");
        p.PickEntry(10, 0);   // "et"
    });
    platform.actions.push_back([](FakeDialogPeer& p) {
        EXPECT_EQ(TextOf(p, 9), "loyer&eau");
        EXPECT_EQ(p.Item(11)->titleText.ToUTF8(), "et");
        p.PressReturn();
    });
    ASSERT_TRUE(ZEBEditors::ZEBEditCompteSelectionMask(*account, nullptr, mask, false, true, true, false));
    EXPECT_EQ(mask.libelleOperator, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mask.libelle + 1), mask.libelle[0]), "loyer\xC2"
                                                                                             "eau");
}

TEST_F(SelectionEditor, AllThenCustomBringsTheCriteriaBackOnce)
{
    ZEBSelectionMask mask;
    SetText(mask.libelle, "loyer");
    platform.actions.push_back([](FakeDialogPeer& p) { p.PickEntry(6, 0); });   // "Tout"
    platform.actions.push_back([](FakeDialogPeer& p) {
        EXPECT_EQ(TextOf(p, 9), "");
        p.PickEntry(6, 1);   // "Personnalisée"
    });
    platform.actions.push_back([](FakeDialogPeer& p) {
        EXPECT_EQ(TextOf(p, 9), "loyer");
        p.Type(9, "gaz");
        p.PickEntry(6, 1);   // again: nothing to bring back
    });
    platform.actions.push_back([](FakeDialogPeer& p) { p.PressReturn(); });
    ASSERT_TRUE(ZEBEditors::ZEBEditCompteSelectionMask(*account, nullptr, mask, false, true, true, false));
    EXPECT_EQ(Utf8(mask.libelle), "loyergaz");
}

TEST_F(SelectionEditor, ASavedSelectionLoadsFromThePopUp)
{
    ZEBSelectionMask mask;
    PString name = P("Électricité");
    platform.actions.push_back([](FakeDialogPeer& p) {
        // Named after a saved selection, the pop-up shows it but the caller's mask is edited.
        EXPECT_EQ(TextOf(p, 9), "");
        p.PickEntry(6, 0);
    });
    platform.actions.push_back([](FakeDialogPeer& p) { p.PickEntry(6, 4); });   // the record after the separator
    platform.actions.push_back([](FakeDialogPeer& p) {
        EXPECT_EQ(TextOf(p, 9), "EDF");
        p.PressReturn();
    });
    ASSERT_TRUE(ZEBEditors::ZEBEditCompteSelectionMask(*account, name, mask, false, true, true, false));
    EXPECT_EQ(Utf8(mask.libelle), "EDF");
}

TEST_F(SelectionEditor, ResetLeavesOnlyTheSearchAndTheAmountKindBackToMontant)
{
    ZEBSelectionMask mask;
    SetText(mask.libelle, "loyer");
    mask.montantType = kZEBAmountDebits;   // with operator 1: every expense
    std::string searchSummary, amountTitle, labelSummary;
    platform.actions.push_back([](FakeDialogPeer& p) { p.Click(40); });
    platform.actions.push_back([](FakeDialogPeer& p) {
        EXPECT_EQ(TextOf(p, 9), "");
        p.PressReturn();
    });
    ASSERT_TRUE(ZEBEditors::ZEBEditCompteSelectionMask(*account, nullptr, mask, false, true, true, false));
    EXPECT_EQ(mask.montantType, kZEBAmountAny);
    EXPECT_EQ(mask.libelle[0], 0);
    EXPECT_EQ(mask.selectionMode, 1);
    EXPECT_EQ(mask.sousOps, 1);
    // Nothing restricts any more: the stored form has no entry.
    ZEBCriteriaWriter w(CPDataEncoding{});
    w.AddAmount(mask.montantMode, mask.montantType, mask.montantMin, mask.montantMax);
    EXPECT_EQ(w.Count(), 0);
}

TEST_F(SelectionEditor, BackspaceInTheListClearsTheCriterionAndStays)
{
    ZEBSelectionMask mask;
    SetText(mask.libelle, "loyer");
    platform.actions.push_back([](FakeDialogPeer& p) {
        EXPECT_EQ(TextOf(p, 9), "loyer");
        p.ListKey(5, kCPBackspaceKey);
    });
    platform.actions.push_back([](FakeDialogPeer& p) {
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(TextOf(p, 9), "");
        p.PressReturn();
    });
    ASSERT_TRUE(ZEBEditors::ZEBEditCompteSelectionMask(*account, nullptr, mask, false, true, true, false));
    EXPECT_EQ(mask.libelle[0], 0);
}

TEST_F(SelectionEditor, RenameModeAndForcedSubOperations)
{
    ZEBSelectionMask mask;
    mask.sousOps = 0;
    platform.actions.push_back([](FakeDialogPeer& p) {
        EXPECT_TRUE(p.Item(3)->hidden);
        EXPECT_FALSE(p.Item(4)->hidden);
        SelectRow(p, 11);
    });
    platform.actions.push_back([](FakeDialogPeer& p) {
        EXPECT_TRUE(p.Item(36)->value);
        // Without list modes only "dans le compte" can be picked.
        ASSERT_EQ(p.Item(34)->entries.size(), 4u);
        EXPECT_TRUE(p.Item(34)->entries[0].enabled);
        for (size_t e = 1; e < 4; ++e)
            EXPECT_FALSE(p.Item(34)->entries[e].enabled) << e;
        p.PickEntry(34, 2);   // refused
        p.PressReturn();
    });
    PString name = P("Ma sélection");
    ZEBCompteSelectionHandler handler(*account);
    ZEBCompteSelectionMaskDialog dialog(handler, true);
    ASSERT_TRUE(dialog.Run(name, mask, false, true, true));
    EXPECT_EQ(mask.selectionMode, 1);
    EXPECT_EQ(mask.sousOps, 1);
}

TEST_F(SelectionEditor, DecliningTheReplacementAsksForAnotherName)
{
    ZEBSelectionMask mask;
    SetText(mask.libelle, "gaz");
    services.ExpectAskText("Nom de la sélection", "Électricité", true);
    services.ExpectAsk("Remplacer la sélection de même nom", false);
    services.ExpectAskText("Nom de la sélection", "Gaz", true);
    platform.actions.push_back([](FakeDialogPeer& p) { p.Click(3); });
    platform.actions.push_back([](FakeDialogPeer& p) { p.PressEscape(); });
    PString name = P("Montrer...");
    EXPECT_FALSE(ZEBEditors::ZEBEditCompteSelectionMask(*account, name, mask, false, true, true, false));
    CPResourceSet* set = account->GetSelections();
    EXPECT_EQ(set->Count(), 2);
    ASSERT_TRUE(set->ExistsNamed(P("Gaz")));
    const ResID gaz = set->IdByName(P("Gaz"));
    ASSERT_NE(gaz, 0);
    ZEBSelectionMask stored;
    ASSERT_TRUE(set->SafeRead(gaz, &stored, SInt32(sizeof stored)));
    EXPECT_EQ(Utf8(stored.libelle), "gaz");
    ZEBSelectionMask first;
    ASSERT_TRUE(set->SafeRead(saved, &first, SInt32(sizeof first)));
    EXPECT_EQ(Utf8(first.libelle), "EDF");
    EXPECT_EQ(name.ToUTF8(), "Gaz");
}

TEST_F(SelectionEditor, AGroupHandlerWithoutAGroupLeavesNamesAsTyped)
{
    ZEBUserSelectionHandler handler(nullptr);
    EXPECT_EQ(handler.GetVariables(), nullptr);
    ZEBUserSelectionMaskDialog dialog(handler, false);
    ZEBSelectionMask mask;
    SetText(mask.libelle, "«Payee» loyer");
    dialog.SetToDialog(mask, false);
    ZEBSelectionMask out;
    dialog.GetFromDialog(out);
    EXPECT_EQ(Utf8(out.libelle), "«Payee» loyer");
}
