#pragma once

#include "ToolDialog.h"

#include <QSet>

class Ui_DifferentTagIdCounterClass;

/// Counts the distinct tags that a reader sees. The tree gets the reads as well.
class DifferentTagIdCounter : public ToolDialog
{
    Q_OBJECT

public:
    DifferentTagIdCounter(ModelData* modelData, QWidget* parent);
    ~DifferentTagIdCounter() override;

private:
    bool checkChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void takeChoice(QkivReaderInterface& reader, const QStringList& tags) override;
    void prepareDialog() override;
    void startWork() override;
    void stopWork() override;

    void cyclicInventory(const QkivGlobal::TagReadEvent& read);
    void clear();

    std::unique_ptr<Ui_DifferentTagIdCounterClass> m_ui;
    QSet<QByteArray> m_seen;
};
