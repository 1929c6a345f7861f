/*
 * Builds the texts that fillForm() puts into the labels of an about form, translated in the
 * context of QObject where they go through tr().
 */
#include "AboutTexts.h"

#include "QkivButtonIcons.h"

#include <QObject>

QString AboutTexts::version(const QString& number)
{
    return QObject::tr("Version ") + number;
}

QString AboutTexts::rightsNotice()
{
    return QObject::tr("Copyright &copy; Kivolt. All rights reserved.");
}

QString AboutTexts::contact()
{
    return "<b>Kivolt</b><br>1 Example Street, Example City<br>+1 555 0100<br>"
           "<a href=\"https://www.kivolt.example\">www.kivolt.example</a><br>"
           "<a href=\"mailto:info@kivolt.example\">info@kivolt.example</a>";
}

// A blank line separates the entries; without any given lines, the icons' licences stand alone.
QString AboutTexts::credits(const QStringList& lines)
{
    return (lines + QkivGlobal::buttonLicenseStrings()).join("\n\n");
}

QString AboutTexts::disclaimer()
{
    return QObject::tr("THIS SOFTWARE IS PROVIDED AS IS, AND ANY IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS "
                       "FOR A PURPOSE ARE DISCLAIMED.");
}
