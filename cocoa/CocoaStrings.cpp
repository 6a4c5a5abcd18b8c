#include "cocoa/CocoaStrings.h"

QString CocoaToQString(ConstStr255Param text)
{
    return QString::fromStdString(StringWithPString(text));
}

PString CocoaToPString(const QString& text)
{
    PString out;
    StringToPString(text.toStdString(), out);
    return out;
}
