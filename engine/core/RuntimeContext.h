#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine
{

/// One piece of a context's state (see RuntimeContext::State).
class ContextState
{
public:
    virtual ~ContextState() = default;
};

/// The state of one run of the engine: its clocks, its random generator, its log sinks and trace
/// writer, the components it has filed by type, its main content database, its reading of the
/// preference store, its frame-rate target and quit request. Every Runtime makes one and tears
/// it down with itself, so nothing one run leaves behind reaches the next. The static facades
/// (Time, Random, Log, Trace, ComponentIndex, ...) reach the current context, the innermost one
/// alive. Outside every runtime (unit tests of small pieces, tools) that is the process's own
/// context, made on first use and never torn down.
///
/// Contexts nest: a runtime's context lies inside the one that was current when it was made.
/// What a caller sets up before making a runtime stays heard inside it: log sinks and a trace
/// writer of an outer context receive the inner one's lines too, and an inner generator starts
/// at the seed last given outside. Main thread only.
class RuntimeContext
{
public:
    RuntimeContext();
    /// Tears the state down, newest first, after making the outer context current again.
    ~RuntimeContext();
    RuntimeContext(const RuntimeContext&) = delete;
    RuntimeContext& operator=(const RuntimeContext&) = delete;

    static RuntimeContext& Current() { return _current != nullptr ? *_current : Process(); }
    /// The context this one lies inside; null for the process's own.
    RuntimeContext* Outer() const { return _outer; }

    /// This context's state of type S (a ContextState that can be made from nothing), made on
    /// first use and torn down with the context.
    template <class S> S& State()
    {
        const std::size_t slot = SlotOf<S>();
        if (slot < _states.size() && _states[slot] != nullptr)
        {
            return static_cast<S&>(*_states[slot]);
        }
        return static_cast<S&>(Make(slot, std::make_unique<S>()));
    }
    /// The state of type S if this context has made it, else null.
    template <class S> S* Find() const
    {
        const std::size_t slot = SlotOf<S>();
        return slot < _states.size() ? static_cast<S*>(_states[slot].get()) : nullptr;
    }

private:
    struct ProcessTag
    {
    };
    explicit RuntimeContext(ProcessTag);
    static RuntimeContext& Process();
    /// A number per state type, given on first use: like a type id, it names a piece of the
    /// program, not of a run, so it is the same for every context.
    static std::size_t NextSlot();
    template <class S> static std::size_t SlotOf()
    {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    ContextState& Make(std::size_t slot, std::unique_ptr<ContextState> state);

    static inline RuntimeContext* _current = nullptr; // the innermost context alive

    RuntimeContext* _outer = nullptr;
    RuntimeContext* _inner = nullptr;
    std::vector<std::unique_ptr<ContextState>> _states; // by slot
    std::vector<std::size_t> _made;                     // slots in the order their state was made
};

} // namespace engine
