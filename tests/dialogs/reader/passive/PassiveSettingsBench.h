#pragma once

#include "Bench.h"
#include "CKivVornDialog.h"
#include "ModalAnswers.h"
#include "ModalScript.h"

#include <QTest>

/// The settings dialog and a simulated reader to open it for.
class PassiveSettingsBench : public Bench
{
public:
    using Bench::Bench;

    int open(ModalScript::Script script) { return openFor(*this, std::move(script)); }
    /// The same dialog for another reader.
    int openFor(Bench& bench, ModalScript::Script script)
    {
        return driveExec(
            dialog, [&] { return dialog.exec(bench.reader()); }, std::move(script));
    }

    CKivVornDialog dialog;
    ModalAnswers modals;
};

inline void showRfTab(WindowDriver& window, const QString& title)
{
    window.showTab("RF Settings");
    window.showTab(title);
}

inline QByteArray fromHex(const char* digits)
{
    return QByteArray::fromHex(digits);
}
