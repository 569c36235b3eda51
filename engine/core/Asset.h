#pragma once

#include "engine/core/Object.h"

namespace engine
{

/// A data asset: values made at edit time, loaded once per process and shared by every
/// scene that references it. The hooks mirror the moments an asset goes through.
class Asset : public Object
{
public:
    using Object::Object;

    /// After the asset's values were read from its file.
    virtual void OnAfterDeserialize() {}
    /// Before the asset's values would be written to its file.
    virtual void OnBeforeSerialize() {}
    /// When the asset becomes available to the game (after it was loaded).
    virtual void OnEnable() {}
    /// When the asset is released at the end of the process.
    virtual void OnDisable() {}
    /// When an edit-time value of the asset was changed (by a tool).
    virtual void OnValidate() {}
};

} // namespace engine
