#include "cocoa/CocoaImages.h"

#include <QDir>
#include <QFileInfo>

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
} // namespace

QString CocoaFindImagePath(const QString& name)
{
    InitImageResources();
    if (!IsBareName(name))
        return QString();
    QDir images(QStringLiteral(":/images"));
    if (images.exists(name))
        return images.filePath(name);
    const QString base = BaseName(name);
    for (const QString& entry : images.entryList(QDir::Files, QDir::Name))
        if (BaseName(entry) == base)
            return images.filePath(entry);
    return QString();
}

QImage CocoaFindImage(const QString& name)
{
    QString path = CocoaFindImagePath(name);
    return path.isEmpty() ? QImage() : QImage(path);
}
