// CocoaOpenFileDelegate: the per-file test of the file-opening panel, as a proxy model over
// the panel's QFileSystemModel. Folders are always enabled (so the user can move about),
// and so are files whose kind is unknown (0) or cannot be read; with types, any other file
// is shown disabled unless its kind is among them. Without types every file is enabled.
// Sizes and dates are shown in French, whatever the system's locale, folders first.
#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QSortFilterProxyModel>

#include "core/CPTypes.h"

class QFileDialog;

class CocoaOpenFileDelegate : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CocoaOpenFileDelegate(QObject* parent = nullptr);
    CocoaOpenFileDelegate(const std::vector<OSType>& types, QObject* parent = nullptr);

    // None: every file is enabled.
    const std::optional<std::vector<OSType>>& types() const { return mTypes; }
    void setTypes(const std::optional<std::vector<OSType>>& types);

    // Whether the panel offers the file or folder at the path (UTF-8 on disk).
    bool shouldEnableURL(const QString& path) const;

    // The panel's own (not the desktop's) dialog, filtered through this model, which the
    // dialog then owns.
    void installOn(QFileDialog& dialog);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    std::optional<std::vector<OSType>> mTypes;
    mutable QHash<QString, bool> mAnswers;
};
