/*
 * Writes one line per tag event to a file, built from a pattern in which %1 to %7 stand for fields
 * of the event. start() opens the file, handleTagEvent() adds the lines and stop() closes it. A
 * failure to open or write is reported to the pipe but holds up neither the start nor the tags.
 */
#include "TagFileWriteActor.h"

#include "Pipe.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>
#include <utility>

namespace {

// Maps the character after a '%' to its field. No value, as opposed to an empty text, means that
// it is no placeholder, and fill() then copies the '%' as it stands.
std::optional<QString> valueOf(QChar placeholder, const TagEvent& tag)
{
    switch (placeholder.unicode()) {
    case '1':
        return tag.readerId();
    case '2':
        return tag.readerName();
    case '3':
        return tag.readerLocation();
    case '4':
        return tag.tagType();
    case '5':
        return tag.tagId();
    case '6':
        return tag.readTime().toString(Qt::ISODate);
    case '7':
        return QString::number(tag.readCount());
    default:
        return std::nullopt;
    }
}

// In one pass, so that a "%5" in a reader's name is not taken for a placeholder.
QString fill(const QString& pattern, const TagEvent& tag)
{
    QString line;
    for (int position = 0; position < pattern.size(); ++position) {
        // A '%' at the very end has no character after it, so the bounds test must come before the
        // lookup.
        const bool mayBePlaceholder = pattern[position] == '%' && position + 1 < pattern.size();
        const std::optional<QString> value = mayBePlaceholder ? valueOf(pattern[position + 1], tag) : std::nullopt;
        if (value) {
            line += *value;
            // Skips the digit as well. With the tag id AB12, "%5;%9" becomes "AB12;%9".
            ++position;
        } else {
            line += pattern[position];
        }
    }
    return line;
}

} // namespace

TagFileWriteActor::TagFileWriteActor(Pipe* pipe)
    : PipeElement(pipe, "TagFileWriteActor")
    // Beside the program an installed copy could not write.
    , m_filePath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/pipeData.txt")
{
    registerPropertyEditInformation("filePath", EditSaveFile, QString());
    registerPropertyEditInformation("dataPattern", EditText, QString());
    registerPropertyDescription("dataPattern",
                                tr("The pattern consists of the following variables: \n %1 = Reader Serial\n"
                                   " %2 = Reader Name\n %3 = Reader Location\n %4 = Tag Type\n %5 = Tag ID\n"
                                   " %6 = Read Time\n %7 = Read Count\n"));
}

bool TagFileWriteActor::validateFilePath(const QVariant& value)
{
    // Opening with WriteOnly alone creates a missing file and truncates an existing one.
    return QFile(value.toString()).open(QIODevice::WriteOnly);
}

bool TagFileWriteActor::start()
{
    // The name of an open QFile must not be changed, so one left open by an earlier run is closed
    // first.
    m_file.close();
    m_file.setFileName(m_filePath);
    m_writeFailed = false;
    // Opening a file does not create the directories above it.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    if (!m_file.open(QIODevice::WriteOnly)) {
        // Every line of the run is lost, which the user must see.
        error(" Could not open file " + m_filePath + ": " + m_file.errorString());
        pipe()->reportFailure(tr("The tag file %1 cannot be opened: %2. The tags of this scan are not written.")
                                  .arg(QDir::toNativeSeparators(m_filePath), m_file.errorString()));
    }
    return true;
}

bool TagFileWriteActor::stop()
{
    m_file.close();
    return true;
}

bool TagFileWriteActor::handleTagEvent(uint& count, TagEvent& tag)
{
    traceEvent(count, tag, " Writing tag event to file");
    const QByteArray line = fill(m_dataPattern, tag).toLatin1() + '\n';
    // After a failed open the line is dropped without a further message, as start() has reported
    // it. The flush makes a write error show up with the line that caused it, not at some later
    // one.
    if (m_file.isOpen() && (m_file.write(line) != line.size() || !m_file.flush())) {
        error("Could not write to " + m_file.fileName() + ": " + m_file.errorString());
        if (!std::exchange(m_writeFailed, true))
            pipe()->reportFailure(tr("The tag file %1 cannot be written: %2. Tags of this scan are lost.")
                                      .arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString()));
    }
    return true;
}
