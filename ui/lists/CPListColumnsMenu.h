// The saved column sets of a list's display menu: CPFillListColumnsMenu adds the
// section ("Présentation d'origine", then the saved sets of up to two column-set
// resource sets), CPHandleListColumnsMenu applies the chosen entry, replaces a saved
// set by the current columns (option key) or opens the editor of the saved sets, which
// the dialogs layer installs (CPSetEditListHeaderColumns).
#pragma once

#include "core/text/PString.h"
#include "ui/CPGeometry.h"

class CPListHeader;
class CPMenu;
class CPResourceSet;

void CPFillListColumnsMenu(CPMenu& menu, CPResourceSet* setA, CPResourceSet* setB);

// index counts from the section's first separator (1). True when the columns changed:
// outDefault tells that the default presentation was chosen (the caller then calls
// RemoveAllColumns, else ColumnsChanged). A saved set that cannot be read leaves the
// columns as they were and answers false.
bool CPHandleListColumnsMenu(CPListHeader& header, CPResourceSet* setA, CPResourceSet* setB, SInt16 index,
                             ConstStr255Param initialName, bool& outDefault, Point& dialogPosition);

// CPHandleListColumnsMenu for a display menu's pick, the header then rebuilt (the
// default presentation) or told its columns changed.
void CPApplyListColumnsMenuChoice(CPListHeader& header, CPResourceSet* setA, CPResourceSet* setB, SInt16 index);

// The editor of the saved sets of one resource set: true when the user chose one,
// with its 1-based position in the set.
using CPEditListHeaderColumnsProc = bool (*)(CPListHeader& header, CPResourceSet& set, ConstStr255Param initialName,
                                             SInt16& outPosition, Point& dialogPosition);
void CPSetEditListHeaderColumns(CPEditListHeaderColumnsProc proc);
// Through the installed editor; false without one.
bool CPEditListHeaderColumns(CPListHeader& header, CPResourceSet& set, ConstStr255Param initialName,
                             SInt16& outPosition, Point& dialogPosition);
