#pragma once

#include <QByteArray>
#include <QList>

class QWidget;

/// The controls of a reader parameter, one for each of its bytes: a check box for a flag, a combo
/// box whose index is the value, or a spin box.
class ByteControls
{
public:
    ByteControls() = default;
    ByteControls(std::initializer_list<QWidget*> controls);

    /// False, and nothing changes, for a value of another length.
    bool show(const QByteArray& value);
    /// A byte for which its combo box has no item is as it was shown.
    QByteArray value() const;

private:
    QList<QWidget*> m_controls;
    QByteArray m_shown;
};
