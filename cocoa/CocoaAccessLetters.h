// Access letters (the underlined letter Alt types) for a set of titles shown together: a
// menu's items, the bar's menus, a dialog's buttons and boxes.
#pragma once

#include <QStringList>

// The titles shown with their access letters: each its own letter where the titles allow
// it, the first free one of its text, left to right; an earlier title gives up its letter
// for another of its own when a later one has no other. A title left without a letter has
// every letter of its text given to others. Only ASCII letters and digits are given; an
// "&" of a title is shown as it stands.
QStringList CocoaWithAccessLetters(const QStringList& plains);
