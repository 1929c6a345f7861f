#pragma once

#include "QkivKivTeskReader.h"
#include "SettingSteps.h"

#include <QPointer>
#include <QSpinBox>

/// The step for a number of an active reader that one spin box shows. The box's maximum gives way
/// to a larger value, which would otherwise go back to the reader cut down. The step follows
/// `reader`, which must outlive it.
template <typename Value>
SettingSteps::Step spinBoxStep(SettingSteps::Subject subject, QSpinBox* box, const QPointer<QkivKivTeskReader>& reader,
                               QkivGlobal::Result (QkivKivTeskReader::*get)(Value&),
                               QkivGlobal::Result (QkivKivTeskReader::*set)(Value))
{
    const auto read = [&reader, get, box, usualMaximum = box->maximum()] {
        Value value = 0;
        const QkivGlobal::Result result = (reader->*get)(value);
        if (result == QkivGlobal::RES_OK) {
            box->setMaximum(qMax<int>(usualMaximum, value));
            box->setValue(value);
        }
        return result;
    };
    return {subject, {box}, read, [&reader, set, box] { return (reader->*set)(static_cast<Value>(box->value())); }};
}
