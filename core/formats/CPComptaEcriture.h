// The plain records of the accounting exports: a ledger account, a journal entry and
// an operation with its VAT and analysis, with their starting values. Their field
// descriptors and file layouts belong to the exports.
#pragma once

#include <cstddef>

#include "core/CPDate.h"
#include "core/text/PString.h"

// A ledger account: its number (at most 14 characters) and title. 272 bytes.
struct CPComptaCompte {
    unsigned char number[15];
    unsigned char pad;
    Str255 title;

    CPComptaCompte();   // both texts empty
    CPComptaCompte(ConstStr255Param number, ConstStr255Param title);
};

static_assert(sizeof(CPComptaCompte) == 272 && alignof(CPComptaCompte) == 1);
static_assert(offsetof(CPComptaCompte, title) == 16);

// A journal entry: either a debit or a credit. 1424 bytes in native order.
struct CPComptaEcriture {
    CPDate reservedDate;             // set with the entry date
    UInt32 movement;                 // shared by the entries of one movement
    CPDate date;
    unsigned char journal[5];        // at most 4 characters
    CPComptaCompte account;
    Str255 label;
    double debit;
    double credit;
    unsigned char currency[4];       // at most 3 characters
    double euroAmount;
    unsigned char voucher[15];       // "No pièce", at most 14 characters
    unsigned char lettering[4];      // at most 3 characters
    CPComptaCompte centralising;
    CPComptaCompte auxiliary;
    CPComptaCompte analytic;

    // Both dates now, every text empty, every number 0.
    CPComptaEcriture();
    // The opposite entry: debit and credit exchanged, the euro amount negated.
    void Reverse();
};

static_assert(offsetof(CPComptaEcriture, movement) == 4);
static_assert(offsetof(CPComptaEcriture, date) == 8);
static_assert(offsetof(CPComptaEcriture, journal) == 12);
static_assert(offsetof(CPComptaEcriture, account) == 17);
static_assert(offsetof(CPComptaEcriture, label) == 289);
static_assert(offsetof(CPComptaEcriture, debit) == 552);
static_assert(offsetof(CPComptaEcriture, credit) == 560);
static_assert(offsetof(CPComptaEcriture, currency) == 568);
static_assert(offsetof(CPComptaEcriture, euroAmount) == 576);
static_assert(offsetof(CPComptaEcriture, voucher) == 584);
static_assert(offsetof(CPComptaEcriture, lettering) == 599);
static_assert(offsetof(CPComptaEcriture, centralising) == 603);
static_assert(offsetof(CPComptaEcriture, auxiliary) == 875);
static_assert(offsetof(CPComptaEcriture, analytic) == 1147);

// An operation as the accounting exports with VAT and analysis write it.
struct CPComptaOperation {
    CPDate firstDate;
    UInt32 number;
    CPDate operationDate;
    unsigned char journal[5];        // at most 4 characters
    Str255 label;
    unsigned char accountNumber[16]; // at most 15 characters
    Str255 accountLabel;
    double amount;                   // negative for an expense, positive for a receipt
    double vatAmount;
    double vatRate;
    Str255 vatCode;
    SInt16 professionalPercent;      // 0 to 100
    Str255 paymentMode;
    unsigned char reference[15];     // at most 14 characters
    unsigned char analyticCode[16];
    Str255 analyticLabel;
    unsigned char postCode[16];
    Str255 postLabel;
    UInt8 securities;
    CPDate secondDate;
    unsigned char clientID[36];      // at most 35 characters

    // The three dates now, the professional share 100 %, every other field empty or 0.
    CPComptaOperation();
};
