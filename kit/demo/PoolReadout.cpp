/*
 * Reports two pools through one helper that appends a line and a pair of fields for each.
 */
#include "kit/demo/PoolReadout.h"

#include "engine/core/TypeBuilder.h"
#include "kit/pool/SpawnerExample.h"

namespace kit
{
namespace
{
void ReadPool(const char* name, const SpawnerExample::Pool* pool, std::string& text, nlohmann::json& fields)
{
    int idle = pool != nullptr ? pool->PooledCount() : 0;
    // Derived, not counted: 10 created with 7 idle gives 3 in use.
    int inUse = pool != nullptr ? pool->CreatedCount() - idle : 0;
    text += std::string(name) + ": " + std::to_string(idle) + " idle, " + std::to_string(inUse) + " in use\n";
    // The name prefix, as in "cubesIdle", keeps the two pools' fields from overwriting each other.
    fields[std::string(name) + "Idle"] = idle;
    fields[std::string(name) + "InUse"] = inUse;
}
} // namespace

void PoolReadout::Describe(engine::TypeBuilder<PoolReadout>& type)
{
    type.Field("_label", &PoolReadout::_label).Field("_readoutName", &PoolReadout::_readoutName);
}

void PoolReadout::Read(std::string& text, nlohmann::json& fields) const
{
    ReadPool("cubes", SpawnerExample::CubePool(), text, fields);
    ReadPool("spheres", SpawnerExample::SpherePool(), text, fields);
}

} // namespace kit
