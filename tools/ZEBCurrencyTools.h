// Developer tools around the currencies and the account store: two builders of a
// currency file from the rate table of a currency-converter page, the run of the
// currency web-access script, a timed read of an account and a check of the date
// builder. The addresses are the caller's; nothing is built in.
//
// The currency file: tab-separated lines ended by CR alone, "Nom", "Taux", "Base" first,
// then one line per currency: its name, its rate as the page gives them, and "1".
#pragma once

#include "core/text/PString.h"

class ZEBCompte;

// The page at the address, its second form filled and sent, the rows of the second
// table of the answer (after its first row); two save panels ("Analyse du fichier
// HTML", then "Fichier de devises :"). True when the currency file was written; a
// cancelled panel or a failed submission ends it without a file.
bool FetchCurrencyTableA(ConstStr255Param address);
// The page at the address, its first form filled and sent, the rows after the third of
// the answer's second table, line breaks taken out of names and rates.
bool FetchCurrencyTableB(ConstStr255Param address);
// Downloads "devises.txt" from the base address (https) and runs it as a web script.
// The runner's exceptions go to the caller.
void RunCurrencyScript(ConstStr255Param base);
// Reads every operation and sub-operation of the account and shows the time taken, in
// sixtieths of a second cut to 16 bits, as the number of an error alert "Test de
// vitesse". Answers the ticks.
UInt32 SpeedTest(ZEBCompte& account);
// Beeps once for each pair of different dates the date builder makes equal.
void DateSelfTest();
