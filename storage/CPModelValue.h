// CPModelValue: the value holder through which model-object properties travel. Reading
// a property puts its value in; writing takes the new value out.
//
// Kinds and what record fields give: 'bool' and 'pstr' fields travel as text, 'shrt'
// and 'long' as integers, 'num ' as numbers, 'date' as dates; names are texts, ids and
// indexes integers. Booleans and file specifications are for values that are no field
// (an account's open state, its file).
//
// The readers convert between kinds where the meaning is plain: an integer reads as a
// number and as its decimal text, a number as text with two decimals, a date as its
// short text, a boolean as "Oui"/"Non"; a text reads as an integer, a number or a date
// when it parses. A reader that cannot convert answers false and leaves its output.
#pragma once

#include "core/CPDate.h"
#include "core/files/CPFileSpec.h"
#include "core/text/PString.h"

class CPModelValue {
public:
    enum class Kind { None, Text, Integer, Number, Date, Boolean, File };

    CPModelValue() = default;
    static CPModelValue Text(ConstStr255Param text);
    static CPModelValue Integer(SInt64 value);
    static CPModelValue Number(double value);
    static CPModelValue Date(CPDate value);
    static CPModelValue Boolean(bool value);
    static CPModelValue File(const CPFileSpec& spec);

    Kind GetKind() const { return mKind; }
    bool IsNone() const { return mKind == Kind::None; }
    void Clear();

    void SetText(ConstStr255Param text);
    void SetInteger(SInt64 value);
    void SetNumber(double value);
    void SetDate(CPDate value);
    void SetBoolean(bool value);
    void SetFile(const CPFileSpec& spec);

    // Text of any kind but None (a file gives its path).
    bool GetText(PString& text) const;
    PString AsText() const;   // empty when there is no text form
    // Integer, Boolean (0/1), Date (its seconds), a Number without fraction, or a text
    // that is a whole decimal number.
    bool GetInteger(SInt64& value) const;
    // Number, Integer, or a text that parses as a number (the user's separators).
    bool GetNumber(double& value) const;
    // Date, or a text that parses as a date.
    bool GetDate(CPDate& value) const;
    // Boolean, Integer (not 0), or a text: "Non" and the empty text are false.
    bool GetBoolean(bool& value) const;
    bool GetFile(CPFileSpec& spec) const;

private:
    Kind mKind = Kind::None;
    PString mText;
    SInt64 mInteger = 0;
    double mNumber = 0;
    CPFileSpec mFile{};
};
