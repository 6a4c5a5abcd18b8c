// CocoaImages: the application's own images, in the Qt resource tree under :/images/
// (cocoa/images/, listed in cocoa/CocoaImages.qrc). An image is asked by its bare name;
// the extension asked does not matter ("window_bottom.tiff" finds window_bottom.png).
// Names with a path ("/", "\", "..") or unknown names answer nothing. The folder is
// listed once and each image decoded once, then kept.
#pragma once

#include <QImage>
#include <QString>

// The resource path of the image of that name, empty when there is none.
QString CocoaFindImagePath(const QString& name);
// The image of that name, a null image when there is none.
QImage CocoaFindImage(const QString& name);
