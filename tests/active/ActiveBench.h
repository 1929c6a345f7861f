/*
 * Lets a test open one dialog on a simulated reader or its tag and drive it with a script while
 * exec() is running.
 */
#pragma once

#include "Bench.h"
#include "ModalAnswers.h"
#include "ModalScript.h"

#include <QTest>

constexpr quint32 TeskRm2Type = 0x02010001;

/// A dialog and a simulated active reader to open it for.
template <typename Dialog>
class ActiveBench : public Bench
{
public:
    explicit ActiveBench(const Sim::ReaderSpec& spec = Sim::activeReader())
        : Bench(spec)
    {
    }

    int open(ModalScript::Script script)
    {
        return driveExec(
            dialog, [this] { return dialog.exec(reader()); }, std::move(script));
    }

    /// For the reader's first tag.
    int openTag(ModalScript::Script script)
    {
        return driveExec(
            dialog, [this] { return dialog.exec(reader(), tagId(), 1); }, std::move(script));
    }

    // `Sim::Bank` has a fixed underlying type, so numbers without an enumerator, such as 253, are
    // valid here.
    QByteArray bank(quint8 number) { return device().tag().memory(Sim::Bank{number}); }
    void setBank(quint8 number, const QByteArray& content)
    {
        device().changeTag(0, [&](Sim::SimulatedTag& tag) { tag.withMemory(Sim::Bank{number}, content); });
    }

    // As a member it is destroyed before the Bench base and what that holds.
    Dialog dialog;
    ModalAnswers modals;
};
