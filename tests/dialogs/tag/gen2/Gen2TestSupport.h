#pragma once

#include "Bench.h"
#include "ModalAnswers.h"
#include "ModalScript.h"

#include <QTableView>
#include <QTest>

/// What a read or write request asked of the tag: "bank address password rest", in hexadecimal.
/// The rest is the count of a read, or the data of a write.
inline QStringList accesses(const Sim::SimulatedReader& device, Sim::Command command)
{
    QStringList texts;
    for (const QByteArray& payload : device.payloads(command)) {
        QkivByteReader in(payload);
        in.blob();
        const QByteArrayList fields = {in.raw(1).toHex(), in.raw(2).toHex(), in.raw(4).toHex(), in.rest().toHex()};
        texts << fields.join(' ');
    }
    return texts;
}

/// Clicks a button that is to bring up one message box, and returns its "title: text".
inline QString boxAfterClick(WindowDriver& window, const QString& button)
{
    ModalAnswers modals;
    modals.expectBox();
    window.click(button);
    return modals.last().title + ": " + modals.last().text;
}

inline QAbstractItemModel* memoryTable(const WindowDriver& hub)
{
    return hub.find<QTableView>("memoryTableView")->model();
}

inline QModelIndex memoryCell(const WindowDriver& hub, int offset)
{
    return memoryTable(hub)->index(offset / 8, offset % 8);
}

inline void readBank(WindowDriver& hub, const QString& bank)
{
    hub.select("memBankBox", bank);
    hub.click("readMemButton");
}

/// Edits a cell of the memory table with the keyboard; false if it opens no editor.
inline bool typeIntoCell(WindowDriver& hub, int offset, const QString& text)
{
    auto* view = hub.find<QTableView>("memoryTableView");
    view->setCurrentIndex(memoryCell(hub, offset));
    QTest::keyClick(view, Qt::Key_F2);
    QWidget* editor = view->indexWidget(memoryCell(hub, offset));
    if (!editor)
        return false;
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    return QTest::qWaitFor([&] { return !view->indexWidget(memoryCell(hub, offset)); });
}
