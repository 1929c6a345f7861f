#pragma once

#include "ActiveTagDialog.h"
#include "JaskelCommands.h"
#include "JaskelTexts.h"

#include <functional>
#include <map>

class QLineEdit;
class QSpinBox;
class Ui_CJaskelTagDialogClass;

/// The settings of the GSM/GPS tag: a Get and a Set button for each of its commands. A value can be
/// set only after it has been read.
class CJaskelTagDialog : public ActiveTagDialog
{
    Q_OBJECT

public:
    explicit CJaskelTagDialog(QWidget* parent = nullptr);
    ~CJaskelTagDialog() override;

public slots:
    int exec(QkivReaderInterface* ph, const QString& tagId, uint antennaId);

    void getVersion();
    void setCmdState();
    void getDate();
    void setDate();
    void getTime();
    void setTime();
    void getGpsPosition();
    void openGpsWeb();
    void getAttenuation();
    void setAttenuation();
    void getServerData();
    void setServerData();
    void getIntervallNormal();
    void setIntervallNormal();
    void emulateButton();
    void setPhoneCall();
    void getCallParams();
    void setCallParams();
    void getCallNumber1();
    void setCallNumber1();
    void getCallNumber2();
    void setCallNumber2();
    void getCallNumber3();
    void setCallNumber3();
    void getIAmFineData();
    void setIAmFineData();
    void iAmFineQuestion();
    void getToneIAmFineSettings();
    void setToneIAmFineSettings();
    void getAccmeterSettings();
    void setAccmeterSettings();
    void getUpdateData();
    void setUpdateData();
    void startUpdate();
    void getGSMInfo();
    void resetGsm();
    void rebootDevice();
    void readWrite();

private:
    using QDialog::exec;

    enum class Topic {
        Version,
        Date,
        Time,
        Gps,
        Attenuation,
        Server,
        Intervals,
        CallParameters,
        CallNumber1,
        CallNumber2,
        CallNumber3,
        IAmFine,
        Tone,
        Accelerometer,
        GsmInformation,
        UpdateServer,
    };

    /// The controls that one read fills.
    struct Group
    {
        Jaskel::Command command;
        QWidgetList fields;
        QWidget* button = nullptr; ///< usable only after a read
        QByteArray lastRead = {};

        void setEnabled(bool enabled) const;
        void reset();
    };

    void createGroups();
    void connectButtons();
    void prepare() override;

    /// Reads and reports. Success enables the group and shows the payload; a failure resets it.
    void get(Topic topic, const std::function<void(const QByteArray&)>& show);
    /// Writes and reports.
    void set(const Jaskel::Command& command, const QByteArray& payload);
    /// Without a payload it shows the complaint and sends nothing.
    void set(Topic topic, const std::optional<QByteArray>& payload, const QString& complaint = {});
    void complain(const QString& text);

    void getText(Topic topic, QLineEdit* edit, QString (*toText)(const QByteArray&));
    template <typename Record>
    void getRecord(Topic topic);
    template <typename Record>
    void setRecord(Topic topic);
    void getEndpoint(Topic topic, QLineEdit* address, QSpinBox* port);
    void setEndpoint(Topic topic, const QLineEdit* address, const QSpinBox* port);
    void setCallNumber(Topic topic, const QLineEdit* edit);

    std::unique_ptr<Ui_CJaskelTagDialogClass> m_ui;
    std::map<Topic, Group> m_groups;
    Jaskel::GpsPosition m_position; // the last valid one
};
