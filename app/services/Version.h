#pragma once

#include <QString>

inline constexpr quint8 g_Vesmira_Major = 1;
inline constexpr quint8 g_Vesmira_Minor = 62;
inline constexpr quint8 g_Vesmira_Version = 4;

/// The version as the user sees it. Empty until main has set it to versionText().
extern QString g_Vesmira_VersionString;

QString versionText();
