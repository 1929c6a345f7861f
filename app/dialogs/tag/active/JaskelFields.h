#pragma once

#include "FieldExchange.h"
#include "JaskelRecords.h"

class Ui_CJaskelTagDialogClass;

/// Which control of the GSM/GPS tag's form shows which field of a record.
namespace JaskelFields {

using Form = Ui_CJaskelTagDialogClass;

/// In the order of Jaskel::Intervals.
QList<QSpinBox*> intervalBoxes(const Form& ui);

void exchange(FieldExchange fields, const Form& ui, Jaskel::Intervals& record);
void exchange(FieldExchange fields, const Form& ui, Jaskel::CallParameters& record);
void exchange(FieldExchange fields, const Form& ui, Jaskel::Tone& record);
void exchange(FieldExchange fields, const Form& ui, Jaskel::Accelerometer& record);

/// Empties a control, or all those of a group box.
void reset(QWidget* control);

} // namespace JaskelFields
