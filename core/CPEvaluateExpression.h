// The expression evaluator behind every number, amount and date field: numbers in
// the locale's form, + - * / ^, parentheses, function calls "NAME(a;b)" and unit
// suffixes ("12FRF"), with the functions of a provider chain. Each operator stands
// between two operands; only a sign may come before one ("-5", "2*-3"): an operator
// missing an operand ("150+*2", "150+", "*5") is error 3 at that operator, and so is a
// number's second decimal separator ("12,3,4" at the second ",").
#pragma once

#include "core/CPDate.h"
#include "core/CPFunctionsProvider.h"

// Error codes; the message of code n is item n of string list 266.
constexpr SInt16 kCPEvalErrorsStringList = 266;
enum : SInt16 {
    kCPEvalNoError = 0,
    kCPEvalMemoryError = 1,          // "Pas assez de mémoire !"
    kCPEvalStackFull = 2,            // a level holds nine operands at most
    kCPEvalBadCharacter = 3,
    kCPEvalCalculationError = 4,     // division by zero, result out of range
    kCPEvalParenthesisError = 5,
    kCPEvalUnknownFunction = 6,
    kCPEvalFunctionCallError = 7,    // a name not followed by "("
    kCPEvalTooManyArguments = 8,
    kCPEvalArgumentError = 9,
    kCPEvalBadArguments = 10,        // the function refused its arguments
};

// Operands one level of the expression may hold.
constexpr int kCPEvalMaxOperands = 9;

// Evaluates the whole text. True on success, with the result; otherwise the code and
// the characters at fault (1-based position in the text, length) are set and the
// result is left alone. The chain must not be null.
bool CPEvaluateExpression(ConstStr255Param expression, CPFunctionsProvider* chain, double& result,
                          SInt16& errorCode, SInt16& errorPosition, SInt16& errorLength);

// The message of an error code ("Fonction inconnue !").
PString CPEvaluationErrorMessage(SInt16 errorCode);
// The message and where the expression is wrong, for an alert: "Caractère incorrect !
// « * » en position 5.", or "… À la fin de la formule." when something is missing.
PString CPEvaluationErrorText(ConstStr255Param expression, SInt16 errorCode, SInt16 errorPosition,
                              SInt16 errorLength);

// A date criterion: a plain date text is read as a date; anything else is evaluated
// with the date functions (the result is a day number). Today when neither works.
CPDate CPEvaluateDateExpression(ConstStr255Param text);
