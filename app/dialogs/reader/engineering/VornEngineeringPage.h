#pragma once

#include "QkivKivVornReader.h"
#include "QkivParameterTable.h"
#include "ReaderEngineeringPage.h"

/// Any reader of the passive family.
inline const ReaderRequirement AnyVornReader{&QkivKivVornReader::staticMetaObject};

/// A passive reader whose firmware has the engineering functions, as every test build has.
inline const ReaderRequirement VornEngineeringReader{
    &QkivKivVornReader::staticMetaObject,
    [](quint32 softwareRevision) { return Kiv::VornFeature::EngineeringDialog.admits(softwareRevision); }};

/// A page of the passive family's engineering dialog.
class VornEngineeringPage : public ReaderEngineeringPage
{
    Q_OBJECT

protected:
    VornEngineeringPage(const QString& name, QTextEdit* infoEdit, QWidget* parent,
                        const ReaderRequirement& requirement = VornEngineeringReader)
        : ReaderEngineeringPage(name, requirement, infoEdit, parent)
    {
    }

    /// Null outside a run and once the reader is gone.
    QkivKivVornReader* reader() const { return ReaderEngineeringPage::reader<QkivKivVornReader>(); }
};
