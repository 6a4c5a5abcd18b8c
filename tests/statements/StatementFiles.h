// Statement files of fifty records, whole or cut short, and bytes that are no text: what
// the readers must read whole or refuse whole.
#pragma once

#include <string>

// Fifty records of one euro in QIF, and in the dateOp layout with its title line.
inline std::string FiftyQIF()
{
    std::string out = "!Type:Bank\r\n";
    for (int i = 0; i < 50; ++i)
        out += "D" + std::to_string(1 + i % 28) + "/" + std::to_string(1 + i / 28) + "/2024\r\nT-1.00\r\nPCUT " +
               std::to_string(i) + "\r\n^\r\n";
    return out;
}

inline std::string FiftyDateOp()
{
    std::string out = "dateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance\r\n";
    for (int i = 0; i < 50; ++i) {
        const std::string date = std::to_string(1 + i % 28) + "/" + std::to_string(1 + i / 28) + "/2024";
        out += date + ";" + date + ";CUT " + std::to_string(i) + ";Divers;-1,00;0012345;COMPTE;" +
               std::to_string(1000 - i) + ",00\r\n";
    }
    return out;
}

// What a file gives once cut n bytes into the line of that label.
inline std::string CutInside(const std::string& whole, const std::string& label, size_t n)
{
    return whole.substr(0, whole.find(label) + n);
}

// The whole file with a NUL byte inside the line of that label, n bytes into it.
inline std::string WithNulInside(const std::string& whole, const std::string& label, size_t n)
{
    std::string out = whole;
    out.insert(out.find(label) + n, 1, '\0');
    return out;
}

// Bytes that are no text, as a damaged download holds them.
inline const std::string kBinary("\x00\xff\xfe\x01\x02\x80\x81\xc3(\x00\x00\x7f\xfe\xfd\x9c\x9d\x00\x00\x00\x00\xff\xff\xff"
                                 "\xff\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x00\x00\x00\x00\x00\x00",
                                 40);

// A QIF in UTF-8 with its byte-order mark: "Chèque 1234567", "Prélèvement ÉDF".
inline std::string QIFWithByteOrderMark()
{
    return
           "\xEF" "\xBB" "\xBF" "!Type:Bank\n"
           "D05/12/2026\n"
           "T-30,00\n"
           "PCh\xC3" "\xA8" "que 1234567\n"
           "^\n"
           "D06/12/2026\n"
           "T-12,50\n"
           "PPr\xC3" "\xA9" "l\xC3" "\xA8" "vement \xC3" "\x89" "DF\n"
           "^\n";
}
