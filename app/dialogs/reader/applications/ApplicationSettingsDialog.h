#pragma once

#include "FormFonts.h"
#include "ReaderSettingsDialog.h"

#include <memory>
#include <optional>

class QSpinBox;
class Ui_ApplicationSettingsDialogClass;

/// The frame of the dialogs for a firmware application's settings record. A derived class brings a
/// form with the fields and maps them to its reader's record.
class ApplicationSettingsDialog : public ReaderSettingsDialog
{
    Q_OBJECT

public:
    ~ApplicationSettingsDialog() override;

    using QDialog::exec;

public slots:
    /// Returns 0 without showing the dialog for a reader of another application, with firmware that
    /// is too old, or that is lost before the settings are read.
    int exec(QkivReaderInterface* reader);

    void getSettings();
    void setSettings();
    void storeSettings();
    void restoreFactory();
    void rebootDevice();

protected:
    /// The oldest revision of the application that the dialog can work with.
    struct SinceRevision
    {
        quint16 value;
    };
    static constexpr SinceRevision AnyRevision{0};

    struct Description
    {
        const QMetaObject& readerClass;
        QString windowTitle;
        QString heading;
        SinceRevision gate;
        AfterReboot afterReboot;
    };

    ApplicationSettingsDialog(Description description, QWidget* parent);

    // These are called only while the run has its reader.
    /// Reads the record and shows it.
    virtual QkivGlobal::Result readRecord() = 0;
    /// Writes what the fields show. Nothing when the input was refused and the user has been told.
    virtual std::optional<QkivGlobal::Result> writeRecord() = 0;
    /// At each opening, before the first read.
    virtual void prepareRun() {}
    virtual void prepareReboot() {}

    template <typename Form>
    void setUpFields(Form& form)
    {
        form.setupUi(settingsWidget());
        FormFonts::adapt(this);
        orderFocus();
    }
    void addPage(QWidget* page, const QString& title);
    void addBelowFields(QWidget* widget);

    template <typename Reader, typename Show>
    QkivGlobal::Result readInto(Show show)
    {
        typename Reader::SETTINGS settings;
        const QkivGlobal::Result result = readerRun().reader<Reader>()->getSettings(settings);
        if (result == QkivGlobal::RES_OK)
            show(settings);
        return result;
    }

    /// A value beyond the box's range shows as its maximum.
    static void showValue(QSpinBox* box, quint32 value);

private:
    QWidget* settingsWidget() const;
    void orderFocus();
    bool readSettings();
    void readSettingsWithProgress();
    void enableFields(bool enabled);

    const Description m_description;
    std::unique_ptr<Ui_ApplicationSettingsDialogClass> m_frame;
};
