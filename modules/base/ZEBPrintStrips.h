// The header and footer strips a module prints on each of its pages: the title and
// today's date centred at the top, "Page n/N" centred at the bottom.
#pragma once

#include "core/text/PString.h"
#include "ui/CPGeometry.h"

class CPGraphicEnv;
class CPListWithHeaderView;
class CPPrintDoc;
class CPPrintPage;

// The page rectangle's top 21 points.
void ZEBPrintHeaderRect(const Rect& page, Rect& out);
// The page rectangle's bottom 20 points.
void ZEBPrintFooterRect(const Rect& page, Rect& out);
// What is left of the page between the two strips.
Rect ZEBPrintBodyRect(const Rect& page);

// The texts the strips show.
PString ZEBPrintHeaderText(ConstStr255Param title, ConstStr255Param subtitle);
PString ZEBPrintFooterText(SInt16 page, SInt16 pageCount);

// subtitle may be null.
void ZEBDrawPrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& strip,
                        ConstStr255Param title, ConstStr255Param subtitle);
void ZEBDrawPrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env, const Rect& strip);

// A list heading its own columns printed between the strips: its column titles above
// its lines, scaled down where the columns want more than the paper's width, on the
// side that prints them larger (the settings' own when alike or without a list).
SInt16 ZEBListPrintOrientation(CPListWithHeaderView* list, const Rect& upright, const Rect& turned);
void ZEBListPageCount(CPListWithHeaderView* list, const Rect& page, SInt16& across, SInt16& down, bool& acrossFirst);
bool ZEBDrawListPage(CPListWithHeaderView* list, CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv& env,
                     const Rect& rect, ConstStr255Param title);
