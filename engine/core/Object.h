#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

class Object;

/// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct ObjectHandle
{
    Object* Target = nullptr;
};

/// The base of everything that can be referenced by a Ref: scene objects, components,
/// templates and data assets. An object has a name and knows whether it still lives.
class Object
{
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// A number unique to this object for the whole process.
    std::uint64_t Id() const { return _id; }

    const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }

    /// How many objects live in the process now: what a leak check across scene loads reads.
    static std::size_t LiveCount();

private:
    std::string _name;
    std::uint64_t _id;
    std::shared_ptr<ObjectHandle> _handle;
};

} // namespace engine
