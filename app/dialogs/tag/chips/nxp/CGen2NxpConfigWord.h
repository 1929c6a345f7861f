#pragma once

#include "ConfigWordDialog.h"

class QLabel;
class Ui_CGen2NxpConfigWordClass;
struct NxpChipLayout;

/// Shows the configuration word of one kind of NXP chip bit by bit, in two rows of cells. Cell 0
/// is the most significant bit. It never writes.
class CGen2NxpConfigWord : public ConfigWordDialog
{
    Q_OBJECT

public:
    explicit CGen2NxpConfigWord(const NxpChipLayout& layout, QWidget* parent = nullptr);
    ~CGen2NxpConfigWord() override;

    /// The model names of the chips that it is for contain this text.
    QString modelMarker() const { return m_modelMarker; }

private:
    void clearData() override;
    void handleWord(ushort word) override;

    /// The 16 labels whose names have this printf format; null for a header that was merged away.
    QList<QLabel*> cellLabels(const char* nameFormat) const;
    void showBitNames(const QStringList& bitNames);
    void showGroupNames(const QStringList& groupNames);
    /// In columns and rows of the grid.
    QRect placeOf(QLabel* header) const;
    void widenHeader(QLabel* header);
    void fitCells();

    std::unique_ptr<Ui_CGen2NxpConfigWordClass> m_ui;
    QString m_modelMarker;
    QList<QLabel*> m_valueCells;
};
