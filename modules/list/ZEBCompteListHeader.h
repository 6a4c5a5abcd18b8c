// ZEBCompteListHeader: the column set of an account's operations list. It is kept in
// the account's preference record 10000, read when the header is made and written
// when it goes; every update declares the whole column table again, so a stored set
// keeps its order, widths and visibility but never lacks a column. The sort is the
// list's two keys, mapped to and from columns.
#pragma once

#include <vector>

#include "core/CPListener.h"
#include "ui/lists/CPListHeader.h"

class CPGraphicEnv;
class ZEBCompte;
class ZEBCompteList;
class ZEBCompteListView;

// Columns of the operations list.
enum : CPListHeaderColumnID {
    kListColTriangle = 1,
    kListColDate = 2,
    kListColDatePointe = 3,
    kListColNote = 4,
    kListColPJ = 5,
    kListColCheque = 6,
    kListColLibelle = 7,
    kListColCategorie = 8,
    kListColMode = 9,
    kListColMois = 10,
    kListColReleve = 14,
    kListColVirement = 15,
    kListColCreation = 16,
    kListColModification = 17,
    kListColQuantite = 18,
    kListColDevise = 19,
    kListColMontant = 20,
    kListColDepense = 21,
    kListColRecette = 22,
    kListColStatus = 23,
    kListColTitre = 26,
    kListColSolde = 27,
    kListColAffectation = 30,
};

constexpr ResID kListColumnsRecord = 10000;

class ZEBCompteListHeader : public CPListHeader, public CPListener {
public:
    ZEBCompteListHeader(ZEBCompte& account, ZEBCompteList& list);
    ~ZEBCompteListHeader() override;

    // The stored set; an absent, unreadable or newer record leaves it empty.
    void Load();
    void Save();

    void Read(CPStream& stream, const CPDataEncoding& context) override;
    CPListView* GetListView() override;
    void ColumnsChanged() override;
    // 21 and 22 always share their width.
    void SetColumnWidth(UInt32 n, UInt16 width) override;
    bool GetColumnHelp(CPListHeaderColumnID id, PString& text) override;
    bool GetSort(CPListHeaderColumnID& primary, bool& primaryAscending, CPListHeaderColumnID& secondary,
                 bool& secondaryAscending) override;
    // The list's sort from two columns; a first column without a key changes nothing.
    bool ShowSortColumn(CPListHeaderColumnID primary, bool primaryAscending, CPListHeaderColumnID secondary,
                        bool secondaryAscending) override;
    // 21 and 22 sort as 20.
    CPListHeaderColumnID GetSortingColumn(CPListHeaderColumnID id) override;
    // A title of the framework-drawn strip: 21 and 22 sort as 20.
    SInt32 TitleClicked(CPListHeaderView* strip, UInt32 n, Point where, UInt32 modifiers) override;
    // The title menu (45) of a column that has a sort key.
    bool HandleContextualClick(CPPane* pane, CPGraphicEnv* env, UInt32 n, Point where) override;
    void ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void* param) override;

    static bool GetSortKeyOfColumn(CPListHeaderColumnID id, UInt8& key);
    static CPListHeaderColumnID GetColumnOfSortKey(UInt8 key);

    // Shows or hides a column as the menus do: 21 and 22 together, 20 the other way.
    void ToggleColumn(CPListHeaderColumnID id, bool visible);
    bool IsShown(CPListHeaderColumnID id) { return IsColumnVisible(IndexOfColumnId(id)); }
    // Column 19's title and visibility after a change of the display currency.
    void CurrencyChanged();

    // The widths the printed texts of each column take (by column index), its widest
    // line and its title, measured for a print job; without them (empty) the printed
    // columns keep the screen's proportions.
    void SetPrintTextWidths(std::vector<SInt32> texts, std::vector<SInt32> titles)
    {
        mPrintTexts = std::move(texts);
        mPrintTitles = std::move(titles);
    }

    // While it lives the columns are fitted to a printed width; the screen's layout
    // comes back at its end. With the measured texts every column but the label takes
    // the width of its texts, the label what is left; a paper too narrow for them
    // narrows the columns of names before the label goes below its share, and the
    // dates and figures only when nothing else is left.
    class PrintFit {
    public:
        // The least share of the paper, in percent, the elastic columns print in.
        static constexpr SInt32 kPrintElasticShare = 18;
        PrintFit(ZEBCompteListHeader& header, SInt32 width);
        ~PrintFit();
        PrintFit(const PrintFit&) = delete;
        PrintFit& operator=(const PrintFit&) = delete;

    private:
        // The measured layout; false when the texts were not measured.
        bool FitMeasured(SInt32 width, std::vector<SInt32>& widths) const;

        ZEBCompteListHeader& mHeader;
        std::vector<CPListHeaderItem> mSaved;
    };
    // The titles of the visible columns in area, in the list's font, framed; false
    // without a view to print for.
    bool PrintTitles(CPGraphicEnv& env, const Rect& area);

    void SetView(ZEBCompteListView* view) { mView = view; }
    ZEBCompteListView* GetView() const { return mView; }
    ZEBCompteList& GetList() const { return mList; }

private:
    ZEBCompte& mAccount;
    ZEBCompteList& mList;
    ZEBCompteListView* mView = nullptr;
    std::vector<SInt32> mPrintTexts;
    std::vector<SInt32> mPrintTitles;
};
