#pragma once

#include <QDialog>

#include <memory>

class ModelData;
class QAbstractButton;
class QkivReaderInterface;
class ToolSpecificConfig;
class Ui_ToolConfigClass;

/// The dialog in which the user picks a Gen2 reader for a tool, and for some tools tags and settings.
class ToolConfig : public QDialog
{
    Q_OBJECT

public:
    enum ConfigType {
        SINGLE_READER,
        MULTIPLE_READER,
        SINGLE_READER_WITH_TAG,
        SINGLE_READER_WITH_TAGS,
    };

    ToolConfig(const QPixmap& icon, const QString& name, const QString& description, ConfigType type,
               ModelData* modelData, QWidget* parent);
    /// Takes ownership of the page, which may be null.
    ToolConfig(const QPixmap& icon, const QString& name, const QString& description, ConfigType type,
               ModelData* modelData, ToolSpecificConfig* page, QWidget* parent);
    ~ToolConfig() override;

    // What was chosen at the last Start.
    QList<QkivReaderInterface*> readerList() const { return m_readers; }
    QStringList tagList() const { return m_tags; }

    ToolSpecificConfig* page() const { return m_page.get(); }

private:
    bool offersTags() const { return m_type == SINGLE_READER_WITH_TAG || m_type == SINGLE_READER_WITH_TAGS; }
    QkivReaderInterface* readerWithId(const QString& readerId) const;
    void buildUpUi();
    void addReaderButton(const QString& readerId, const QString& name);
    void singleReaderSelected(const QString& readerId);
    void tryAccept();
    void shrink();

    std::unique_ptr<Ui_ToolConfigClass> m_ui;
    ConfigType m_type;
    ModelData* m_modelData;
    std::unique_ptr<ToolSpecificConfig> m_page;
    QList<QAbstractButton*> m_readerButtons;
    QList<QAbstractButton*> m_tagButtons;
    QList<QkivReaderInterface*> m_readers;
    QStringList m_tags;
};
