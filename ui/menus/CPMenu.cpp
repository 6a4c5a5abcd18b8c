#include "ui/menus/CPMenu.h"

#include <algorithm>

#include "storage/CPResourceSet.h"
#include "ui/views/CPPane.h"
#include "ui/CPPlatform.h"

namespace {
bool IsSeparatorEntry(const CPMenuItemDescription& item)
{
    return item.type == CPMenuItemType::kSeparator || (item.title.GetLength() == 1 && item.title[1] == '-');
}
} // namespace

CPMenu::CPMenu(UInt8 itemOffset) : mOffset(itemOffset)
{
    mPeer = CPGetPlatform().initWithCPMenu(*this);
}

CPMenu::CPMenu(SInt16 menuID, UInt8 itemOffset) : mMenuId(menuID), mOffset(itemOffset)
{
    mDescription = CPGetMenuDescription(menuID);
    mPeer = CPGetPlatform().initWithCPMenu(*this);
    FillFromDescription();
}

CPMenu::CPMenu(std::unique_ptr<CPMenuPeer> peer, UInt8 itemOffset) : mPeer(std::move(peer)), mOffset(itemOffset)
{
    if (mPeer)
        mPeer->setCPMenu(this);
}

CPMenu::CPMenu(NoController, UInt8 itemOffset, SInt16 menuID) : mMenuId(menuID), mOffset(itemOffset)
{
    if (menuID)
        mDescription = CPGetMenuDescription(menuID);
}

CPMenu::~CPMenu()
{
    if (mPeer)
        mPeer->setCPMenu(nullptr);
}

void CPMenu::FillFromDescription()
{
    if (!mDescription || !mPeer)
        return;
    for (const CPMenuItemDescription& item : mDescription->items) {
        if (IsSeparatorEntry(item))
            mPeer->addSeparator();
        else
            mPeer->addItem(item.title, true, false, 0);
        ++mFixed;
    }
}

void CPMenu::SetNSMenu(std::unique_ptr<CPMenuPeer> peer)
{
    if (mPeer)
        mPeer->setCPMenu(nullptr);
    mPeer = std::move(peer);
    if (mPeer)
        mPeer->setCPMenu(this);
}

SInt32 CPMenu::PositionOf(SInt16 item)
{
    if (!mPeer || item < 1 || item > CountItems())
        return 0;
    return SInt32(mOffset) + item;
}

SInt16 CPMenu::GetMenuId()
{
    return mMenuId;
}

SInt16 CPMenu::CountItems()
{
    return mPeer ? SInt16(std::max<SInt32>(0, mPeer->nbOfItems() - mOffset)) : 0;
}

SInt16 CPMenu::AppendItem(ConstStr255Param text, bool enabled, bool checked, bool fixed)
{
    return AppendItemEx(text, enabled, checked, false, false, false, fixed);
}

SInt16 CPMenu::AppendItemEx(ConstStr255Param text, bool enabled, bool checked, bool, bool, bool, bool fixed)
{
    if (fixed)
        ++mFixed;
    return mPeer ? SInt16(mPeer->addItem(text, enabled, checked, 0)) : 0;
}

void CPMenu::AppendSeparator(bool fixed)
{
    if (fixed)
        ++mFixed;
    if (mPeer)
        mPeer->addSeparator();
}

SInt16 CPMenu::AppendItemsFromList(CPResourceSet& set, bool fixed)
{
    SInt16 count = set.Count();
    for (SInt16 position = 1; position <= count; ++position) {
        PString name;
        set.NameAt(position, name);
        AppendItem(name, true, false, fixed);
    }
    return count;
}

SInt16 CPMenu::InsertItem(SInt16 position, ConstStr255Param text, bool enabled, bool checked, bool, bool, bool)
{
    if (mPeer)
        mPeer->insertItem(text, position, enabled, checked, 0);
    return position;
}

SInt16 CPMenu::InsertItemsFromList(SInt16 position, CPResourceSet& set)
{
    SInt16 count = set.Count();
    for (SInt16 i = 1; i <= count; ++i) {
        PString name;
        set.NameAt(i, name);
        CPMenu::InsertItem(position++, name, true, false, false, false, false);
    }
    return position;
}

void CPMenu::InsertSeparator(SInt16 position)
{
    if (mPeer)
        mPeer->insertSeparatorAtPosition(position);
}

void CPMenu::RemoveNonFixedItems()
{
    if (mPeer)
        mPeer->removeItems(SInt32(mOffset) + mFixed);
}

void CPMenu::RemoveItem(SInt16 position)
{
    if (mPeer && position >= 1 && position <= mPeer->nbOfItems())
        mPeer->removeItemAtPosition(position);
}

SInt16 CPMenu::CheckItem(SInt16 item)
{
    if (SInt32 p = PositionOf(item))
        mPeer->checkItem(p, true);
    return item;
}

SInt16 CPMenu::UncheckItem(SInt16 item)
{
    if (SInt32 p = PositionOf(item))
        mPeer->checkItem(p, false);
    return item;
}

void CPMenu::UncheckAllItems()
{
    if (mPeer)
        mPeer->unCheckAllItems();
}

void CPMenu::EnableItem(SInt16 item, bool enabled)
{
    if (SInt32 p = PositionOf(item))
        mPeer->enableItem(p, enabled);
}

void CPMenu::GetItemText(SInt16 item, PString& text)
{
    if (SInt32 p = PositionOf(item))
        mPeer->itemText(p, text);
}

void CPMenu::SetItemText(SInt16 item, ConstStr255Param text)
{
    if (SInt32 p = PositionOf(item))
        mPeer->setItemText(p, text);
}

SInt16 CPMenu::AppendSubMenu(ConstStr255Param title, bool enabled, CPMenu& subMenu)
{
    if (mPeer && subMenu.mPeer)
        return SInt16(mPeer->addSubMenu(*subMenu.mPeer, title, enabled, subMenu.GetMenuId()));
    mSubMenus.push_back(&subMenu);
    return SInt16(mSubMenus.size() + 1);
}

void CPMenu::InsertSubMenu(SInt16 position, ConstStr255Param title, bool enabled, CPMenu& subMenu)
{
    if (mPeer && subMenu.mPeer)
        mPeer->insertSubMenu(*subMenu.mPeer, position, title, enabled, subMenu.GetMenuId());
    else
        mSubMenus.push_back(&subMenu);
}

SInt16 CPMenu::PopUp(CPPane* pane, SInt16* subMenuTag, SInt16* subMenuItem)
{
    SInt32 tag = 0, inSub = 0, chosen = 0;
    if (mPeer)
        chosen = mPeer->displayMenu(pane ? pane->GetView() : nullptr, tag, inSub);
    if (subMenuTag)
        *subMenuTag = chosen ? SInt16(tag) : 0;
    if (subMenuItem)
        *subMenuItem = chosen ? SInt16(inSub) : 0;
    return SInt16(chosen);
}

bool CPMenu::ValidateItem(SInt16, bool&, bool&)
{
    return false;
}

bool CPMenu::HandleItem(SInt16)
{
    return false;
}

bool CPMenu::FindItemByText(ConstStr255Param text, SInt16& item)
{
    SInt16 count = CountItems();
    for (SInt16 i = 1; i <= count; ++i) {
        PString title;
        GetItemText(i, title);
        if (CPEqualStrings(title, text, true)) {
            item = i;
            return true;
        }
    }
    return false;
}

// ---- sub-menus and text menus -------------------------------------------------------------

CPSubMenu::CPSubMenu() : CPMenu(UInt8(0)) {}

CPSubMenu::CPSubMenu(SInt16 menuID) : CPMenu(menuID, 0) {}

CPTextFontsMenu::CPTextFontsMenu() : CPMenu(SInt16(250), 0)
{
    for (const PString& family : CPGetPlatform().availableFontFamilies())
        AppendItem(family, true, false, false);
}

void CPTextFontsMenu::CheckFont(ConstStr255Param family)
{
    UncheckAllItems();
    SInt16 item = 0;
    if (FindItemByText(family, item))
        CheckItem(item);
}

void CPTextFontsMenu::GetItemFont(SInt16 item, PString& family)
{
    family = PString();
    GetItemText(item, family);
}

CPTextSizesMenu::CPTextSizesMenu() : CPMenu(SInt16(251), 0)
{
    // The sizes the description lacks go in their place, so that each shows once in order.
    for (SInt16 size = 9; size <= 18; ++size) {
        SInt16 position = 1;
        bool present = false;
        for (SInt16 item = 1; item <= CountItems(); ++item) {
            SInt16 shown = GetItemSize(item);
            if (shown == size)
                present = true;
            if (shown < size)
                position = SInt16(item + 1);
        }
        if (!present)
            InsertItem(SInt16(GetItemOffset() + position), CPIntToString(size), true, false, false, false, false);
    }
}

void CPTextSizesMenu::CheckSize(SInt16 size)
{
    UncheckAllItems();
    SInt16 item = 0;
    if (FindItemByText(CPIntToString(size), item))
        CheckItem(item);
}

SInt16 CPTextSizesMenu::GetItemSize(SInt16 item)
{
    PString title;
    GetItemText(item, title);
    return title.IsEmpty() ? 12 : SInt16(CPStringToInt(title));
}

CPTextStylesMenu::CPTextStylesMenu() : CPMenu(SInt16(252), 0) {}
