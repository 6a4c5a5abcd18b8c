// Text variables: names written between two delimiters in a text (« and », Mac Roman
// 199 and 200) and replaced by values when the text is used. Providers are chained;
// one that has no value for a name hands it to the next one. CPStandardVariables ends
// the chains: today's date, month and year, and questions put to the user.
#pragma once

#include "core/CPMemory.h"
#include "core/text/PString.h"
#include "core/text/VariablesInfos.h"

constexpr unsigned char kCPVariableOpen = 0xC7;       // «
constexpr unsigned char kCPVariableClose = 0xC8;      // »
constexpr unsigned char kCPVariableQuestion = 0xC0;   // ¿: the rest of the name is a question

class CPVariablesProvider {
public:
    // A provider describing its variables itself.
    CPVariablesProvider(CPVariablesProvider* next, SInt16 count);
    // A provider whose variables are items first..last of a string list.
    CPVariablesProvider(CPVariablesProvider* next, SInt16 stringList, SInt16 firstItem, SInt16 lastItem);
    virtual ~CPVariablesProvider();

    CPVariablesProvider(const CPVariablesProvider&) = delete;
    CPVariablesProvider& operator=(const CPVariablesProvider&) = delete;

    // Own count plus the count of the rest of the chain.
    virtual SInt16 CountVariables() const;
    // 1-based over the whole chain; cleared beyond it or without a list.
    virtual void GetVariableInfo(SInt16 index, VariablesInfos& info) const;
    // True with the value (at most 255 characters) when the name has one. mayAsk lets
    // a variable ask the user. The base asks the next provider.
    virtual bool GetValue(ConstStr255Param name, bool mayAsk, StringPtr value);

    CPVariablesProvider* GetNext() const { return mNext; }
    void SetNext(CPVariablesProvider* next) { mNext = next; }
    SInt16 GetOwnCount() const { return mCount; }

protected:
    CPVariablesProvider* mNext;   // not owned
    SInt16 mCount;
    SInt16 mStringList;
    SInt16 mFirstItem;
    SInt16 mLastItem;
};

// "Date", "Mois", "Année" of today, and "¿question" (asked when allowed; cancelling
// gives "¿"). Names compared exactly; no next provider is asked.
class CPStandardVariables : public CPVariablesProvider {
public:
    CPStandardVariables();
    bool GetValue(ConstStr255Param name, bool mayAsk, StringPtr value) override;
};

// The string list describing the standard variables.
constexpr SInt16 kCPStandardVariablesList = 265;

// The name equals the part of the list entry before its first "|", exactly (case and
// accents count); an entry without "|" is compared whole.
bool CPMatchListName(ConstStr255Param name, SInt16 stringList, SInt16 item);

// Replaces every name between open and close by its value. A name without a value
// (or an empty one) stays as written, delimiters included; a name still open at the
// end gets its close character. The result is cut at 255 characters.
void CPExpandVariables(StringPtr text, bool mayAsk, CPVariablesProvider* provider,
                       unsigned char open = kCPVariableOpen, unsigned char close = kCPVariableClose);

// The same walk over a handle's bytes into a new handle (the caller's), with no length
// limit; a name still open at the end of the bytes is dropped. A null handle gives an
// empty one.
Handle CPExpandVariablesInHandle(Handle text, bool mayAsk, CPVariablesProvider* provider,
                                 unsigned char open = kCPVariableOpen, unsigned char close = kCPVariableClose);
