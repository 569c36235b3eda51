/*
 * Makes the core types and then six test types known to the registry, each under its own class
 * name.
 */
#include "TestTypes.h"

namespace engine
{

void RegisterTestTypes()
{
    RegisterCoreTypes();
    RegisterType<TestMover>("TestMover");
    RegisterType<TestSpawner>("TestSpawner");
    RegisterType<TestSettings>("TestSettings");
    RegisterType<TestOther>("TestOther");
    RegisterType<TestLevels>("TestLevels");
    RegisterType<TestPanelTransform>("TestPanelTransform");
}

} // namespace engine
