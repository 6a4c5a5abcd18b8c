// CocoaTextFit: texts whole where the platform's font is wider than the one the item
// rectangles were drawn for. A label or a button whose text needs more than its width
// grows to the right into free room of its parent (never over a sibling); where there
// is none its font is narrowed (semi-condensed, then condensed). Item rectangles are
// otherwise kept as they are.
#pragma once

#include <functional>

#include <QFont>

class QHeaderView;
class QWidget;

// The width a label's or a button's text needs with its font (0 for other widgets and
// for word-wrapped labels).
int CocoaTextWidthNeeded(const QWidget* widget);
// Fits every label and button under root (done before a dialog shows).
void CocoaFitTexts(QWidget* root);
// Keeps every label and button under root inside its frame, clipped by its parent,
// without moving it: a font that does not fit is narrowed, then made smaller step by
// step (to 60 % of its size at the least). Wrapped labels fit their height.
void CocoaShrinkTextsToFrames(QWidget* root);

// The width a header section's title needs with that font: the text, the style's margin
// on both sides, and the sort indicator when the section shows it.
int CocoaHeaderTitleWidthNeeded(const QHeaderView* header, int logical, const QFont& font);
// The font that fits: font itself when it does, else narrowed (semi-condensed, then
// condensed), then made smaller step by step (to 60 % of its size at the least).
QFont CocoaFontToFit(QFont font, const std::function<bool(const QFont&)>& fits);
// The font that holds the section's title within the section (CocoaFontToFit).
QFont CocoaHeaderTitleFont(const QHeaderView* header, int logical);

// The width a window needs for its title bar to show its title whole: the title in the
// title bar's bold font and the room of the bar's buttons.
int CocoaWindowTitleWidthNeeded(const QWidget* window);
// A window narrower than its title is widened to hold it, its contents kept centred.
void CocoaFitWindowToTitle(QWidget* window);
