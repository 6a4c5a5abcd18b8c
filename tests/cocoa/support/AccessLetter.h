// The access letter of a Qt control's text, as the keyboard tests read it.
#pragma once

#include <QChar>
#include <QString>

// The access letter a control shows (lower case), 0 without one; "&&" is an ampersand.
inline QChar LetterOf(const QString& shown)
{
    for (qsizetype i = 0; i + 1 < shown.size(); ++i) {
        if (shown[i] != u'&')
            continue;
        if (shown[i + 1] == u'&') {
            ++i;
            continue;
        }
        return shown[i + 1].toLower();
    }
    return QChar();
}
