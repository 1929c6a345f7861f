#pragma once

#include <QMetaType>

#include <limits>

/// The editor that a property gets, and what its edit parameter means.
enum QkivPropertyEditType {
    EditReadOnly = 0,
    EditText = 1,     ///< an input mask, empty for free text
    EditRange = 2,    ///< a QkivPropertyEditRange
    EditList = 3,     ///< a QStringList of choices
    EditSaveFile = 4, ///< a file filter
};

/// The bounds of an integer property, both inclusive.
struct QkivPropertyEditRange
{
    static constexpr int MIN = std::numeric_limits<int>::min();
    static constexpr int MAX = std::numeric_limits<int>::max();

    QkivPropertyEditRange() = default;
    QkivPropertyEditRange(int minimum, int maximum)
        : min(minimum)
        , max(maximum)
    {
    }
    virtual ~QkivPropertyEditRange() = default;

    int min = MIN;
    int max = MAX;
};

Q_DECLARE_METATYPE(QkivPropertyEditRange)
