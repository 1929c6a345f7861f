/*
 * Declares the checker and the state of its search: the set decides what counts as new, the model
 * holds one row for each entry of the set, and the proxy orders those rows for the table.
 */
#pragma once

#include "CustomerTool.h"

#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

class Ui_Hurnet_TagCountCheckerClass;

/// Checks that the expected number of distinct tags is present, and lists them by their visual ids.
class Hurnet_TagCountChecker : public CustomerTool
{
    Q_OBJECT

public:
    // The values index the table of label texts and colours, so both must change together.
    enum STATE {
        IDLE,
        SCAN,
        OK,
        WARN,
        ERR,
    };

    Hurnet_TagCountChecker(ModelData* modelData, QWidget* parent);
    ~Hurnet_TagCountChecker() override;

protected:
    void prepareDialog() override;
    void startWork() override;
    void stopWork() override;
    void cyclicInventory(const QkivGlobal::TagReadEvent& tag) override;

private:
    bool isComplete() const;
    void resetSearch();
    void setState(STATE state);
    void loadValuesFromCache();
    void saveValuesToCache() const;

    std::unique_ptr<Ui_Hurnet_TagCountCheckerClass> m_ui;
    // Raw ids, as the reader delivers them; the size is the count.
    QSet<QByteArray> m_tagIds;
    QStandardItemModel m_model;
    QSortFilterProxyModel m_proxyModel;
};
