#pragma once

#include "ConfigDialog.h"
#include "Permissions.h"
#include "QkivReaderSettingsGuard.h"
#include "ReaderRun.h"
#include "TabWidget.h"

#include <QDialog>

#include <memory>

class Ui_EngineeringDialogClass;

/// The frame of every engineering dialog. It adds pages as permissions are granted, lends them a
/// reader for one run, keeps the user on a page while that works, and puts the reader's attenuation
/// and frequencies back at the end. A lost reader closes it even while a page works.
class EngineeringDialog : public QDialog, protected ConfigDialog
{
    Q_OBJECT

public:
    ~EngineeringDialog() override;

public slots:
    void done(int r) override;

protected:
    using PermissionTests = QVector<bool (Permissions::*)() const>;

    explicit EngineeringDialog(QWidget* parent);

    /// The pages are built as `Page(infoEdit, dialog)` at the first change of permissions that
    /// passes one of the tests, so the tabs stand in the order of their granting.
    template <typename... Pages>
    void offerPages(const PermissionTests& anyOf)
    {
        m_offers.push_back({anyOf, [this] { (addTabWidget(new Pages(infoEdit(), this)), ...); }});
    }

    void setHeading(const QString& text);
    /// Puts a widget between the heading and the tabs.
    void addDetails(QWidget* details);

    /// Shows the dialog modally for the reader.
    int runPages(QkivReaderInterface* reader);
    /// Null outside a run and once the reader is gone.
    QkivReaderInterface* reader() const { return m_run.reader(); }

    // The steps of a run, in their order.

    /// Attenuation and frequencies have been saved; whatever else is saved here is restored too.
    virtual void prepareReader(QkivReaderSettingsGuard& saved, bool attenuationSaved) = 0;
    /// False disables the page's tab.
    virtual bool initPage(TabWidget* page) = 0;
    /// Also called outside a run, for the very first page.
    virtual void activatePage(TabWidget*) {}
    virtual void deinitPage(TabWidget* page) = 0;
    /// The saved settings have been written back.
    virtual void finishRun() = 0;

private:
    struct PageOffer
    {
        PermissionTests anyOf;
        std::function<void()> addPages;
    };

    QTextEdit* infoEdit() const;
    void permissionsChanged();
    void addTabWidget(TabWidget* page);
    void currentTabChanged(int index);
    void tabWidgetWorking(const TabWidget* workingPage);
    void tabWidgetIdle();
    bool isAnyPageWorking() const;
    void endRun();

    std::unique_ptr<Ui_EngineeringDialogClass> m_ui;
    std::vector<PageOffer> m_offers; // those not granted yet
    QList<TabWidget*> m_pages;       // in tab order
    ReaderRun m_run;
    std::optional<QkivReaderSettingsGuard> m_savedSettings;
};
