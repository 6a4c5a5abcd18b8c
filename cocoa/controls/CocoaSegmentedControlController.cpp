#include "cocoa/controls/CocoaSegmentedControlController.h"

#include <QApplication>

#include <algorithm>
#include <cstdint>

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHashFunctions>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaImages.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaMeasuredSizes.h"
#include "ui/controls/CPSegmentedControl.h"

namespace {
// The labels' font at the top of a view, made once.
const QFont& TopOfViewFont()
{
    static const QFont font = [] {
        QFont bold("Helvetica", 13);
        bold.setBold(true);
        return bold;
    }();
    return font;
}
}  // namespace

CocoaSegmentButton::CocoaSegmentButton(bool topOfView, QWidget* parent) : QToolButton(parent), mTopOfView(topOfView)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (topOfView)
        setFont(TopOfViewFont());
}

void CocoaSegmentButton::paintEvent(QPaintEvent* event)
{
    if (!mTopOfView) {
        QToolButton::paintEvent(event);
        return;
    }
    QPainter p(this);
    QRect b = rect();
    auto draw = [&](const char* name, const QRect& r) {
        QImage image = CocoaFindImage(QString::fromLatin1(name));
        if (!image.isNull())
            p.drawImage(r, image);
    };
    if (isChecked() || isDown()) {
        draw("topOfViewSegmentedControl_pushed.png", b);
        draw("topOfViewSegmentedControl_pushedarrow.png", QRect(b.right() - 13, b.top(), 14, b.height()));
    } else {
        draw("topOfViewSegmentedControl_back.png", b);
        draw("topOfViewSegmentedControl_left.png", QRect(b.left(), b.top(), 2, b.height()));
        draw("topOfViewSegmentedControl_right.png", QRect(b.right() - 1, b.top(), 2, b.height()));
    }
    if (!icon().isNull()) {
        QSize s = iconSize();
        icon().paint(&p, QRect(b.center() - QPoint(s.width() / 2, s.height() / 2), s));
    } else {
        // The pushed segment's arrow keeps its place right of the label.
        const QRect room = isChecked() || isDown() ? b.adjusted(0, 0, -kPushedArrowRoom, 0) : b;
        p.setFont(font());
        p.setPen(Qt::white);
        p.drawText(room.translated(0, 1), Qt::AlignCenter, text());
    }
}

namespace {
// The width of a label in a font, measured once: pages make the same segments again and
// again.
int LabelWidth(const QFont& font, const QString& text)
{
    struct Key {
        QFont font;
        QString text;
        bool operator==(const Key& other) const { return text == other.text && font == other.font; }
    };
    struct Hash {
        size_t operator()(const Key& key) const { return qHashMulti(0, key.font, key.text); }
    };
    static CocoaMeasuredSizes<Key, int, Hash> measured;
    return measured.Get(Key{font, text}, [&] { return QFontMetrics(font).horizontalAdvance(text); });
}

// A button's size hint, measured once for what it follows: its font, text, icon size,
// tool button style, whether it has an icon, its style and its screen's resolution.
// Style sheets follow more (the button's state, its parents): measured each time.
QSize MeasuredSizeHint(const QToolButton& button)
{
    button.ensurePolished();
    const QStyle* style = button.style();
    if (style->inherits("QStyleSheetStyle"))
        return button.sizeHint();
    struct Key {
        QFont font;
        QString text;
        QSize iconSize;
        int toolButtonStyle;
        bool hasIcon;
        const QStyle* style;
        const QMetaObject* styleClass;
        int dpi;
        bool operator==(const Key& other) const
        {
            return text == other.text && iconSize == other.iconSize && toolButtonStyle == other.toolButtonStyle &&
                   hasIcon == other.hasIcon && style == other.style && styleClass == other.styleClass &&
                   dpi == other.dpi && font == other.font;
        }
    };
    struct Hash {
        size_t operator()(const Key& key) const
        {
            return qHashMulti(0, key.font, key.text, key.iconSize.width(), key.iconSize.height(),
                              key.toolButtonStyle, key.hasIcon, key.style, key.dpi);
        }
    };
    static CocoaMeasuredSizes<Key, QSize, Hash> measured;
    Key key{button.font(), button.text(), button.iconSize(), int(button.toolButtonStyle()), !button.icon().isNull(),
            style, style->metaObject(), button.logicalDpiY()};
    return measured.Get(std::move(key), [&] { return button.sizeHint(); });
}
}  // namespace

int CocoaSegmentButton::NeededWidth() const
{
    if (!mTopOfView)
        return MeasuredSizeHint(*this).width();
    if (!icon().isNull())
        return iconSize().width() + 12;
    return LabelWidth(font(), text()) + kPushedArrowRoom + 12;
}

CocoaSegmentedControlController::CocoaSegmentedControlController(CPControl* control, SInt16 selectionMode,
                                                                 SInt16 style, const Rect& frame)
    : CocoaControlController(control, new QWidget), mMode(selectionMode), mTopOfView(style == 1)
{
    widget()->setGeometry(CocoaToQRect(frame));
    mGroup = new QButtonGroup(widget());
    // Other modes keep the default: one at a time.
    mGroup->setExclusive(mMode != 0 && mMode != 2);
    QPointer<CocoaSegmentedControlController> self(this);
    connect(mGroup, &QButtonGroup::idClicked, this, [self](int id) {
        if (self)
            self->handleAction(id);
    });
}

bool CocoaSegmentedControlController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget()) {
        switch (event->type()) {
        case QEvent::Resize:
            LayoutLater();
            break;
        // Before the control shows and before it is drawn (grab() and render() too): its
        // segments are drawn after it.
        case QEvent::Show:
            // Shown afresh (a strip a page takes again), Tab reaches every segment again:
            // the group's focus keeps only the focused one for Tab while it has the keys.
            if (!widget()->isAncestorOf(QApplication::focusWidget()))
                for (QToolButton* segment : mSegments)
                    if (segment)
                        segment->setFocusPolicy(Qt::TabFocus);
            LayoutIfPending();
            break;
        case QEvent::Paint:
        case QEvent::LayoutRequest:
            LayoutIfPending();
            break;
        default:
            break;
        }
    }
    return CocoaControlController::eventFilter(watched, event);
}

QToolButton* CocoaSegmentedControlController::At(int index) const
{
    return index >= 0 && index < int(mSegments.size()) ? mSegments[size_t(index)].data() : nullptr;
}

QToolButton* CocoaSegmentedControlController::segment(int index)
{
    LayoutIfPending();
    return At(index);
}

QToolButton* CocoaSegmentedControlController::Add(SInt32 command)
{
    auto* button = new CocoaSegmentButton(mTopOfView, widget());
    // Tab reaches each segment; a click leaves the keyboard where it is.
    button->setFocusPolicy(Qt::TabFocus);
    button->setCheckable(mMode != 0);
    mGroup->addButton(button, int(mSegments.size()));
    mSegments.emplace_back(button);
    mCommands.push_back(command);
    // Placed before it shows (Layout gives its width): shown unsized, it would be
    // measured to fit for nothing.
    button->setGeometry(0, 0, 1, std::max(1, widget()->height()));
    button->show();
    LayoutLater();
    return button;
}

void CocoaSegmentedControlController::addLabelSegment(ConstStr255Param label, SInt32 command)
{
    Add(command)->setText(CocoaControlText(label));
}

void CocoaSegmentedControlController::addImageSegment(ConstStr255Param image, SInt32 command)
{
    QToolButton* button = Add(command);
    button->setIcon(CocoaImageNamed(CocoaToQString(image)));
    // An image segment shows its image (the buttons start as text only).
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void CocoaSegmentedControlController::LayoutLater()
{
    QWidget* w = widget();
    if (mLayoutPending || !w)
        return;
    mLayoutPending = true;
    // Shown: drawn again whole (laid out at its paint, before its segments), and laid
    // out soon anyway. Hidden, it is laid out when it shows.
    if (w->isVisible()) {
        w->update();
        QCoreApplication::postEvent(w, new QEvent(QEvent::LayoutRequest));
    }
}

void CocoaSegmentedControlController::LayoutIfPending()
{
    // A hidden control's new size comes without its resize event (until it shows).
    if (mLayoutPending || (widget() && widget()->size() != mLaidOutSize))
        Layout();
}

void CocoaSegmentedControlController::Layout()
{
    mLayoutPending = false;
    if (!widget())
        return;
    mLaidOutSize = widget()->size();
    if (mSegments.empty())
        return;
    int n = int(mSegments.size());
    int w = widget()->width(), h = widget()->height();
    if (!mTopOfView) {
        for (int i = 0; i < n; ++i)
            if (QToolButton* b = At(i))
                b->setGeometry(i * w / n, 0, (i + 1) * w / n - i * w / n, h);
        return;
    }
    // Each segment as wide as its image or its label with the pushed arrow, the width
    // over (or short) shared in proportion.
    std::vector<int> needs(size_t(n), 0);
    int total = 0;
    for (int i = 0; i < n; ++i)
        if (auto* b = qobject_cast<CocoaSegmentButton*>(At(i)))
            total += needs[size_t(i)] = std::max(1, b->NeededWidth());
    int left = 0, needed = 0;
    for (int i = 0; i < n; ++i) {
        needed += needs[size_t(i)];
        const int right = total > 0 ? int(int64_t(needed) * w / total) : (i + 1) * w / n;
        if (QToolButton* b = At(i))
            b->setGeometry(left, 0, right - left, h);
        left = right;
    }
}

void CocoaSegmentedControlController::sizeToFit()
{
    int width = 0, height = 22;
    for (auto& b : mSegments)
        if (b) {
            const QSize hint = MeasuredSizeHint(*b);
            width += hint.width() + (mTopOfView ? 24 : 8);
            height = std::max(height, hint.height());
        }
    // The segments follow the new size when laid out (LayoutIfPending).
    if (widget())
        widget()->resize(width, height);
}

void CocoaSegmentedControlController::setCommandForSegment(SInt32 command, SInt32 segment)
{
    if (segment >= 0 && segment < segmentCount())
        mCommands[size_t(segment)] = command;
}

SInt32 CocoaSegmentedControlController::commandForSegment(SInt32 segment)
{
    return segment >= 0 && segment < segmentCount() ? mCommands[size_t(segment)] : 0;
}

void CocoaSegmentedControlController::setSelectedSegment(SInt32 index)
{
    if (QToolButton* b = At(index)) {
        b->setCheckable(true);
        b->setChecked(true);
        if (mMode == 0)
            b->setCheckable(false);
    }
}

SInt32 CocoaSegmentedControlController::selectedSegment()
{
    for (int i = 0; i < segmentCount(); ++i)
        if (QToolButton* b = At(i); b && b->isChecked())
            return i;
    return -1;
}

void CocoaSegmentedControlController::setEnabledForSegment(bool enabled, SInt32 index)
{
    if (QToolButton* b = At(index))
        b->setEnabled(enabled);
}

bool CocoaSegmentedControlController::isEnabledForSegment(SInt32 index)
{
    QToolButton* b = At(index);
    return b && b->isEnabled();
}

void CocoaSegmentedControlController::handleAction(int index)
{
    Act("segmentClicked", [index](CPControl& control) {
        if (auto* s = dynamic_cast<CPSegmentedControl*>(&control))
            s->SegmentClicked(SInt16(index + 1));
    });
}
