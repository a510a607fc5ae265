#include "frame/pending_save.h"

#include "platform/display_loss.h"

namespace
{
// Short enough that a change and the flush to disk fit in a second, long enough that a
// burst of changes is written once.
const int kStoreDelayMilliseconds = 200;
}

PendingSave::PendingSave(std::function<void()> store) : m_store(std::move(store))
{
    StoreOnDisplayLoss(m_store);
}

PendingSave::~PendingSave()
{
    StoreOnDisplayLoss(nullptr);
}

void PendingSave::Schedule()
{
    if (!IsRunning())
        StartOnce(kStoreDelayMilliseconds);
}

void PendingSave::Notify()
{
    m_store();
}
