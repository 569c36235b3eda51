/*
 * Reduces an angle difference to one signed turn: 350 to 10 leaves -340, then 20.
 */
#include "engine/core/Mathf.h"

#include <cmath>

namespace engine::Mathf
{

float DeltaAngle(float a, float b)
{
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f)
    {
        d -= 360.0f;
    }
    else if (d <= -180.0f)
    {
        d += 360.0f;
    }
    return d;
}

} // namespace engine::Mathf
