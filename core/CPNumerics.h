// Compound interest and annuity factors, as the classic numerics library offers them
// for loan and investment computations.
#pragma once

// (1 + rate) ^ periods.
double compound(double rate, double periods);

// Present value of an annuity of 1 per period: (1 - (1 + rate) ^ -periods) / rate;
// periods itself when the rate is 0. Not a number for a rate of -1 or below.
double annuity(double rate, double periods);
