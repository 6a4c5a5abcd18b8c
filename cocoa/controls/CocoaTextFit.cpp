#include "cocoa/controls/CocoaTextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolButton>
#include <QVariant>

#include "cocoa/CocoaPlatform.h"
#include "cocoa/CocoaWindowController_.h"

namespace {

int WidestLine(const QFontMetrics& metrics, const QString& text)
{
    int width = 0;
    for (const QString& line : text.split(u'\n'))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

QString Shown(QString text)
{
    return text.remove(QRegularExpression("&(?!&)"));
}

int NeededWith(const QWidget* widget, const QFont& font)
{
    const QFontMetrics metrics(font);
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
            return 0;
        const QString text = label->buddy() ? Shown(label->text()) : label->text();
        const QMargins margins = label->contentsMargins();
        return WidestLine(metrics, text) + margins.left() + margins.right() + 2 * label->margin();
    }
    auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (!button || qobject_cast<const QToolButton*>(widget) || button->text().isEmpty())
        return 0;
    const int text = WidestLine(metrics, Shown(button->text()));
    if (qobject_cast<const QPushButton*>(widget))
        return text + 8 + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    // A check box or a radio button: its hint is the indicator, its spacing and the text
    // in the widget's own font; the text part follows the font asked.
    const int own = WidestLine(button->fontMetrics(), Shown(button->text()));
    return button->sizeHint().width() - own + text;
}

bool Fits(const QWidget* widget)
{
    const int needed = NeededWith(widget, widget->font());
    return needed == 0 || needed <= widget->width();
}

// The frame grown to the right by extra, when it stays in the parent and meets no
// visible sibling.
bool RoomToTheRight(QWidget* widget, int extra, QRect& grown)
{
    QWidget* parent = widget->parentWidget();
    if (!parent)
        return false;
    grown = widget->geometry().adjusted(0, 0, extra, 0);
    if (grown.right() >= parent->width())
        return false;
    const QRect added(widget->geometry().right() + 1, grown.top(), extra, grown.height());
    for (QObject* child : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling == widget || sibling->isWindow() || sibling->isHidden())
            continue;
        if (sibling->geometry().intersects(added))
            return false;
    }
    return true;
}

void Fit(QWidget* widget)
{
    if (Fits(widget))
        return;
    QRect grown;
    if (RoomToTheRight(widget, NeededWith(widget, widget->font()) - widget->width(), grown)) {
        widget->setGeometry(grown);
        return;
    }
    for (int stretch : {int(QFont::SemiCondensed), int(QFont::Condensed)}) {
        QFont narrow = widget->font();
        narrow.setStretch(stretch);
        const int needed = NeededWith(widget, narrow);
        if (needed <= widget->width() || RoomToTheRight(widget, needed - widget->width(), grown)) {
            widget->setFont(narrow);
            if (needed > widget->width())
                widget->setGeometry(grown);
            return;
        }
    }
}

} // namespace

int CocoaTextWidthNeeded(const QWidget* widget)
{
    return widget ? NeededWith(widget, widget->font()) : 0;
}

namespace {

// The part of the widget's frame its parent shows: clipped by the parent, and ending
// where a later sibling drawn over it (a field beside its label) begins.
QSize VisibleSize(const QWidget* widget)
{
    QSize size = widget->size();
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return size;
    int width = std::min(size.width(), parent->width() - widget->x());
    const QRect frame = widget->geometry();
    bool later = false;
    for (const QObject* child : parent->children()) {
        if (child == widget) {
            later = true;
            continue;
        }
        auto* sibling = qobject_cast<const QWidget*>(child);
        if (!later || !sibling || sibling->isWindow() || sibling->isHidden())
            continue;
        const QRect other = sibling->geometry();
        if (other.intersects(frame) && other.x() > frame.x())
            width = std::min(width, other.x() - frame.x());
    }
    size.setWidth(std::max(0, width));
    return size;
}

bool FitsFrame(const QWidget* widget, const QFont& font)
{
    const QSize room = VisibleSize(widget);
    const QFontMetrics metrics(font);
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() || Qt::mightBeRichText(label->text()))
            return true;
        const QMargins margins = label->contentsMargins();
        const int width = room.width() - margins.left() - margins.right() - 2 * label->margin();
        if (!label->wordWrap())
            return NeededWith(widget, font) <= room.width() && metrics.height() <= room.height();
        const QRect needed = metrics.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20),
                                                  Qt::TextWordWrap | int(label->alignment()), label->text());
        return needed.height() + margins.top() + margins.bottom() + 2 * label->margin() <= room.height();
    }
    const int needed = NeededWith(widget, font);
    return needed == 0 || needed <= room.width();
}

// The font the widget had before it was first fitted: each fit starts again from it, so
// a shorter text gets its whole size back.
constexpr const char* kUnfittedFont = "cpUnfittedFont";

void ShrinkToFrame(QWidget* widget)
{
    QVariant unfitted = widget->property(kUnfittedFont);
    QFont font = unfitted.isValid() ? unfitted.value<QFont>() : widget->font();
    if (FitsFrame(widget, font)) {
        if (unfitted.isValid())
            widget->setFont(font);
        return;
    }
    if (!unfitted.isValid())
        widget->setProperty(kUnfittedFont, font);
    for (int stretch : {int(QFont::SemiCondensed), int(QFont::Condensed)}) {
        font.setStretch(stretch);
        if (FitsFrame(widget, font)) {
            widget->setFont(font);
            return;
        }
    }
    font.setStretch(QFont::Unstretched);
    const double start = font.pointSizeF();
    if (start <= 0)
        return;
    for (double size = start - 0.5; size >= start * 0.6; size -= 0.5) {
        font.setPointSizeF(size);
        if (FitsFrame(widget, font))
            break;
    }
    widget->setFont(font);
}

} // namespace

void CocoaShrinkTextsToFrames(QWidget* root)
{
    if (!root)
        return;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget))
            ShrinkToFrame(widget);
}

void CocoaFitTexts(QWidget* root)
{
    if (!root)
        return;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget))
            Fit(widget);
}

void CocoaPlatform::fitTextsInFrames(CPWindowPeer& window)
{
    if (auto* controller = dynamic_cast<CocoaWindowController_*>(&window))
        CocoaShrinkTextsToFrames(controller->window());
}

int CocoaHeaderTitleWidthNeeded(const QHeaderView* header, int logical, const QFont& font)
{
    if (!header || !header->model())
        return 0;
    const QString title = header->model()->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
    if (title.isEmpty())
        return 0;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int needed = WidestLine(QFontMetrics(font), title) + 2 * margin;
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
        needed += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
    return needed;
}

QFont CocoaFontToFit(QFont font, const std::function<bool(const QFont&)>& fits)
{
    if (fits(font))
        return font;
    for (int stretch : {int(QFont::SemiCondensed), int(QFont::Condensed)}) {
        font.setStretch(stretch);
        if (fits(font))
            return font;
    }
    const double start = font.pointSizeF();
    if (start <= 0)
        return font;
    for (double size = start - 0.5; size >= start * 0.6; size -= 0.5) {
        font.setPointSizeF(size);
        if (fits(font))
            break;
    }
    return font;
}

QFont CocoaHeaderTitleFont(const QHeaderView* header, int logical)
{
    QFont font = header ? header->font() : QFont();
    if (!header)
        return font;
    const int room = header->sectionSize(logical);
    if (room <= 0)
        return font;
    return CocoaFontToFit(font, [&](const QFont& f) { return CocoaHeaderTitleWidthNeeded(header, logical, f) <= room; });
}

int CocoaWindowTitleWidthNeeded(const QWidget* window)
{
    if (!window || window->windowTitle().isEmpty())
        return 0;
    // The desktops' title bars: a bold title between the bar's margins and its buttons.
    constexpr int kBarRoom = 110;
    QFont font = window->font();
    font.setBold(true);
    return WidestLine(QFontMetrics(font), window->windowTitle()) + kBarRoom;
}

void CocoaFitWindowToTitle(QWidget* window)
{
    const int needed = CocoaWindowTitleWidthNeeded(window);
    if (!window || needed <= window->width())
        return;
    const int extra = needed - window->width();
    for (QObject* child : window->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            widget->move(widget->x() + extra / 2, widget->y());
    window->setGeometry(window->x() - extra / 2, window->y(), needed, window->height());
}
