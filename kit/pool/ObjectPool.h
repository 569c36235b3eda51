#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace kit
{

/// A pool of scene objects by name, one first-in-first-out queue per name: the object
/// pooled first under a name is the first one handed out again. New objects get exactly the
/// name of what they were made from, so a copy of a template is filed under the template's
/// name and found again by the next request with that template.
class ObjectPool : public engine::Component
{
public:
    /// The first pool created; a later one does not replace it.
    static engine::Ref<ObjectPool> Instance;

    /// An active object of the argument's name: the oldest idle one, or a new copy of the
    /// argument (which keeps the argument's active state) when none is idle.
    engine::GameObject& GetSceneObject(const engine::GameObject& original);
    /// Files the object under its name and deactivates it.
    void PoolSceneObject(engine::GameObject& gameObject);

    /// The number of idle objects under that name.
    int PooledCount(const std::string& name) const;

protected:
    void Awake() override;

private:
    engine::GameObject& CreateNewObject(const engine::GameObject& original);

    std::unordered_map<std::string, std::deque<engine::Ref<engine::GameObject>>> objectPool;
};

} // namespace kit
