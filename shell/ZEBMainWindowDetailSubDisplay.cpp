#include "shell/ZEBMainWindowDetailSubDisplay.h"

#include "account/ZEBCompte.h"
#include "core/CPDate.h"
#include "core/text/CPNumberText.h"
#include "modules/list/ZEBCompteListDetailFilter.h"
#include "shell/ZEBMainWindow.h"
#include "ui/CPGraphicEnv.h"
#include "ui/lists/CPListView.h"
#include "ui/views/CPView.h"

// The lines of the detail, each drawn in four columns.
class ZEBDetailListView : public CPListView {
public:
    ZEBDetailListView(ZEBMainWindowDetailSubDisplay& owner, CPWindow* window, CPPaneContainer* container)
        : CPListView(window, container, 1, 0, 0, -1, -1, kCPFlexibleWidth | kCPFlexibleHeight), mOwner(owner)
    {
        SetFocusRing(false);
    }
    void DrawLine(CPGraphicEnv& env, SInt32 line, const Rect& r, bool) override
    {
        // Lines are drawn from 1.
        const std::vector<PString> texts = mOwner.LineTexts(line);
        static const SInt16 kWidths[] = {90, 0, 110, 110};   // the label takes the rest
        const SInt16 width = SInt16(r.right - r.left);
        SInt16 left = r.left + 4;
        env.SetFont(0, 12, kCPPlainFace, 0);
        for (size_t c = 0; c < texts.size() && c < 4; ++c) {
            const SInt16 w = c == 1 ? SInt16(std::max(40, width - 8 - 90 - 220)) : kWidths[c];
            Rect box = CPMakeRect(r.top, left, r.bottom, left + w - 6);
            env.DrawTextInBox(texts[c], box, c >= 2 ? 2 : 1, 3);
            left = SInt16(left + w);
        }
    }

private:
    ZEBMainWindowDetailSubDisplay& mOwner;
};

ZEBMainWindowDetailSubDisplay::ZEBMainWindowDetailSubDisplay(ZEBMainWindow& window, SInt32 documentId,
                                                             SInt32 pageId, CPContainerView& holder,
                                                             std::unique_ptr<ZEBCompteOperationFilter> filter,
                                                             bool runningTotal)
    : ZEBMainWindowDisplay(window, documentId, pageId, holder), mFilter(std::move(filter)), mRunningTotal(runningTotal)
{
    mFilter->Collect(mIds);
    double total = 0;
    for (UInt32 id : mIds) {
        Operation op;
        try {
            mFilter->GetAccount().GetOperation(id, op);
        } catch (...) {
            op.montant = 0;
        }
        total += op.montant;
        mTotals.push_back(total);
    }
    mList = std::make_unique<ZEBDetailListView>(*this, window.GetWindow(), &holder);
    mList->SetLineCount(SInt32(mIds.size()));
}

ZEBMainWindowDetailSubDisplay::ZEBMainWindowDetailSubDisplay(ZEBMainWindow& window, SInt32 documentId,
                                                             SInt32 pageId, CPContainerView& holder,
                                                             std::unique_ptr<ZEBUserDetailFilter> filter)
    : ZEBMainWindowDisplay(window, documentId, pageId, holder), mGroupFilter(std::move(filter)),
      mRunningTotal(mGroupFilter->GetShowRunningTotal())
{
    mGroupFilter->Collect(mRows);
    mList = std::make_unique<ZEBDetailListView>(*this, window.GetWindow(), &holder);
    mList->SetLineCount(SInt32(mRows.size()));
}

ZEBMainWindowDetailSubDisplay::~ZEBMainWindowDetailSubDisplay()
{
    if (mList && mList->GetParent())
        mList->GetParent()->RemovePane(mList.get());
}

std::vector<PString> ZEBMainWindowDetailSubDisplay::LineTexts(SInt32 line) const
{
    if (mGroupFilter) {
        if (line < 1 || size_t(line) > mRows.size())
            return {};
        const ZEBUserDetailRow& row = mRows[size_t(line - 1)];
        Str255 amount = {}, total = {};
        CPNumberToString(amount, 2, true, row.amount);
        std::vector<PString> texts{CPDateToShortString(row.date), row.libelle, PString(amount), PString()};
        if (mRunningTotal) {
            CPNumberToString(total, 2, true, row.cumul);
            texts.back() = PString(total);
        }
        return texts;
    }
    if (line < 1 || size_t(line) > mIds.size())
        return {};
    Operation op;
    try {
        mFilter->GetAccount().GetOperation(mIds[size_t(line - 1)], op);
    } catch (...) {
        return {};
    }
    Str255 amount = {}, total = {};
    CPNumberToString(amount, 2, true, op.montant);
    std::vector<PString> texts{CPDateToShortString(Operation::EffectiveDate(op)), PString(op.libelle),
                               PString(amount)};
    if (mRunningTotal) {
        CPNumberToString(total, 2, true, mTotals[size_t(line - 1)]);
        texts.emplace_back(total);
    } else {
        texts.emplace_back();
    }
    return texts;
}
