#include "Export.h"

#include "Cache.h"
#include "QkivFileExport.h"
#include "QkivQwt.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr char FolderKey[] = "Export - Last Used File Path";

template <typename Content>
bool saveWith(bool (*save)(Content, QWidget*, const QString&, const QString&, QString&), Content content,
              QWidget* parent, const QString& caption, const QString& namePrefix)
{
    QString fileName;
    if (!save(content, parent, caption, Export::inLastFolder(namePrefix + Export::timeStamp()), fileName))
        return false;
    Export::rememberFolderOf(fileName);
    return true;
}

} // namespace

QString Export::lastFolder()
{
    return Cache::d.value(FolderKey, standardFolder()).toString();
}

void Export::rememberFolderOf(const QString& fileName)
{
    Cache::d.setValue(FolderKey, QFileInfo(fileName).absolutePath());
}

QString Export::standardFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString Export::unusedPath(const QString& path)
{
    const QFileInfo file(path);
    const QString stem = file.path() + '/' + file.completeBaseName();
    const QString suffix = file.suffix().isEmpty() ? QString() : '.' + file.suffix();
    QString candidate = path;
    for (int number = 2; QFileInfo::exists(candidate); ++number)
        candidate = stem + " (" + QString::number(number) + ')' + suffix;
    return candidate;
}

QString Export::timeStamp()
{
    return QDateTime::currentDateTime().toString("yyyy_MM_dd-hh_mm");
}

QString Export::inLastFolder(const QString& name)
{
    return QDir(lastFolder()).filePath(QString(name).replace('/', '_'));
}

bool Export::table(const QAbstractItemModel* model, QWidget* parent, const QString& caption, const QString& namePrefix)
{
    return saveWith<const QAbstractItemModel*>(QkivGlobal::saveStandardModelToFile, model, parent, caption, namePrefix);
}

bool Export::plot(QwtPlot* plot, QWidget* parent, const QString& caption, const QString& namePrefix)
{
    return saveWith<QwtPlot*>(QkivQwt::savePlotToFile, plot, parent, caption, namePrefix);
}

bool Export::bytes(const QByteArray& bytes, QWidget* parent, const QString& caption, const QString& namePrefix)
{
    return saveWith<const QByteArray&>(QkivGlobal::saveBytesToFile, bytes, parent, caption, namePrefix);
}
