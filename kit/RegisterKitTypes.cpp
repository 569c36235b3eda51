/*
 * Makes the kit's components creatable by name from content and tells the engine how to clear the
 * kit's static state between runs. The registrations bind a class to a string. The three entries
 * after them are callbacks, so nothing is cleared until the engine runs them.
 */
#include "kit/RegisterKitTypes.h"

#include "engine/core/RuntimeResets.h"
#include "engine/core/TypeBuilder.h"
#include "kit/demo/JoystickReadout.h"
#include "kit/demo/LaneReadout.h"
#include "kit/demo/PoolReadout.h"
#include "kit/demo/SceneSwitch.h"
#include "kit/input/InputManagerExample.h"
#include "kit/input/JoystickMovement.h"
#include "kit/input/PlayerMovementHoldExample.h"
#include "kit/input/PlayerMovementJoystickExample.h"
#include "kit/input/PlayerMovementSwipeExample.h"
#include "kit/pool/ObjectPool.h"
#include "kit/pool/PoolObject.h"
#include "kit/pool/ShapeShredder.h"
#include "kit/pool/SpawnerExample.h"
#include "kit/utils/DebugExamples.h"

namespace kit
{

void RegisterKitTypes()
{
    using engine::RegisterType;
    RegisterType<DebugExamples>("DebugExamples");
    RegisterType<PoolObject>("PoolObject");
    RegisterType<ObjectPool>("ObjectPool");
    RegisterType<SpawnerExample>("SpawnerExample");
    RegisterType<ShapeShredder>("ShapeShredder");
    RegisterType<InputManagerExample>("InputManagerExample");
    RegisterType<PlayerMovementHoldExample>("PlayerMovementHoldExample");
    RegisterType<PlayerMovementSwipeExample>("PlayerMovementSwipeExample");
    RegisterType<JoystickMovement>("JoystickMovement");
    RegisterType<PlayerMovementJoystickExample>("PlayerMovementJoystickExample");
    // Readout, the base of the three readouts registered here, is left out: its Read is pure
    // virtual, so no object of it can be created.
    RegisterType<PoolReadout>("PoolReadout");
    RegisterType<LaneReadout>("LaneReadout");
    RegisterType<JoystickReadout>("JoystickReadout");
    RegisterType<SceneSwitch>("SceneSwitch");

    // The kit's statics live for the process; each run starts with them as a new process has them.
    engine::RuntimeResets::Add("kit Instance",
                               []
                               {
                                   // The first instance created keeps the place, so a reference
                                   // from the last run is dropped to leave it free.
                                   InputManagerExample::Instance = nullptr;
                                   JoystickMovement::Instance = nullptr;
                                   ObjectPool::Instance = nullptr;
                               });
    engine::RuntimeResets::Add("InputManagerExample flags",
                               []
                               {
                                   // A run that ends in a frame with a swipe leaves that flag
                                   // true, and the next run would begin with it.
                                   InputManagerExample::Tap = false;
                                   InputManagerExample::SwipeLeft = false;
                                   InputManagerExample::SwipeRight = false;
                                   InputManagerExample::SwipeUp = false;
                                   InputManagerExample::SwipeDown = false;
                               });
    // The pools are private to SpawnerExample, hence the call; destroying them also ends the way
    // back for objects still in use.
    engine::RuntimeResets::Add("SpawnerExample pools", [] { SpawnerExample::ReleasePools(); });
}

} // namespace kit
