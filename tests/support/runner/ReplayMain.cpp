// Stands in for libFuzzer's main: feeds a fuzz target every file of a folder once.

#include <QDir>
#include <QFile>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char* argv[])
{
    const QFileInfoList inputs = argc == 2 ? QDir(argv[1]).entryInfoList(QDir::Files) : QFileInfoList();
    if (inputs.isEmpty())
        qFatal("Name a folder that holds inputs");
    for (const QFileInfo& input : inputs) {
        QFile file(input.filePath());
        if (!file.open(QIODevice::ReadOnly))
            qFatal("Cannot read %s", qPrintable(input.filePath()));
        qInfo("%s", qPrintable(input.fileName()));
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
    }
    return 0;
}
