#include "records/ListDataItem.h"

bool ListDataItem::IsSame(const ListDataItem& a, const ListDataItem& b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case kListDataOperationRow:
        return a.data.sousOp.op == b.data.sousOp.op;
    case kListDataOperation:
    case kListDataSousOperation:
    case kListDataGroup:
        return a.data.op.op == b.data.op.op;
    default:
        return false;
    }
}

void ListDataItem::ToFormat(ListDataItem& item, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        Swap(item);
}

void ListDataItem::FromFormat(ListDataItem& item, const CPDataEncoding& context)
{
    if (CPDataEncoding::NeedsSwap(context))
        Swap(item);
}

void ListDataItem::Swap(ListDataItem& item)
{
    switch (item.type) {
    case kListDataOperation:
    case kListDataGroup:
        item.data.op.op = CPSwap(item.data.op.op);
        break;
    case kListDataSousOperation:
    case kListDataOperationRow:
        item.data.sousOp.sousOp = CPSwap(item.data.sousOp.sousOp);
        item.data.sousOp.op = CPSwap(item.data.sousOp.op);
        break;
    default:
        break;
    }
}
