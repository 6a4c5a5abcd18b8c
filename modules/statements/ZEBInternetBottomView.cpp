#include "modules/statements/ZEBInternetBottomView.h"

#include "account/ZEBCompte.h"
#include "core/text/CPNumberText.h"
#include "group/ZEBUserPreferences.h"
#include "ui/CPGraphicEnv.h"

namespace {

constexpr SInt16 kPageTexts = 441;
constexpr SInt16 kBarText = 11;

} // namespace

ZEBInternetBottomView::ZEBInternetBottomView(ZEBCompte& account, ZEBCompteTel& module, CPWindow* window,
                                             CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                                             SInt32 width, SInt32 height, UInt32 autoresize)
    : CPView(window, container, id, left, top, width, height, autoresize), mAccount(account), mModule(module)
{
    mAccount.AttachListener(this);
    mModule.SetBottomView(this);
}

ZEBInternetBottomView::~ZEBInternetBottomView() { mModule.SetBottomView(nullptr); }

bool ZEBInternetBottomView::GetText(PString& text)
{
    const auto& lines = mModule.GetSelectedLines();
    const auto& rows = mModule.GetSelectedRows();
    if (lines.empty() && rows.empty())
        return false;
    double lineSum = 0, rowSum = 0;
    for (UInt32 index : lines) {
        ZEBInternetDataItem line;
        if (mModule.GetDisplayedLine(index, line))
            lineSum += line.amount;
    }
    for (UInt32 row : rows) {
        Operation op;
        if (mModule.GetRowOperation(row, op))
            rowSum += op.montant;
    }
    ZEBUserPreferences* group = ZEBUserPreferences::GetCurrent();
    const SInt16 decimals = group ? group->GetDecimals() : 2;
    const bool thousands = group ? group->GetThousandsSeparator() : true;
    text = PString(kPageTexts, kBarText);
    CPReplacePlaceholders(text, CPNumberToString(decimals, thousands, lineSum),
                          CPNumberToString(decimals, thousands, rowSum),
                          CPNumberToString(decimals, thousands, lineSum - rowSum));
    return true;
}

void ZEBInternetBottomView::Draw(CPGraphicEnv& env, const Rect& area)
{
    env.SetFont(0, 10, kCPPlainFace, 1);
    env.RGBForeColor(env.GetDefaultForeColor());
    PString text;
    if (GetText(text))
        env.DrawStringAt(SInt16(area.left + 6), SInt16(area.top + 14), text);
}

void ZEBInternetBottomView::ReceiveMessage(CPBroadcaster* broadcaster, OSType kind, SInt32 code, void*)
{
    if (broadcaster == static_cast<CPBroadcaster*>(&mAccount) && kind == kZEBCompteMessage &&
        (code == 6 || code == 7 || code == 8 || code == 12 || code == 14))
        Invalidate();
}
