// CocoaDialogColorSelector: a dialog's colour well (type 22), a QToolButton showing the
// colour as a swatch; a click opens the colour chooser (QColorDialog, or the chooser a
// test installs). A change of colour is not reported: the handler reads it.
#pragma once

#include <functional>
#include <optional>

#include <QColor>

#include "cocoa/dialogs/CocoaDialogItem.h"

class CocoaDialogColorSelector : public CocoaDialogItem {
    Q_OBJECT
public:
    using Chooser = std::function<std::optional<QColor>(const QColor& current, QWidget* parent)>;

    CocoaDialogColorSelector(CocoaDialogController& controller, SInt32 index, SInt16 type, QWidget* container,
                             const Rect& position);
    void setColor(const RGBColor& color) override;
    RGBColor getColor() override;
    QColor color() const { return mColor; }
    // None restores QColorDialog.
    static void SetChooser(Chooser chooser);

private:
    void ShowSwatch();
    QColor mColor{Qt::black};
};
