#pragma once

#include "QkivReaderInterface.h"
#include "ReaderTabWidget.h"

#include <QPointer>

class QComboBox;

/// The readers that a page or dialog serves.
struct ReaderRequirement
{
    const QMetaObject* readerClass;
    bool (*admitsRevision)(quint32 softwareRevision) = nullptr; ///< null admits all

    bool isMetBy(const QkivReaderInterface* reader) const
    {
        return readerClass->cast(reader) && (!admitsRevision || admitsRevision(reader->softwareRevision()));
    }
};

/// A page that holds its reader from init() to deinit(), for as long as the reader lives.
class ReaderPage : public ReaderTabWidget
{
    Q_OBJECT

protected:
    ReaderPage(const QString& name, const ReaderRequirement& requirement, QWidget* parent);

    /// Holds a reader of the required class, and tells whether it meets the whole requirement.
    bool hold(QkivReaderInterface* reader);
    void release() { m_reader.clear(); }

    /// Null outside a run, once the reader is gone, and for a reader of another class.
    template <typename Reader = QkivReaderInterface>
    Reader* reader() const
    {
        return qobject_cast<Reader*>(m_reader.data());
    }

    /// "Antenna #1" for the index 0.
    static QString antennaName(int index);
    /// Offers the antennas of the reader, which is there.
    void fillAntennas(QComboBox* box) const;

private:
    ReaderRequirement m_requirement;
    QPointer<QkivReaderInterface> m_reader;
};
