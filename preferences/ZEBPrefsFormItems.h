// What the preference sections share to build and fill their items: labels and text
// fields placed with the arranger's codes (autoresize 12, the kind's height), and the
// record texts shown and read back within a field's maximum length.
#pragma once

#include "core/text/PString.h"
#include "ui/forms/CPFormViewButton.h"
#include "ui/forms/CPFormViewTextField.h"

inline PString ZEBPrefsText(const char* utf8) { return PString::FromUTF8(utf8); }

// A static text of that width (-10: sized to its text).
CPFormViewStaticText* ZEBPrefsLabel(CPFormView* form, CPFormViewItemsArranger* parent, const char* utf8, UInt32 id,
                                    SInt16 x, SInt16 y, SInt16 width);
// A text field that takes at most maxLength characters.
CPFormViewTextField* ZEBPrefsField(CPFormView* form, CPFormViewItemsArranger* parent, SInt16 maxLength, UInt32 id,
                                   SInt16 x, SInt16 y, SInt16 width);
// A push button without command: a press reaches the form's DataChanged.
CPFormViewButton* ZEBPrefsButton(CPFormView* form, CPFormViewItemsArranger* parent, const char* utf8, UInt32 id,
                                 SInt16 x, SInt16 y, SInt16 width);
// A push button sending its command to the target.
CPFormViewButton* ZEBPrefsCommandButton(CPFormView* form, CPFormViewItemsArranger* parent, CPCommandHandler* target,
                                        CPCommand command, const char* utf8, UInt32 id, SInt16 x, SInt16 y,
                                        SInt16 width);

// A record text (length byte first) shown cut to maxLength: a stored length beyond the
// field's room is not trusted.
void ZEBPrefsShowText(CPTextControl& field, const unsigned char* text, SInt16 maxLength);
// The field's text cut to maxLength into a record text of that room.
void ZEBPrefsReadText(CPTextControl& field, unsigned char* out, SInt16 maxLength);
PString ZEBPrefsFieldText(CPTextControl& field, SInt16 maxLength);
// A record text cut to maxLength.
PString ZEBPrefsRecordText(const unsigned char* text, SInt16 maxLength);
