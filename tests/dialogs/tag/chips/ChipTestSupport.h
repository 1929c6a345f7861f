#pragma once

#include "Bench.h"
#include "G2ilChip.h"
#include "ModalAnswers.h"
#include "ModalScript.h"

#include <QLabel>
#include <QTest>

/// Opens the dialog for the bench's first tag.
template <typename Dialog>
int driveForTag(Dialog& dialog, Bench& bench, const ModalScript::Script& script)
{
    return driveExec(
        dialog, [&] { return dialog.exec(bench.tag()); }, script);
}

/// The words that the reader was asked to write, in hexadecimal.
inline QStringList writtenWords(const Sim::SimulatedReader& device)
{
    QStringList words;
    for (const QByteArray& payload : device.payloads(Sim::Command::WriteTag))
        words << payload.right(2).toHex();
    return words;
}

inline quint16 configWord(const Sim::SimulatedReader& device)
{
    return device.tag().chip<Sim::NxpChip>().configWord;
}

inline QByteArray displayLine(const Sim::SimulatedReader& device, int index)
{
    return device.tag().chip<Sim::G2ilChip>().display.at(index);
}

/// The texts of a viewer's value cells, from the first to the last.
inline QString viewerCells(const WindowDriver& viewer)
{
    QString cells;
    for (int cell = 0; cell < 16; ++cell)
        cells += viewer.text(QString::asprintf("bit%02d", cell));
    return cells;
}

inline QColor background(const WindowDriver& window, const QString& label)
{
    return window.find<QLabel>(label)->palette().color(QPalette::Window);
}
