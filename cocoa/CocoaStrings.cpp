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

QString CocoaMessageText(ConstStr255Param text)
{
    QString shown = CocoaToQString(text);
    for (int i = 1; i < shown.size(); ++i) {
        const QChar c = shown[i];
        if (shown[i - 1] == u' ' && (c == u'!' || c == u'?' || c == u':' || c == u';' || c == u'\u00BB'))
            shown[i - 1] = QChar(0x00A0);
        else if (c == u' ' && shown[i - 1] == u'\u00AB')
            shown[i] = QChar(0x00A0);
    }
    return shown;
}
