// The resource list panes of an account's and of the group's sets, and their list
// views: payment modes, cheque books, automatic operations, predefined operations and
// sub-operations, transfer destinations, bank-label rules, selections, the payee
// dictionary and securities of an account; currencies and colours of the group.
//
// A list view turns its focus ring off and shows alternating rows as the group says
// when it is made; it replaces the provider's texts of coded fields by their words.
#pragma once

#include "preferences/ZEBResourceListPane.h"
#include "records/descriptors/ZEBAffectationDataStructure.h"
#include "records/descriptors/ZEBCategorieDataStructure.h"
#include "records/descriptors/ZEBChequierDataStructure.h"
#include "records/descriptors/ZEBColorDataStructure.h"
#include "records/descriptors/ZEBDeviseDataStructure.h"
#include "records/descriptors/ZEBDicoDataStructure.h"
#include "records/descriptors/ZEBModeDataStructure.h"
#include "records/descriptors/ZEBOpAutoDataStructure.h"
#include "records/descriptors/ZEBSelectionDataStructure.h"
#include "records/descriptors/ZEBTitreDataStructure.h"

class ZEBUserColorsSet;

// Command of the securities pane: the quotes of every security of the account.
constexpr CPCommand kZEBUpdateSecurityQuotesCommand = 3203;

// The texts of the coded fields (exposed for their tests).
namespace ZEBPaneTexts {
// Payment-mode types 1 to 5; empty for 0 or less; the number otherwise.
PString ModeType(SInt32 value);
// Debit and credit rules: 0 off, else kind + 1 (1 "Immédiat", 2 "Relatif", 3 "Différé").
PString DebitCredit(SInt32 value);
// Time units 3 to 7 ("Jour" ... "An"); the number otherwise.
PString PeriodUnit(SInt32 value);
// 0 "Dépense", 1 "Recette"; empty otherwise.
PString Side(SInt32 value);
// Month codes of operations (-3, -2, -1) and of bank-label rules (-2, -1, 0); 1 to 12
// the month's name; the number otherwise.
PString OperationMonth(SInt32 value);
PString BankLabelMonth(SInt32 value);
// A provider's text read as an integer (0 when it is not one).
SInt32 ReadInteger(const PString& text);
// A model's amount text: a plain number is shown as the operations it makes, signed by
// the side (0 expense, 1 income) with the group's decimals; a formula stays as typed.
PString ModelAmount(const PString& text, SInt32 side, SInt16 decimals, bool thousands);
} // namespace ZEBPaneTexts

// The base of the panes' list views.
class ZEBPaneListView : public CPDataViewerListView {
public:
    ZEBPaneListView(ZEBUserPreferences* group, CPDataViewer* viewer, CPWindow* window, CPPaneContainer* container,
                    SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize);
    ZEBUserPreferences* GetGroup() const { return mGroup; }

protected:
    // An amount column's text as ZEBPaneTexts::ModelAmount gives it, signed by the row's
    // side column.
    void ShowModelAmount(SInt32 line, CPListHeaderColumnID sideColumn, PString& text);

private:
    ZEBUserPreferences* mGroup;
};

// --- Account panes -------------------------------------------------------------------------

class ZEBCompteModesListe : public ZEBResourceListPane_T<ZEBModeDataStructure, ZEBPaneCompteViewer> {
public:
    static constexpr ZEBPaneIds kIds{1066, 1076, 10032};
    explicit ZEBCompteModesListe(ZEBCompte* account);
    // "Détail": the operations paid with the mode, in the account's detail window.
    void ShowDetail(UInt32 row) override;
    ZEBCompte* GetAccount() const { return mAccount; }

private:
    ZEBCompte* mAccount;
};

class ZEBCompteModesListView : public ZEBPaneListView {
public:
    ZEBCompteModesListView(ZEBUserPreferences* group, ZEBCompte* account, CPDataViewer* viewer, CPWindow* window,
                           CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top, SInt32 width,
                           SInt32 height, UInt32 autoresize);
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
    // Column 16: the group's colour as a swatch, its name after it.
    void DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r, CPListHeaderStyle style,
                  bool selected) override;
    // The swatch of a cell (false when the group has no such colour).
    bool SwatchRect(const Rect& cell, SInt32 colorId, Rect& out, CPRGBColor& color) const;

private:
    ZEBCompte* mAccount;
};

class ZEBCompteChequiersListe : public ZEBResourceListPane_T<ZEBChequierDataStructure, ZEBPaneCompteViewer> {
public:
    static constexpr ZEBPaneIds kIds{1064, 1074, 10030};
    explicit ZEBCompteChequiersListe(ZEBCompte* account);
    // "Détail": the operations of the cheque book.
    void ShowDetail(UInt32 row) override;

private:
    ZEBCompte* mAccount;
};

class ZEBCompteOpAutosListe : public ZEBResourceListPane_T<ZEBOpAutoDataStructure, ZEBPaneCompteViewer> {
public:
    static constexpr ZEBPaneIds kIds{1059, 1069, 10025};
    explicit ZEBCompteOpAutosListe(ZEBCompte* account);
    // "Détail": the operations generated from the automatic operation.
    void ShowDetail(UInt32 row) override;

private:
    ZEBCompte* mAccount;
};

class ZEBCompteOpPredsListe : public ZEBResourceListPane_T<ZEBOpPredDataStructure, ZEBPaneCompteViewer> {
public:
    static constexpr ZEBPaneIds kIds{1060, 1070, 10026};
    explicit ZEBCompteOpPredsListe(ZEBCompte* account);
};

class ZEBCompteSousOpPredsListe
    : public ZEBResourceListPane_T<ZEBSousOpPredDataStructure, ZEBPaneCompteViewer> {
public:
    static constexpr ZEBPaneIds kIds{1061, 1071, 10027};
    explicit ZEBCompteSousOpPredsListe(ZEBCompte* account);
};

// Destinations: an extra last column 2, "Chemin d'accès", the file the destination leads
// to as found without asking anybody, else "?".
class ZEBCompteDestinationsListe
    : public ZEBResourceListPane_T<ZEBDestinationDataStructure, ZEBPaneCompteViewer> {
public:
    static constexpr ZEBPaneIds kIds{1062, 1072, 10028};
    static constexpr SInt16 kPathColumn = 2;
    explicit ZEBCompteDestinationsListe(ZEBCompte* account);
    UInt16 ColumnCount() override;
    SInt16 ColumnIdAt(UInt16 index) override;
    bool GetColumnField(SInt16 column, SInt16& field) override;
    void GetColumnName(SInt16 column, StringPtr out) override;
    bool GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info) override;
    void GetCellText(UInt32 row, SInt16 column, StringPtr out) override;

private:
    ZEBCompte* mAccount;
};

class ZEBCompteLibelleBancaireListe
    : public ZEBResourceListPane_T<ZEBLibelleTelDataStructure, ZEBPaneCompteViewer> {
public:
    static constexpr ZEBPaneIds kIds{1063, 1073, 10029};
    explicit ZEBCompteLibelleBancaireListe(ZEBCompte* account);
};

class ZEBCompteSelectionsListe : public ZEBResourceListPane_T<ZEBSelectionDataStructure, ZEBPaneCompteViewer> {
public:
    static constexpr ZEBPaneIds kIds{1072, 1084, 10037};
    explicit ZEBCompteSelectionsListe(ZEBCompte* account);
};

class ZEBCompteDicoListe : public ZEBResourceListPane_T<ZEBDicoDataStructure, ZEBPaneCompteViewer> {
public:
    static constexpr ZEBPaneIds kIds{1073, 1085, 10038};
    explicit ZEBCompteDicoListe(ZEBCompte* account);
};

// Securities: command 3203, always enabled, refreshes the quotes of the account.
class ZEBCompteTitresListe : public ZEBResourceListPane_T<ZEBTitreDataStructure, ZEBPaneCompteViewer> {
public:
    static constexpr ZEBPaneIds kIds{1065, 1075, 10031};
    explicit ZEBCompteTitresListe(ZEBCompte* account);
    bool GetCommandState(CPCommand command, bool& enabled, bool& marked) override;
    bool RunCommand(CPCommand command) override;

private:
    ZEBCompte* mAccount;
};

// The coded columns of automatic operations (5, 13 units; 18 side; 25 month), of
// predefined operations (3 side, 14 month), of predefined sub-operations (3 side, 9
// month) and of bank-label rules (4 month).
class ZEBCompteOpAutosListView : public ZEBPaneListView {
public:
    using ZEBPaneListView::ZEBPaneListView;
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
};
class ZEBCompteOpPredsListView : public ZEBPaneListView {
public:
    using ZEBPaneListView::ZEBPaneListView;
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
};
class ZEBCompteSousOpPredsListView : public ZEBPaneListView {
public:
    using ZEBPaneListView::ZEBPaneListView;
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
};
class ZEBCompteLibellesBancairesListView : public ZEBPaneListView {
public:
    using ZEBPaneListView::ZEBPaneListView;
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
};
// The others show the provider's texts.
class ZEBCompteChequiersListView : public ZEBPaneListView {
public:
    using ZEBPaneListView::ZEBPaneListView;
};
class ZEBCompteDestinationsListView : public ZEBPaneListView {
public:
    using ZEBPaneListView::ZEBPaneListView;
};
class ZEBCompteSelectionsListView : public ZEBPaneListView {
public:
    using ZEBPaneListView::ZEBPaneListView;
};
class ZEBCompteDicoListView : public ZEBPaneListView {
public:
    using ZEBPaneListView::ZEBPaneListView;
};
class ZEBCompteTitresListView : public ZEBPaneListView {
public:
    using ZEBPaneListView::ZEBPaneListView;
};

// The account's categories and allocations (the lists of the category and allocation
// settings pages): the name shown.
class ZEBCompteCategoriesListe
    : public ZEBResourceListPane_T<ZEBCategorieDataStructure, ZEBPaneCompteViewer> {
public:
    static constexpr ZEBPaneIds kIds{1057, 1067, 10023};
    explicit ZEBCompteCategoriesListe(ZEBCompte* account);
};
class ZEBCompteAffectationsListe
    : public ZEBResourceListPane_T<ZEBAffectationDataStructure, ZEBPaneCompteViewer> {
public:
    static constexpr ZEBPaneIds kIds{1058, 1068, 10024};
    explicit ZEBCompteAffectationsListe(ZEBCompte* account);
};
class ZEBCompteCategoriesListView : public ZEBPaneListView {
public:
    using ZEBPaneListView::ZEBPaneListView;
};
class ZEBCompteAffectationsListView : public ZEBPaneListView {
public:
    using ZEBPaneListView::ZEBPaneListView;
};

// --- Group panes ---------------------------------------------------------------------------

class ZEBUserDevisesListe : public ZEBResourceListPane_T<ZEBDeviseDataStructure, ZEBPaneUserViewer> {
public:
    static constexpr ZEBPaneIds kIds{1053, 1063, 10019};
    explicit ZEBUserDevisesListe(ZEBUserPreferences* group);
};

// Colours: exactly "Nom" and "Couleur" (a swatch), no order column, no dragging out.
class ZEBUserColorsListe : public ZEBResourceListPane_T<ZEBColorDataStructure, ZEBPaneUserViewer> {
public:
    static constexpr ZEBPaneIds kIds{1056, 1066, 10022};
    explicit ZEBUserColorsListe(ZEBUserPreferences* group);
    UInt16 ColumnCount() override { return 2; }
    SInt16 ColumnIdAt(UInt16 index) override { return index == 1 ? 1 : index == 2 ? 2 : 0; }
    bool GetColumnInfo(SInt16 column, CPDataViewerColumnInfo& info) override;
};

class ZEBUserColorsListView : public ZEBPaneListView {
public:
    using ZEBPaneListView::ZEBPaneListView;
    // Column 2: no text.
    void GetCellText(SInt32 line, CPListHeaderColumnID id, PString& text) override;
    // Column 2: a 25-pixel swatch centred in the cell.
    void DrawCell(CPGraphicEnv& env, SInt32 line, CPListHeaderColumnID id, const Rect& r, CPListHeaderStyle style,
                  bool selected) override;
    static Rect SwatchRect(const Rect& cell);
};
