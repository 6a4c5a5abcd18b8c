#include "cocoa/dialogs/CocoaOpenFileDelegate.h"

#include <algorithm>

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>

#include "core/files/CPFileOperations.h"
#include "core/files/CPFileSpec.h"
#include "core/CPServices.h"

CocoaOpenFileDelegate::CocoaOpenFileDelegate(QObject* parent) : QSortFilterProxyModel(parent) {}

CocoaOpenFileDelegate::CocoaOpenFileDelegate(const std::vector<OSType>& types, QObject* parent)
    : QSortFilterProxyModel(parent), mTypes(types)
{
}

void CocoaOpenFileDelegate::setTypes(const std::optional<std::vector<OSType>>& types)
{
    mTypes = types;
    mAnswers.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool CocoaOpenFileDelegate::shouldEnableURL(const QString& path) const
{
    if (auto it = mAnswers.constFind(path); it != mAnswers.constEnd())
        return *it;
    CPGetServices().Log("shouldEnableURL : " + path.toStdString());
    bool enable = true;
    const QFileInfo info(path);
    if (mTypes && info.exists() && !info.isDir()) {
        // A path the framework cannot name is not read: it stays enabled.
        CPFileSpec spec{};
        const OSType kind = StringToFileSpec(path.toStdString(), spec) ? CPGetFileTypeOrKind(spec) : 0;
        if (SInt32(kind) > 0)
            enable = std::find(mTypes->begin(), mTypes->end(), kind) != mTypes->end();
    }
    mAnswers.insert(path, enable);
    return enable;
}

void CocoaOpenFileDelegate::installOn(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    setParent(&dialog);
    dialog.setProxyModel(this);
}

Qt::ItemFlags CocoaOpenFileDelegate::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (!files || !index.isValid())
        return flags;
    if (!shouldEnableURL(files->filePath(mapToSource(index))))
        flags &= ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return flags;
}
