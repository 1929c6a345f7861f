#pragma once

#include <QString>

/// The register map of the passive readers' radio chip.
class AS399X_Defines
{
public:
    static QString regAddrToString(uchar address);
    /// In bytes; 1 for an unknown register.
    static int regSize(uchar address);
};
