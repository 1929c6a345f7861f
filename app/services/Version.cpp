#include "Version.h"

QString g_Vesmira_VersionString;

QString versionText()
{
    return QString("%1.%2.%3").arg(g_Vesmira_Major).arg(g_Vesmira_Minor).arg(g_Vesmira_Version, 2, 10, QChar('0')) +
           'd';
}
