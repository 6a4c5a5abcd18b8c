#include "preferences/ZEBPrefsFormItems.h"

#include <algorithm>
#include <cstring>

CPFormViewStaticText* ZEBPrefsLabel(CPFormView* form, CPFormViewItemsArranger* parent, const char* utf8, UInt32 id,
                                    SInt16 x, SInt16 y, SInt16 width)
{
    PString text = ZEBPrefsText(utf8);
    if (width == kCPFormAtMargin)
        return new CPFormViewStaticText(form, parent, &text, id, x, y, width, kCPFormAtMargin, 12);
    // A width of its own: the text does not resize it.
    auto* label = new CPFormViewStaticText(form, parent, nullptr, id, x, y, width, kCPFormAtMargin, 12);
    label->SetTextAndFit(text, false);
    return label;
}

CPFormViewTextField* ZEBPrefsField(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 maxLength, UInt32 id,
                                   SInt16 x, SInt16 y, SInt16 width)
{
    auto* field = new CPFormViewTextField(form, parent, nullptr, id, x, y, width, kCPFormAtMargin, 12);
    field->SetMaxLength(UInt16(maxLength));
    return field;
}

CPFormViewButton* ZEBPrefsButton(CPFormView* form, CPFormViewItemsArranger* parent, const char* utf8, UInt32 id,
                                 SInt16 x, SInt16 y, SInt16 width)
{
    return new CPFormViewButton(form, parent, 0, ZEBPrefsText(utf8), id, x, y, width, kCPFormAtMargin, 12);
}

CPFormViewButton* ZEBPrefsCommandButton(CPFormView* form, CPFormViewItemsArranger* parent, CPCommandHandler* target,
                                        CPCommand command, const char* utf8, UInt32 id, SInt16 x, SInt16 y,
                                        SInt16 width)
{
    return new CPFormViewButton(form, parent, target, command, 0, ZEBPrefsText(utf8), id, x, y, width,
                                kCPFormAtMargin, 12);
}

PString ZEBPrefsRecordText(const unsigned char* text, SInt16 maxLength)
{
    return PString(text, maxLength);
}

void ZEBPrefsShowText(CPTextControl& field, const unsigned char* text, SInt16 maxLength)
{
    field.SetText(ZEBPrefsRecordText(text, maxLength), maxLength, false);
}

PString ZEBPrefsFieldText(CPTextControl& field, SInt16 maxLength)
{
    PString text;
    field.GetText(text, maxLength);
    return text;
}

void ZEBPrefsReadText(CPTextControl& field, unsigned char* out, SInt16 maxLength)
{
    PString text = ZEBPrefsFieldText(field, maxLength);
    const size_t n = std::min<size_t>(text.GetLength(), size_t(maxLength));
    out[0] = UInt8(n);
    std::memcpy(out + 1, text.Data() + 1, n);
}
