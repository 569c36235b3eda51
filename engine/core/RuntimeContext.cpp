#include "engine/core/RuntimeContext.h"

namespace engine
{

RuntimeContext& RuntimeContext::Process()
{
    // Never torn down: objects in static storage may use it after any static would be gone.
    static RuntimeContext* process = new RuntimeContext(ProcessTag{});
    return *process;
}

std::size_t RuntimeContext::NextSlot()
{
    static std::size_t next = 0;
    return next++;
}

RuntimeContext::RuntimeContext(ProcessTag)
{
    _current = this;
}

RuntimeContext::RuntimeContext() : _outer(&Current())
{
    // The current context is the innermost: the new one goes inside it.
    _outer->_inner = this;
    _current = this;
}

RuntimeContext::~RuntimeContext()
{
    // Leave the chain first, so that what the state's teardown logs or reads reaches the
    // outer context rather than half-torn state.
    if (_current == this)
    {
        _current = _outer;
    }
    if (_inner != nullptr)
    {
        _inner->_outer = _outer;
    }
    _outer->_inner = _inner;
    while (!_made.empty())
    {
        _states[_made.back()].reset();
        _made.pop_back();
    }
}

ContextState& RuntimeContext::Make(std::size_t slot, std::unique_ptr<ContextState> state)
{
    if (slot >= _states.size())
    {
        _states.resize(slot + 1);
    }
    _states[slot] = std::move(state);
    _made.push_back(slot);
    return *_states[slot];
}

} // namespace engine
