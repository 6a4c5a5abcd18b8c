// Function providers: the named functions that expressions may call. Providers are
// chained; one that does not know a name hands it to the next one.
#pragma once

#include "core/text/PString.h"

// Arguments of a function call: a count, then up to eight values.
constexpr SInt16 kCPMaxFunctionArguments = 8;

struct CPFunctionArguments {
    SInt16 count = 0;
    double values[kCPMaxFunctionArguments] = {};
};

// What a function picker shows: the name, the argument pattern and the help,
// each at most 31 characters.
struct CPFunctionInfo {
    Str31 name;
    Str31 pattern;
    Str31 help;
};

static_assert(sizeof(CPFunctionInfo) == 96);

class CPFunctionsProvider {
public:
    // A provider describing its functions itself.
    CPFunctionsProvider(CPFunctionsProvider* next, SInt16 count);
    // A provider whose functions are described by items first..last of a string list.
    CPFunctionsProvider(CPFunctionsProvider* next, SInt16 stringList, SInt16 firstItem,
                        SInt16 lastItem);
    virtual ~CPFunctionsProvider();

    CPFunctionsProvider(const CPFunctionsProvider&) = delete;
    CPFunctionsProvider& operator=(const CPFunctionsProvider&) = delete;

    // Own count plus the count of the rest of the chain.
    virtual SInt16 CountFunctions() const;
    // 1-based over the whole chain; cleared when the index is beyond it.
    virtual void GetFunctionInfo(SInt16 index, CPFunctionInfo& info) const;
    // True when this provider or a later one knows the name; accepted then tells
    // whether the function took the arguments. The base asks the next provider.
    virtual bool EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments,
                                  double& result, bool& accepted);

    CPFunctionsProvider* GetNext() const { return mNext; }
    void SetNext(CPFunctionsProvider* next) { mNext = next; }
    SInt16 GetOwnCount() const { return mCount; }

protected:
    CPFunctionsProvider* mNext;   // not owned
    SInt16 mCount;
    SInt16 mStringList;
    SInt16 mFirstItem;
    SInt16 mLastItem;
};

// ABS, MIN, MAX, ENT, ANNEE, MOIS, JOUR, TVA, HT.
class CPStandardFunctions : public CPFunctionsProvider {
public:
    explicit CPStandardFunctions(CPFunctionsProvider* next = nullptr);
    void GetFunctionInfo(SInt16 index, CPFunctionInfo& info) const override;
    bool EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments,
                          double& result, bool& accepted) override;
};

// Jour, Mois, An, Date, DebM, FinM, DebA, FinA. Dates are day numbers: days since
// 1 January 1904.
class CPStdDateFxDateFunctions : public CPFunctionsProvider {
public:
    explicit CPStdDateFxDateFunctions(CPFunctionsProvider* next = nullptr);
    bool EvaluateFunction(ConstStr255Param name, const CPFunctionArguments& arguments,
                          double& result, bool& accepted) override;
};

// The string list describing the standard and date functions.
constexpr SInt16 kCPFunctionsStringList = 264;

// Splits "name|pattern|help"; each part cut to 31 characters, a missing part empty.
void CPParseFunctionInfo(ConstStr255Param description, CPFunctionInfo& info);
// The name equals the part before the first "|" of the description, ignoring case
// and diacritics; a description without "|" is compared whole, exactly.
bool CPFunctionNameMatchesDescription(ConstStr255Param name, ConstStr255Param description);
bool CPFunctionNameMatches(ConstStr255Param name, SInt16 stringList, SInt16 item);
