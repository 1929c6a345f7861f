#pragma once

#include "ConfigDialog.h"
#include "FormFonts.h"
#include "Job.h"
#include "QkivReaderSettingsGuard.h"
#include "QkivTraceModule.h"
#include "ReaderRun.h"
#include "RunControl.h"
#include "Tool.h"
#include "ToolConfig.h"

#include <QIcon>
#include <QPushButton>

#include <optional>

class QkivGen2ManipulatorInterface;

/// The cycle of a tool that works with one reader: select, show, perhaps select again, close.
///
/// A choice counts only once checkChoice() has passed it. Then the previous reader gets its settings
/// back and loses its connections, and takeChoice() runs. Every way out of the dialog, and
/// "Configure", first stops the work.
class ToolDialog : public QDialog, public Tool, protected ConfigDialog, protected QkivTraceModule
{
    Q_OBJECT

public:
    static constexpr int HeaderIconSize = 32;

    /// A tool whose reader object is deleted closes in either case.
    enum OnLostReader {
        CloseWhenLost,
        StayWhenLost,
    };

    struct Traits
    {
        QString name;
        QString traceName;
        QString iconPath;
        QString description; ///< shown in the selection dialog
        OnLostReader onLostReader = StayWhenLost;
        ToolConfig::ConfigType configType = ToolConfig::SINGLE_READER;
    };

    /// As large as the headers show it, also where the drawing is made for a tree row.
    QPixmap icon() override { return QIcon(m_traits.iconPath).pixmap(HeaderIconSize); }
    bool execTool() override;

public slots:
    void done(int result) override;

signals:
    void appendGlobalJob(JobType type, const QVariantList& params);

protected:
    ToolDialog(const Traits& traits, ModelData* modelData, QWidget* parent);

    /// Builds a form that has an infoEdit, a startButton, a configureButton and a closeButton.
    template <typename Form>
    void setUpForm(Form& form)
    {
        form.setupUi(this);
        FormFonts::adapt(this);
        setInfoEdit(form.infoEdit);
        connectButtons(form.startButton, form.configureButton, form.closeButton);
    }

    /// A new settings page for each start of the tool; page() returns it.
    virtual ToolSpecificConfig* createPage() { return nullptr; }
    /// Returns refuse(...) for a choice that will not do. It must change nothing.
    virtual bool checkChoice(QkivReaderInterface& reader, const QStringList& tags);
    /// The place for readerRun().connectReader(...) and savedSettings().save...().
    virtual void takeChoice(QkivReaderInterface& reader, const QStringList& tags) = 0;
    /// Once for each start of the tool, after the first choice.
    virtual void prepareDialog() {}
    /// The start button was clicked; calls runControl().begin() if the work does start.
    virtual void startWork() = 0;
    /// Called once for each runControl().begin(), and calls runControl().end(), at once or when its
    /// loop has ended. reader() may be null.
    virtual void stopWork() = 0;
    /// The tool is about to let go of a reader that still exists; the saved settings follow.
    virtual void releaseReader(QkivReaderInterface& /*reader*/) {}
    /// Once for each start of the tool, after its dialog has closed.
    virtual void finishDialog() {}

    /// Null once the reader object is gone.
    template <typename Reader = QkivReaderInterface>
    Reader* reader() const
    {
        return m_readerRun.reader<Reader>();
    }
    template <typename Page>
    Page* page() const
    {
        return static_cast<Page*>(m_toolConfig->page());
    }
    ReaderRun& readerRun() { return m_readerRun; }
    RunControl& runControl() const { return *m_runControl; }
    /// Of the chosen reader; put back when the tool lets go of it.
    QkivReaderSettingsGuard& savedSettings() { return *m_savedSettings; }

    /// Null unless the reader has Gen2 tag operations.
    static QkivGen2ManipulatorInterface* gen2Of(QkivReaderInterface* reader);
    /// Refuses all but a Gen2 reader of the passive family.
    bool checkPassiveGen2(QkivReaderInterface& reader);
    /// Shows and traces the error, and returns false.
    bool refuse(const QString& text);

    void reconfigure();
    void showReaderSettings();

private:
    void connectButtons(QPushButton* start, QPushButton* configure, QPushButton* close);
    bool configure();
    bool checkSelection();
    void hold(QkivReaderInterface* reader);
    void letGo();
    /// Ends the work at once and says why.
    void stopForLostReader();
    void abandon();

    Traits m_traits;
    ToolConfig* m_toolConfig = nullptr; // only during execTool()
    RunControl* m_runControl = nullptr;
    ReaderRun m_readerRun;
    std::optional<QkivReaderSettingsGuard> m_savedSettings;
};
