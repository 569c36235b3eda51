#pragma once

#include "kit/demo/Readout.h"

namespace engine
{
template <class T> class TypeBuilder;
}

namespace kit
{

/// Shows how many cubes and spheres of the spawner's pools are idle and how many in use.
class PoolReadout : public Readout
{
public:
    static void Describe(engine::TypeBuilder<PoolReadout>& type);

protected:
    void Read(std::string& text, nlohmann::json& fields) const override;
};

} // namespace kit
