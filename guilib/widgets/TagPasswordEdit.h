#pragma once

#include <QLineEdit>

#include <optional>

/// The field for a tag's access or kill password: four hexadecimal bytes whose digits show only
/// while they are being typed. It starts with the all-zero password. Forms promote a line edit to it.
class TagPasswordEdit : public QLineEdit
{
    Q_OBJECT

public:
    /// What status lines and tables show in place of a password.
    static constexpr char Concealed[] = "**-**-**-**";

    explicit TagPasswordEdit(QWidget* parent = nullptr);

    /// The four bytes, or nothing while a digit is missing.
    std::optional<QByteArray> password() const;
    /// The same, but a missing digit is reported in an error box with that text.
    std::optional<QByteArray> passwordOrReport(const QString& errorText) const;
    void setPassword(const QByteArray& password);
    /// Back to the all-zero password.
    void reset();

    /// Wide enough for all places, whether they show digits or are concealed.
    QSize minimumSizeHint() const override;
};
