// Helpers of the offscreen tour: grabbing a window to a PNG, finding the texts a
// window shows cut, and dismissing the modal windows a command brings up (each one
// grabbed first), so every command of a menu can be run as a user would.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <QToolButton>

#include "cocoa/controls/CocoaTextFit.h"

namespace tour {

// A text's width as drawn on one line with the widget's font (the widest line).
inline int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    int width = 0;
    for (const QString& line : text.split(u'\n'))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

// The titles of root's list headers that their section cuts, in the font they are drawn.
inline QStringList CutHeaders(QWidget* root)
{
    QStringList cut;
    for (QHeaderView* header : root->findChildren<QHeaderView*>()) {
        if (!header->isVisibleTo(root) || header->orientation() != Qt::Horizontal || !header->model())
            continue;
        for (int logical = 0; logical < header->count(); ++logical) {
            if (header->isSectionHidden(logical))
                continue;
            const QVariant drawn = header->model()->headerData(logical, Qt::Horizontal, Qt::FontRole);
            const QFont font = drawn.canConvert<QFont>() ? drawn.value<QFont>() : header->font();
            const int needed = CocoaHeaderTitleWidthNeeded(header, logical, font);
            if (needed > header->sectionSize(logical))
                cut << QString("header %1 (needs %2, has %3)")
                           .arg(header->model()->headerData(logical, Qt::Horizontal).toString())
                           .arg(needed)
                           .arg(header->sectionSize(logical));
        }
    }
    return cut;
}

// The labels and buttons of root whose text does not fit their width, as "text (needs N,
// has M)"; hidden widgets are not looked at. A word-wrapped label must hold its lines.
inline QStringList CutTexts(QWidget* root)
{
    QStringList cut;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root))
            continue;
        auto* label = qobject_cast<QLabel*>(widget);
        const QString text = label ? label->text() : qobject_cast<QAbstractButton*>(widget)
                                                         ? qobject_cast<QAbstractButton*>(widget)->text()
                                                         : QString();
        if (label && label->wordWrap() && !text.isEmpty()) {
            if (label->heightForWidth(label->width()) > label->height() + 1)
                cut << QString("%1 (needs %2 high, has %3)")
                           .arg(text)
                           .arg(label->heightForWidth(label->width()))
                           .arg(label->height());
            continue;
        }
        const int needed = CocoaTextWidthNeeded(widget);
        if (needed > widget->width())
            cut << QString("%1 (needs %2, has %3)").arg(text).arg(needed).arg(widget->width());
    }
    cut << CutHeaders(root);
    for (QGroupBox* box : root->findChildren<QGroupBox*>()) {
        if (!box->isVisibleTo(root) || box->title().isEmpty())
            continue;
        const int needed = TextWidth(box->fontMetrics(), box->title()) + 16;
        if (needed > box->width())
            cut << QString("%1 (needs %2, has %3)").arg(box->title()).arg(needed).arg(box->width());
    }
    return cut;
}

// The rows of root's trees whose text is cut by the tree's width.
inline QStringList CutTreeRows(QWidget* root)
{
    QStringList cut;
    for (QTreeView* tree : root->findChildren<QTreeView*>()) {
        if (!tree->isVisibleTo(root) || !tree->model())
            continue;
        const int right = tree->viewport()->width();
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int row = 0; row < tree->model()->rowCount(parent); ++row) {
                const QModelIndex index = tree->model()->index(row, 0, parent);
                const QRect line = tree->visualRect(index);
                const QString text = index.data(Qt::DisplayRole).toString();
                if (line.isValid() && !text.isEmpty()) {
                    // The text starts 3 points in (after the icon when there is one).
                    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
                    const int left = line.left() + 3 + (icon.isNull() ? 0 : 4 + tree->iconSize().width() + 1);
                    const int needed = tree->fontMetrics().horizontalAdvance(text);
                    const int room = std::min(line.right(), right) - left;
                    if (needed > room)
                        cut << QString("%1 (needs %2, has %3)").arg(text).arg(needed).arg(room);
                }
                walk(index);
            }
        };
        walk(QModelIndex());
    }
    return cut;
}

// The widget grabbed to dir/name.png; the path.
inline QString Save(QWidget* widget, const QString& dir, const QString& name)
{
    QDir().mkpath(dir);
    QApplication::processEvents();
    const QString path = dir + "/" + name + ".png";
    widget->grab().save(path);
    return path;
}

// What one window showed.
struct Seen {
    QString name;    // file name without ".png"
    QString title;
    QStringList texts;   // its labels and buttons
    QStringList cut;
};

inline QStringList TextsOf(QWidget* root)
{
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->isVisibleTo(root) && !label->text().isEmpty())
            texts << label->text();
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(root) && !button->text().isEmpty())
            texts << button->text();
    return texts;
}

// Grabs and closes every modal window that comes while it runs (nested ones too), the
// innermost first; close() is the user's close box: cancel for dialogs and alerts.
class ModalSweeper : public QObject {
public:
    ModalSweeper(QString dir, std::vector<Seen>& seen) : mDir(std::move(dir)), mSeen(seen)
    {
        mTimer.setInterval(25);
        QObject::connect(&mTimer, &QTimer::timeout, this, [this] { Tick(); });
    }
    // Runs action with the sweeper on; modal windows are named prefix-1, prefix-2...
    void Run(const QString& prefix, const std::function<void()>& action)
    {
        mPrefix = prefix;
        mCount = 0;
        mTimer.start();
        action();
        mTimer.stop();
        mHandled.clear();
    }
    int Count() const { return mCount; }

private:
    void Tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->isModal() && !qobject_cast<QMenu*>(w))
                    modal = w;
        }
        if (!modal || !modal->isVisible())
            return;
        for (Handled& h : mHandled)
            if (h.window == modal) {
                // Still there after its close: hide it, its loop ends on its own answer.
                if (++h.tries > 20)
                    modal->hide();
                return;
            }
        mHandled.push_back({QPointer<QWidget>(modal), 0});
        QPointer<QWidget> guard(modal);
        if (!QTest::qWaitForWindowExposed(modal, 1000) || !guard)
            return;
        QApplication::processEvents();
        if (!guard)
            return;
        ++mCount;
        Seen seen;
        seen.name = mPrefix + "-" + QString::number(mCount);
        seen.title = modal->windowTitle();
        seen.texts = TextsOf(modal);
        seen.cut = CutTexts(modal);
        // The title bar shows the window's title whole.
        if (CocoaWindowTitleWidthNeeded(modal) > modal->width())
            seen.cut << QString("title %1 (needs %2, has %3)")
                            .arg(modal->windowTitle())
                            .arg(CocoaWindowTitleWidthNeeded(modal))
                            .arg(modal->width());
        Save(modal, mDir, seen.name);
        mSeen.push_back(seen);
        if (guard)
            guard->close();
    }

    QString mDir;
    std::vector<Seen>& mSeen;
    QTimer mTimer;
    QString mPrefix;
    int mCount = 0;
    // Pointers that die with their window: a message box made again on the stack at the
    // same address is a new one.
    struct Handled {
        QPointer<QWidget> window;
        int tries;
    };
    std::vector<Handled> mHandled;
};

} // namespace tour
