#include "tests/ui/support/FieldsTestForm.h"

void NoticeForm::DataChanged(CPFormView* origin, CPFormViewItem* item, SInt16 code)
{
    notices.push_back({item, code});
    CPFormView::DataChanged(origin, item, code);
}

int NoticeForm::Count(SInt16 code, CPFormViewItem* item) const
{
    int n = 0;
    for (const Notice& notice : notices)
        n += notice.code == code && (!item || notice.item == item) ? 1 : 0;
    return n;
}

ShareSubForm::ShareSubForm(CPFormView* form, CPFormViewItemsArranger* parent, UInt32 id, SInt16 x, SInt16 y,
                           SInt16 width, SInt16 height, UInt32 autoresize)
    : CPFormViewSubForm(form, parent, id, x, y, width, height, autoresize)
{
    nested = new NoticeForm(form->GetWindow(), this, 0, 0, 0, -1, -1, 12, form);
    PString text = PString::FromUTF8("Part du foyer");
    label = new CPFormViewStaticText(nested, nested, &text, 1, -10, -13, 120, -10, 12);
    share = new CPFormViewPosOrNullNumField(nested, nested, 2, false, 50, 2, -12, -15, 80, -10, 12);
    AdoptNestedForm(*nested);
}

ShareSubForm::~ShareSubForm()
{
    CPFormView* form = nested;
    nested = nullptr;
    ReleaseNestedForm(form);
}

FieldsTestForm::FieldsTestForm(CPWindow* window, CPPaneContainer* container, SInt32 id, SInt32 left, SInt32 top,
                               SInt32 width, SInt32 height, UInt32 autoresize, CPFormView* parentForm)
    : NoticeForm(window, container, id, left, top, width, height, autoresize, parentForm)
{
    PString dateText = PString::FromUTF8("Date d'opération");
    PString countText = PString::FromUTF8("Nombre de parts");
    PString amountText = PString::FromUTF8("Montant");
    dateLabel = new CPFormViewStaticText(this, this, &dateText, 1, -10, -13, 130, -10, 12);
    date = new CPFormViewDateField(this, this, CPMakeDate(15, 2, 24), 2, 160, -15, 80, -10, 12);
    countLabel = new CPFormViewStaticText(this, this, &countText, 3, -10, -14, 130, -10, 12);
    count = new CPFormViewMinMaxLongField(this, this, 2, 0, 4, 4, 160, -15, 40, -10, 12);
    amountLabel = new CPFormViewStaticText(this, this, &amountText, 5, -10, -14, 130, -10, 12);
    amount = new CPFormViewMinMaxNumField(this, this, 2, false, 3, 1, 5, 6, 160, -15, 80, -10, 12);
    box = new CPFormViewBox(this, this, PString::FromUTF8("Répartition"), 7, -10, -12, 300, 80, 12);
    sub = new ShareSubForm(this, box, 8, -10, -13, 260, 40, 12);
    FitToItems(true);
}
