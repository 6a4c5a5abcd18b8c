// The column sets of the statement page: the operations side (a standard list of the
// account's operations to reconcile, record 10002) and the bank-lines side (record
// 10003). The statement module makes and keeps both; each is read from the account's
// preference set when made and written back when it goes; every reading and change
// declares the whole column table again, so a stored set never lacks a column.
#pragma once

#include "ui/lists/CPListHeader.h"
#include "ui/lists/ZEBStdListHeader.h"

class ZEBCompte;
class ZEBCompteTel;

constexpr ResID kZEBInternetOpColumnsRecord = 10002;
constexpr ResID kZEBInternetDataColumnsRecord = 10003;

// Columns of the bank-lines list.
enum : CPListHeaderColumnID {
    kDataColDate = 1,
    kDataColNumber = 2,
    kDataColLabel = 3,
    kDataColAmount = 4,
    kDataColExpense = 5,
    kDataColIncome = 6,
    kDataColEmpty = 7,
};

class ZEBInternetOpHeader : public ZEBStdListHeader {
public:
    ZEBInternetOpHeader(ZEBCompte& account, ZEBCompteTel& module);
    ~ZEBInternetOpHeader() override;

    ZEBCompte& GetCompte() const { return mAccount; }
    ZEBCompteTel& GetModule() const { return mModule; }

    // Dépense and Recette exactly when Montant is hidden, never column 1, the module's
    // currency in column 19's title, the stored font or the lists' default at 11.
    void ColumnsChanged() override;
    // A column of the corner menu shown or hidden, the amount columns kept together.
    void ToggleColumn(CPListHeaderColumnID id);
    bool IsShown(CPListHeaderColumnID id) { return IsColumnVisible(IndexOfColumnId(id)); }

private:
    ZEBCompte& mAccount;
    ZEBCompteTel& mModule;
};

class ZEBInternetDataHeader : public CPListHeader {
public:
    ZEBInternetDataHeader(ZEBCompte& account, ZEBCompteTel& module);
    ~ZEBInternetDataHeader() override;

    ZEBCompte& GetCompte() const { return mAccount; }
    ZEBCompteTel& GetModule() const { return mModule; }

    void Read(CPStream& stream, const CPDataEncoding& context) override;
    CPListView* GetListView() override { return mView; }
    // Dépense and Recette exactly when Montant is hidden; the stored font and size
    // become the module's lines font (the lists' default at 11 without one).
    void ColumnsChanged() override;
    // 404/(id + 2).
    bool GetColumnHelp(CPListHeaderColumnID id, PString& text) override;
    // The module's two keys.
    bool GetSort(CPListHeaderColumnID& primary, bool& primaryAscending, CPListHeaderColumnID& secondary,
                 bool& secondaryAscending) override;
    // The lines sorted again, the selection kept on the same positions.
    bool ShowSortColumn(CPListHeaderColumnID primary, bool primaryAscending, CPListHeaderColumnID secondary,
                        bool secondaryAscending) override;
    void ToggleColumn(CPListHeaderColumnID id);
    bool IsShown(CPListHeaderColumnID id) { return IsColumnVisible(IndexOfColumnId(id)); }

    void SetView(CPListView* view) { mView = view; }

private:
    ZEBCompte& mAccount;
    ZEBCompteTel& mModule;
    CPListView* mView = nullptr;
};
