#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <atomic>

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

void Object::Destroy(Object* object)
{
    if (auto* go = dynamic_cast<GameObject*>(object))
    {
        GameObject::Destroy(*go);
    }
    else if (auto* component = dynamic_cast<Component*>(object))
    {
        Component::Destroy(*component);
    }
}

} // namespace engine
