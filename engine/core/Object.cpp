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
} // namespace

Object::Object(std::string name)
    : _name(std::move(name)), _id(NextId()), _handle(std::make_shared<ObjectHandle>(ObjectHandle{this}))
{
}

Object::~Object()
{
    _handle->Target = nullptr;
}

} // namespace engine
