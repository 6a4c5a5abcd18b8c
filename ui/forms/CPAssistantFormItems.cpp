#include "ui/forms/CPAssistantFormItems.h"

#include <cstdint>

namespace {

constexpr UInt32 kItemAutoresize = 12;
// The arranger's defaults: the item is made there, then moved to its frame.
constexpr SInt16 kDefault = kCPFormAtMargin;

struct Span {
    SInt16 first = 0, second = 0;
};

// The shapes of the two tables: left and right (or top and bottom) against a reference
// span (start, end). The edge a shape fixes first is saturated, then the other is
// computed from it, so an item pushed to the limit keeps its size where it can.
enum class Shape { kNone, kCentre, kWhole, kFromStart, kFromEnd, kAfter, kBefore, kEndAfter };

Span Resolve(Shape shape, int64_t start, int64_t end, int64_t offset, int64_t size)
{
    Span s;
    auto forward = [&](int64_t first) {
        s.first = CPSaturate16(first);
        s.second = CPSaturate16(int64_t(s.first) + size);
    };
    auto backward = [&](int64_t second) {
        s.second = CPSaturate16(second);
        s.first = CPSaturate16(int64_t(s.second) - size);
    };
    switch (shape) {
    case Shape::kCentre: forward(offset + (start + end - size) / 2); break;
    case Shape::kWhole:
        s.first = CPSaturate16(start + offset);
        s.second = CPSaturate16(end);
        break;
    case Shape::kFromStart: forward(start + offset); break;
    case Shape::kFromEnd: backward(end - offset); break;
    case Shape::kAfter: forward(end + offset); break;        // past the reference's far edge
    case Shape::kBefore: backward(start - offset); break;    // ending before its near edge
    case Shape::kEndAfter: backward(end + offset); break;    // ending past its far edge
    case Shape::kNone: break;
    }
    return s;
}

} // namespace

Rect CPAssistantPlace(CPAssistantLayout& layout, const CPAssistantPlacement& p)
{
    const Rect& F = layout.frame;
    const Rect& R = layout.free;
    const Rect& L = layout.last;
    Span h;
    switch (p.hCode) {
    case 1: h = Resolve(Shape::kCentre, F.left, F.right, p.hOffset, p.width); break;
    case 2: h = Resolve(Shape::kWhole, F.left, F.right, p.hOffset, p.width); break;
    case 3: h = Resolve(Shape::kFromStart, F.left, F.right, p.hOffset, p.width); break;
    case 4: h = Resolve(Shape::kFromEnd, F.left, F.right, p.hOffset, p.width); break;
    case 7: h = Resolve(Shape::kCentre, R.left, R.right, p.hOffset, p.width); break;
    case 8: h = Resolve(Shape::kFromStart, R.left, R.right, p.hOffset, p.width); break;
    case 9: h = Resolve(Shape::kFromEnd, R.left, R.right, p.hOffset, p.width); break;
    case 12: h = Resolve(Shape::kCentre, L.left, L.right, p.hOffset, p.width); break;
    case 13: h = Resolve(Shape::kBefore, L.left, L.right, p.hOffset, p.width); break;
    case 14: h = Resolve(Shape::kAfter, L.left, L.right, p.hOffset, p.width); break;
    case 17: h = Resolve(Shape::kFromStart, L.left, L.right, p.hOffset, p.width); break;
    case 18: h = Resolve(Shape::kEndAfter, L.left, L.right, p.hOffset, p.width); break;
    default: break;
    }
    Span v;
    bool fromTop = false, fromBottom = false;
    switch (p.vCode) {
    case 1: v = Resolve(Shape::kCentre, F.top, F.bottom, p.vOffset, p.height); break;
    case 2: v = Resolve(Shape::kWhole, F.top, F.bottom, p.vOffset, p.height); break;
    case 5: v = Resolve(Shape::kFromStart, F.top, F.bottom, p.vOffset, p.height); break;
    case 6: v = Resolve(Shape::kFromEnd, F.top, F.bottom, p.vOffset, p.height); break;
    case 7: v = Resolve(Shape::kCentre, R.top, R.bottom, p.vOffset, p.height); break;
    case 10: v = Resolve(Shape::kFromStart, R.top, R.bottom, p.vOffset, p.height); fromTop = true; break;
    case 11: v = Resolve(Shape::kFromEnd, R.top, R.bottom, p.vOffset, p.height); fromBottom = true; break;
    case 12: v = Resolve(Shape::kCentre, L.top, L.bottom, p.vOffset, p.height); break;
    case 15: v = Resolve(Shape::kBefore, L.top, L.bottom, p.vOffset, p.height); break;
    case 16: v = Resolve(Shape::kAfter, L.top, L.bottom, p.vOffset, p.height); break;
    case 19: v = Resolve(Shape::kFromStart, L.top, L.bottom, p.vOffset, p.height); break;
    case 20: v = Resolve(Shape::kEndAfter, L.top, L.bottom, p.vOffset, p.height); break;
    default: break;
    }
    Rect frame{v.first, h.first, v.second, h.second};
    if (fromTop)
        layout.free.top = frame.bottom;
    if (fromBottom)
        layout.free.bottom = frame.top;
    layout.last = frame;
    return frame;
}

// ---- CPAssistantFormItem -----------------------------------------------------------------

CPAssistantFormItem::CPAssistantFormItem(CPAssistantFormPanel* panel, CPAssistantItemKind kind,
                                         const CPAssistantPlacement& placement)
    : mAssistant(panel->GetAssistant()), mItemId(mAssistant->DrawItemId(kind))
{
    Place(*mAssistant, placement, mFrame);
}

void CPAssistantFormItem::Place(CPAssistantForm& form, const CPAssistantPlacement& placement, Rect& frame)
{
    CPAssistantLayout layout;
    form.GetFrameRect(layout.frame);
    form.GetFreeRect(layout.free);
    form.GetLastItemRect(layout.last);
    frame = CPAssistantPlace(layout, placement);
    form.SetLastItemRect(layout.last);
    form.SetFreeRect(layout.free);
}

void CPAssistantFormItem::MoveToFrame(CPPane& pane)
{
    pane.SetFrame(mFrame, false);
}

// ---- the kinds ---------------------------------------------------------------------------

namespace {

CPAssistantPlacement At(SInt16 h, SInt16 hOffset, SInt16 width, SInt16 v, SInt16 vOffset, SInt16 height)
{
    return CPAssistantPlacement{h, hOffset, width, v, vOffset, height};
}

void AssistantFont(CPControl& control)
{
    control.SetFont(0, 0, false);   // the desktop's standard size, as every item of a panel
}

} // namespace

CPAssistantFormStaticText::CPAssistantFormStaticText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset,
                                                     SInt16 width, SInt16 v, SInt16 vOffset, SInt16 height)
    : CPAssistantFormStaticText(panel, h, hOffset, width, v, vOffset, height, PString())
{
}

CPAssistantFormStaticText::CPAssistantFormStaticText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset,
                                                     SInt16 width, SInt16 v, SInt16 vOffset, SInt16 height,
                                                     ConstStr255Param text)
    : CPAssistantFormItem(panel, CPAssistantItemKind::kStaticText, At(h, hOffset, width, v, vOffset, height)),
      CPFormViewStaticText(panel, panel, nullptr, GetItemId(), 0, 0, kDefault, kDefault, kItemAutoresize)
{
    MoveToFrame(*this);
    AssistantFont(*this);
    SetWraps(true);
    SetTextAndFit(text, false);
    if (panel->IsDarkMode() && panel->HasBackgroundImage())
        SetTextColor(0, 0, 0);
}

void CPAssistantFormStaticText::SetTextAndFit(ConstStr255Param text, bool)
{
    CPFormViewStaticText::SetTextAndFit(text, false);
}

CPAssistantFormEditText::CPAssistantFormEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width,
                                                 SInt16 v, SInt16 vOffset, SInt16 height)
    : CPAssistantFormEditText(panel, h, hOffset, width, v, vOffset, height, PString(), false)
{
}

CPAssistantFormEditText::CPAssistantFormEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width,
                                                 SInt16 v, SInt16 vOffset, SInt16 height, ConstStr255Param text,
                                                 bool selectAll)
    : CPAssistantFormItem(panel, CPAssistantItemKind::kEdit, At(h, hOffset, width, v, vOffset, height)),
      CPFormViewTextField(panel, panel, nullptr, GetItemId(), 0, 0, kDefault, kDefault, kItemAutoresize)
{
    MoveToFrame(*this);
    SetText(text);
    if (selectAll)
        SelectAll();
}

CPAssistantFormSecureEditText::CPAssistantFormSecureEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset,
                                                             SInt16 width, SInt16 v, SInt16 vOffset, SInt16 height)
    : CPAssistantFormSecureEditText(panel, h, hOffset, width, v, vOffset, height, PString(), false)
{
}

CPAssistantFormSecureEditText::CPAssistantFormSecureEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset,
                                                             SInt16 width, SInt16 v, SInt16 vOffset, SInt16 height,
                                                             ConstStr255Param text, bool selectAll)
    : CPAssistantFormItem(panel, CPAssistantItemKind::kEdit, At(h, hOffset, width, v, vOffset, height)),
      CPFormViewSecureTextField(panel, panel, nullptr, GetItemId(), 0, 0, kDefault, kDefault, kItemAutoresize)
{
    MoveToFrame(*this);
    SetText(text);
    if (selectAll)
        SelectAll();
}

CPAssistantFormDateEditText::CPAssistantFormDateEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset,
                                                         SInt16 width, SInt16 v, SInt16 vOffset, SInt16 height,
                                                         CPDate date, bool required, bool selectAll)
    : CPAssistantFormItem(panel, CPAssistantItemKind::kEdit, At(h, hOffset, width, v, vOffset, height)),
      CPFormViewDateField(panel, panel, date, GetItemId(), 0, 0, kDefault, kDefault, kItemAutoresize)
{
    MoveToFrame(*this);
    if (required)
        SetMustNotBeEmpty(true);
    if (selectAll)
        SelectAll();
}

CPAssistantFormNumEditText::CPAssistantFormNumEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset,
                                                       SInt16 width, SInt16 v, SInt16 vOffset, SInt16 height,
                                                       double value, SInt16 decimals, bool grouping, bool selectAll)
    : CPAssistantFormItem(panel, CPAssistantItemKind::kEdit, At(h, hOffset, width, v, vOffset, height)),
      CPFormViewNumField(panel, panel, decimals, grouping, value, GetItemId(), 0, 0, kDefault, kDefault,
                         kItemAutoresize)
{
    MoveToFrame(*this);
    if (selectAll)
        SelectAll();
}

CPAssistantFormLongEditText::CPAssistantFormLongEditText(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset,
                                                         SInt16 width, SInt16 v, SInt16 vOffset, SInt16 height,
                                                         SInt32 value, bool selectAll)
    : CPAssistantFormItem(panel, CPAssistantItemKind::kEdit, At(h, hOffset, width, v, vOffset, height)),
      CPFormViewLongField(panel, panel, value, GetItemId(), 0, 0, kDefault, kDefault, kItemAutoresize)
{
    MoveToFrame(*this);
    if (selectAll)
        SelectAll();
}

CPAssistantFormButton::CPAssistantFormButton(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width,
                                             SInt16 v, SInt16 vOffset, SInt16 height, ConstStr255Param title)
    : CPAssistantFormItem(panel, CPAssistantItemKind::kButton, At(h, hOffset, width, v, vOffset, height)),
      CPFormViewButton(panel, panel, kCPMomentaryButton, title, GetItemId(), 0, 0, kDefault, kDefault,
                       kItemAutoresize)
{
    MoveToFrame(*this);
}

CPAssistantFormCheckBox::CPAssistantFormCheckBox(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width,
                                                 SInt16 v, SInt16 vOffset, SInt16 height, ConstStr255Param title,
                                                 bool checked)
    : CPAssistantFormItem(panel, CPAssistantItemKind::kCheckBox, At(h, hOffset, width, v, vOffset, height)),
      CPFormViewCheckBox(panel, panel, title, checked, GetItemId(), 0, 0, kDefault, kDefault, kItemAutoresize)
{
    MoveToFrame(*this);
    AssistantFont(*this);
}

CPAssistantFormRadioBtn::CPAssistantFormRadioBtn(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width,
                                                 SInt16 v, SInt16 vOffset, SInt16 height, ConstStr255Param title,
                                                 SInt16 group, bool checked)
    : CPAssistantFormItem(panel, CPAssistantItemKind::kRadio, At(h, hOffset, width, v, vOffset, height)),
      CPFormViewRadioButton(panel, panel, group, title, checked, GetItemId(), 0, 0, kDefault, kDefault,
                            kItemAutoresize)
{
    MoveToFrame(*this);
    AssistantFont(*this);
}

CPAssistantFormPopUp::CPAssistantFormPopUp(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width,
                                           SInt16 v, SInt16 vOffset, SInt16 height)
    : CPAssistantFormItem(panel, CPAssistantItemKind::kPopUp, At(h, hOffset, width, v, vOffset, height)),
      CPFormViewPopUpButton(panel, panel, 0, 0, GetItemId(), 0, 0, kDefault, kDefault, kItemAutoresize)
{
    MoveToFrame(*this);
}

CPAssistantFormList::CPAssistantFormList(CPAssistantFormPanel* panel, SInt16 h, SInt16 hOffset, SInt16 width,
                                         SInt16 v, SInt16 vOffset, SInt16 height, ConstStr255Param header)
    : CPAssistantFormItem(panel, CPAssistantItemKind::kList, At(h, hOffset, width, v, vOffset, height)),
      CPFormViewSimpleTextList(panel, panel, header, GetItemId(), 0, 0, kDefault, kDefault, kItemAutoresize)
{
    MoveToFrame(*this);
}
