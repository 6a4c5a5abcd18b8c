// For a failure's message: the lines only one of two texts has, each once per extra copy.
#pragma once

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

inline std::string LineDifference(const std::string& seen, const std::string& expected,
                                  const std::string& seenOnly = "    found:    ",
                                  const std::string& expectedOnly = "    expected: ")
{
    auto lines = [](const std::string& text) {
        std::multiset<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.insert(line);
        return out;
    };
    const std::multiset<std::string> a = lines(seen), b = lines(expected);
    std::vector<std::string> more, fewer;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(more));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(fewer));
    std::string out;
    for (const std::string& line : more)
        out += seenOnly + line + "\n";
    for (const std::string& line : fewer)
        out += expectedOnly + line + "\n";
    return out;
}
