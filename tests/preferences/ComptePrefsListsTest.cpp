// The account's "Liste", "Relevé Internet" and "Echéancier" sections in the preferences
// dialog: the month codes, the list preferences through the open operations list, the
// fields each section keeps as it read them, and the amounts it refuses.
#include <gtest/gtest.h>

#include <cstring>

#include "account/sets/ZEBCompteModesSet.h"
#include "modules/list/ZEBCompteList.h"
#include "preferences/ZEBComptePrefsEcheancierFormView.h"
#include "preferences/ZEBComptePrefsInternetFormView.h"
#include "preferences/ZEBComptePrefsListeFormView.h"
#include "records/Mode.h"
#include "tests/preferences/PrefsTestSupport.h"

namespace {

class ComptePrefsListsTest : public PrefsTest {
protected:
    ZEBComptePrefsTabForDialogFormView* set = nullptr;
    ZEBComptePrefsListeFormView* liste = nullptr;
    ZEBComptePrefsInternetFormView* internet = nullptr;
    ZEBComptePrefsEcheancierFormView* schedule = nullptr;

    void Open()
    {
        set = OpenDialog()->GetTypedForm();
        liste = Section<ZEBComptePrefsListeFormView>(set, 4);
        internet = Section<ZEBComptePrefsInternetFormView>(set, 5);
        schedule = Section<ZEBComptePrefsEcheancierFormView>(set, 6);
    }
    void OK() { Click(set->GetOKButton()); }
    void Cancel() { Click(set->GetCancelButton()); }
    void SetMonth(SInt16 code)
    {
        ZEBCompteDefaultValues values;
        account->GetDefaultValues(values);
        values.mois = DefaultMonth(code);
        account->SetDefaultValues(values);
    }
    ZEBCompteDefaultValues Defaults()
    {
        ZEBCompteDefaultValues values;
        account->GetDefaultValues(values);
        return values;
    }
    std::string ShownItem(CPFormView* form, UInt32 id)
    {
        FakePopUpPeer& popUp = PopUp(form, id);
        const auto titles = popUp.Menu()->Titles();
        return popUp.selected >= 0 && size_t(popUp.selected) < titles.size() ? titles[size_t(popUp.selected)] : "?";
    }
    ResID AddMode(const char* name)
    {
        Mode mode;
        Mode::Init(mode);
        const ResID id = account->GetModes()->UniqueID();
        account->GetModes()->AddRecord(id, P(name), mode, nullptr);
        return id;
    }
};

} // namespace

TEST_F(ComptePrefsListsTest, MonthCodesAndTheirItems)
{
    struct Case {
        SInt16 stored;
        const char* shown;
    } cases[] = {{-1, "Mois suivant"}, {-3, "Mois précédent"}, {-2, "Mois courant"}, {0, "Mois courant"},
                 {3, "Mars"},          {12, "Décembre"},       {13, "Mois courant"}, {-4, "Mois courant"}};
    for (const Case& c : cases) {
        SetMonth(c.stored);
        Open();
        EXPECT_EQ(ShownItem(liste, 508), c.shown) << c.stored;
        EXPECT_EQ(PopUp(liste, 508).Menu()->Titles().size(), 15u);
        Cancel();
    }
    struct Choice {
        SInt32 index;   // 0-based
        SInt16 stored;
    } choices[] = {{5, 3}, {1, -2}, {0, -3}, {2, -1}, {14, 12}};
    for (const Choice& c : choices) {
        SetMonth(7);
        Open();
        PopUp(liste, 508).SendChoose(c.index);
        OK();
        EXPECT_EQ(SInt16(Defaults().mois), c.stored) << c.index;
    }
}

TEST_F(ComptePrefsListsTest, SavingListeGivesTheOpenListItsPreferencesAtOnce)
{
    auto* list = new ZEBCompteList(*account);   // the account deletes it
    ZEBCompteListPrefs prefs = *list->GetListPrefs();
    prefs.saisieRapide = 1;
    list->SetListPrefs(prefs);
    Open();
    // The list's sort changes while the dialog is open; the section keeps it.
    list->SetSortKeys(3, false, 1, true);
    compteLog.codes.clear();
    Click(liste, 517);   // "Saisie rapide ..." off
    OK();
    EXPECT_EQ(list->GetListPrefs()->saisieRapide, 0);
    EXPECT_EQ(list->GetListPrefs()->classement1, 3);
    ZEBCompteListPrefs stored;
    account->GetListPrefs(stored);
    EXPECT_EQ(stored.saisieRapide, 0);
    EXPECT_EQ(compteLog.codes, std::vector<SInt32>({4, 5}));
}

TEST_F(ComptePrefsListsTest, DefaultsOfListeKeepThePrintOptions)
{
    const ResID cheque = AddMode("Chèque");
    ZEBCompteDefaultValues values;
    values.debCred = 1;
    values.status = 2;
    values.mois = 5;
    values.mode = cheque;
    values.tvaDep = 7;
    account->SetDefaultValues(values);
    ZEBCompteListPrefs prefs;
    account->GetListPrefs(prefs);
    prefs.saisieRapide = 0;
    prefs.dateParDefautPassee = 0;
    prefs.controleDatePointage = 1;
    prefs.printTotaux = 0;
    prefs.rupture1 = 1;
    prefs.rupture2 = 1;
    account->SetListPrefs(prefs);
    Open();
    EXPECT_EQ(ShownItem(liste, 510), "Chèque");
    Click(set->GetDefaultsButton());
    EXPECT_EQ(ShownItem(liste, 502), "Dépense");
    EXPECT_EQ(ShownItem(liste, 506), "Engagé");
    EXPECT_EQ(ShownItem(liste, 508), "Mois courant");
    EXPECT_EQ(PopUp(liste, 510).selected, 0);
    EXPECT_EQ(PopUp(liste, 504).selected, 0);
    EXPECT_EQ(PopUp(liste, 512).selected, 0);
    const int expected[][2] = {{517, 1}, {518, 1}, {519, 0}, {520, 0}, {521, 1}, {522, 1}};
    for (const auto& e : expected)
        EXPECT_EQ(Button(liste, UInt32(e[0])).intVal, e[1]) << e[0];
    OK();
    const ZEBCompteDefaultValues saved = Defaults();
    EXPECT_EQ(saved.mode, 0);
    EXPECT_EQ(saved.debCred, 0);
    EXPECT_EQ(saved.tvaDep, 7);   // not shown: kept
}

TEST_F(ComptePrefsListsTest, ARecordThatWentAwayShowsTheFirstItemAndSavesNone)
{
    const ResID carte = AddMode("Carte");
    ZEBCompteDefaultValues values;
    values.mode = carte;
    account->SetDefaultValues(values);
    account->GetModes()->Remove(carte);
    Open();
    EXPECT_EQ(PopUp(liste, 510).selected, 0);
    PopUp(liste, 502).SendChoose(1);   // "Recette"
    OK();
    EXPECT_EQ(Defaults().mode, 0);
    EXPECT_EQ(Defaults().debCred, 1);
}

TEST_F(ComptePrefsListsTest, InternetKeepsWhatItDoesNotShow)
{
    ZEBComptePointagePrefs access;
    account->GetInternetSettings(access);
    access.type = 2;
    P("script.zws").CopyTo(access.script);
    access.paramsNbr = 1;
    P("agence=12").CopyTo(access.params[0]);
    P("https://banque.example").CopyTo(access.url);
    P("dupont").CopyTo(access.login);
    account->SetInternetSettings(access);
    ZEBCompteInternetPrefs import;
    import.showPrevu = 0;
    import.defaultActionPointer = 0;
    import.deleteAfterDater = 0;
    import.deleteImportFile = 1;
    import.dividerPos = 321;
    account->SetInternetPrefs(import);

    Open();
    EXPECT_EQ(FieldText(internet, 602), "https://banque.example");
    EXPECT_EQ(FieldText(internet, 604), "dupont");
    EXPECT_EQ(Button(internet, 610).intVal, 1);
    Click(set->GetDefaultsButton());
    EXPECT_EQ(FieldText(internet, 602), "https://banque.example");
    EXPECT_EQ(FieldText(internet, 604), "dupont");
    EXPECT_EQ(Button(internet, 609).intVal, 1);
    EXPECT_EQ(Button(internet, 610).intVal, 0);
    EXPECT_EQ(Button(internet, 608).intVal, 0);
    Retype(internet, 604, "martin");
    OK();
    EXPECT_TRUE(compteLog.codes.empty());

    account->GetInternetSettings(access);
    EXPECT_EQ(U(access.login), "martin");
    EXPECT_EQ(U(access.url), "https://banque.example");
    EXPECT_EQ(access.type, 2);
    EXPECT_EQ(U(access.script), "script.zws");
    EXPECT_EQ(U(access.params[0]), "agence=12");
    account->GetInternetPrefs(import);
    EXPECT_EQ(import.showPrevu, 1);
    EXPECT_EQ(import.defaultActionPointer, 1);
    EXPECT_EQ(import.deleteAfterDater, 1);
    EXPECT_EQ(import.deleteImportFile, 0);
    EXPECT_EQ(import.dividerPos, 321);
}

// The bank's address and the login take what the record keeps, so what is shown is
// what is stored.
TEST_F(ComptePrefsListsTest, InternetFieldsStopAtWhatTheRecordKeeps)
{
    Open();
    const std::string url = "https://banque.example/" + std::string(277, 'a');   // 300 characters
    Retype(internet, 602, url);
    Retype(internet, 604, std::string(300, 'b'));
    EXPECT_EQ(Field(internet, 602).content, url.substr(0, 255));
    EXPECT_EQ(Field(internet, 604).content, std::string(255, 'b'));
    OK();
    ZEBComptePointagePrefs access;
    account->GetInternetSettings(access);
    EXPECT_EQ(U(access.url), url.substr(0, 255));
    EXPECT_EQ(U(access.login), std::string(255, 'b'));
}

TEST_F(ComptePrefsListsTest, ScheduleDefaultsAndRefusedAmounts)
{
    ZEBCompteEcheancierPrefs prefs;
    std::memset(static_cast<void*>(&prefs), 0, sizeof prefs);
    account->SetScheduleSettings(prefs);
    Open();
    Click(set->GetDefaultsButton());
    const char* amounts[] = {"20,00", "20,00", "0,00", "1 500,00"};
    const UInt32 fields[] = {703, 705, 708, 710};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(FieldText(schedule, fields[i]), amounts[i]) << fields[i];
        EXPECT_EQ(Button(schedule, fields[i] - 1).intVal, 1);
    }
    Retype(schedule, 703, "-5");
    EXPECT_FALSE(Button(set->GetOKButton()).isEnabled());
    Retype(schedule, 703, "5");
    Retype(schedule, 708, "-200");
    EXPECT_TRUE(Button(set->GetOKButton()).isEnabled());
    compteLog.codes.clear();
    OK();
    EXPECT_EQ(compteLog.codes, std::vector<SInt32>({25}));
    account->GetScheduleSettings(prefs);
    EXPECT_EQ(prefs.seuilOpNegatif, 5);
    EXPECT_EQ(prefs.seuilSoldeNegatif, -200);
    EXPECT_EQ(prefs.seuilSoldePositif, 1500);
    EXPECT_EQ(prefs.hasSeuilOpPositif, 1);
}
