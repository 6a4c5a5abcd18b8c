#include "cocoa/CocoaImages.h"

#include <QDir>
#include <QHash>

static void InitImageResources()
{
    // The resources live in a static library: pull them in once.
    static const bool done = [] {
        Q_INIT_RESOURCE(CocoaImages);
        return true;
    }();
    (void)done;
}

namespace {
bool IsBareName(const QString& name)
{
    return !name.isEmpty() && !name.contains('/') && !name.contains('\\') && !name.contains(QLatin1String("..")) &&
           !name.startsWith(':');
}

QString BaseName(const QString& name)
{
    int dot = name.lastIndexOf('.');
    return dot > 0 ? name.left(dot) : name;
}

// The resource folder listed once: each file by its name, and by its name without the
// extension (the first in name order when two share it).
struct ImageIndex {
    QHash<QString, QString> byName;
    QHash<QString, QString> byBase;
    // Decoded once, by resource path (the resources are fixed, so this stays small).
    QHash<QString, QImage> decoded;

    ImageIndex()
    {
        InitImageResources();
        QDir images(QStringLiteral(":/images"));
        for (const QString& entry : images.entryList(QDir::Files, QDir::Name)) {
            const QString path = images.filePath(entry);
            byName.insert(entry, path);
            const QString base = BaseName(entry);
            if (!byBase.contains(base))
                byBase.insert(base, path);
        }
    }
};

ImageIndex& Index()
{
    static ImageIndex index;
    return index;
}
} // namespace

QString CocoaFindImagePath(const QString& name)
{
    if (!IsBareName(name))
        return QString();
    const ImageIndex& index = Index();
    auto exact = index.byName.constFind(name);
    if (exact != index.byName.constEnd())
        return exact.value();
    auto base = index.byBase.constFind(BaseName(name));
    return base != index.byBase.constEnd() ? base.value() : QString();
}

QImage CocoaFindImage(const QString& name)
{
    const QString path = CocoaFindImagePath(name);
    if (path.isEmpty())
        return QImage();
    ImageIndex& index = Index();
    auto known = index.decoded.constFind(path);
    if (known != index.decoded.constEnd())
        return known.value();
    QImage image(path);
    index.decoded.insert(path, image);
    return image;
}
