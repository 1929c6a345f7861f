#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

class ConfigDialog;
class QkivKivVornQuarvelDiagReader;
class ReaderRun;
class RunControl;
class Ui_DiagnosticSearchPageClass;

/// Runs the diagnostic reader's automatic search and shows what it finds as three lamps and a tag id.
class DiagnosticSearchPage : public QWidget
{
    Q_OBJECT

public:
    /// The search ends with the dialog's run.
    DiagnosticSearchPage(ReaderRun& run, ConfigDialog& status);
    ~DiagnosticSearchPage() override;

    void showResult(uchar count, const QByteArray& tagId);
    /// Tells the reader to stop even when this page has not started it: it may search on its own.
    bool endSearch();

private:
    QkivKivVornQuarvelDiagReader* reader() const;
    void startSearch();
    void stopSearch();
    void queryResults();

    std::unique_ptr<Ui_DiagnosticSearchPageClass> m_ui;
    ReaderRun& m_run;
    ConfigDialog& m_status;
    RunControl* m_search;
    QTimer m_pollTimer;
};
