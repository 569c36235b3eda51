/*
 * Raises a counter shared with the current runtime on construction and lowers the same one on
 * destruction.
 */
#include "engine/core/PendingWork.h"

#include "engine/core/Runtime.h"

namespace engine
{

PendingWork::PendingWork()
{
    if (Runtime* runtime = Runtime::Current())
    {
        _count = runtime->_pendingWork;
        ++*_count;
    }
}

PendingWork::~PendingWork()
{
    if (_count)
    {
        --*_count;
    }
}

} // namespace engine
