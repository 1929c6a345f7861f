#pragma once

#include <QMessageBox>

/// Stands in for QMessageBox's static functions, which would take a reader's name or a file's
/// content for HTML if it looked like it.
namespace PlainMessageBox {

using Button = QMessageBox::StandardButton;
using Buttons = QMessageBox::StandardButtons;

Button information(QWidget* parent, const QString& title, const QString& text, Buttons buttons = QMessageBox::Ok,
                   Button defaultButton = QMessageBox::NoButton);
Button warning(QWidget* parent, const QString& title, const QString& text, Buttons buttons = QMessageBox::Ok,
               Button defaultButton = QMessageBox::NoButton);
Button critical(QWidget* parent, const QString& title, const QString& text, Buttons buttons = QMessageBox::Ok,
                Button defaultButton = QMessageBox::NoButton);
Button question(QWidget* parent, const QString& title, const QString& text,
                Buttons buttons = QMessageBox::Yes | QMessageBox::No, Button defaultButton = QMessageBox::NoButton);

} // namespace PlainMessageBox
