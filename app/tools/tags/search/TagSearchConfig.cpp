/*
 * Checks the entered id and keeps the result for the tool; checkInput() must have returned true
 * before tagId() holds an id to search for.
 */
#include "TagSearchConfig.h"

#include "ui_TagSearchConfig.h"

TagSearchConfig::TagSearchConfig(ModelData* modelData, QWidget* parent)
    : QWidget(parent)
    , ToolSpecificConfig(modelData)
    , m_ui(std::make_unique<Ui_TagSearchConfigClass>())
{
    m_ui->setupUi(this);
}

TagSearchConfig::~TagSearchConfig() = default;

bool TagSearchConfig::checkInput()
{
    const QString text = m_ui->tagIdLineEdit->text();
    m_tagId = checkedTagId(text, "The entered tag id is not valid.");
    return !m_tagId.isEmpty();
}
