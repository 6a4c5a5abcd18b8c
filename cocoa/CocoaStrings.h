// Text at the Qt boundary: the framework's Mac Roman length-prefixed strings to QString
// and back (clipped to 254 characters; a text Mac Roman cannot hold gives the empty one).
#pragma once

#include <QString>

#include "core/text/PString.h"

QString CocoaToQString(ConstStr255Param text);
PString CocoaToPString(const QString& text);
// A message as shown (never read back): the space before French high punctuation
// ("!", "?", ":", ";", "»") and after "«" made non-breaking, so no line starts with it.
QString CocoaMessageText(ConstStr255Param text);
// A text as a menu item, button, check box, box title or tab shows it: Qt takes "&"
// there for a shortcut mark, so it is doubled to stand for itself. CocoaFromControlText
// is the text back from such a widget, without its access letter's mark.
QString CocoaControlText(ConstStr255Param text);
QString CocoaControlText(const QString& text);
QString CocoaFromControlText(const QString& shown);
