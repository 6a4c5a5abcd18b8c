#include "modules/details/ZEBDetailSupport.h"

#include "core/CPAlerts.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "ui/controls/CPPopUpButton.h"
#include "ui/controls/CPStaticText.h"
#include "ui/CPWindow.h"
#include "ui/views/CPPane.h"

#include <algorithm>

namespace {
constexpr SInt32 kTotalsHeight = 22;
constexpr SInt32 kStatusHeight = 16;
}  // namespace

void ZEBDefineDetailColumns(CPListHeader& header, bool withAccount, bool runningTotal)
{
    struct Column {
        CPListHeaderColumnID id;
        const char* title;
        UInt16 width;
        CPListHeaderStyle style;
    };
    static const Column kColumns[] = {
        {kZEBDetailColumnCompte, "Compte", 120, 0},       {kZEBDetailColumnDate, "Date", 80, 0},
        {kZEBDetailColumnLibelle, "Libellé", 250, 0x0100}, {kZEBDetailColumnCategorie, "Catégorie", 150, 0},
        {kZEBDetailColumnMontant, "Montant", 100, 1},     {kZEBDetailColumnCumul, "Cumul", 100, 1},
    };
    header.RemoveAllColumns();
    for (const Column& c : kColumns)
        if ((c.id != kZEBDetailColumnCompte || withAccount) && (c.id != kZEBDetailColumnCumul || runningTotal))
            header.AddColumn(c.id, true, c.width, 30, 2048, PString::FromUTF8(c.title).Data(), c.style);
    header.ColumnsChanged();
}

bool ZEBDetailCellText(CPListHeaderColumnID id, CPDate date, const PString& libelle, const PString& categorie,
                       double amount, double cumul, PString& text)
{
    switch (id) {
    case kZEBDetailColumnDate: text = CPDateToShortString(date); return true;
    case kZEBDetailColumnLibelle: text = libelle; return true;
    case kZEBDetailColumnCategorie: text = categorie; return true;
    case kZEBDetailColumnMontant: text = ZEBDetailAmountText(amount); return true;
    case kZEBDetailColumnCumul: text = ZEBDetailAmountText(cumul); return true;
    default: return false;
    }
}

PString ZEBDetailTotalsText(double total)
{
    PString text = PString::FromUTF8("Total : ");
    text += ZEBDetailAmountText(total);
    return text;
}

PString ZEBDetailStatusText(size_t count)
{
    Str255 number = {};
    CPNumberToString(number, 0, true, double(count));
    PString text(number);
    text += PString::FromUTF8(count > 1 ? " opérations" : " opération");
    return text;
}

ZEBDetailViews::ZEBDetailViews() = default;
ZEBDetailViews::~ZEBDetailViews() = default;

void ZEBDetailViews::Make(CPWindow* window, CPPaneContainer* container, CPPaneContainer* statusView,
                          SInt32& outWidth, SInt32& outListHeight)
{
    Clear();
    CPPaneContainer* parent = container ? container : static_cast<CPPaneContainer*>(window);
    const Rect frame = parent ? parent->GetContainerRect() : CPMakeRect(0, 0, 400, 600);
    outWidth = frame.right - frame.left;
    outListHeight = std::max<SInt32>(0, frame.bottom - frame.top - kTotalsHeight);
    const PString empty;
    totals = std::make_unique<CPStaticText>(nullptr, nullptr, 0, window, container, 3, 8, outListHeight + 3,
                                            std::max<SInt32>(0, outWidth - 16), kTotalsHeight - 4,
                                            kCPFlexibleWidth | kCPFlexibleTopMargin, &empty);
    if (statusView)
        status = std::make_unique<CPStaticText>(nullptr, nullptr, 0, window, statusView, 7, 8, 0, 300, kStatusHeight,
                                                kCPFlexibleRightMargin, &empty);
}

void ZEBDetailViews::Refresh(double total, size_t count, bool totalsShown)
{
    if (totals) {
        totals->SetTextAndFit(ZEBDetailTotalsText(total).Data(), true);
        if (totalsShown)
            totals->Show();
        else
            totals->Hide();
    }
    if (status)
        status->SetTextAndFit(ZEBDetailStatusText(count).Data(), true);
}

void ZEBDetailViews::Clear()
{
    for (std::unique_ptr<CPStaticText>* pane : {&status, &totals}) {
        if (*pane && (*pane)->GetParent())
            (*pane)->GetParent()->RemovePane(pane->get());
        pane->reset();
    }
}

PString ZEBDetailAmountText(double value)
{
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    Str255 text = {};
    CPNumberToString(text, group ? group->GetDecimals() : 2, group ? group->GetThousandsSeparator() : true, value);
    return PString(text);
}

SInt32 ZEBTakePullDownChoice(CPPopUpButton* control)
{
    if (!control)
        return 0;
    const SInt32 item = control->GetValue();
    control->ClearChoice();
    return item;
}

void ZEBRunDetailNoteChoice(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners, SInt32 item)
{
    if (owners.empty())
        return;
    if (item == 1)
        ZEBShowNotes(account, owners);
    else if (item == 2)
        ZEBRemoveNotes(account, owners);
}

void ZEBRunDetailEnclosureChoice(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners, SInt32 item)
{
    if (owners.empty())
        return;
    switch (item) {
    case 1: ZEBSetEnclosures(account, owners); break;
    case 2: ZEBShowEnclosures(account, owners); break;
    case 3: ZEBOpenEnclosures(account, owners); break;
    case 4: ZEBRemoveEnclosures(account, owners); break;
    default: break;
    }
}

SInt32 ZEBFindDetailLine(size_t count, const std::function<ConstStr255Param(size_t)>& labelOf, SInt32 start,
                         const PString& text)
{
    if (count == 0 || text.GetLength() == 0)
        return -1;
    for (size_t n = 1; n <= count; ++n) {
        const size_t line = size_t(SInt64(start) + SInt64(n)) % count;
        if (CPFindString(labelOf(line), text.Data(), false) > 0)
            return SInt32(line);
    }
    return -1;
}

bool ZEBAskDetailFindText(PString& text)
{
    PString answer = text;
    if (!CPAskText(PString::FromUTF8("Atteindre le libellé :").Data(), answer) || answer.GetLength() == 0)
        return false;
    text = answer;
    return true;
}
