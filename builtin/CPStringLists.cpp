#include "builtin/CPStringLists.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

struct StringList {
    int16_t id;
    std::initializer_list<const char*> items;
};

// Keep the lists in ascending id order. An entry the program does not use yet may be
// left as "" to keep the following indexes right.
const StringList kLists[] = {
    // Stock buttons.
    {257, {"Oui", "Non", "OK", "Annuler"}},
    // Generic error messages (the blank before '!' is a no-break space).
    {258, {"Une erreur est intervenue\u00A0!", "Une erreur de m\u00E9moire est intervenue\u00A0!"}},
    // Error alert parts.
    {262, {"", "", "Erreur : ", ", "}},
    // Edit menu and command texts.
    {271, {"Annuler"}},
};

const StringList* Find(int16_t id)
{
    auto it = std::lower_bound(std::begin(kLists), std::end(kLists), id,
                               [](const StringList& l, int16_t v) { return l.id < v; });
    return (it != std::end(kLists) && it->id == id) ? &*it : nullptr;
}

} // namespace

const char* CPBuiltinStringUTF8(int16_t listID, int16_t index)
{
    const StringList* list = Find(listID);
    if (!list || index < 1 || size_t(index) > list->items.size())
        return nullptr;
    return list->items.begin()[index - 1];
}

int16_t CPBuiltinStringCount(int16_t listID)
{
    const StringList* list = Find(listID);
    return list ? int16_t(list->items.size()) : 0;
}
