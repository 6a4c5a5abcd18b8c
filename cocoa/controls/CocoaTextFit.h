// CocoaTextFit: texts whole where the platform's font is wider than the one the item
// rectangles were drawn for. A label or a button whose text needs more than its width
// grows to the right into free room of its parent (never over a sibling); where there
// is none its font is narrowed (semi-condensed, then condensed). Item rectangles are
// otherwise kept as they are.
#pragma once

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
