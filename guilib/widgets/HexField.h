#pragma once

class QByteArray;
class QLineEdit;

/// A line edit that holds a fixed number of bytes, as in "0A-FF-01".
namespace HexField {

/// Gives the edit the mask for that many bytes; 0 removes the mask.
void setByteCount(QLineEdit* edit, int count);

/// Shows the bytes under a mask that lets their digits be changed, but not their number. No bytes
/// leave the edit empty and without a mask.
void setBytes(QLineEdit* edit, const QByteArray& bytes);

/// The bytes under such a mask. One whose digits are both missing counts as zero.
QByteArray bytes(const QLineEdit* edit);

} // namespace HexField
