#include "DetectionReaderDialog.h"

#include "Jobs.h"
#include "QkivButtonIcons.h"

#include <QPushButton>

namespace {
constexpr uint StartWaitMs = 1000;
constexpr QSize IconSize(20, 20);
} // namespace

DetectionReaderDialog::DetectionReaderDialog(Description description, QWidget* parent)
    : ApplicationSettingsDialog(std::move(description), parent)
{
    auto* button = new QPushButton(QIcon(QkivGlobal::getButtonIconResourcePath("play")), tr("Start Detection"));
    button->setObjectName("startDetectionPushButton");
    button->setIconSize(IconSize);
    addBelowFields(button);
    connect(button, &QPushButton::clicked, this, &DetectionReaderDialog::startDetection);
}

void DetectionReaderDialog::startDetection()
{
    clearInfo();
    if (readerRun().isLost() || sendStartDetection() != QkivGlobal::RES_OK) {
        infoSetError("-- Could not start detection --");
        return;
    }
    readerRun().endAndDestroyReader();
    infoSetOK("-- Started Detection  --");
    Jobs::request(this, Jobs::waitForSpecifiedTimeWithDialog("Starting detection...", StartWaitMs, parentWidget()));
    accept();
}
