/*
 * Checks the entered text and keeps the resulting id for the tool to fetch.
 */
#include "TagMatcherConfig.h"

#include "ui_TagMatcherConfig.h"

TagMatcherConfig::TagMatcherConfig(ModelData* modelData, QWidget* parent)
    : QWidget(parent)
    , ToolSpecificConfig(modelData)
    , m_ui(std::make_unique<Ui_TagMatcherConfigClass>())
{
    m_ui->setupUi(this);
}

TagMatcherConfig::~TagMatcherConfig() = default;

bool TagMatcherConfig::checkInput()
{
    // Text that the edit's validator or input mask does not accept counts as empty.
    const QString text = m_ui->tagIdLineEdit->hasAcceptableInput() ? m_ui->tagIdLineEdit->text() : QString();
    m_tagId = checkedTagId(text, "The entered tag id is not valid.");
    return !m_tagId.isEmpty();
}
