#include "cocoa/dialogs/CocoaDialogColorSelector.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

CocoaDialogColorSelector::Chooser& InstalledChooser()
{
    static CocoaDialogColorSelector::Chooser chooser;
    return chooser;
}

} // namespace

void CocoaDialogColorSelector::SetChooser(Chooser chooser)
{
    InstalledChooser() = std::move(chooser);
}

CocoaDialogColorSelector::CocoaDialogColorSelector(CocoaDialogController& controller, SInt32 index, SInt16 type,
                                                   QWidget* container, const Rect& position)
    : CocoaDialogItem(controller, index, type)
{
    auto* button = new QToolButton;
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SetView(button, container, position);
    ShowSwatch();
    connect(button, &QToolButton::clicked, this, [this, button] {
        std::optional<QColor> chosen;
        if (InstalledChooser())
            chosen = InstalledChooser()(mColor, button->window());
        else {
            const QColor picked = QColorDialog::getColor(mColor, button->window());
            if (picked.isValid())
                chosen = picked;
        }
        if (chosen && chosen->isValid()) {
            mColor = *chosen;
            ShowSwatch();
        }
    });
}

void CocoaDialogColorSelector::ShowSwatch()
{
    auto* button = qobject_cast<QToolButton*>(view());
    if (!button)
        return;
    const QSize size(std::max(8, button->width() - 8), std::max(8, button->height() - 8));
    QPixmap swatch(size);
    swatch.fill(mColor);
    QPainter painter(&swatch);
    painter.setPen(QColor(90, 90, 90));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    painter.end();
    button->setIconSize(size);
    button->setIcon(QIcon(swatch));
}

void CocoaDialogColorSelector::setColor(const RGBColor& color)
{
    mColor = QColor(QRgba64::fromRgba64(color.red, color.green, color.blue, 0xFFFF));
    ShowSwatch();
}

RGBColor CocoaDialogColorSelector::getColor()
{
    const QRgba64 c = mColor.rgba64();
    return RGBColor{c.red(), c.green(), c.blue()};
}
