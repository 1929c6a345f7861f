#pragma once

#include "QkivReaderInterface.h"

#include <QDialog>
#include <QPointer>

/// A dialog's hold on a reader from one opening to its closing. The reader may vanish at any
/// moment, the connections to it last for the run, and the run ends exactly once.
///
///     m_run.begin(reader);
///     m_run.connectReader(&QkivReaderInterface::heartBeat, this, &MyDialog::beat);
///     readSettings();
///     return m_run.exec(this);
class ReaderRun : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Ends a run that is still going on.
    void begin(QkivReaderInterface* reader);
    /// Emits ending(), then drops the reader and its connections. Does nothing without a run.
    void end();
    /// Ends the run and then releases the reader, as after a reboot, without emitting lost().
    void endAndDestroyReader();

    /// Shows the dialog modally, closes it with resultOnLoss if the reader is lost, and ends the
    /// run. If the reader is lost already, it returns Rejected without showing anything. A dialog
    /// that the loss closes is told to the user.
    int exec(QDialog* dialog, QDialog::DialogCode resultOnLoss = QDialog::Rejected);

    bool isActive() const { return m_active; }
    /// The reader's name as it was last seen, also once the reader is gone.
    QString readerName() const;
    /// Tells the user that the window, which the reader's loss has closed, is gone.
    void tellClosing(const QWidget* window) const;
    /// True from the first call that finds the reader gone, which is before lost() is emitted.
    bool isLost() const;

    /// Null outside a run, once the reader object is gone, and for a reader of another class.
    template <typename Reader = QkivReaderInterface>
    Reader* reader() const
    {
        return qobject_cast<Reader*>(m_reader.data());
    }

    /// Connects a signal of the reader, or of the class derived from it, until the run ends.
    template <typename Reader, typename Signal, typename Receiver, typename Slot>
    void connectReader(Signal Reader::*signal, const Receiver* receiver, Slot slot)
    {
        if (const Reader* sender = reader<Reader>())
            keepForRun(connect(sender, signal, receiver, slot));
    }

    /// Breaks any other connection when the run ends.
    void keepForRun(const QMetaObject::Connection& connection) { m_connections.append(connection); }

signals:
    /// The reader has lost its connection, was released or was deleted. At most once a run.
    /// A loop that keeps exec() from returning must be told to stop from here.
    void lost();
    /// The place to stop what the run started and to put settings back. Once a run.
    void ending();

private:
    void noteLoss();

    QPointer<QkivReaderInterface> m_reader;
    QString m_readerId;
    mutable QString m_readerName;
    QList<QMetaObject::Connection> m_connections;
    bool m_active = false;
    bool m_lost = false;
};
