#pragma once

#include "QkivTagInformation.h"

/// The EPC reference tables: memory banks, and chip makers and models by TID.
namespace EPCGlobal {

/// Empty for a number that is no Gen2 bank.
QString memBankToString(uint bank);

/// Decodes a TID bank, read from its start. A maker or model that the tables lack is named by its number.
QkivTagInformation decodeTid(const QByteArray& tid);

} // namespace EPCGlobal
