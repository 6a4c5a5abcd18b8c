// Text at the Qt boundary: the framework's Mac Roman length-prefixed strings to QString
// and back (clipped to 254 characters; a text Mac Roman cannot hold gives the empty one).
#pragma once

#include <QString>

#include "core/PString.h"

QString CocoaToQString(ConstStr255Param text);
PString CocoaToPString(const QString& text);
