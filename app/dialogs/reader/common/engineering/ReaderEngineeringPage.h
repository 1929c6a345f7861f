#pragma once

#include "ConfigDialog.h"
#include "ReaderPage.h"

#include <QAbstractButton>

class QComboBox;
class QSpinBox;

/// An engineering page that holds its reader from init() to deinit() and reports in the dialog's pane.
class ReaderEngineeringPage : public ReaderPage, protected ConfigDialog
{
    Q_OBJECT

public:
    /// Clears the pane for a reader that meets the requirement.
    bool init(QkivReaderInterface* reader) override;
    void deinit() override;
    void activated() override {}

protected:
    ReaderEngineeringPage(const QString& name, const ReaderRequirement& requirement, QTextEdit* infoEdit,
                          QWidget* parent);

    /// Lets a click on the button run the action, provided that there is a reader.
    template <typename Page>
    void connectAction(QAbstractButton* button, void (Page::*action)())
    {
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            if (reader())
                (static_cast<Page*>(this)->*action)();
        });
    }

    /// Reads what the page shows from the reader, which is there.
    virtual void reloadSettings() {}
    /// Clears the pane and reloads, if there is a reader.
    void reloadAfresh();
    /// Enables the controls of a setting that could be read and disables them otherwise. True for success.
    static bool enableIfRead(QkivGlobal::Result result, std::initializer_list<QWidget*> controls);
    /// Whether a reload has left all these controls enabled, whatever the state of the page itself.
    bool allEnabled(std::initializer_list<QWidget*> controls) const;
    /// The closing line of a reload, red unless every setting could be read.
    void reportReload(bool complete);

    /// Replaces the pane's text by the outcome of a write and reloads. A failure stays red.
    void finishWrite(QkivGlobal::Result result, const QString& success, const QString& failure);

    // The settings that both families have.
    bool readFrequencyOffset(QSpinBox* box, QWidget* setButton);
    void writeFrequencyOffset(const QSpinBox* box);
    /// The box lists the interfaces in the order of their ids, which begin at 1.
    void writeCommInterface(const QComboBox* box);
};
