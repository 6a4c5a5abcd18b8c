#include "tests/ui/support/FormTestPage.h"

TestPageForm::TestPageForm(PageSettings* s, CPCommandHandler* target, CPWindow* window, CPPaneContainer* container,
                           SInt32 id, SInt32 left, SInt32 top, SInt32 width, SInt32 height, UInt32 autoresize,
                           CPFormView* parentForm)
    : CPFormView(window, container, id, left, top, width, height, autoresize, parentForm), settings(s)
{
    thousands = new CPFormViewCheckBox(this, this, PString::FromUTF8("Séparateur de milliers"), true, 1, -10, -13, 400, -10, 12);
    const char* texts[3] = {"Nombre de décimales par défaut", "Décimales des cours", "Décimales des quantités"};
    for (int i = 0; i < 3; ++i) {
        PString text = PString::FromUTF8(texts[i]);
        placed[i] = CPResolveFormPlace(*this, kCPFormStaticTextKind, -10, -14, -10, -10);
        const CPFormViewPlace& p = placed[i];
        labels[i] = new CPFormViewStaticText(this, this, &text, UInt32(2 + 2 * i), p.left, p.top, p.width, p.height, 12);
        fields[i] = new CPFormViewMinMaxLongField(this, this, 0, 0, 4, UInt32(3 + 2 * i), 350, -15, 30, -10, 12);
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
        fields[i]->SetValue(settings->decimals[i]);
}

void TestPageForm::WriteData()
{
    ++writes;
    if (!settings)
        return;
    settings->thousands = thousands->GetValue() != 0;
    for (int i = 0; i < 3; ++i)
        settings->decimals[i] = fields[i]->GetValue();
}

void TestPageForm::SetDefaultData()
{
    PageSettings defaults;
    thousands->SetValue(defaults.thousands ? 1 : 0);
    for (int i = 0; i < 3; ++i)
        fields[i]->SetValue(defaults.decimals[i]);
}
