// A currency record as the tests add them to a group: its rate, base, name and symbol.
#pragma once

#include <string>

#include "core/text/PString.h"
#include "records/Devise.h"

inline Devise MakeDevise(double rate, double base, const std::string& name, const std::string& symbol)
{
    Devise d;
    Devise::Init(d);
    d.taux = rate;
    d.base = base;
    PString::FromUTF8(name).CopyTo(d.monnaie);
    PString::FromUTF8(symbol).CopyTo(d.symbol);
    return d;
}
