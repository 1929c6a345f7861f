/*
 * Offers an id and a type for each slot, next to a line in the colour of its curve. checkInput()
 * fills m_tagIds, while a type is read from its box when asked for.
 */
#include "TagTempMeasureConfig.h"

#include "ui_TagTempMeasureConfig.h"

TagTempMeasureConfig::TagTempMeasureConfig(ModelData* modelData, const QStringList& typeNames, QWidget* parent)
    : QWidget(parent)
    , ToolSpecificConfig(modelData)
{
    // The form object only holds pointers; the widgets are children of this page and outlive it.
    Ui_TagTempMeasureConfigClass ui;
    ui.setupUi(this);
    m_idBoxes = {ui.tagId1ComboBox, ui.tagId2ComboBox, ui.tagId3ComboBox, ui.tagId4ComboBox};
    m_typeBoxes = {ui.tagTaype1ComboBox, ui.tagTaype2ComboBox, ui.tagTaype3ComboBox, ui.tagTaype4ComboBox};
    const std::array swatches{ui.tag1Line, ui.tag2Line, ui.tag3Line, ui.tag4Line};

    const QStringList ids = QStringList{QString()} + availableTagList();
    for (int slot = 0; slot < SlotCount; ++slot) {
        m_idBoxes[slot]->addItems(ids);
        m_typeBoxes[slot]->addItems(typeNames);
        QPalette colours = swatches[slot]->palette();
        colours.setColor(QPalette::WindowText, SlotColours[slot]);
        swatches[slot]->setPalette(colours);
    }
}

bool TagTempMeasureConfig::checkInput()
{
    // Emptied first, so that a slot freed since the last check does not keep its old id.
    m_tagIds = {};
    for (int slot = 0; slot < SlotCount; ++slot) {
        const QString text = m_idBoxes[slot]->currentText();
        if (text.isEmpty())
            continue;
        m_tagIds[slot] = checkedTagId(text, QString("The entered tag id #%1 is not valid.").arg(slot + 1));
        if (m_tagIds[slot].isEmpty())
            return false;
    }
    // Also true when all slots are free; hasTags() tells that case apart.
    return true;
}

int TagTempMeasureConfig::tagType(int slot) const
{
    // The tool casts this index to SensorChips::TagType, so the type names must stand in the order
    // of that enum.
    return m_typeBoxes[slot]->currentIndex();
}
