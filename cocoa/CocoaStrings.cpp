#include "cocoa/CocoaStrings.h"

#include "core/text/CPMacRoman.h"

QString CocoaToQString(ConstStr255Param text)
{
    // Byte by byte: every Mac Roman character is one UTF-16 unit. The text ends at its
    // length or its first NUL.
    if (!text)
        return {};
    qsizetype length = 0;
    while (length < text[0] && text[1 + length] != 0)
        ++length;
    QString out(length, Qt::Uninitialized);
    QChar* to = out.data();
    for (qsizetype i = 0; i < length; ++i)
        to[i] = QChar(char16_t(CPMacRomanToUnicode(text[1 + i])));
    return out;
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

QString CocoaControlText(const QString& text)
{
    QString shown = text;
    return shown.replace(u'&', QStringLiteral("&&"));
}

QString CocoaControlText(ConstStr255Param text) { return CocoaControlText(CocoaToQString(text)); }

QString CocoaFromControlText(const QString& shown)
{
    QString text;
    text.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == u'&') {
            if (i + 1 < shown.size() && shown[i + 1] == u'&')
                ++i;
            else
                continue;   // an access letter's mark
        }
        text += shown[i];
    }
    return text;
}
