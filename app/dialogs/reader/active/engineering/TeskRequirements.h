#pragma once

#include "QkivKivTeskReader.h"
#include "QkivParameterTable.h"
#include "ReaderEngineeringPage.h"

/// Any reader of the active family.
inline const ReaderRequirement AnyTeskReader{&QkivKivTeskReader::staticMetaObject};

/// An active reader whose firmware has the engineering functions.
inline const ReaderRequirement TeskEngineeringReader{
    &QkivKivTeskReader::staticMetaObject,
    [](quint32 softwareRevision) { return Kiv::TeskFeature::EngineeringDialog.admits(softwareRevision); }};
