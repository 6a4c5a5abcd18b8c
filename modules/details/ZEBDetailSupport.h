// What the account's and the group's detail modules share: the amounts' text, the
// choices of the notes and attachments pull-downs, and the label search of "Atteindre…"
// and "Suivant".
#pragma once

#include <functional>
#include <vector>

#include "core/text/PString.h"
#include "modules/list/actions/ZEBCompteListNoteActions.h"

class CPPopUpButton;
class ZEBCompte;

// With the open group's decimals and separator (2 and on without a group).
PString ZEBDetailAmountText(double value);
// The item chosen in a pull-down, which is cleared; 0 without one.
SInt32 ZEBTakePullDownChoice(CPPopUpButton* control);
// Notes: 1 shows, 2 removes. Attachments: 1 sets, 2 shows, 3 opens, 4 removes.
void ZEBRunDetailNoteChoice(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners, SInt32 item);
void ZEBRunDetailEnclosureChoice(ZEBCompte& account, const std::vector<ZEBNoteOwner>& owners, SInt32 item);
// The first line after start (from 0; -1 starts at the top), wrapping, whose label holds
// the text, case and accents aside; -1 for none.
SInt32 ZEBFindDetailLine(size_t count, const std::function<const PString&(size_t)>& labelOf, SInt32 start,
                         const PString& text);
// The text "Atteindre…" looks for, asked with the last one; false when cancelled.
bool ZEBAskDetailFindText(PString& text);
