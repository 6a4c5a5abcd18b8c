// What the account's and the group's detail modules share: the amounts' text, the
// choices of the notes and attachments pull-downs, and the label search of "Atteindre…"
// and "Suivant".
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/CPDate.h"
#include "core/text/PString.h"
#include "ui/lists/CPListHeader.h"
#include "modules/list/actions/ZEBCompteListNoteActions.h"
#include "records/ZEBSelectionMask.h"
#include "storage/CPRecordChooser.h"

class CPListHeader;
class CPPaneContainer;
class CPPopUpButton;
class CPStaticText;
class CPWindow;
class ZEBCompte;

// The columns of a detail's list; "Compte" on the group's only, "Cumul" with the running
// total.
enum : CPListHeaderColumnID {
    kZEBDetailColumnDate = 1,
    kZEBDetailColumnLibelle,
    kZEBDetailColumnCategorie,
    kZEBDetailColumnMontant,
    kZEBDetailColumnCumul,
    kZEBDetailColumnCompte,
};
void ZEBDefineDetailColumns(CPListHeader& header, bool withAccount, bool runningTotal);
// A cell of the columns above but "Compte"; false for another column.
bool ZEBDetailCellText(CPListHeaderColumnID id, CPDate date, const PString& libelle, const PString& categorie,
                       double amount, double cumul, PString& text);

// The texts and views around a detail's list: "Total : <amount>" under the list (it
// can be hidden) and "<n> opérations" in the status view.
PString ZEBDetailTotalsText(double total);
PString ZEBDetailStatusText(size_t count);
struct ZEBDetailViews {
    std::unique_ptr<CPStaticText> totals;
    std::unique_ptr<CPStaticText> status;

    ZEBDetailViews();
    ~ZEBDetailViews();
    // The list's frame in the container (the window's content without one), the
    // totals strip under it, the status text in the status view when there is one.
    void Make(CPWindow* window, CPPaneContainer* container, CPPaneContainer* statusView, SInt32& outWidth,
              SInt32& outListHeight);
    void Refresh(double total, size_t count, bool totalsShown);
    void Clear();
};

// With the open group's decimals and separator (2 and on without a group).
PString ZEBDetailAmountText(double value);
// The item chosen in a pull-down, which is cleared; 0 without one.
SInt32 ZEBTakePullDownChoice(CPPopUpButton* control);
// Notes: 1 shows, 2 removes. Attachments: 1 sets, 2 shows, 3 opens, 4 removes.
void ZEBRunDetailNoteChoice(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners, SInt32 item);
void ZEBRunDetailEnclosureChoice(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners, SInt32 item);
// The first line after start (from 0; -1 starts at the top), wrapping, whose label holds
// the text, case and accents aside; -1 for none.
SInt32 ZEBFindDetailLine(size_t count, const std::function<ConstStr255Param(size_t)>& labelOf, SInt32 start,
                         const PString& text);
// The choice of a saved selection (the option key held with "Nouvelle recherche"), its
// mask read into out; false when cancelled, and when the selection chosen no longer
// exists.
template <class Set>
bool ZEBChooseSavedSelection(Set* set, const PString& title, ZEBSelectionMask& out)
{
    CPRecordChooser* chooser = CPGetRecordChooser();
    ResID id = 0;
    if (!set || !chooser || !chooser->ChooseRecord(*set, title, id, false))
        return false;
    return set->Exists(id) && set->SafeReadMask(id, out);
}

// The text "Atteindre…" looks for, asked with the last one; false when cancelled.
bool ZEBAskDetailFindText(PString& text);
