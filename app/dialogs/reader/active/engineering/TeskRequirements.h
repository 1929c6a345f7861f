#pragma once

#include "QkivKivTeskReader.h"
#include "ReaderEngineeringPage.h"

/// Any reader of the active family.
inline const ReaderRequirement AnyTeskReader{&QkivKivTeskReader::staticMetaObject};

/// An active reader whose firmware has the engineering functions.
inline const ReaderRequirement TeskEngineeringReader{
    &QkivKivTeskReader::staticMetaObject, [](quint32 softwareRevision) {
        constexpr quint16 LastKernelWithout = 22;
        return QkivGlobal::kernelRevision(softwareRevision) > LastKernelWithout;
    }};
