// The QIF files of the benchmarks: count bank transactions in "Paiement carte n",
// every tenth with two splits adding up to its amount, as the import takes them.
#pragma once

#include <string>

namespace bench {

inline std::string MakeQIF(int count, int first = 0)
{
    std::string text = "!Type:Bank\r\n";
    for (int i = first; i < first + count; ++i) {
        const int day = 1 + i % 28;
        const int month = 1 + (i / 28) % 12;
        const int euros = 10 + i % 900;
        text += "D" + std::to_string(day) + "/" + std::to_string(month) + "/2023\r\n";
        text += "T-" + std::to_string(euros) + ",25\r\n";
        text += "PPaiement carte " + std::to_string(i) + "\r\n";
        text += "MMagasin du centre\r\n";
        text += "LAlimentation\r\n";
        if (i % 10 == 0)
            text += "SAlimentation\r\n$-5,25\r\nSLoisirs\r\n$-" + std::to_string(euros - 5) + ",00\r\n";
        text += "^\r\n";
    }
    return text;
}

} // namespace bench
