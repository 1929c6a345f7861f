/*
 * Inserts line feeds at fixed distances.
 */
#include "QkivText.h"

QString QkivGlobal::getWrappedString(const QString& text, int width)
{
    if (width <= 0)
        return text;
    QString wrapped = text;
    // Going backwards keeps the earlier positions valid: "abcdef" at width 3 breaks at 6, then 3.
    for (int line = text.size() / width; line > 0; --line)
        wrapped.insert(line * width, QLatin1Char('\n'));
    return wrapped;
}
