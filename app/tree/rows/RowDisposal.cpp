#include "RowDisposal.h"

#include "TreeItem.h"

#include <QElapsedTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Short enough that a click or a repaint between two slices is not held up.
constexpr qint64 SliceMs = 4;
constexpr int RowsBetweenLooks = 32;
// Rows and entries: several thousand tags, each with its row and the few entries that kept track of
// it. Trimming takes a few dozen milliseconds in a heap that has held a hundred thousand.
constexpr int ManyFreed = 50'000;

} // namespace

RowDisposal::RowDisposal(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &RowDisposal::deleteSlice);
}

RowDisposal::~RowDisposal()
{
    for (int i = m_deleted; i < m_rows.size(); ++i)
        delete m_rows[i];
}

void RowDisposal::take(const QVector<TreeItem*>& rows)
{
    // Their parent would otherwise delete them as well.
    for (TreeItem* row : rows)
        row->setParent(nullptr);
    m_rows += rows;
    m_timer.start();
}

void RowDisposal::deleteSlice()
{
    QElapsedTimer slice;
    slice.start();
    for (int done = 1; !isIdle(); ++done) {
        ++m_freedSinceTrim;
        if (m_deleted < m_rows.size()) {
            delete m_rows[m_deleted++];
            if (m_deleted == m_rows.size()) {
                m_rows.clear();
                m_deleted = 0;
            }
        } else if (m_steps.front()()) {
            m_steps.pop_front();
        }
        if (done % RowsBetweenLooks == 0 && slice.elapsed() >= SliceMs) {
            m_timer.start();
            return;
        }
    }
    if (m_freedSinceTrim >= ManyFreed)
        giveBackMemory();
}

// The rows of a large tree leave the heap full of small holes. The parts of each tag that comes
// next would be taken from holes all over it, and each read would reach into many more pages:
// reads took half as long again after a tree of 100,000 tags had been cleared. Trimming merges the
// holes first, so that a new tag's parts lie together again, and gives the memory back.
void RowDisposal::giveBackMemory()
{
    m_freedSinceTrim = 0;
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
