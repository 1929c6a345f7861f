/*
 * Collects one table row per tag and moves the oldest rows into a CSV file in blocks, which keeps
 * the table short while a file is open. append, flush and close all rely on moveToFile, which
 * removes rows only after the file has taken them. Real passwords sit in an item role of their own
 * and are put back in for the export.
 */
#include "InitializerLog.h"

#include "Csv.h"
#include "TagPasswordEdit.h"

#include <QDateTime>
#include <QFileInfo>
#include <QIdentityProxyModel>

#include <fcntl.h>

namespace {

// With a file open, the 51st row sends the 25 oldest to it and leaves 26.
constexpr int MostRows = 50;
constexpr int RowsPerBlock = 25;
constexpr int PasswordRole = Qt::UserRole;

struct StepColumns
{
    const char* value;
    const char* result;
    bool isPassword = false;
};

// append pairs these with the chain's entries by index, so the order must be that of the steps in
// a run.
constexpr StepColumns Steps[] = {
    {"Input Tag", "Input Tag"},
    {"New EPC", "New EPC"},
    {"NXP-G2iL EAS-Bit", "NXP-G2iL EAS-Bit"},
    {"Access Password", "Set AccessPasswd", true},
    {"Kill Password", "Set KillPasswd", true},
    {"Lock Kill Password", "Lock KillPasswd"},
    {"Lock Access Password", "Lock AccessPasswd"},
    {"Lock EPC", "Lock EPC"},
    {"Lock TID", "Lock TID"},
    {"Lock User", "Lock User"},
};

class WithPasswords : public QIdentityProxyModel
{
public:
    // Answers with the password whatever role is asked for, so the concealing text of such a cell
    // does not reach the file.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant password = QIdentityProxyModel::data(index, PasswordRole);
        return password.isValid() ? password : QIdentityProxyModel::data(index, role);
    }
};

QStandardItem* valueItem(const QString& value, bool isPassword)
{
    // An empty password stays blank, so that a step that was not reached does not look as if it
    // had set one.
    if (!isPassword || value.isEmpty())
        return new QStandardItem(value);
    auto* item = new QStandardItem(TagPasswordEdit::Concealed);
    item->setData(value, PasswordRole);
    return item;
}

QStandardItem* resultItem(InitializerLog::WORK_RESULT result)
{
    // Indexed by WORK_RESULT, so the order must match the enum.
    static const std::pair<QString, QColor> looks[] = {
        {"", Qt::white},
        {"SUCCESS", QColor(Qt::green).lighter()},
        {"ERROR", QColor(Qt::red).lighter()},
        {"STOP", Qt::gray},
    };
    auto* item = new QStandardItem(looks[result].first);
    item->setBackground(looks[result].second);
    return item;
}

} // namespace

InitializerLog::InitializerLog()
{
    QStringList headers{"Timestamp", "Duration"};
    for (const StepColumns& step : Steps)
        headers << step.value << QString(step.result) + "\nResult";
    m_model.setHorizontalHeaderLabels(headers);
}

bool InitializerLog::open(const QString& fileName)
{
    // QFile would create it readable for everybody.
    const int descriptor =
        ::open(QFile::encodeName(fileName), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return false;
    // The mode given at creation does not affect a file that already existed, so its permissions
    // are narrowed here. Devices are left as they are.
    if (QFileInfo(fileName).isFile())
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
    return m_file.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered, QFile::AutoCloseHandle);
}

bool InitializerLog::append(qint64 durationMs, const QVector<Entry>& entries)
{
    QList<QStandardItem*> row{new QStandardItem(QDateTime::currentDateTime().toString()),
                              new QStandardItem(QString("%1 ms").arg(durationMs))};
    for (int step = 0; step < int(std::size(Steps)); ++step) {
        // Past the end, value() gives an empty entry with NOT_RUN: a tag that failed at the third
        // step leaves seven blank pairs.
        const Entry entry = entries.value(step);
        row << valueItem(entry.value, Steps[step].isPassword) << resultItem(entry.result);
    }
    m_model.appendRow(row);
    // After a failed move the count stays above the limit, so the next append tries again.
    return m_model.rowCount() <= MostRows || moveToFile(RowsPerBlock);
}

bool InitializerLog::close()
{
    const bool written = flush();
    m_file.close();
    return written;
}

bool InitializerLog::moveToFile(int rowCount)
{
    if (!m_file.isOpen())
        return true;
    WithPasswords revealed;
    revealed.setSourceModel(&m_model);
    const QByteArray block = Csv::table(revealed, 0, rowCount).toLocal8Bit();
    const qint64 start = m_file.pos();
    if (m_file.write(block) != block.size() || !m_file.flush()) {
        m_file.seek(start); // the next attempt replaces what got through
        return false;
    }
    m_model.removeRows(0, rowCount);
    return true;
}
