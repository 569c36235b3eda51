/*
 * Gives each object a fresh id and a shared handle, and keeps the live count.
 */
#include "engine/core/Object.h"

namespace engine
{
namespace
{
std::uint64_t NextId()
{
    static std::uint64_t next = 1;
    return next++;
}

std::size_t& Live()
{
    static std::size_t live = 0;
    return live;
}
} // namespace

Object::Object(std::string name)
    : _name(std::move(name)), _id(NextId()), _handle(std::make_shared<ObjectHandle>(ObjectHandle{this}))
{
    ++Live();
}

Object::~Object()
{
    // Refs that still hold the handle read null from here on.
    _handle->Target = nullptr;
    --Live();
}

std::size_t Object::LiveCount()
{
    return Live();
}

} // namespace engine
