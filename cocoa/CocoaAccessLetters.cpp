#include "cocoa/CocoaAccessLetters.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "cocoa/CocoaStrings.h"

QStringList CocoaWithAccessLetters(const QStringList& plains)
{
    // Letters typed with Alt on any keyboard: ASCII letters and digits only.
    auto typed = [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); };
    const qsizetype n = plains.size();
    // Each title's letters in the order of its text, once each, with their place.
    std::vector<std::vector<std::pair<char, qsizetype>>> letters(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        for (qsizetype at = 0; at < plains[i].size(); ++at) {
            const QChar c = plains[i][at];
            if (!typed(c))
                continue;
            const char key = char(c.toLower().unicode());
            auto& own = letters[size_t(i)];
            if (std::none_of(own.begin(), own.end(), [key](const auto& l) { return l.first == key; }))
                own.emplace_back(key, at);
        }
    std::array<qsizetype, 128> owner;
    owner.fill(-1);
    std::vector<qsizetype> chosen(static_cast<size_t>(n), -1);   // the place of each title's letter
    std::array<bool, 128> seen{};
    // A free letter of title i, else one whose owner can move to another (a path of moves
    // that ends at a free letter).
    std::function<bool(qsizetype)> place = [&](qsizetype i) {
        for (const auto& [key, at] : letters[size_t(i)])
            if (owner[size_t(key)] < 0) {
                owner[size_t(key)] = i;
                chosen[size_t(i)] = at;
                return true;
            }
        for (const auto& [key, at] : letters[size_t(i)]) {
            if (seen[size_t(key)])
                continue;
            seen[size_t(key)] = true;
            if (place(owner[size_t(key)])) {
                owner[size_t(key)] = i;
                chosen[size_t(i)] = at;
                return true;
            }
        }
        return false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        seen.fill(false);
        place(i);
    }
    QStringList shown;
    for (qsizetype i = 0; i < n; ++i) {
        const QString& plain = plains[i];
        const qsizetype at = chosen[size_t(i)];
        shown << (at < 0 ? CocoaControlText(plain)
                         : CocoaControlText(plain.left(at)) + u'&' + CocoaControlText(plain.mid(at)));
    }
    return shown;
}
