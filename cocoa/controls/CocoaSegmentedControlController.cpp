#include "cocoa/controls/CocoaSegmentedControlController.h"

#include <algorithm>
#include <cstdint>

#include <QEvent>
#include <QFontMetrics>
#include <QHashFunctions>
#include <QPainter>
#include <QStyleOptionToolButton>

#include "cocoa/CocoaGeometry.h"
#include "cocoa/CocoaImages.h"
#include "cocoa/CocoaStrings.h"
#include "cocoa/controls/CocoaMeasuredSizes.h"
#include "ui/controls/CPSegmentedControl.h"

CocoaSegmentButton::CocoaSegmentButton(bool topOfView, QWidget* parent) : QToolButton(parent), mTopOfView(topOfView)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (topOfView) {
        QFont font("Helvetica", 13);
        font.setBold(true);
        setFont(font);
    }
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
// again, and a control lays its segments out at each one added and each new size.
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
}  // namespace

int CocoaSegmentButton::NeededWidth() const
{
    if (!mTopOfView)
        return sizeHint().width();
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
    if (watched == widget() && event->type() == QEvent::Resize)
        Layout();
    return CocoaControlController::eventFilter(watched, event);
}

QToolButton* CocoaSegmentedControlController::segment(int index) const
{
    return index >= 0 && index < int(mSegments.size()) ? mSegments[size_t(index)].data() : nullptr;
}

QToolButton* CocoaSegmentedControlController::Add(SInt32 command)
{
    auto* button = new CocoaSegmentButton(mTopOfView, widget());
    button->setCheckable(mMode != 0);
    mGroup->addButton(button, int(mSegments.size()));
    mSegments.emplace_back(button);
    mCommands.push_back(command);
    // Placed before it shows (Layout gives its width): shown unsized, it would be
    // measured to fit for nothing.
    button->setGeometry(0, 0, 1, std::max(1, widget()->height()));
    button->show();
    return button;
}

void CocoaSegmentedControlController::addLabelSegment(ConstStr255Param label, SInt32 command)
{
    Add(command)->setText(CocoaControlText(label));
    Layout();
}

void CocoaSegmentedControlController::addImageSegment(ConstStr255Param image, SInt32 command)
{
    QToolButton* button = Add(command);
    button->setIcon(CocoaImageNamed(CocoaToQString(image)));
    // An image segment shows its image (the buttons start as text only).
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Layout();
}

void CocoaSegmentedControlController::Layout()
{
    if (mSegments.empty() || !widget())
        return;
    int n = int(mSegments.size());
    int w = widget()->width(), h = widget()->height();
    if (!mTopOfView) {
        for (int i = 0; i < n; ++i)
            if (QToolButton* b = segment(i))
                b->setGeometry(i * w / n, 0, (i + 1) * w / n - i * w / n, h);
        return;
    }
    // Each segment as wide as its image or its label with the pushed arrow, the width
    // over (or short) shared in proportion.
    std::vector<int> needs(size_t(n), 0);
    int total = 0;
    for (int i = 0; i < n; ++i)
        if (auto* b = qobject_cast<CocoaSegmentButton*>(segment(i)))
            total += needs[size_t(i)] = std::max(1, b->NeededWidth());
    int left = 0, needed = 0;
    for (int i = 0; i < n; ++i) {
        needed += needs[size_t(i)];
        const int right = total > 0 ? int(int64_t(needed) * w / total) : (i + 1) * w / n;
        if (QToolButton* b = segment(i))
            b->setGeometry(left, 0, right - left, h);
        left = right;
    }
}

void CocoaSegmentedControlController::sizeToFit()
{
    int width = 0, height = 22;
    for (auto& b : mSegments)
        if (b) {
            QSize hint = b->sizeHint();
            width += hint.width() + (mTopOfView ? 24 : 8);
            height = std::max(height, hint.height());
        }
    if (widget())
        widget()->resize(width, height);
    Layout();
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
    if (QToolButton* b = segment(index)) {
        b->setCheckable(true);
        b->setChecked(true);
        if (mMode == 0)
            b->setCheckable(false);
    }
}

SInt32 CocoaSegmentedControlController::selectedSegment()
{
    for (int i = 0; i < segmentCount(); ++i)
        if (QToolButton* b = segment(i); b && b->isChecked())
            return i;
    return -1;
}

void CocoaSegmentedControlController::setEnabledForSegment(bool enabled, SInt32 index)
{
    if (QToolButton* b = segment(index))
        b->setEnabled(enabled);
}

bool CocoaSegmentedControlController::isEnabledForSegment(SInt32 index)
{
    QToolButton* b = segment(index);
    return b && b->isEnabled();
}

void CocoaSegmentedControlController::handleAction(int index)
{
    Act("segmentClicked", [index](CPControl& control) {
        if (auto* s = dynamic_cast<CPSegmentedControl*>(&control))
            s->SegmentClicked(SInt16(index + 1));
    });
}
