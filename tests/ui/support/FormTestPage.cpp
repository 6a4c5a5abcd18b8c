#include "tests/ui/support/FormTestPage.h"

#include <string>

namespace {
const PString* Text(const PString& text)
{
    return &text;
}

CPFormViewPlace Place(CPFormViewItemsArranger* parent, UInt8 kind, SInt16 x, SInt16 y, SInt16 w, SInt16 h)
{
    return CPResolveFormPlace(*parent, kind, x, y, w, h);
}
} // namespace

TestLabelItem::TestLabelItem(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param text, UInt32 id,
                             SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize)
    : TestLabelItem(form, parent, text, id, Place(parent, kCPFormStaticTextKind, x, y, width, height), autoresize)
{
}

TestLabelItem::TestLabelItem(CPFormView* form, CPFormViewItemsArranger* parent, ConstStr255Param text, UInt32 id,
                             const CPFormViewPlace& p, UInt32 autoresize)
    : CPStaticText(form, form, 0, form->GetWindow(), parent->GetContainer(), SInt32(id), p.left, p.top, p.width,
                   p.height, autoresize, Text(PString(text))),
      CPFormViewItem(form, parent, id, kCPFormStaticTextKind),
      placed(p)
{
    Placed(this, nullptr);
}

TestNumberItem::TestNumberItem(CPFormView* form, CPFormViewItemsArranger* parent, SInt32 min, SInt32 max, UInt32 id,
                               SInt16 x, SInt16 y, SInt16 width, SInt16 height, UInt32 autoresize)
    : TestNumberItem(form, parent, min, max, id, Place(parent, kCPFormTextFieldKind, x, y, width, height),
                     autoresize)
{
}

TestNumberItem::TestNumberItem(CPFormView* form, CPFormViewItemsArranger* parent, SInt32 min, SInt32 max, UInt32 id,
                               const CPFormViewPlace& p, UInt32 autoresize)
    : CPTextField(form, form, 0, form->GetWindow(), parent->GetContainer(), SInt32(id), p.left, p.top, p.width,
                  p.height, autoresize, nullptr, false, 255),
      CPFormViewItem(form, parent, id, kCPFormTextFieldKind),
      mMin(min),
      mMax(max)
{
    Placed(this, this);
    if (!form->GetFirstTextField())
        form->SetFirstTextField(this);
}

std::string TestNumberItem::Text()
{
    PString text;
    CPTextControl::GetText(text, 255);
    return text.ToStdString();
}

SInt32 TestNumberItem::GetNumber()
{
    return SInt32(std::strtol(Text().c_str(), nullptr, 10));
}

void TestNumberItem::SetNumber(SInt32 value)
{
    CPTextControl::SetText(PString(std::to_string(value).c_str()), -1, false);
}

void TestNumberItem::ClearModified() { mRemembered = Text(); }
bool TestNumberItem::IsModified() { return Text() != mRemembered; }

bool TestNumberItem::ValidateAll(PString& message)
{
    std::string text = Text();
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || value < mMin || value > mMax) {
        message = PString("Nombre hors limites");
        return false;
    }
    return true;
}

void TestNumberItem::TextChanged(ConstStr255Param text)
{
    CPTextField::TextChanged(text);
    GetForm()->DataChanged(GetForm(), this, 8);
}

TestPageForm::TestPageForm(PageSettings* s, CPCommandHandler* target, CPWindow* window, CPPaneContainer* container,
                           SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                           CPFormView* parentForm)
    : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm), settings(s)
{
    thousands = new CPFormViewCheckBox(this, this, PString::FromUTF8("Séparateur de milliers"), true, 1, -10, -13, 400, -10, 12);
    const char* texts[3] = {"Nombre de décimales par défaut", "Décimales des cours", "Décimales des quantités"};
    for (int i = 0; i < 3; ++i) {
        labels[i] = new TestLabelItem(this, this, PString::FromUTF8(texts[i]), UInt32(2 + 2 * i), -10, -14, -10, -10, 12);
        fields[i] = new TestNumberItem(this, this, 0, 4, UInt32(3 + 2 * i), 350, -15, 30, -10, 12);
    }
    ok = new CPFormViewButton(this, this, target, kCPFormOKCommand, 0, PString("OK"), 20, -15, -14, 120, -10, 12);
    cancel = new CPFormViewButton(this, this, target, kCPFormCancelCommand, 0, PString("Annuler"), 21, -16, -11, 120,
                                  -10, 12);
    defaults = new CPFormViewButton(this, this, target, kCPFormDefaultsCommand, 0, PString::FromUTF8("Par défaut"), 22, -16, -11,
                                    120, -10, 12);
    FitToItems(true);
}

void TestPageForm::ReadData()
{
    if (!settings)
        return;
    thousands->SetValue(settings->thousands ? 1 : 0);
    for (int i = 0; i < 3; ++i)
        fields[i]->SetNumber(settings->decimals[i]);
}

void TestPageForm::WriteData()
{
    ++writes;
    if (!settings)
        return;
    settings->thousands = thousands->GetValue() != 0;
    for (int i = 0; i < 3; ++i)
        settings->decimals[i] = fields[i]->GetNumber();
}

void TestPageForm::SetDefaultData()
{
    PageSettings defaults;
    thousands->SetValue(defaults.thousands ? 1 : 0);
    for (int i = 0; i < 3; ++i)
        fields[i]->SetNumber(defaults.decimals[i]);
}
