#pragma once

#include "engine/core/Asset.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vector3.h"

#include <optional>
#include <string>
#include <vector>

namespace engine
{

/// One keyframe of a clip: at Time seconds, the object at Path below the animator's object
/// ("" for that object itself, "Body/ArmL" for a grandchild) has these local values. A key
/// may set any of the three; values it leaves out are interpolated from the keys around it.
struct AnimationKey
{
    std::string Path;
    float Time = 0.0f;
    std::optional<Vector3> Position;
    /// Rotation about z in degrees; interpolated as a number, so 0 to 360 is one full turn.
    std::optional<float> Rotation;
    std::optional<Vector3> Scale;
};

/// Content form of a key: {"path": "Body/ArmL", "time": 0.5, "position": [x, y], "rotation": 30,
/// "scale": [1, 1]}; "path" defaults to "" and "time" is required.
template <> struct FieldCodec<AnimationKey>
{
    static constexpr const char* Expected =
        "an animation key: an object with \"time\" (seconds) and any of \"path\", \"position\", \"rotation\", "
        "\"scale\"";
    static void Read(const nlohmann::json& j, AnimationKey& out, FieldReader& r);
    static void Copy(const AnimationKey& from, AnimationKey& to, const CloneMap&) { to = from; }
};

/// A data asset: keyframed local positions, z rotations and scales of the objects below an
/// animator, started by the animator trigger of the clip's name. Values between keys are
/// interpolated linearly; a looping clip starts over after its last key.
class AnimationClip : public Asset
{
public:
    enum class Channel
    {
        Position,
        Rotation, ///< value.z holds the degrees
        Scale
    };
    /// The keys of one channel of one object, sorted by time.
    struct Track
    {
        std::string Path;
        Channel Target = Channel::Position;
        std::vector<std::pair<float, Vector3>> Keys;

        /// The value at a time, held at the first and last key outside their range.
        Vector3 Sample(float time) const;
    };

    using Asset::Asset;

    /// The animator trigger that starts this clip.
    const std::string& Trigger() const { return _trigger; }
    void SetTrigger(std::string trigger) { _trigger = std::move(trigger); }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    const std::vector<AnimationKey>& Keys() const { return _keys; }
    void SetKeys(std::vector<AnimationKey> keys);

    /// The time of the last key.
    float Length() const;
    /// The keys grouped by object and channel, in order of first appearance.
    const std::vector<Track>& Tracks() const;

    void OnAfterDeserialize() override { _tracksBuilt = false; }

    static void Describe(TypeBuilder<AnimationClip>& type);

private:
    void BuildTracks() const;

    std::string _trigger;
    bool _loop = true;
    std::vector<AnimationKey> _keys;

    // Built from _keys on first use (content fills _keys directly).
    mutable std::vector<Track> _tracks;
    mutable float _length = 0.0f;
    mutable bool _tracksBuilt = false;
};

} // namespace engine
