#include "dialogs/CPDialog.h"

#include <cmath>

#include "builtin/dialogs/ZEBCocoaDialogs.h"
#include "core/CPAlerts.h"
#include "core/CPException.h"
#include "core/text/CPMacRoman.h"
#include "core/CPServices.h"
#include "dialogs/CPDialogControlItem.h"
#include "dialogs/CPDialogItem.h"

namespace {

// Set at the end of every wait: an outer wait whose loop ran while an inner one completed
// answers -1 once.
bool gWaitCompleted = false;

SInt16 Clip16(int64_t v)
{
    return CPSaturate16(v);
}

SInt16 Scale(SInt16 value, double factor)
{
    return CPSaturate16(std::trunc(double(value) * factor));
}

std::string Title(ConstStr255Param title)
{
    return StringWithPString(title);
}

} // namespace

PString CPDialogTitleFromUTF8(const std::string& utf8)
{
    PString out;
    std::string bytes;
    size_t pos = 0;
    char32_t u = 0;
    while (pos < utf8.size() && bytes.size() < 254) {
        if (!CPDecodeUTF8(utf8, pos, u)) {
            bytes.push_back('?');
            continue;
        }
        int c = CPUnicodeToMacRoman(u);
        bytes.push_back(c < 0 ? '?' : char(c));
    }
    CPSetPString(out, bytes);
    return out;
}

Rect CPDialogItemFrame(SInt16 type, const Rect& scaled)
{
    Rect r = scaled;
    switch (type) {
    case kItemTypeDefaultButton:
    case kItemTypeCancelButton:
    case kItemTypeButton:
        r.bottom = Clip16(int64_t(r.top) + 32);
        break;
    case kItemTypeEditText:
    case kItemTypePasswordText:
        r.bottom = Clip16(int64_t(r.top) + 22);
        break;
    case kItemTypePopUpItem:
        r.bottom = Clip16(int64_t(r.top) + 26);
        break;
    case kItemTypeComboItem:
        r.top = Clip16(int64_t(r.top) - 2);
        r.bottom = Clip16(int64_t(r.top) + 28);
        break;
    case kItemTypeStaticText:
        r.top = Clip16(int64_t(r.top) + 1);
        break;
    default:
        break;
    }
    return r;
}

CPDialog::CPDialog(SInt32 dialogID, const PString* title, SInt32 defaultItem, SInt32 cancelItem)
    : mDialogID(dialogID)
{
    const CPDialogDescription* description = CPGetDialogDescription(dialogID);
    if (!description) {
        Log("CPDialog: no description for dialog " + std::to_string(dialogID));
        throw CPException(kCPDialogNotFoundError);
    }
    Build(*description, title, defaultItem, cancelItem);
}

CPDialog::CPDialog(const CPDialogDescription& description, const PString* title, SInt32 defaultItem,
                   SInt32 cancelItem, SInt32 dialogID)
    : mDialogID(dialogID)
{
    Build(description, title, defaultItem, cancelItem);
}

void CPDialog::Build(const CPDialogDescription& description, const PString* title, SInt32 defaultItem,
                     SInt32 cancelItem)
{
    mPeer = CPGetPlatform().initWithCPDialog(*this);
    try {
        PString descriptionTitle;
        Rect frame{0, 0, 0, 0};
        bool convert = false;
        std::vector<CDDialogItemInfos> items;
        ReadDescription(description, descriptionTitle, frame, convert, items);
        SetItemCount(Clip16(description.count));
        CreateItems(items, convert);
        SetTitle(title ? title->Data() : descriptionTitle.Data());
        if (description.keepSize)
            SetSize(Clip16(CPRectWidth(frame)), Clip16(CPRectHeight(frame)));
        else
            AutoResizeDialog(Clip16(CPRectWidth(frame)), Clip16(CPRectHeight(frame)));
        if (defaultItem > 0)
            mDefaultItem = defaultItem;
        if (cancelItem > 0)
            mCancelItem = cancelItem;
        mPeer->beginModalSession();
    } catch (...) {
        mPeer->setCPDialog(nullptr);
        mPeer->close();
        throw;
    }
}

CPDialog::~CPDialog()
{
    mMarker = 0;
    if (mPeer) {
        mPeer->endModalSession();
        mPeer->setCPDialog(nullptr);
        mPeer->close();
    }
}

void CPDialog::Log(const std::string& line) const
{
    CPGetServices().Log(line);
}

void CPDialog::ReadDescription(const CPDialogDescription& d, PString& title, Rect& rect, bool& convert,
                               std::vector<CDDialogItemInfos>& items)
{
    mHScale = double(d.hScale);
    mVScale = double(d.vScale);
    rect.top = Clip16(d.top);
    rect.left = Clip16(d.left);
    rect.bottom = Clip16(int64_t(rect.top) + Clip16(d.height));
    rect.right = Clip16(int64_t(rect.left) + Clip16(d.width));
    title = CPDialogTitleFromUTF8(d.title);
    convert = d.convert;
    items.clear();
    items.reserve(d.items.size());
    for (const CPDialogItemEntry& e : d.items) {
        CDDialogItemInfos info;
        info.index = Clip16(e.index);
        info.type = e.type;
        info.rect.top = Clip16(e.top);
        info.rect.left = Clip16(e.left);
        info.rect.bottom = Clip16(int64_t(info.rect.top) + Clip16(e.height));
        info.rect.right = Clip16(int64_t(info.rect.left) + Clip16(e.width));
        info.title = CPDialogTitleFromUTF8(e.title);
        info.offset = Clip16(e.offset);
        info.marks = e.marks;
        info.tab = Clip16(e.tab);
        info.hOffset = Clip16(e.hOffset);
        info.vOffset = Clip16(e.vOffset);
        items.push_back(info);
    }
}

void CPDialog::CreateItems(std::vector<CDDialogItemInfos>& items, bool convert)
{
    bool tabViewSeen = false;
    bool inTabPage = false;
    CPNativeView* pageView = nullptr;
    PString pageTitle;
    SInt16 pageH = 0, pageV = 0;
    Rect tabViewRect{0, 0, 0, 0};
    CPNativeView* boxContent = nullptr;
    bool inBox = false;

    for (size_t i = 0; i < items.size(); ++i) {
        CDDialogItemInfos& item = items[i];
        Log("CocoaDialogItem index=" + std::to_string(i + 1) + ", type=" + std::to_string(item.type) +
            " title=" + Title(item.title));

        if (convert && item.type == kItemTypeEditText && i + 1 < items.size()) {
            CDDialogItemInfos& next = items[i + 1];
            if (next.type == kItemTypeUserItem && std::abs(item.rect.top - next.rect.top) <= 4 &&
                std::abs(item.rect.bottom - next.rect.bottom) <= 4 && std::abs(item.rect.right - next.rect.left) <= 9) {
                item.type = kItemTypeComboItem;
                item.rect.right = next.rect.right;
                next.skip = true;
            }
        }

        switch (item.type) {
        case kItemTypeTabView:
            tabViewRect = item.rect;
            tabViewSeen = true;
            break;
        case kItemTypeTabItemBegin:
            if (!tabViewSeen)
                Log("CocoaDialogItem kItemTypeTabItemBegin error = no tab");
            else if (inTabPage)
                Log("CocoaDialogItem kItemTypeTabItemBegin error = already in tab item");
            else {
                pageView = mPeer->newTabPageView(tabViewRect, item.title);
                pageTitle = item.title;
                pageH = item.hOffset;
                pageV = item.vOffset;
                inTabPage = true;
            }
            break;
        case kItemTypeTabItemEnd:
            inTabPage = false;
            break;
        case kItemTypeBoxItem:
            if (boxContent)
                Log("CocoaDialogItem kItemTypeBoxItem error = box already exists");
            else if (inBox) {
                Log("CocoaDialogItem kItemTypeBoxItem error = already in box item");
                boxContent = nullptr;
            } else {
                boxContent = mPeer->newBoxContent(Clip16(CPRectWidth(item.rect)),
                                                  Clip16(CPRectHeight(item.rect)));
                inBox = false;
            }
            break;
        case kItemTypeBoxItemBegin:
            if (!boxContent)
                Log("CocoaDialogItem kItemTypeBoxItemBegin error = no box");
            else if (inBox)
                Log("CocoaDialogItem kItemTypeBoxItem error = already in box item");
            else {
                item.skip = true;
                inBox = true;
            }
            break;
        case kItemTypeBoxItemEnd:
            boxContent = nullptr;
            inBox = false;
            break;
        default:
            break;
        }

        if (item.skip)
            continue;
        if (inBox && boxContent)
            LoadCocoaDialogItem(item, boxContent, nullptr, nullptr, nullptr);
        else if (item.type == kItemTypeTabItemBegin)
            continue;
        else if (item.type == kItemTypeTabItemEnd)
            LoadCocoaDialogItem(item, nullptr, nullptr, pageView, &pageTitle);
        else if (inTabPage) {
            CDDialogItemInfos shifted = item;
            shifted.rect.left = Clip16(int64_t(shifted.rect.left) + pageH);
            shifted.rect.right = Clip16(int64_t(shifted.rect.right) + pageH);
            shifted.rect.top = Clip16(int64_t(shifted.rect.top) + pageV);
            shifted.rect.bottom = Clip16(int64_t(shifted.rect.bottom) + pageV);
            LoadCocoaDialogItem(shifted, pageView, nullptr, nullptr, nullptr);
        } else
            LoadCocoaDialogItem(item, nullptr, boxContent, nullptr, nullptr);
    }
}

CPDialogItemPeer* CPDialog::LoadCocoaDialogItem(const CDDialogItemInfos& item, CPNativeView* container,
                                                CPNativeView* content, CPNativeView* page, const PString* pageTitle)
{
    PString typeName;
    GetItemTypeName(item.type, typeName);
    Log("LoadCocoaDialogItem index=" + std::to_string(item.index) + ", type=" + Title(typeName) +
        " title=" + Title(item.title));
    if (item.type < 1 || item.type > 22)
        return nullptr;

    Rect p{Scale(item.rect.top, mVScale), Scale(item.rect.left, mHScale), Scale(item.rect.bottom, mVScale),
           Scale(item.rect.right, mHScale)};
    CPDialogPeer& peer = *mPeer;
    const SInt32 index = item.index;
    const SInt16 type = item.type;
    CPDialogItemPeer* made = nullptr;
    switch (type) {
    case kItemTypeDefaultButton:
        made = peer.loadButtonWithIndex(index, type, item.title, container, p, 1);
        break;
    case kItemTypeCancelButton:
        made = peer.loadButtonWithIndex(index, type, item.title, container, p, 2);
        break;
    case kItemTypeButton:
        made = peer.loadButtonWithIndex(index, type, item.title, container, p, 0);
        break;
    case kItemTypeCheckBox:
        made = peer.loadCheckBoxWithIndex(index, type, item.title, container, p);
        break;
    case kItemTypeRadioButton:
        made = peer.loadRadioButtonWithIndex(index, type, item.title, container, p);
        break;
    case kItemTypeStaticText:
        made = peer.loadStaticTextWithIndex(index, type, item.title, container, p);
        break;
    case kItemTypeEditText:
        made = peer.loadEditFieldWithIndex(index, type, item.title, container, p);
        break;
    case kItemTypePopUpItem: {
        if (!item.title.IsEmpty() && item.offset > 0) {
            SInt16 labelRight = Scale(item.offset, mHScale);
            Rect label{p.top, p.left, p.bottom, labelRight};
            peer.loadStaticTextWithIndex(-index, kItemTypeStaticText, item.title, container, label);
            p.left = labelRight;
        }
        made = peer.loadPopUpWithIndex(index, type, container, p);
        break;
    }
    case kItemTypeComboItem:
        made = peer.loadComboBoxWithIndex(index, type, container, p);
        break;
    case kItemTypeProgressBar:
        made = peer.loadProgressBarWithIndex(index, type, 100, container, p);
        break;
    case kItemTypeList:
        made = peer.loadListWithIndex(index, type, container, p, item.marks);
        break;
    case kItemTypeTabView:
        made = peer.loadTabViewWithIndex(index, type, container, p);
        break;
    case kItemTypeTabItemEnd:
        made = peer.loadTabItemWithIndex(index, type, item.tab, page, pageTitle ? pageTitle->Data() : nullptr,
                                         container, p);
        break;
    case kItemTypeBoxItem:
        made = peer.loadBoxWithIndex(index, type, container, content, p);
        break;
    case kItemTypeUserItem:
        made = peer.loadUserItemWithIndex(index, type, container, p);
        break;
    case kItemTypePasswordText:
        made = peer.loadPasswordFieldWithIndex(index, type, item.title, container, p);
        break;
    case kItemTypeColorSelector:
        made = peer.loadColorSelectorWithIndex(index, type, container, p);
        break;
    default:   // pictures, icons, tab and box markers create nothing
        return nullptr;
    }
    if (!made)
        Log("LoadCocoaDialogItem index=" + std::to_string(index) + ": no view of type " + Title(typeName) +
            " on this platform");
    return made;
}

void CPDialog::AutoResizeDialog(SInt16 width, SInt16 height)
{
    Log("AutoResizeDialog");
    Rect extent = mPeer->itemsExtent();
    SInt16 w = width, h = height;
    if (extent.right > width)
        w = Clip16(int64_t(extent.right) + 10);
    if (extent.bottom > height - 22)
        h = Clip16(int64_t(extent.bottom) + 10 + 22);
    SetSize(w, h);
}

SInt16 CPDialog::AppendItems(SInt32 dialogID, SInt16 dh, SInt16 dv)
{
    const CPDialogDescription* description = CPGetDialogDescription(dialogID);
    if (!description) {
        Log("CPDialog: no description for dialog " + std::to_string(dialogID));
        throw CPException(kCPDialogNotFoundError);
    }
    return AppendItems(*description, dh, dv);
}

SInt16 CPDialog::AppendItems(const CPDialogDescription& description, SInt16 dh, SInt16 dv)
{
    const SInt16 base = mItemCount;
    // Read with this dialog's scales kept; the offsets are turned into description units.
    const double hScale = mHScale, vScale = mVScale;
    PString title;
    Rect frame{0, 0, 0, 0};
    bool convert = false;
    std::vector<CDDialogItemInfos> items;
    ReadDescription(description, title, frame, convert, items);
    mHScale = hScale;
    mVScale = vScale;
    const SInt16 h = Clip16(std::lround(double(dh) / (hScale > 0 ? hScale : 1.0)));
    const SInt16 v = Clip16(std::lround(double(dv) / (vScale > 0 ? vScale : 1.0)));
    for (CDDialogItemInfos& item : items) {
        item.index = Clip16(int64_t(item.index) + base);
        item.rect.left = Clip16(int64_t(item.rect.left) + h);
        item.rect.right = Clip16(int64_t(item.rect.right) + h);
        item.rect.top = Clip16(int64_t(item.rect.top) + v);
        item.rect.bottom = Clip16(int64_t(item.rect.bottom) + v);
    }
    SetItemCount(Clip16(int64_t(base) + description.count));
    CreateItems(items, convert);
    SInt16 width = 0, height = 0;
    GetSize(width, height);
    AutoResizeDialog(width, height);
    return base;
}

void CPDialog::SetItemCount(SInt16 count)
{
    if (count < 0)
        count = 0;
    mRegistry.SetCount(UInt32(count));
    mItemCount = count;
}

CPDialogItem* CPDialog::SetItemObject(CPDialogItem* handler, SInt32 index)
{
    if (index < 1 || index > mItemCount)
        throw CPException(kCPBadIndexError);
    CPDialogItem* previous = mRegistry.GetObjectAt(UInt32(index));
    mRegistry.SetObjectAt(UInt32(index), handler);
    return previous;
}

CPDialogItem* CPDialog::GetItemObject(SInt32 index) const
{
    if (mMarker != 128 || index < 1 || index > mItemCount)
        return nullptr;
    return mRegistry.GetObjectAt(UInt32(index));
}

SInt16 CPDialog::WaitForAction()
{
    gWaitCompleted = false;
    SInt32 code = mPeer->runModalSession();
    SInt32 result;
    if (mPendingItem == -1) {
        if (gWaitCompleted)
            return -1;
        result = code;
    } else {
        if (CPDialogItemPeer* item = GetCocoaItem(mPendingItem); item && item->type() == kItemTypeEditText)
            item->selectText();
        result = mPendingItem;
        mPendingItem = -1;
        mPeer->stopModalWithCode(-1);
    }
    gWaitCompleted = true;
    if (result == kCPModalContinue)
        return -1;
    Log("CPDialog WaitForAction item : " + std::to_string(result));
    switch (result) {
    case 0:
        return 2;
    case 1:
        return 1;
    case kCPModalStopped:
    case kCPModalAborted:
        return -1;
    default:
        return CPSaturate16(int64_t(result));
    }
}

bool CPDialog::HandleItemHit(SInt16 item)
{
    if (CPDialogItem* handler = GetItemObject(item))
        return handler->HandleMouseDown() ? ValidateItems() : false;
    CPDialogItemPeer* native = GetCocoaItem(item);
    if (!native)
        return false;
    const bool inRange = item >= 1 && item <= mItemCount;
    switch (native->type()) {
    case kItemTypeDefaultButton:
        return HasDefaultItem() && mDefaultItem == item ? ValidateItems() : false;
    case kItemTypeButton:
        if (HasDefaultItem() && mDefaultItem == item)
            return ValidateItems();
        return HasCancelItem() && mCancelItem == item;
    case kItemTypeCancelButton:
        return HasCancelItem() && mCancelItem == item;
    case kItemTypeCheckBox:
        if (inRange) {
            CPDialogCheckBox click(*this, item);
            click.HandleMouseDown();
        }
        return false;
    case kItemTypeRadioButton:
        if (inRange) {
            CPDialogRadioButton radio(*this, item, item, item, false);
            radio.SetValue(true);
        } else
            native->setValue(true);
        return false;
    default:
        return false;
    }
}

bool CPDialog::ValidateItems()
{
    return ValidateItemRange(1, mItemCount);
}

bool CPDialog::ValidateItemRange(SInt16 first, SInt16 last)
{
    for (SInt32 i = first; i <= last; ++i) {
        CPDialogItem* handler = GetItemObject(i);
        if (!handler)
            continue;
        PString message;
        if (!handler->Validate(message)) {
            CPAlert(message);
            if (CPDialogItemPeer* item = GetCocoaItem(SInt16(i)); item && item->type() == kItemTypeEditText)
                item->selectText();
            return false;
        }
    }
    return true;
}

bool CPDialog::FilterKey(const CPKeyEvent&, SInt16& item)
{
    item = -1;
    return false;
}

void CPDialog::EndWithItem(SInt16 item)
{
    mPendingItem = item;
    mPeer->stopModalWithCode(item);
}

void CPDialog::SetTitle(ConstStr255Param title)
{
    mPeer->setTitle(title);
}

void CPDialog::GetTitle(PString& title)
{
    mPeer->title(title);
}

void CPDialog::SetSize(SInt16 width, SInt16 height)
{
    Rect f = mPeer->windowFrame();
    f.right = Clip16(int64_t(f.left) + width);
    f.bottom = Clip16(int64_t(f.top) + height);
    mPeer->setWindowFrame(f);
    mPeer->setNeedsDisplay();
}

void CPDialog::GetSize(SInt16& width, SInt16& height)
{
    Rect f = mPeer->windowFrame();
    width = Clip16(CPRectWidth(f));
    height = Clip16(CPRectHeight(f));
}

void CPDialog::ResizeBy(SInt16 dw, SInt16 dh)
{
    SInt16 w = 0, h = 0;
    GetSize(w, h);
    SetSize(Clip16(int64_t(w) + dw), Clip16(int64_t(h) + dh));
}

void CPDialog::MoveTo(SInt32 position)
{
    if (position == -1) {
        mPeer->center();
        return;
    }
    const SInt16 x = SInt16(UInt32(position) >> 16);
    const SInt16 y = SInt16(UInt32(position) & 0xFFFF);
    const Rect screen = CPGetPlatform().mainScreenFrame();
    Rect f = mPeer->windowFrame();
    const SInt32 w = CPRectWidth(f), h = CPRectHeight(f);
    // Bottom-left corner, y upwards, to the top-left corner, y downwards.
    const int64_t top = int64_t(screen.bottom) - y - h;
    mPeer->setWindowFrame(CPMakeRect(top, x, top + h, int64_t(x) + w));
}

SInt32 CPDialog::GetPosition()
{
    const Rect screen = CPGetPlatform().mainScreenFrame();
    const Rect f = mPeer->windowFrame();
    const SInt16 x = f.left;
    const SInt16 y = Clip16(int64_t(screen.bottom) - f.bottom);
    return SInt32((UInt32(UInt16(x)) << 16) | UInt16(y));
}

void CPDialog::Show()
{
    mPeer->show();
}

void CPDialog::Invalidate()
{
    mPeer->setNeedsDisplay();
}

void CPDialog::GetItemTypeName(SInt16 type, PString& name)
{
    static const char* const kNames[] = {
        "kItemTypeDefaultButton", "kItemTypeCancelButton", "kItemTypeButton",       "kItemTypeCheckBox",
        "kItemTypeRadioButton",   "kItemTypeStaticText",   "kItemTypeEditText",     "kItemTypePicture",
        "kItemTypeIcon",          "kItemTypePopUpItem",    "kItemTypeComboItem",    "kItemTypeProgressBar",
        "kItemTypeList",          "kItemTypeTabView",      "kItemTypeTabItemBegin", "kItemTypeTabItemEnd",
        "kItemTypeBoxItem",       "kItemTypeBoxItemBegin", "kItemTypeBoxItemEnd",   "kItemTypeUserItem",
        "kItemTypePasswordText",  "kItemTypeColorSelector",
    };
    name = PString();
    if (type >= 1 && type <= 22)
        name = PString(kNames[type - 1]);
}

CPDialogItemPeer* CPDialog::GetCocoaItem(SInt16 index) const
{
    return mPeer ? mPeer->getDialogItemAtIndex(index) : nullptr;
}

void CPDialog::GetItemRect(SInt16 index, Rect& rect)
{
    if (CPDialogItem* handler = GetItemObject(index))
        rect = handler->GetRect();
    else if (CPDialogItemPeer* item = GetCocoaItem(index))
        rect = item->getRect();
    else
        rect = Rect{0, 0, 0, 0};
}

void CPDialog::SetItemRect(SInt16 index, const Rect& rect)
{
    if (CPDialogItem* handler = GetItemObject(index))
        handler->SetRect(rect);
    else if (CPDialogItemPeer* item = GetCocoaItem(index))
        item->setRect(rect);
}

void CPDialog::MoveItemBy(SInt16 index, SInt16 dh, SInt16 dv)
{
    if (CPDialogItem* handler = GetItemObject(index))
        handler->MoveBy(dh, dv);
    else if (CPDialogItemPeer* item = GetCocoaItem(index)) {
        Rect r = item->getRect();
        CPOffsetRect(r, dh, dv);
        item->setRect(r);
    }
}

void CPDialog::ResizeItemBy(SInt16 index, SInt16 dw, SInt16 dh)
{
    Rect r;
    GetItemRect(index, r);
    r.right = Clip16(int64_t(r.right) + dw);
    r.bottom = Clip16(int64_t(r.bottom) + dh);
    SetItemRect(index, r);
}

void CPDialog::SetItemSize(SInt16 index, SInt16 width, SInt16 height)
{
    Rect r;
    GetItemRect(index, r);
    r.right = Clip16(int64_t(r.left) + width);
    r.bottom = Clip16(int64_t(r.top) + height);
    SetItemRect(index, r);
}

void CPDialog::SwapItemRects(SInt16 a, SInt16 b)
{
    Rect ra, rb;
    GetItemRect(a, ra);
    GetItemRect(b, rb);
    SetItemRect(a, rb);
    SetItemRect(b, ra);
}

void CPDialog::HideItem(SInt16 index)
{
    if (CPDialogItem* handler = GetItemObject(index))
        handler->Hide();
    else if (CPDialogItemPeer* item = GetCocoaItem(index))
        item->hide();
}

void CPDialog::ShowItem(SInt16 index)
{
    if (CPDialogItem* handler = GetItemObject(index))
        handler->Show();
    else if (CPDialogItemPeer* item = GetCocoaItem(index))
        item->show();
}

void CPDialog::SetItemVisible(SInt16 index, bool visible)
{
    if (CPDialogItem* handler = GetItemObject(index))
        handler->SetVisible(visible);
    else if (visible)
        ShowItem(index);
    else
        HideItem(index);
}

void CPDialog::EnableItem(SInt16 index, bool enabled)
{
    if (CPDialogItem* handler = GetItemObject(index))
        handler->SetEnabled(enabled);
}

bool CPDialog::IsItemEnabled(SInt16 index)
{
    CPDialogItem* handler = GetItemObject(index);
    return handler ? handler->IsEnabled() : false;
}

void CPDialog::EnableControl(SInt16 index, bool enabled)
{
    if (CPDialogItem* handler = GetItemObject(index))
        handler->SetEnabled(enabled);
    else if (CPDialogItemPeer* item = GetCocoaItem(index))
        item->setEnabled(enabled);
}

void CPDialog::SetStaticText(SInt16 index, ConstStr255Param text)
{
    if (auto* handler = dynamic_cast<CPDialogStaticTextItem*>(GetItemObject(index)))
        handler->SetText(text);
    else if (CPDialogItemPeer* item = GetCocoaItem(index))
        item->setText(text);
}

void CPDialog::EnableItemRange(SInt16 first, SInt16 last, bool enabled)
{
    for (SInt32 i = first; i <= last; ++i)
        EnableItem(SInt16(i), enabled);
}

void CPDialog::SetItemRangeVisible(SInt16 first, SInt16 last, bool visible)
{
    for (SInt32 i = first; i <= last; ++i)
        SetItemVisible(SInt16(i), visible);
}

void CPDialog::MoveItemRangeBy(SInt16 first, SInt16 last, SInt16 dh, SInt16 dv)
{
    for (SInt32 i = first; i <= last; ++i)
        MoveItemBy(SInt16(i), dh, dv);
}

SInt16 CPDialog::GetItemType(SInt16 index)
{
    CPDialogItemPeer* item = GetCocoaItem(index);
    return item ? item->type() : 0;
}

void CPDialog::InvalidateItem(SInt16 index)
{
    if (CPDialogItemPeer* item = GetCocoaItem(index))
        item->refresh();
}

void CPDialog::GetItemDistance(SInt16 a, SInt16 b, SInt16& dh, SInt16& dv)
{
    Rect ra, rb;
    GetItemRect(a, ra);
    GetItemRect(b, rb);
    dh = SInt16(rb.left - ra.left);
    dv = SInt16(rb.top - ra.top);
}

SInt16 CPDialog::GetItemHDistance(SInt16 a, SInt16 b)
{
    SInt16 dh = 0, dv = 0;
    GetItemDistance(a, b, dh, dv);
    return dh;
}

SInt16 CPDialog::GetItemVDistance(SInt16 a, SInt16 b)
{
    SInt16 dh = 0, dv = 0;
    GetItemDistance(a, b, dh, dv);
    return dv;
}

bool CPDialog::FindNextTextItem(SInt16& index, bool backwards)
{
    auto focusable = [this](SInt32 i) {
        if (CPDialogItem* handler = GetItemObject(i); handler && handler->TakesFocus())
            return true;
        return GetItemType(SInt16(i)) == kItemTypeEditText;
    };
    auto pick = [&](SInt32 i) {
        index = SInt16(i);
        return true;
    };
    if (!backwards) {
        for (SInt32 i = index + 1; i <= mItemCount; ++i)
            if (focusable(i))
                return pick(i);
        if (index >= 2)
            for (SInt32 i = 1; i <= index - 1; ++i)
                if (focusable(i))
                    return pick(i);
    } else {
        for (SInt32 i = index - 1; i >= 1; --i)
            if (focusable(i))
                return pick(i);
        for (SInt32 i = mItemCount; i >= index + 1; --i)
            if (focusable(i))
                return pick(i);
    }
    return false;
}
